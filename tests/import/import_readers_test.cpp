// Reading StarDict and dictd files: every layout and type, and every kind of
// damage.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "foreign_files.h"
#include "import/foreign_dictionary.h"
#include "import/import_error.h"
#include "import/markup_text.h"
#include "import/senses.h"
#include "support/temp_folder.h"

namespace velnor {
namespace {

using testing::StarDictEntry;
using testing::StarDictLayout;
using testing::TempFolder;
using testing::TypedField;

// Expected texts below are built with this separator: the Arabic semicolon and one space.
const std::string kSep = "\u061B ";

// The `<k>` and `<tr>` elements go with their content, since they repeat the headword and its
// pronunciation. In the list case each opening and closing tag gives one newline: `<ol>` and
// `<li>` make the two before "a", `</li>` and `<li>` the two before "b". Unknown entities and a
// bare ampersand stay as written, and a tag that never closes is dropped from its "<" on.
TEST(MarkupTextTest, TagsGoAndBlocksBreakLines) {
  struct Case { std::string_view markup; std::string_view plain; };
  const Case cases[] = {
      {"<b>word</b> text", "word text"},
      {"one<br>two<br/>three", "one\ntwo\nthree"},
      {"<k>house</k><tr>haʊs</tr>خانه", "خانه"},
      {"<ol><li>a</li><li>b</li></ol>", "\n\na\n\nb\n\n"},
      {"x &amp; y &lt;z&gt; &#1601;&#x641; &nbsp;q &bogus; & r", "x & y <z> فف  q &bogus; & r"},
      {"<span foreground=\"blue\">آب</span>", "آب"},
      {"<script>var x = 1;</script>ok<style>p{}</style>", "ok"},
      {"cut <b", "cut "},
      {"&#xD800;&#55296;", "&#xD800;&#55296;"},  // surrogates are no characters
  };
  for (const Case& c : cases) EXPECT_EQ(PlainTextOfMarkup(c.markup), c.plain) << c.markup;
}

// Numbers, letters with a parenthesis, dashes and stars at the start of a line are markers and go,
// runs of blanks become one space, and a repeated sense is kept once. "1.5 metres" keeps its
// number because no blank follows the dot.
TEST(SensesTest, LinesBecomeSensesJoinedWithTheArabicSemicolon) {
  struct Case { std::string_view text; std::string joined; };
  const Case cases[] = {
      {"خانه", "خانه"},
      {"1. خانه\n2. منزل\n", "خانه" + kSep + "منزل"},
      {"  a)  first \n\n - second\t part\n* third", "first" + kSep + "second part" + kSep + "third"},
      {"same\nsame\nother", "same" + kSep + "other"},
      {"1.5 metres", "1.5 metres"},
      {"\n \n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinSenses(c.text), c.joined) << c.text;
}

// A slash pair counts as a pronunciation only when it stands like a bracket around a word. The
// slashes inside "and/or" or with blanks on both sides stay, as does one with no partner, so
// ordinary alternatives are not eaten.
TEST(SensesTest, PronunciationsBetweenSlashesOrBracketsGo) {
  struct Case { std::string_view text; std::string_view kept; };
  const Case cases[] = {
      {"Water /wˈɔːtə/", "Water "},
      {"Water [wɔːtə] آب", "Water آب"},
      {"and/or و/یا", "and/or و/یا"},
      {"a / b / c", "a / b / c"},
      {"/open", "/open"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutPronunciation(c.text), c.kept) << c.text;
}

// One way of storing the same content. The data function turns a headword and its senses into the
// bytes of one entry, and the name only labels failures.
struct Layout {
  std::string name;
  StarDictLayout layout;
  std::function<std::string(const std::string& head, const std::vector<std::string>& senses)> data;
};

// The builders run after this function has returned, so those that use the lines helper capture it
// by value.
std::vector<Layout> Layouts() {
  auto lines = [](const std::vector<std::string>& senses) {
    std::string text;
    for (const auto& s : senses) text += (text.empty() ? "" : "\n") + s;
    return text;
  };
  std::vector<Layout> layouts;
  layouts.push_back({"m", {}, [=](auto&, auto& s) { return lines(s); }});
  layouts.push_back({"m, 64-bit offsets, .idx.gz, .dict.dz",
                     {.offsets64 = true, .gzip_idx = true, .dictzip = true},
                     [=](auto&, auto& s) { return lines(s); }});
  // The zero byte ends the "t" field, while the last field needs no end mark because the entry's
  // size closes it. It is built as a one-character string since appending the literal "\0" would
  // add nothing.
  layouts.push_back({"tm", {.sametypesequence = "tm"},
                     [=](auto& h, auto& s) { return "/" + h + "/" + std::string(1, '\0') + lines(s); }});
  // The headword and transcription must vanish and each `<def>` must become a sense of its own, or
  // this layout would not match the plain one.
  layouts.push_back({"x", {.sametypesequence = "x"}, [](auto& h, auto& s) {
                       std::string x = "<k>" + h + "</k><tr>" + h + "</tr>";
                       for (const auto& sense : s) x += "<def>" + sense + "</def>";
                       return x;
                     }});
  layouts.push_back({"h", {.sametypesequence = "h"}, [](auto&, auto& s) {
                       std::string h = "<ol>";
                       for (const auto& sense : s) h += "<li>" + sense + "</li>";
                       return h + "</ol>";
                     }});
  layouts.push_back({"g, dictzip", {.dictzip = true, .sametypesequence = "g"}, [](auto&, auto& s) {
                       std::string g;
                       for (const auto& sense : s) g += "<span foreground=\"red\">" + sense + "</span>\n";
                       return g;
                     }});
  layouts.push_back({"typed fields", {.offsets64 = true, .sametypesequence = ""},
                     [=](auto& h, auto& s) {
                       // Binary data has to be stepped over without reaching the meaning. The
                       // length 3 is given because the literal starts with a zero byte and would
                       // otherwise make an empty string.
                       std::string data = TypedField('t', h) + TypedField('W', std::string("\0\1\2", 3));
                       // Senses alternate between plain and HTML fields: for "house" the first and
                       // third are "m" and the second is "h" in italics. Reading them must join
                       // all the fields into one meaning.
                       for (std::size_t i = 0; i < s.size(); ++i)
                         data += TypedField(i % 2 ? 'h' : 'm', i % 2 ? "<i>" + s[i] + "</i>" : s[i]);
                       return data;
                     }});
  return layouts;
}

// The order matters: synonyms point at entries by position from 0, so 1 is "house" and 2 is
// "water".
const std::vector<std::pair<std::string, std::vector<std::string>>> kContent = {
    {"book", {"کتاب", "دفتر"}},
    {"house", {"خانه", "منزل", "سرا"}},
    {"water", {"آب"}},
};

// Writes the same three words in each layout and expects identical results, so a difference can
// only come from how the layout is read.
TEST(StarDictReaderTest, EveryLayoutAndTypeGivesTheSameEntries) {
  for (const Layout& l : Layouts()) {
    std::vector<StarDictEntry> entries;
    for (const auto& [head, senses] : kContent) entries.push_back({head, l.data(head, senses)});
    StarDictLayout layout = l.layout;
    layout.synonyms = {{"home", 1}, {"aqua", 2}};
    TempFolder folder;
    const auto ifo = testing::MakeStarDict(entries, layout).Write(folder.path(), "dict");
    const ForeignDictionary read = ReadForeignDictionary(ifo);
    EXPECT_EQ(read.format, "StarDict");
    // Synonyms come back as entries of their own after the three main ones, 3 + 2 = 5. This is an
    // ASSERT because the lines below index up to entry 4.
    ASSERT_EQ(read.entries.size(), kContent.size() + 2) << l.name;
    for (std::size_t i = 0; i < kContent.size(); ++i) {
      std::string joined;
      for (const auto& s : kContent[i].second) joined += (joined.empty() ? "" : kSep) + s;
      EXPECT_EQ(read.entries[i].headword, kContent[i].first) << l.name;
      EXPECT_EQ(read.entries[i].meaning(), joined) << l.name << " " << kContent[i].first;
    }
    EXPECT_EQ(read.entries[3].headword, "home");
    EXPECT_EQ(read.entries[3].meaning(), read.entries[1].meaning()) << l.name;
    EXPECT_EQ(read.entries[4].meaning(), "آب") << l.name;
    EXPECT_EQ(read.entries[4].location, "dict.syn synonym 2");
  }
}

// The folders are separate so that each holds a single dictionary when it is given by its folder
// alone.
TEST(ForeignDictionaryTest, AnyFileOfADictionaryOrItsFolderNamesIt) {
  TempFolder folder;
  testing::MakeStarDict({{"water", "آب"}}, {.dictzip = true}).Write(folder.path(), "fa");
  // Appending an empty name to a path still names the folder itself, so the first round covers
  // opening by folder.
  for (const char* name : {"", "fa.ifo", "fa.idx", "fa.dict.dz"})
    EXPECT_EQ(ReadForeignDictionary(folder.path() / name).entries.at(0).meaning(), "آب") << name;
  TempFolder other;
  testing::MakeDictd({{"water", "Water /wˈɔːtə/\nآب\n"}}, false).Write(other.path(), "en-fa");
  for (const char* name : {"", "en-fa.index", "en-fa.dict"}) {
    const ForeignDictionary d = ReadForeignDictionary(other.path() / name);
    EXPECT_EQ(d.format, "dictd") << name;
    EXPECT_EQ(d.entries.at(0).meaning(), "آب") << name;
  }
}

// The index holds folded words such as "ablebodied", while the first line of a definition may
// carry the real spelling. That line supplies the headword only if it folds to the indexed word,
// as "Able-bodied" does and "Garden" for "yard" does not.
TEST(DictdReaderTest, HeadwordLinesPronunciationAndDescriptionsGo) {
  TempFolder folder;
  const auto index = testing::MakeDictd(
      {{"ablebodied", "Able-bodied /ˈeɪbəl bˈɒdid/\nتندرست\n"},
       {"about", "About /ɐbˈaʊt/\n1. تقریبا\n2. حدود [hʊd]\n3. درباره\n"},
       {"water", "آب"},
       {"yard", "Garden /ɡɑːdn/\nحیاط\n"}},
      true).Write(folder.path(), "d");
  const auto entries = ReadForeignDictionary(index).entries;
  ASSERT_EQ(entries.size(), 4u) << "00-database-short is not an entry";
  EXPECT_EQ(entries[0].headword, "Able-bodied") << "the headword as written";
  EXPECT_EQ(entries[0].meaning(), "تندرست");
  EXPECT_EQ(entries[1].meaning(), "تقریبا" + kSep + "حدود" + kSep + "درباره");
  EXPECT_EQ(entries[2].headword, "water");
  EXPECT_EQ(entries[2].meaning(), "آب") << "one line: no headword line to drop";
  EXPECT_EQ(entries[3].headword, "yard") << "a headword line of another word does not rename it";
  EXPECT_EQ(entries[3].location, "d.index line 5");
}

// Damage done to the written files, and the file the error must name.
struct Damage {
  std::string what;
  // Writes a damaged dictionary into the folder and returns the path to hand to the reader.
  std::function<std::filesystem::path(const std::filesystem::path& folder)> write;
  std::string named;  // file name the message must start with
  std::string says;   // and a fragment of it
};

// Changes a file that is already written, which is how the compressed files are damaged. The inner
// block closes the input before the same file is opened again and emptied.
void Replace(const std::filesystem::path& file, const std::function<void(std::string&)>& change) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  change(bytes);
  // The temporary stream is destroyed at the end of this statement, so the bytes are on file
  // before the caller goes on to read them.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<Damage> Damages() {
  const std::vector<StarDictEntry> entries = {{"book", "کتاب"}, {"house", "خانه"}, {"water", "آب"}};
  // Applies the change to the files in memory, then writes them. Everything is captured by value
  // because the result is stored and called later with a folder.
  auto star = [entries](StarDictLayout layout, std::function<void(testing::StarDictFiles&)> change) {
    return [=](const std::filesystem::path& folder) {
      auto files = testing::MakeStarDict(entries, layout);
      change(files);
      return files.Write(folder, "s");
    };
  };
  // Replaces the first match only. The text must be present: a failed find would give npos, and
  // replace would then throw std::out_of_range.
  auto edit_ifo = [](std::string from, std::string to) {
    return [=](testing::StarDictFiles& f) { f.ifo.replace(f.ifo.find(from), from.size(), to); };
  };
  auto dictd = [](std::function<void(testing::DictdFiles&)> change, bool dz) {
    return [=](const std::filesystem::path& folder) {
      auto files = testing::MakeDictd({{"book", "کتاب"}, {"water", "آب"}}, dz);
      change(files);
      return files.Write(folder, "d");
    };
  };
  // Each record is the word, a zero byte, a 4-byte offset and a 4-byte size: 13 bytes for "book"
  // and 14 each for "house" and "water", 41 in all. The first case appends a 0, which announces
  // 410.
  const std::string idx_size = "idxfilesize=" + std::to_string(testing::MakeStarDict(entries, {}).idx.size());
  std::vector<Damage> d;
  d.push_back({"wrong idxfilesize", star({}, edit_ifo(idx_size, idx_size + "0")), "s.idx", "idxfilesize"});
  d.push_back({"wrong wordcount", star({}, edit_ifo("wordcount=3", "wordcount=4")), "s.idx", "wordcount"});
  // One byte less leaves the range of "water" reaching past the data. The .idx is named because it
  // holds that range.
  d.push_back({"entry past the .dict", star({}, [](auto& f) { f.dict.resize(f.dict.size() - 1); }),
               "s.idx", "past the end"});
  d.push_back({"cut-off .idx", star({}, [](auto& f) {
                 f.idx.resize(f.idx.size() - 3);
                 // The announced size is brought into line with the shortened .idx, 41 - 3 = 38,
                 // so that a size mismatch cannot be reported instead of the cut record. The
                 // replacement runs to the end of the .ifo, dropping whatever followed.
                 f.ifo.replace(f.ifo.find("idxfilesize="), std::string::npos,
                               "idxfilesize=" + std::to_string(f.idx.size()) + "\n");
               }), "s.idx", "cut off"});
  // Without the line, offsets are taken as 4 bytes. The two zero halves of the first 8-byte offset
  // then pass for its offset and size, and the real size is read as the start of the next word.
  d.push_back({"64-bit offsets not announced", star({.offsets64 = true}, edit_ifo("idxoffsetbits=64\n", "")),
               "s.idx", ""});
  d.push_back({"idxoffsetbits neither 32 nor 64", star({}, edit_ifo("version", "idxoffsetbits=16\nversion")),
               "s.ifo", "idxoffsetbits"});
  d.push_back({"not an .ifo", star({}, edit_ifo("StarDict's", "Stardust's")), "s.ifo", "not a StarDict"});
  // The entries are numbered 0 to 2, so 3 is the first number that names none.
  d.push_back({"synonym of no entry", star({.synonyms = {{"home", 3}}}, [](auto&) {}), "s.syn", "names entry 3"});
  d.push_back({"synwordcount wrong", star({.synonyms = {{"home", 1}}}, edit_ifo("synwordcount=1", "synwordcount=2")),
               "s.syn", "synwordcount"});
  // A "W" field starts with a 4-byte size, but the data here is plain text. The first four bytes
  // of "کتاب" are DA A9 D8 AA, a size of over three billion in an entry of 8 bytes.
  d.push_back({"a field past its entry", star({.sametypesequence = "Wm"}, [](auto&) {}), "s.dict", "cut off"});
  d.push_back({"broken .dict.dz", [=](const std::filesystem::path& folder) {
                 auto ifo = star({.dictzip = true}, [](auto&) {})(folder);
                 // Byte 12 is where dictzip keeps the first letter of its "RA" mark, so the header
                 // is hit as well as a byte past the middle.
                 Replace(folder / "s.dict.dz", [](std::string& b) { b[b.size() / 2 + 5] ^= 0x55; b[12] ^= 0x33; });
                 return ifo;
               }, "s.dict.dz", "gzip"});
  d.push_back({"cut-off .idx.gz", [=](const std::filesystem::path& folder) {
                 auto ifo = star({.gzip_idx = true}, [](auto&) {})(folder);
                 // A gzip file ends in an 8-byte checksum and length, so cutting 10 bytes also
                 // takes the last 2 of the compressed data.
                 Replace(folder / "s.idx.gz", [](std::string& b) { b.resize(b.size() - 10); });
                 return ifo;
               }, "s.idx.gz", "cut off"});
  d.push_back({"missing .dict", [=](const std::filesystem::path& folder) {
                 auto ifo = star({}, [](auto&) {})(folder);
                 std::filesystem::remove(folder / "s.dict");
                 return ifo;
               }, "s.dict", "missing"});
  // "A" is the digit for 0 in dictd's base 64, and "*" is not a digit of it.
  d.push_back({"dictd number not base 64", dictd([](auto& f) { f.index.replace(f.index.find("\tA\t"), 3, "\t*\t"); }, false),
               "d.index", "base-64"});
  d.push_back({"dictd entry past the .dict", dictd([](auto& f) { f.dict.resize(f.dict.size() - 2); }, false),
               "d.index", "past the end"});
  d.push_back({"dictd line without length", dictd([](auto& f) { f.index += "extra\tA\n"; }, false),
               "d.index", "line 4"});
  d.push_back({"cut-off .dict.dz", [=](const std::filesystem::path& folder) {
                 auto index = dictd([](auto&) {}, true)(folder);
                 Replace(folder / "d.dict.dz", [](std::string& b) { b.resize(b.size() / 2); });
                 return index;
               }, "d.dict.dz", "cut off"});
  return d;
}

// Entries that name one range of data share one meaning, made once; one
// longer than any entry can use is kept only in part, and marked cut.
TEST(ForeignDictionaryTest, ARangeNamedManyTimesIsOneMeaningAndALongOneIsCut) {
  TempFolder folder;
  std::string long_text;
  for (int i = 0; long_text.size() < 3 * kMaxMeaningBytes; ++i) long_text += "sense " + std::to_string(i) + "\n";
  auto star = testing::MakeStarDict({{"a", "ا"}, {"long", long_text}}, {.synonyms = {{"b", 0}, {"c", 0}}});
  // The first index record: the zero byte is at 1, and 1 + 9 = 10 bytes take in the word, the
  // zero, the offset and the size.
  const std::string first = star.idx.substr(0, star.idx.find('\0') + 9);
  star.idx += "d" + first.substr(1);  // "d" names the range of "a"
  // The text "synwordcount=2" contains this one too, so the change relies on the plain wordcount
  // line coming first in the .ifo.
  star.ifo.replace(star.ifo.find("wordcount=2"), 11, "wordcount=3");
  // Only the value up to the newline is replaced, which keeps the lines after it, such as the
  // synonym count.
  star.ifo.replace(star.ifo.find("idxfilesize="), star.ifo.find('\n', star.ifo.find("idxfilesize=")) - star.ifo.find("idxfilesize="),
                   "idxfilesize=" + std::to_string(star.idx.size()));
  const auto entries = ReadForeignDictionary(star.Write(folder.path(), "s")).entries;
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[2].headword, "d");
  // Compares addresses and not texts: "d" and the synonyms "b" and "c" must hold the very object
  // that "a" holds, not an equal copy.
  for (std::size_t i : {2u, 3u, 4u}) EXPECT_EQ(entries[i].text.get(), entries[0].text.get()) << i;
  EXPECT_FALSE(entries[0].cut);
  EXPECT_TRUE(entries[1].cut);
  EXPECT_LE(entries[1].meaning().size(), kMaxMeaningBytes);
  EXPECT_TRUE(entries[1].meaning().starts_with("sense 0" + kSep + "sense 1"));

  const auto dictd = testing::MakeDictd({{"go", "Go /x/\nرفتن\n"}}, false);
  // Copies the "go" line from its first tab on, so "went" gets the same start and length.
  const std::string index = dictd.index + "went" + dictd.index.substr(dictd.index.find('\t', dictd.index.find("go\t")));
  testing::DictdFiles shared = dictd;
  shared.index = index;
  const auto d = ReadForeignDictionary(shared.Write(folder.path(), "d")).entries;
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].headword, "Go");
  EXPECT_EQ(d[1].headword, "went") << "the headword line names only the entry it folds to";
  EXPECT_EQ(d[1].text.get(), d[0].text.get());
}

// Each case gets a fresh folder, so no file of an earlier case can be picked up. An exception of
// another type is not caught here and fails the test.
TEST(ForeignDictionaryTest, DamagedFilesAreErrorsNamingTheFile) {
  for (const Damage& damage : Damages()) {
    TempFolder folder;
    const auto source = damage.write(folder.path());
    try {
      ReadForeignDictionary(source);
      ADD_FAILURE() << damage.what << ": read without error";
    } catch (const ImportError& e) {
      const std::string message = e.what();
      EXPECT_EQ(e.file().filename().string(), damage.named) << damage.what << ": " << message;
      EXPECT_TRUE(message.starts_with((folder.path() / damage.named).string())) << message;
      EXPECT_NE(message.find(damage.says), std::string::npos) << damage.what << ": " << message;
    }
  }
}

}  // namespace
}  // namespace velnor
