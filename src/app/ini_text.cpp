#include "app/ini_text.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "text/utf8.h"

namespace velnor {
namespace {

bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsSpecial(char c) {
  return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}
bool IsTrimmed(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One logical line from `position` on: a value may run over line ends
// inside quotes or after a backslash, and an unquoted ';' starts a comment.
// Comment lines are passed over.  False at the end of the text.
struct Line {
  std::size_t start = 0, length = 0;
  std::optional<std::size_t> equals;  // the first '=' outside quotes
};
bool ReadLine(std::string_view data, std::size_t& position, Line& line) {
  bool in_quotes = false;
  line.equals.reset();
  std::size_t start = position;
  while (start < data.size() && IsLineSpace(data[start])) ++start;
  std::size_t i = start;
  while (i < data.size()) {
    char c = data[i];
    while (!IsSpecial(c)) {
      if (++i == data.size()) goto done;
      c = data[i];
    }
    ++i;
    if (c == '=') {
      if (!in_quotes && !line.equals) line.equals = i - 1;
    } else if (c == '\n' || c == '\r') {
      if (i == start + 1) {
        ++start;
      } else if (!in_quotes) {
        --i;
        goto done;
      }
    } else if (c == '\\') {
      if (i < data.size()) {
        const char escaped = data[i++];
        if (i < data.size()) {
          const char next = data[i];
          if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n')) ++i;
        }
      }
    } else if (c == '"') {
      in_quotes = !in_quotes;
    } else {  // ';'
      if (i == start + 1) {
        while (i < data.size() && data[i] != '\n' && data[i] != '\r') ++i;
        while (i < data.size() && IsLineSpace(data[i])) ++i;
        start = i;
      } else if (!in_quotes) {
        --i;
        goto done;
      }
    }
  }
done:
  position = i;
  line.start = start;
  line.length = i - start;
  return line.length > 0;
}

// A section's or key's name: '\' stands for '/', %XX and %UXXXX for
// characters.
std::string UnescapedKey(std::string_view key) {
  std::string result;
  for (std::size_t i = 0; i < key.size();) {
    if (key[i] == '\\') {
      result += '/';
      ++i;
      continue;
    }
    if (key[i] != '%' || i + 1 == key.size()) {
      result += key[i++];
      continue;
    }
    std::size_t first = i + 1, digits = 2;
    if (key[first] == 'U') {
      ++first;
      digits = 4;
    }
    char32_t value = 0;
    bool ok = first + digits <= key.size();
    for (std::size_t d = 0; ok && d < digits; ++d) {
      const int v = HexValue(key[first + d]);
      ok = v >= 0;
      value = value * 16 + static_cast<char32_t>(v);
    }
    if (!ok) {
      result += '%';
      ++i;
      continue;
    }
    AppendUtf8(result, value);
    i = first + digits;
  }
  return result;
}

// The characters of an escape (\x41, \101) are 16-bit units; a pair of
// surrogates makes one character.
class UnitWriter {
 public:
  explicit UnitWriter(std::string& out) : out_(out) {}
  void Unit(std::uint16_t unit) {
    if (high_ != 0 && unit >= 0xDC00 && unit <= 0xDFFF) {
      AppendUtf8(out_, 0x10000 + ((char32_t(high_) - 0xD800) << 10) + (unit - 0xDC00));
      high_ = 0;
      return;
    }
    Flush();
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      AppendUtf8(out_, 0xFFFD);
    } else {
      AppendUtf8(out_, unit);
    }
  }
  void Flush() {
    if (high_ != 0) AppendUtf8(out_, 0xFFFD);
    high_ = 0;
  }

 private:
  std::string& out_;
  std::uint16_t high_ = 0;  // a high surrogate waiting for its pair; 0: none
};

// Spaces and tabs at the end of `text`, back to `limit`, are not the value's.
void ChopTrailingSpaces(std::string& text, std::size_t limit) {
  while (text.size() > limit && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
}

// A value's text: quotes keep spaces and commas, backslash escapes as in C,
// and an unquoted comma makes a list (nothing returned).
std::optional<std::string> UnescapedValue(std::string_view text) {
  std::string result;
  UnitWriter units(result);
  bool is_list = false, in_quotes = false, quoted = false;
  // A backslash (or "\x") that ends the text keeps the spaces before it.
  bool ends_in_escape = false;
  std::size_t i = 0;
  std::size_t chop_limit = 0;
  const auto skip_spaces = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skip_spaces();
  chop_limit = result.size();
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
      if (i >= text.size() || (text[i] == 'x' && i + 1 == text.size())) {
        ends_in_escape = true;
        break;
      }
      const char e = text[i++];
      static constexpr std::pair<char, char> kEscapes[] = {
          {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
          {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
      bool simple = false;
      for (const auto& [name, meaning] : kEscapes) {
        if (e == name) {
          units.Flush();
          result += meaning;
          simple = true;
          break;
        }
      }
      if (!simple) {
        if ((e == 'x' && i < text.size() && HexValue(text[i]) >= 0) || (e >= '0' && e <= '7')) {
          const bool hex = e == 'x';
          std::uint16_t value = hex ? 0 : std::uint16_t(e - '0');
          while (i < text.size()) {
            const int digit = hex                                ? HexValue(text[i])
                              : text[i] >= '0' && text[i] <= '7' ? text[i] - '0'
                                                                 : -1;
            if (digit < 0) break;
            value = static_cast<std::uint16_t>(value * (hex ? 16 : 8) + digit);
            ++i;
          }
          units.Unit(value);
        } else if (e == 'x') {
          // "\x" with no digit: nothing.
        } else if (e == '\n' || e == '\r') {
          // A line continued: the line end is not the value's.
          if (i < text.size() && (text[i] == '\n' || text[i] == '\r') && text[i] != e) ++i;
          chop_limit = result.size();
          continue;
        } else {
          // Any other escaped character is dropped.
          chop_limit = result.size();
          continue;
        }
      }
      chop_limit = result.size();
      continue;
    }
    if (c == '"') {
      ++i;
      quoted = true;
      in_quotes = !in_quotes;
      if (!in_quotes) {
        skip_spaces();
        chop_limit = result.size();
      }
      continue;
    }
    if (c == ',' && !in_quotes) {
      units.Flush();
      // The list's items are of no use to us: only that it is one counts.
      is_list = true;
      result.clear();
      quoted = false;
      ++i;
      skip_spaces();
      chop_limit = result.size();
      continue;
    }
    std::size_t j = i + 1;
    while (j < text.size() && text[j] != '\\' && text[j] != '"' && text[j] != ',') ++j;
    units.Flush();
    result.append(text.substr(i, j - i));
    i = j;
  }
  units.Flush();
  if (!quoted && !ends_in_escape) ChopTrailingSpaces(result, chop_limit);
  if (is_list) return std::nullopt;
  return result;
}

// What the text stands for: "@@x" is "@x"; "@String(x)" and "@ByteArray(x)"
// are x, "@Invalid()" nothing.
std::string ValueOf(const std::string& text) {
  if (!text.starts_with('@')) return text;
  if (text.ends_with(')')) {
    if (text.starts_with("@ByteArray(")) return text.substr(11, text.size() - 12);
    if (text.starts_with("@String(")) return text.substr(8, text.size() - 9);
    if (text == "@Invalid()") return {};
  }
  if (text.starts_with("@@")) return text.substr(1);
  return text;
}

}  // namespace

IniText ParseIniText(std::string_view data) {
  IniText ini;
  if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);
  // Each section's lines, read section by section in the order of their
  // names ([General]'s first), as the toolkit does: a section given twice
  // is one, and its later lines win.
  std::map<std::string, std::vector<Line>> sections;
  std::string section;
  std::size_t position = 0;
  Line line;
  while (ReadLine(data, position, line)) {
    const std::string_view text = data.substr(line.start, line.length);
    if (!text.starts_with('[')) {
      sections[section].push_back(line);
      continue;
    }
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) ini.well_formed = false;
    const std::string_view name =
        Trimmed(close == std::string_view::npos ? text.substr(1) : text.substr(1, close - 1));
    const auto equal_ignoring_case = [](std::string_view a, std::string_view b) {
      if (a.size() != b.size()) return false;
      for (std::size_t k = 0; k < a.size(); ++k)
        if ((a[k] | 0x20) != (b[k] | 0x20)) return false;
      return true;
    };
    if (equal_ignoring_case(name, "general")) {
      section.clear();
    } else {
      section =
          equal_ignoring_case(name, "%general") ? std::string(name.substr(1)) : UnescapedKey(name);
      section += '/';
    }
    sections[section];
  }
  for (const auto& [prefix, lines] : sections) {
    for (const Line& entry : lines) {
      const std::string_view text = data.substr(entry.start, entry.length);
      if (!entry.equals) {
        if (!text.starts_with(';')) ini.well_formed = false;
        continue;
      }
      const std::size_t equals = *entry.equals - entry.start;
      std::string key = prefix + UnescapedKey(Trimmed(text.substr(0, equals)));
      std::optional<std::string> value = UnescapedValue(text.substr(equals + 1));
      if (value) *value = ValueOf(*value);
      ini.values[std::move(key)] = std::move(value);
    }
  }
  return ini;
}

namespace {

// What the toolkit writes for a text value.
std::string EscapedValue(std::string_view value) {
  std::string text(value);
  // A leading '@' would read as a type name.
  if (text.starts_with('@')) text.insert(text.begin(), '@');
  std::string out;
  bool needs_quotes = false;
  // After a \x escape a hex digit would read as part of it.
  bool escape_next_hex_digit = false;
  const auto hex = [&out](unsigned char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    if (c >= 16) out += kDigits[c >> 4];
    out += kDigits[c & 15];
  };
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == ';' || c == ',' || c == '=') needs_quotes = true;
    if (escape_next_hex_digit && HexValue(ch) >= 0) {
      hex(c);
      continue;
    }
    escape_next_hex_digit = false;
    switch (c) {
      case '\0':
        out += "\\0";
        escape_next_hex_digit = true;
        break;
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      case '"':
      case '\\':
        out += '\\';
        out += ch;
        break;
      default:
        if (c <= 0x1F) {
          hex(c);
          escape_next_hex_digit = true;
        } else {
          out += ch;
        }
    }
  }
  if (needs_quotes || (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
    out = '"' + out + '"';
  return out;
}

// A section's or key's name: '/' as '\', and what would end or split it
// as %XX (names in ASCII, as ours are; others are kept as they are).
std::string EscapedKey(std::string_view key) {
  std::string out;
  for (const char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '/') {
      out += '\\';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c >= 0x80) {
      out += ch;
    } else {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string IniTextOf(const std::map<std::string, std::string>& values) {
  // Keys without a section ("" here) are written under [General], first; a
  // section of that name is then "%General".
  std::map<std::string, std::map<std::string, std::string>> sections;
  for (const auto& [key, value] : values) {
    const std::size_t slash = key.find('/');
    if (slash == std::string::npos)
      sections[""][key] = value;
    else
      sections[key.substr(0, slash)][key.substr(slash + 1)] = value;
  }
  std::string text;
  for (const auto& [name, section] : sections) {
    if (!text.empty()) text += '\n';
    std::string header = name.empty() ? "General" : EscapedKey(name);
    if (!name.empty() && header.size() == 7) {
      std::string lower = header;
      for (char& c : lower) c = static_cast<char>(c | 0x20);
      if (lower == "general") header.insert(header.begin(), '%');
    }
    text += '[' + header + "]\n";
    for (const auto& [key, value] : section)
      text += EscapedKey(key) + '=' + EscapedValue(value) + '\n';
  }
  return text;
}

}  // namespace velnor
