// The starter dictionary data/en-fa.tsv itself: every line builds without
// --fit, it holds no more headwords than the index does, every headword is
// found by the plain lookup as itself, no two headwords are one after
// normalisation, and every meaning shows whole in
// the window: laid out as the window lays it out, with the window's font at
// 16 pixels, in its translation area, it takes at most three lines.
//
// And every meaning is written as Persian is written: in characters the code
// page stores (no Arabic kaf or yeh, no character that needs a stand-in), with
// the half-space where the prefix and suffixes take it, no empty or repeated
// sense, register labels only of the agreed set, and no English in it but
// headwords it points to, beside Persian of its own.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_image.h"
#include "dictionary/dictionary_source.h"
#include "dictionary/find_word.h"
#include "dictionary/word_text.h"
#include "display/qt_canvas.h"
#include "display/right_to_left.h"
#include "display/window_geometry.h"
#include "support/dictionary_fixture.h"
#include "text/character_fallback.h"
#include "text/utf8.h"

#ifndef VELNOR_SOURCE_DIR
#error "VELNOR_SOURCE_DIR must name the source tree"
#endif

namespace velnor {
namespace {

constexpr int kMaxLines = 3;

// Measures with the real canvas and notes the lowest line drawn on.
class LineCounter final : public Canvas {
 public:
  explicit LineCounter(Canvas& real) : real_(real) {}
  int TextWidth(std::string_view bytes) override { return real_.TextWidth(bytes); }
  int TextHeight(std::string_view bytes) override { return real_.TextHeight(bytes); }
  void TextOut(int, int y, std::string_view) override { lowest_ = std::max(lowest_, y); }
  int lowest() const { return lowest_; }

 private:
  Canvas& real_;
  int lowest_ = 0;
};

bool IsPersianLetter(char32_t c) { return c >= 0x0621 && c <= 0x06D5; }
bool IsLatinLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::u32string Trimmed(std::u32string_view s) {
  while (!s.empty() && s.front() == U' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == U' ') s.remove_suffix(1);
  return std::u32string(s);
}

// The pieces of a meaning between its separators (senses ";", equivalents "،"),
// a bracket's items staying with the piece they qualify ("(محاوره، بریتانیا)").
std::vector<std::u32string> Pieces(std::u32string_view meaning) {
  std::vector<std::u32string> pieces(1);
  int depth = 0;
  for (char32_t c : meaning) {
    if (c == U'(') ++depth;
    if (c == U')' && depth > 0) --depth;
    if (depth == 0 && (c == U';' || c == U'\u060C')) pieces.emplace_back();
    else pieces.back() += c;
  }
  for (auto& piece : pieces) piece = Trimmed(piece);
  return pieces;
}

// The runs of English in a meaning: "(جمع beau)" -> "beau", "(he is یا he has)"
// -> "he is", "he has".
std::vector<std::string> LatinRuns(std::u32string_view meaning) {
  std::vector<std::string> runs;
  std::u32string run;
  auto flush = [&] {
    while (!run.empty() && !IsLatinLetter(run.back())) run.pop_back();
    if (!run.empty()) runs.push_back(EncodeUtf8(run));
    run.clear();
  };
  for (char32_t c : meaning) {
    if (IsLatinLetter(c) || (!run.empty() && (c == U' ' || c == U'\'' || c == U'-' || c == U'.')))
      run += c;
    else
      flush();
  }
  flush();
  return runs;
}

// Words written apart that take the half-space: the continuous prefix before
// a verb, and the plural, comparative and indefinite suffixes after a word.
const std::u32string_view kPrefixes[] = {U"می", U"نمی"};
const std::u32string_view kSuffixes[] = {U"ها", U"های", U"هایی", U"ای", U"تر", U"ترین"};

std::vector<std::u32string> Words(std::u32string_view text) {
  std::vector<std::u32string> words(1);
  for (char32_t c : text) {
    if (c == U' ') words.emplace_back();
    else words.back() += c;
  }
  return words;
}

// The register labels, written one way: a sense's register in brackets after
// it, alone or with others and a region ("(محاوره، بریتانیا)").  Any other
// bracketed item that names a register is a label written another way.
const std::u32string_view kRegisterLabels[] = {U"محاوره", U"عامیانه", U"زننده", U"توهین‌آمیز",
                                               U"کهن", U"ادبی", U"رسمی"};
const std::u32string_view kRegisterStems[] = {U"محاوره", U"عامیانه", U"زننده", U"توهین", U"رکیک"};
const std::u32string_view kOtherRegisterWords[] = {U"تحقیرآمیز", U"خودمانی", U"کهنه", U"منسوخ", U"قدیمی"};

// The words that only point to another headword: "جمع X", "گذشته‌ی X".
const std::u32string_view kPointerWords[] = {
    U"جمع", U"گذشته‌ی", U"گذشته", U"اسم", U"مفعول", U"و", U"یا", U"سوم‌شخص", U"مفرد",
    U"کوتاه‌شده‌ی", U"کوتاه‌شده", U"صورت", U"دیگر", U"املای", U"بریتانیایی",
    U"آمریکایی", U"مصدر", U"از", U"بخش", U"نخست"};

template <typename List>
bool OneOf(const List& list, std::u32string_view word) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

// The items of each bracket of a meaning: "(محاوره، بریتانیا)" -> محاوره, بریتانیا.
std::vector<std::u32string> BracketItems(std::u32string_view meaning) {
  std::vector<std::u32string> items;
  std::size_t open = meaning.find(U'(');
  while (open != std::u32string_view::npos) {
    const std::size_t close = meaning.find(U')', open);
    if (close == std::u32string_view::npos) break;
    std::u32string_view inside = meaning.substr(open + 1, close - open - 1);
    for (std::size_t comma; (comma = inside.find(U'\u060C')) != std::u32string_view::npos;) {
      items.push_back(Trimmed(inside.substr(0, comma)));
      inside.remove_prefix(comma + 1);
    }
    items.push_back(Trimmed(inside));
    open = meaning.find(U'(', close);
  }
  return items;
}

std::u32string WithoutEndSigns(std::u32string word) {
  while (!word.empty() && !IsPersianLetter(word.back()) && !IsLatinLetter(word.back())) word.pop_back();
  return word;
}

// Every way the meanings of `source` (the text of a dictionary source) fall
// short of written Persian, one line each.
std::vector<std::string> MeaningProblems(std::string_view source) {
  std::vector<std::pair<std::size_t, std::string>> lines;  // line number, meaning
  std::set<std::string> headwords;
  std::istringstream in{std::string(source)};
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto tab = line.find('\t');
    if (line.empty() || line.front() == '#' || tab == std::string::npos) continue;
    headwords.insert(NormaliseWord(line.substr(0, tab)));
    lines.emplace_back(number, line.substr(tab + 1));
  }

  std::vector<std::string> problems;
  for (const auto& [number, utf8] : lines) {
    auto problem = [&, number = number](const std::string& what) {
      problems.push_back("line " + std::to_string(number) + ": " + what);
    };
    std::u32string meaning;
    try {
      meaning = DecodeUtf8(utf8);
    } catch (const std::exception&) {
      continue;  // the build reports it
    }
    for (char32_t c : meaning) {
      if (c == U'\u0643' || c == U'\u064A')
        problem("Arabic kaf or yeh " + DescribeCharacter(c) + " for Persian ک or ی");
      else if (TreatmentOf(c).role == CharacterRole::kSubstituted)
        problem(DescribeCharacter(c) + " the code page stores only as a stand-in");
    }

    const std::vector<std::u32string> words = Words(meaning);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::u32string word = WithoutEndSigns(words[i]);
      const bool before_persian = i + 1 < words.size() && !words[i + 1].empty() && IsPersianLetter(words[i + 1].front());
      const bool after_persian = i > 0 && !words[i - 1].empty() && IsPersianLetter(words[i - 1].back());
      if (before_persian && words[i] == word &&
          std::find(std::begin(kPrefixes), std::end(kPrefixes), word) != std::end(kPrefixes))
        problem("a space after the prefix \"" + EncodeUtf8(word) + "\" where the half-space belongs");
      if (after_persian && std::find(std::begin(kSuffixes), std::end(kSuffixes), word) != std::end(kSuffixes))
        problem("a space before the suffix \"" + EncodeUtf8(word) + "\" where the half-space belongs");
    }

    const std::vector<std::u32string> pieces = Pieces(meaning);
    std::set<std::u32string> seen;
    for (const std::u32string& piece : pieces) {
      if (piece.empty()) problem("an empty sense between separators");
      else if (!seen.insert(piece).second) problem("\"" + EncodeUtf8(piece) + "\" twice");
    }

    for (const std::u32string& item : BracketItems(meaning)) {
      const bool names_a_register =
          OneOf(kOtherRegisterWords, item) ||
          std::any_of(std::begin(kRegisterStems), std::end(kRegisterStems),
                      [&](std::u32string_view stem) { return item.find(stem) != std::u32string::npos; });
      if (names_a_register && !OneOf(kRegisterLabels, item))
        problem("register label \"" + EncodeUtf8(item) + "\" outside the agreed set");
    }

    std::u32string rest = meaning;  // the meaning without its English
    for (const std::string& run : LatinRuns(meaning)) {
      const auto at = rest.find(DecodeUtf8(run));
      if (at != std::u32string::npos) rest.erase(at, DecodeUtf8(run).size());
      if (headwords.contains(NormaliseWord(run))) continue;
      std::istringstream words_of_run(run);
      std::string word;
      bool all_headwords = true;
      while (words_of_run >> word) all_headwords = all_headwords && headwords.contains(NormaliseWord(word));
      if (!all_headwords) problem("English \"" + run + "\" that is no headword");
    }
    if (std::none_of(rest.begin(), rest.end(), IsPersianLetter)) {
      problem("a meaning with no Persian");
    } else if (rest.size() < meaning.size()) {
      std::u32string words_left;  // the Persian words, brackets and separators gone
      for (char32_t c : rest) words_left += (c == U'(' || c == U')' || c == U';' || c == U'\u060C') ? U' ' : c;
      std::istringstream split(EncodeUtf8(words_left));
      bool only_pointers = true;
      for (std::string w; split >> w;) only_pointers = only_pointers && OneOf(kPointerWords, DecodeUtf8(w));
      if (only_pointers) problem("a pointer to another headword with no Persian meaning of its own");
    }
  }
  return problems;
}

// Every way `source` falls short of a starter dictionary, one line each.
std::vector<std::string> Problems(std::string_view source, std::size_t* longest = nullptr) {
  std::vector<std::string> problems;
  auto at = [](std::size_t line) { return "line " + std::to_string(line) + ": "; };
  const CompiledSource compiled = CompileDictionarySource(source);
  for (const SourceDiagnostic& d : compiled.diagnostics) problems.push_back(at(d.line) + d.message);

  if (compiled.entries.size() > Dictionary::kTableSize)
    problems.push_back(std::to_string(compiled.entries.size()) + " headwords: the index holds " +
                       std::to_string(Dictionary::kTableSize));

  std::map<std::string, std::size_t> normalised;
  for (std::size_t i = 0; i < compiled.entries.size(); ++i) {
    const auto [first, fresh] = normalised.emplace(NormaliseWord(compiled.entries[i].Word), compiled.lines[i]);
    if (!fresh)
      problems.push_back(at(compiled.lines[i]) + "normalises as line " + std::to_string(first->second) + " does");
  }

  testing::TempFolder folder;
  const DictionaryImage image = EncodeDictionary(compiled.entries);
  folder.Write("Data.Idx", image.index);
  folder.Write("Data.dat", image.data);
  Dictionary dictionary;
  dictionary.OpenDictionary(folder.path());
  for (std::size_t i = 0; i < compiled.entries.size(); ++i) {
    const FoundWord found = FindWord(dictionary, compiled.entries[i].Word);
    if (found.index != i + 1)
      problems.push_back(at(compiled.lines[i]) + "lookup finds \"" + found.entry.Word + "\"");
  }

  static const PersianFont font = LoadPersianFont(16);
  QImage surface(kClientWidth, kClientHeight, QImage::Format_RGB32);
  QPainter painter(&surface);
  QtCanvas canvas(painter, font);
  const QRect area = TranslationArea();
  const int line_height = canvas.TextHeight(" ");
  for (std::size_t i = 0; i < compiled.entries.size(); ++i) {
    LineCounter counter(canvas);
    DrawRightToLeft(compiled.entries[i].Meaning, counter, area.left(), area.top(), area.width());
    const int lines = (counter.lowest() - area.top()) / line_height + 1;
    if (longest) *longest = std::max<std::size_t>(*longest, static_cast<std::size_t>(lines));
    if (lines > kMaxLines)
      problems.push_back(at(compiled.lines[i]) + "takes " + std::to_string(lines) + " lines");
  }
  for (std::string& problem : MeaningProblems(source)) problems.push_back(std::move(problem));
  return problems;
}

TEST(StarterDictionaryTest, EveryEntryBuildsIsFoundAndShowsWhole) {
  const std::filesystem::path file = std::filesystem::path(VELNOR_SOURCE_DIR) / "data" / "en-fa.tsv";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::size_t longest = 0;
  for (const std::string& problem : Problems(source, &longest)) ADD_FAILURE() << "en-fa.tsv " << problem;
  EXPECT_GE(longest, 2u) << "some meaning should wrap at all: is the layout measured?";
}

// The checks themselves, on lines made to fail them.
TEST(StarterDictionaryTest, TheChecksFindEachKindOfFault) {
  std::string too_long;  // five lines
  for (int i = 0; i < 40; ++i) too_long += i ? " خانه" : "خانه";
  const std::string source = "apple\tسیب\n"
                             "House\tخانه\n"
                             "house\tمنزل\n"
                             "'tis\tاست\n"
                             "long\t" + too_long + "\n"
                             "short\tخانه خانه خانه\n"
                             "zebra\tگورخر \u2603\n";
  const std::vector<std::string> problems = Problems(source);
  const char* expected[] = {"line 3: headword also on line 2", "line 3: normalises as line 2 does",
                            "line 3: lookup finds \"House\"", "line 4: lookup finds",
                            "line 5: takes", "line 7: meaning: U+2603"};
  EXPECT_EQ(problems.size(), std::size(expected)) << ::testing::PrintToString(problems);
  for (const char* start : expected)
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.starts_with(start); }))
        << start << " in " << ::testing::PrintToString(problems);
}

TEST(StarterDictionaryTest, MoreHeadwordsThanTheIndexHoldsIsAFault) {
  const auto source_of = [](std::size_t n) {
    std::string source;
    char headword[16];
    for (std::size_t i = 0; i < n; ++i) {
      std::snprintf(headword, sizeof headword, "w%06zu", i);
      source += std::string(headword) + "\tخانه\n";
    }
    return source;
  };
  const auto over = [](const std::vector<std::string>& problems) {
    return std::count_if(problems.begin(), problems.end(),
                         [](const std::string& p) { return p.find("the index holds 53000") != std::string::npos; });
  };
  EXPECT_EQ(over(Problems(source_of(Dictionary::kTableSize))), 0);
  const std::vector<std::string> problems = Problems(source_of(Dictionary::kTableSize + 1));
  EXPECT_EQ(over(problems), 1) << ::testing::PrintToString(problems);
}

// The meaning checks, a case each: a good meaning passes, every fault is found.
TEST(StarterDictionaryTest, TheMeaningChecksFindEachFault) {
  const std::string headwords = "beau\tدلداده\ngo\tرفتن\n";
  struct Case {
    const char* meaning;
    const char* problem;  // the start of the one problem expected, or "" for none
  } cases[] = {
      {"کتاب‌ها، دفترهای کهنه; می‌رود (جمع beau)", ""},
      {"ای خدا; خیس، تر", ""},
      {"كتاب", "Arabic kaf or yeh"},
      {"کرسي", "Arabic kaf or yeh"},
      {"تأیید", "U+0623"},
      {"نشانه‌ی «و", "U+00AB"},
      {"خوب؛ بد", "U+061B"},
      {"او می رود", "a space after the prefix \"می\""},
      {"نمی دانم", "a space after the prefix \"نمی\""},
      {"کتاب ها", "a space before the suffix \"ها\""},
      {"بزرگ تر; کوچک", "a space before the suffix \"تر\""},
      {"خانه ای", "a space before the suffix \"ای\""},
      {"بزرگ ترین", "a space before the suffix \"ترین\""},
      {"خوب، ; بد", "an empty sense"},
      {"خوب، بد، ", "an empty sense"},
      {"خوب، بد; خوب", "\"خوب\" twice"},
      {"رفت (گذشته‌ی go)", ""},
      {"رفت (taken aback)", "English \"taken aback\""},
      {"دلدادگان (جمع beaux)", "English \"beaux\""},
      {"go", "a meaning with no Persian"},
      {"جمع beau", "a pointer to another headword"},
      {"گذشته و اسم مفعول go", "a pointer to another headword"},
      {"دلدادگان (جمع beau)", ""},
      {"و", ""},
      {"رفیق (محاوره)", ""},
      {"رفیق (محاوره، بریتانیا); مرد (عامیانه، زننده)", ""},
      {"رفیق (محاوره، بریتانیا); پول (عامیانه، بریتانیا)", ""},
      {"رفیق (محاوره‌ی بریتانیایی)", "register label \"محاوره‌ی بریتانیایی\""},
      {"پست (تحقیرآمیز)", "register label \"تحقیرآمیز\""},
      {"لعنتی (فحش رکیک)", "register label \"فحش رکیک\""},
      {"سکه (سکه‌ی کهن)", ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> problems =
        MeaningProblems(headwords + "word\t" + c.meaning + "\n");
    if (*c.problem == '\0') {
      EXPECT_TRUE(problems.empty()) << c.meaning << ": " << ::testing::PrintToString(problems);
      continue;
    }
    if (problems.size() != 1) {
      ADD_FAILURE() << c.meaning << ": " << ::testing::PrintToString(problems);
      continue;
    }
    EXPECT_TRUE(problems[0].starts_with(std::string("line 3: ") + c.problem))
        << c.meaning << ": " << problems[0];
  }
}

}  // namespace
}  // namespace velnor
