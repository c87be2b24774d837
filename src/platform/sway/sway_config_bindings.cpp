/*
 * Works through the text of a sway config and decides whether the last line about a given key runs
 * the look-up. The key and each binding's combination are brought to one Chord form, so that
 * spelling and modifier order do not matter. Read joins and expands the lines, calls itself for
 * included files, and keeps variables and the verdict in one shared Reading. Each line for the
 * wanted key overwrites the verdict, so lines must be handled in the order sway reads them.
 */
#include "platform/sway/sway_config_bindings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velnor {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast is needed because tolower is undefined for negative values, which bytes above 127 can
  // be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// The first whitespace-separated word of `text`, and `text` after it.
std::string_view TakeWord(std::string_view& text) {
  text = Trimmed(text);
  // With no blank left, npos becomes the text's size and the whole text is the word. An empty text
  // gives an empty word, which callers take as the end.
  const auto end = std::min(text.find_first_of(" \t"), text.size());
  const std::string_view word = text.substr(0, end);
  text = Trimmed(text.substr(end));
  return word;
}

// A combination as a set of modifier names and a key, in one spelling:
// "Control+Q" and "ctrl+q" alike.
struct Chord {
  // Sorted and without repeats once ParseChord is done, which is what makes the plain comparison
  // below work.
  std::vector<std::string> modifiers;
  std::string key;
  bool operator==(const Chord&) const = default;
};

Chord ParseChord(std::string_view text) {
  Chord chord;
  std::vector<std::string> parts;
  for (std::size_t begin = 0;;) {
    const auto plus = text.find('+', begin);
    parts.push_back(Lower(text.substr(begin, plus - begin)));
    if (plus == std::string_view::npos) break;
    begin = plus + 1;
  }
  // The last part is the key and the others are modifiers: "Ctrl+Shift+Q" gives ctrl and shift,
  // with q as the key.
  chord.key = parts.back();
  parts.pop_back();
  for (std::string& modifier : parts) {
    if (modifier == "control") modifier = "ctrl";
    if (modifier == "alt") modifier = "mod1";
    if (modifier == "super") modifier = "mod4";
    chord.modifiers.push_back(modifier);
  }
  // After this "Shift+Ctrl+Shift+q" equals "ctrl+shift+q".
  std::sort(chord.modifiers.begin(), chord.modifiers.end());
  chord.modifiers.erase(std::unique(chord.modifiers.begin(), chord.modifiers.end()),
                        chord.modifiers.end());
  return chord;
}

// sway puts its variables in place longest name first, except after a
// backslash.
std::string Substituted(std::string_view line, const std::map<std::string, std::string>& vars) {
  std::vector<const std::pair<const std::string, std::string>*> by_length;
  for (const auto& var : vars) by_length.push_back(&var);
  // With both $mod and $mod2 set, the text "$mod2" must find the longer name, not $mod followed by
  // a 2. The names in `vars` include their "$".
  std::sort(by_length.begin(), by_length.end(),
            [](auto* a, auto* b) { return a->first.size() > b->first.size(); });
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '$' && (i == 0 || line[i - 1] != '\\')) {
      const auto var = std::find_if(by_length.begin(), by_length.end(), [&](auto* v) {
        return line.substr(i).starts_with(v->first);
      });
      if (var != by_length.end()) {
        text += (*var)->second;
        // One less than the name's length, as the loop adds the last step. The inserted value is
        // not searched for variables again.
        i += (*var)->first.size() - 1;
        continue;
      }
    }
    text += line[i];
  }
  return text;
}

// The words of a command as the shell splits them, after sway has undone
// its escapes of quotes and backslashes.
std::vector<std::string> CommandWords(std::string_view command) {
  std::string unescaped;
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (command[i] == '\\' && i + 1 < command.size() &&
        std::string_view("\\\"'").find(command[i + 1]) != std::string_view::npos)
      ++i;
    unescaped += command[i];
  }
  std::vector<std::string> words;
  // Empty optional means no word has begun, which differs from a word without characters: ''
  // yields an empty argument.
  std::optional<std::string> word;
  char quote = 0;
  for (std::size_t i = 0; i < unescaped.size(); ++i) {
    const char c = unescaped[i];
    if (quote == '\'') {
      // Inside single quotes a backslash is an ordinary character; inside double quotes it escapes
      // only the four characters listed below.
      if (c == '\'') quote = 0; else *word += c;
    } else if (quote == '"') {
      if (c == '"') {
        quote = 0;
      } else if (c == '\\' && i + 1 < unescaped.size() &&
                 std::string_view("\"\\$`").find(unescaped[i + 1]) != std::string_view::npos) {
        *word += unescaped[++i];
      } else {
        *word += c;
      }
    } else if (c == ' ' || c == '\t') {
      if (word) words.push_back(std::move(*word));
      // Moving the string out leaves the optional set, so the reset is what ends the word; without
      // it a run of blanks would add empty words.
      word.reset();
    } else if (c == ';' || c == ',') {
      // Reached only outside quotes, so a semicolon within a quoted argument does not end the
      // command.
      break;  // sway's next command
    } else {
      if (!word) word.emplace();
      if (c == '\'' || c == '"') quote = c;
      else if (c == '\\' && i + 1 < unescaped.size()) *word += unescaped[++i];
      else *word += c;
    }
  }
  if (word) words.push_back(std::move(*word));
  return words;
}

bool RunsLookUp(std::string_view command, std::string_view program) {
  std::string_view rest = command;
  if (TakeWord(rest) != "exec") return false;
  if (rest.starts_with("--no-startup-id")) TakeWord(rest);
  const std::vector<std::string> words = CommandWords(rest);
  // The size test comes first because the search starts at the second word, which must exist. The
  // option may stand anywhere after the program.
  if (words.size() < 2 || std::find(words.begin() + 1, words.end(), "--lookup-selection") == words.end())
    return false;
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name.
  const std::string_view name = program.substr(program.rfind('/') + 1);
  return words[0] == program || words[0] == name || words[0] == "dic_velnor";
}

}  // namespace

namespace {

// What reading sway's config, with the files it includes, has found so far.
struct Reading {
  // `program` and `included` refer to the caller's objects, so a Reading must not outlive the call
  // that made it.
  Chord wanted;
  std::string_view program;
  const SwayIncludedFiles& included;
  std::map<std::string, std::string> vars;
  bool bound = false;
};

void Read(std::string_view config, Reading& reading, int depth) {
  std::vector<std::string> blocks;  // the prefix each open block gives its lines
  std::string line;
  for (std::size_t begin = 0; begin < config.size();) {
    auto end = config.find('\n', begin);
    if (end == std::string_view::npos) end = config.size();
    std::string_view piece = config.substr(begin, end - begin);
    begin = end + 1;
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    if (!piece.empty() && piece.back() == '\\') {  // continued on the next line
      // The pieces are joined with nothing between them, and the line is handled only once a piece
      // without a final backslash comes.
      line.append(piece.substr(0, piece.size() - 1));
      continue;
    }
    line.append(piece);
    const std::string whole = std::move(line);
    line.clear();
    std::string_view text = Trimmed(whole);
    if (text.empty() || text.front() == '#') continue;
    if (text == "}") {
      if (!blocks.empty()) blocks.pop_back();
      continue;
    }
    std::string full;
    // A line in a block is read as if the block's opening words stood before it: within "bindsym
    // {", the line "Ctrl+q exec x" becomes "bindsym Ctrl+q exec x".
    for (const std::string& prefix : blocks) full += prefix + " ";
    full += text;
    if (full.ends_with("{")) {
      // Stores only this block's own words, since the loop above adds those of the outer blocks.
      blocks.emplace_back(Trimmed(text.substr(0, text.size() - 1)));
      continue;
    }
    if (std::any_of(blocks.begin(), blocks.end(),
                    [](const std::string& b) { return b.starts_with("mode"); }))
      continue;  // another mode's keys
    std::string_view rest = full;
    const std::string_view command = TakeWord(rest);
    if (command == "set") {
      const std::string_view name = TakeWord(rest);
      // The value is expanded now, so changing a variable later does not alter those already built
      // from it.
      if (name.starts_with("$")) reading.vars[std::string(name)] = Substituted(rest, reading.vars);
      continue;
    }
    // The included text is read at this point into the same Reading: its variables hold for the
    // lines after it, and those lines can still override its bindings.
    if (command == "include") {
      // Bounded: a file that includes itself must not hang us.
      if (reading.included && depth < 8)
        for (const std::string& file : reading.included(Substituted(rest, reading.vars)))
          Read(file, reading, depth + 1);
      continue;
    }
    if (command != "bindsym" && command != "unbindsym") continue;
    // Expanded before the combination is taken off, so that "$mod+q" can match. `rest` then points
    // into this string, which must live until the end of the turn.
    const std::string substituted = Substituted(rest, reading.vars);
    rest = substituted;
    std::string_view chord = TakeWord(rest);
    while (chord.starts_with("--")) chord = TakeWord(rest);
    if (chord.empty() || !(ParseChord(chord) == reading.wanted)) continue;
    // Assigned for each match, not just set to true: a later binding of the key to something else,
    // or an unbindsym, turns it back to false.
    reading.bound = command == "bindsym" && RunsLookUp(rest, reading.program);
  }
}

}  // namespace

bool SwayConfigBindsLookUp(std::string_view config, std::string_view program,
                           HotKeyCombination key, const SwayIncludedFiles& included) {
  const std::string wanted_name = SwayKeyName(key);
  // A key that has no sway name cannot be looked for, so the answer is no.
  if (wanted_name.empty()) return false;
  Reading reading{ParseChord(wanted_name), program, included, {}, false};
  Read(config, reading, 0);
  return reading.bound;
}

}  // namespace velnor
