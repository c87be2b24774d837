/*
 * Turns lines of headword, tab and meaning into encoded entries sorted by the lookup's key, with
 * diagnostics in line order. Line splits one line, Entry checks both texts, EntryOfCheckedTexts
 * encodes them, and Finish sorts what has been collected. Problems in the text are reported
 * instead of thrown, so a bad line costs only its own entry and the rest is still checked; only an
 * over-long line ends the reading. CompileEntry and CompileMeaning use the same steps for single
 * texts and bypass Finish.
 */
#include "dictionary/dictionary_source.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <system_error>

#include "dictionary/dictionary.h"
#include "dictionary/line_splitter.h"
#include "dictionary/word_text.h"
#include "text/iran_system_codec.h"
#include "text/text_error.h"
#include "text/utf8.h"
#include "text/windows_1252.h"

namespace velnor {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The sense separators --fit may cut at: Arabic semicolon and comma.
constexpr std::string_view kSeparators[] = {"\u061B", "\u060C"};

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Holds the state of one compilation. Finish and TakeDiagnostics move the results out, so a
// Compiler serves one run and either of them comes last.
class Compiler {
 public:
  explicit Compiler(SourceOptions options) : options_(options) {}

  void Line(std::size_t number, std::string_view line);
  std::optional<TDicWord> Entry(std::size_t number, std::string_view headword,
                                std::string_view meaning);
  std::optional<TDicWord> EntryOfCheckedTexts(std::size_t number, std::string_view headword,
                                              std::string_view meaning);
  std::optional<std::string> Meaning(std::size_t number, std::string_view meaning,
                                     std::size_t headword_bytes);
  bool CheckText(std::size_t line, std::string_view field, std::string_view text);
  std::vector<SourceDiagnostic> TakeDiagnostics() { return std::move(out_.diagnostics); }
  void LineTooLong(std::size_t number) {
    Report(number, SourceProblem::kLineTooLong,
           "line longer than " + std::to_string(kMaxLineBytes) +
               " bytes; no entry needs that much, so the rest of the source is not read");
  }
  CompiledSource Finish();

 private:
  void Report(std::size_t line, SourceProblem problem, std::string message) {
    out_.diagnostics.push_back({line, problem, std::move(message)});
  }
  bool EncodeMeaning(std::size_t line, std::string_view meaning, std::size_t limit,
                     std::string& stored);

  SourceOptions options_;
  CompiledSource out_;
  SubstitutionTally substitutions_;
  // Entries past the most a dictionary holds are counted, not kept.
  std::size_t entries_not_kept_ = 0;
};

// UTF-8 and free of control characters (a tab never reaches here).
bool Compiler::CheckText(std::size_t line, std::string_view field, std::string_view text) {
  std::u32string chars;
  try {
    // Decoding the whole text first lets the message below give a position in characters, not
    // bytes.
    chars = DecodeUtf8(text);
  } catch (const TextError& e) {
    Report(line, SourceProblem::kInvalidUtf8, std::string(field) + ": " + e.what());
    return false;
  }
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] < 0x20 || chars[i] == 0x7F) {
      Report(line, SourceProblem::kControlCharacter,
             std::string(field) + ": control character " + DescribeCharacter(chars[i]) +
                 " at character " + std::to_string(i + 1));
      return false;
    }
  }
  return true;
}

// Leaves the encoding in `stored` and returns true when it is at most `limit` bytes, or when --fit
// finds a beginning that is. After false, `stored` may still hold the over-long encoding and must
// not be used.
bool Compiler::EncodeMeaning(std::size_t line, std::string_view meaning, std::size_t limit,
                             std::string& stored) {
  try {
    stored = EncodeIranSystem(meaning);
  } catch (const TextError& e) {
    Report(line, SourceProblem::kMeaningNotEncodable, std::string("meaning: ") + e.what());
    return false;
  }
  if (stored.size() <= limit) return true;

  const std::string too_long = "meaning is " + std::to_string(stored.size()) +
                               " bytes once encoded; at most " + std::to_string(limit) + " fit";
  if (!options_.fit) {
    Report(line, SourceProblem::kMeaningTooLong, too_long + " (--fit shortens it)");
    return false;
  }
  // The last sense separator whose beginning fits.  A longer beginning never
  // encodes shorter (the separator after it joins nothing), so the cuts are
  // searched by doubling and then halving: the encoding work stays in
  // proportion to the part kept, not to the number of separators times the
  // length of the line.
  std::vector<std::size_t> cuts;
  for (std::string_view separator : kSeparators)
    for (auto at = meaning.find(separator); at != std::string_view::npos;
         at = meaning.find(separator, at + 1))
      cuts.push_back(at);
  // The loop above lists all semicolons before all commas; the search below needs the cuts in
  // ascending order.
  std::sort(cuts.begin(), cuts.end());
  auto kept_before = [&](std::size_t cut) {
    std::string_view kept = meaning.substr(0, cut);
    while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
    return kept;
  };
  // A cut with nothing before it, as when the meaning starts with a separator, would pass as a fit
  // and leave an empty meaning.
  std::erase_if(cuts, [&](std::size_t cut) { return kept_before(cut).empty(); });
  std::string best;
  // Changes `best` only on success. Every probe after a success tries a later cut, so `best` ends
  // up as the encoding of the last cut that fits.
  auto fits = [&](std::size_t k) {
    std::string shorter = EncodeIranSystem(kept_before(cuts[k]));
    if (shorter.size() > limit) return false;
    best = std::move(shorter);
    return true;
  };
  // Invariant: cuts[low - 1] fits (or low == 0), cuts[high] does not (or high == size).
  std::size_t low = 0, high = cuts.size();
  // The probes go to cuts 0, 2, 6, 14 and so on while they fit. If 6 is the first to fail, low is
  // 3 and high is 6, and the halving below tries 4, then 5 if 4 fits.
  for (std::size_t step = 1; low < high; step *= 2) {
    const std::size_t k = std::min(low + step - 1, high - 1);
    if (!fits(k)) {
      high = k;
      break;
    }
    low = k + 1;
  }
  while (low < high) {
    const std::size_t k = low + (high - low) / 2;
    if (fits(k)) {
      low = k + 1;
    } else {
      high = k;
    }
  }
  if (low > 0) {  // `best` holds the encoding of cuts[low - 1], the last that fitted
    // Reported before the move, because the message needs the sizes of both encodings.
    Report(line, SourceProblem::kMeaningShortened,
           "meaning shortened from " + std::to_string(stored.size()) + " to " +
               std::to_string(best.size()) + " bytes at its last sense separator that fits");
    stored = std::move(best);
    return true;
  }
  Report(line, SourceProblem::kMeaningTooLong,
         too_long + " and no sense separator leaves it short enough");
  return false;
}

void Compiler::Line(std::size_t number, std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // The mark goes before the tests below, so that a comment or blank line at the very start is
  // still recognised.
  if (number == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  if (line.starts_with('#')) return;
  if (IsBlankLine(line)) {
    // A blank line without a tab is skipped silently; one with a tab looks like an entry and gets
    // a notice.
    if (line.find('\t') != std::string_view::npos)
      Report(number, SourceProblem::kBlankEntryIgnored,
             "a blank headword and an empty meaning: the line is ignored");
    return;
  }

  const auto tab = line.find('\t');
  if (tab == std::string_view::npos) {
    Report(number, SourceProblem::kMissingTab, "no tab between headword and meaning");
    return;
  }
  if (line.find('\t', tab + 1) != std::string_view::npos) {
    Report(number, SourceProblem::kExtraTab, "more than one tab; a meaning cannot hold a tab");
    return;
  }
  std::optional<TDicWord> entry = Entry(number, line.substr(0, tab), line.substr(tab + 1));
  if (!entry) return;
  // The test is > and not >=, so one entry past the limit is kept, from which Finish sees the
  // overflow and gets its line number. Of 53010 good entries, 53001 are kept and 9 only counted.
  // The entry has been compiled by now, so its own problems are reported either way.
  if (!options_.keep_entries_past_limit && out_.entries.size() > Dictionary::kTableSize) {
    ++entries_not_kept_;
    return;
  }
  // `entries` and `lines` run in parallel: position i in one belongs to position i in the other.
  out_.entries.push_back(std::move(*entry));
  out_.lines.push_back(number);
}

// No entry comes back without at least one diagnostic that says why.
std::optional<TDicWord> Compiler::Entry(std::size_t number, std::string_view headword,
                                        std::string_view meaning) {
  // Both fields are checked, so that one pass shows every problem.
  const bool headword_ok = CheckText(number, "headword", headword);
  const bool meaning_ok = CheckText(number, "meaning", meaning);
  if (!headword_ok || !meaning_ok) return std::nullopt;
  return EntryOfCheckedTexts(number, headword, meaning);
}

std::optional<std::string> Compiler::Meaning(std::size_t number, std::string_view meaning,
                                             std::size_t headword_bytes) {
  // The two texts share kMaxEntryBytes, so a long headword leaves less room for the meaning.
  // CompileMeaning's caller may pass any size here; the inner min bounds what is subtracted, since
  // an unsigned result below zero would wrap to a huge limit.
  const std::size_t limit = std::min(kMaxTextBytes, kMaxEntryBytes - std::min(headword_bytes, kMaxTextBytes));
  std::string stored;
  if (!EncodeMeaning(number, meaning, limit, stored)) return std::nullopt;
  // Written, but nothing of it stored: marks, joiners, bidi controls, a
  // byte order mark alone.  The entry would show an empty meaning.
  if (stored.empty() && !meaning.empty()) {
    Report(number, SourceProblem::kMeaningStoresNothing,
           "meaning holds only characters that are not stored (marks, joiners, direction "
           "or format characters), so it would be empty");
    return std::nullopt;
  }
  // A meaning that was empty in the source is not refused and is stored empty.
  return stored;
}

std::optional<TDicWord> Compiler::EntryOfCheckedTexts(std::size_t number, std::string_view headword,
                                                      std::string_view meaning) {
  if (headword.empty()) {
    Report(number, SourceProblem::kEmptyHeadword, "empty headword");
    return std::nullopt;
  }
  TDicWord entry;
  // When encoding throws, `Word` stays empty, so the length test passes and the meaning is checked
  // as if the headword took no bytes.
  bool headword_encoded = true;
  try {
    entry.Word = EncodeWindows1252(headword);
  } catch (const TextError& e) {
    Report(number, SourceProblem::kHeadwordNotEncodable, std::string("headword: ") + e.what());
    headword_encoded = false;
  }
  if (entry.Word.size() > kMaxTextBytes) {
    Report(number, SourceProblem::kHeadwordTooLong,
           "headword is " + std::to_string(entry.Word.size()) + " bytes; at most " +
               std::to_string(kMaxTextBytes) + " fit");
    // Unlike a headword that cannot be encoded, one that is too long stops here, and problems in
    // its meaning are not reported.
    return std::nullopt;
  }
  // The meaning is checked even when the headword failed, to show its problems too.
  std::optional<std::string> stored = Meaning(number, meaning, entry.Word.size());
  if (!stored || !headword_encoded) return std::nullopt;
  // Tallied only once both texts are accepted, so refused entries do not appear among the
  // substitutions.
  substitutions_.Note(number, headword, meaning);
  entry.Meaning = std::move(*stored);
  return entry;
}

CompiledSource Compiler::Finish() {
  if (out_.entries.size() > Dictionary::kTableSize) {
    // Done before the sort, while `lines` is in source order: index kTableSize, counted from 0, is
    // the first entry too many.
    Report(out_.lines[Dictionary::kTableSize], SourceProblem::kTooManyEntries,
           "entry " + std::to_string(Dictionary::kTableSize + 1) + " of " +
               std::to_string(out_.entries.size() + entries_not_kept_) +
               ": a dictionary holds at most " +
               std::to_string(Dictionary::kTableSize));
  }

  // Sort by the lookup's key; equal keys keep their source order.
  std::vector<std::string> keys;
  keys.reserve(out_.entries.size());
  for (const TDicWord& e : out_.entries) keys.push_back(LowerAscii(e.Word));
  // Positions are sorted, not the entries, so one order serves keys, entries and line numbers
  // alike.
  std::vector<std::size_t> order(out_.entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

  CompiledSource sorted;
  sorted.entries.reserve(order.size());
  sorted.lines.reserve(order.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t i = order[k];
    if (k > 0 && keys[i] == keys[order[k - 1]])
      Report(out_.lines[i], SourceProblem::kDuplicateHeadword,
             "headword also on line " + std::to_string(out_.lines[order[k - 1]]) +
                 "; a lookup finds only one of them");
    sorted.entries.push_back(std::move(out_.entries[i]));
    sorted.lines.push_back(out_.lines[i]);
  }
  // Must follow the loop, which still adds duplicate reports to `out_`.
  sorted.diagnostics = std::move(out_.diagnostics);
  sorted.substitutions = substitutions_.Summary();
  // Duplicates were reported in key order, after every line had been read, so the list needs
  // sorting by line. Being stable, the sort keeps the reports of one line in the order they were
  // made.
  std::stable_sort(
      sorted.diagnostics.begin(), sorted.diagnostics.end(),
      [](const SourceDiagnostic& a, const SourceDiagnostic& b) { return a.line < b.line; });
  return sorted;
}

}  // namespace

// Lists the exceptions, so a new SourceProblem counts as an error until it is named here.
bool IsError(SourceProblem problem) {
  return problem != SourceProblem::kMeaningShortened &&
         problem != SourceProblem::kDuplicateHeadword &&
         problem != SourceProblem::kBlankEntryIgnored;
}

bool CompiledSource::HasErrors() const {
  return std::any_of(diagnostics.begin(), diagnostics.end(),
                     [](const SourceDiagnostic& d) { return IsError(d.problem); });
}

std::optional<TDicWord> CompileEntry(std::string_view headword, std::string_view meaning,
                                     const SourceOptions& options,
                                     std::vector<SourceDiagnostic>& diagnostics) {
  Compiler compiler(options);
  std::optional<TDicWord> entry = compiler.Entry(1, headword, meaning);
  for (SourceDiagnostic& d : compiler.TakeDiagnostics()) diagnostics.push_back(std::move(d));
  return entry;
}

std::optional<std::string> CompileMeaning(std::string_view meaning, std::size_t headword_bytes,
                                          const SourceOptions& options,
                                          std::vector<SourceDiagnostic>& diagnostics) {
  Compiler compiler(options);
  std::optional<std::string> stored;
  // Meaning does not check its text, so CheckText has to pass first.
  if (compiler.CheckText(1, "meaning", meaning)) stored = compiler.Meaning(1, meaning, headword_bytes);
  for (SourceDiagnostic& d : compiler.TakeDiagnostics()) diagnostics.push_back(std::move(d));
  return stored;
}

CompiledSource CompileDictionarySource(std::string_view source, SourceOptions options) {
  Compiler compiler(options);
  std::size_t number = 0;
  LineSplitter lines(LineEnds::kAny);
  auto line = [&](std::string_view text) { compiler.Line(++number, text); };
  // A false result from either call means an over-long line, and Finish is not tried after a
  // failed Feed. `number` is still that of the last line compiled, hence the + 1.
  if (!lines.Feed(source, line) || !lines.Finish(line)) compiler.LineTooLong(number + 1);
  return compiler.Finish();
}

CompiledSource CompileDictionarySourceFile(int fd, SourceOptions options) {
  Compiler compiler(options);
  std::size_t number = 0;
  LineSplitter lines(LineEnds::kAny);
  const int error = ReadLines(fd, lines, [&](std::string_view text) { compiler.Line(++number, text); });
  // Thrown before Finish, so a source that was read only in part never comes back as a result.
  if (error != 0) throw std::system_error(error, std::generic_category(), "read failed");
  // Entries from the lines before the long one are kept, but the report makes HasErrors true.
  if (lines.too_long()) compiler.LineTooLong(number + 1);
  return compiler.Finish();
}

}  // namespace velnor
