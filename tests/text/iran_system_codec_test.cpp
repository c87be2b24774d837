#include "text/iran_system_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hex_bytes.h"
#include "text/text_error.h"

namespace velnor {
namespace {

using testing::Bytes;
using testing::Hex;

// The built-in help text as the program stores it, and what it says.
const std::string kHelpBytes = Bytes(
    "2E A2 FE F7 EE 20 F9 E3 9B 90 A4 F5 20 A4 F8 F7 F3 F8 20 FC 97 F7 A4 97 F7 FE 90 20 96 FE 91 "
    "A8 20 F9 93 20 A4 97 AA FE 93 20 FC FE 91 F5 F7 FB 90 A4 20 FD 90 A4 93 20 2E A2 FE FB A2 20 "
    "A4 91 AA EA 20 90 A4 28 43 74 72 6C 2B 46 31 32 29 91 FE 28 43 74 72 6C 2B 51 29 FD 91 FB A2 "
    "FE F3 EE 20 A7 95 A8 20 28 68 69 67 68 6C 69 67 68 74 91 FE 42 6C 6F 63 6B 29 F9 A2 A4 EE 20 "
    "92 91 A1 97 F7 90 20 90 A4 20 A4 E0 F7 20 A2 A4 F8 F5 20 FC A8 FE F3 F0 F7 90 20 F9 F5 F3 EE "
    "20 90 A2 97 93 90 20 8A 28 45 78 70 6C 6F 72 65 72 20 F1 99 F5 29 A5 F8 A2 F7 FE F8 20 A5 90 "
    "20 F9 F5 91 F7 A4 93 20 A4 FB 20 A4 A2");
const std::string kHelpSentence =
    "در هر برنامه از ویندوز(مثل Explorer)، ابتدا کلمه انگلیسی مورد نظر را انتخاب "
    "کرده(Blockیاhighlight) سپس کلیدهای(Ctrl+Q)یا(Ctrl+F12)را فشار دهید. برای راهنمایی "
    "بیشتر به سایت اینترنتی ولنور مراجعه کنید.";

TEST(IranSystemCodecTest, HelpTextBothWays) {
  ASSERT_EQ(kHelpBytes.size(), 199u);
  EXPECT_EQ(Hex(EncodeIranSystem(kHelpSentence)), Hex(kHelpBytes));
  EXPECT_EQ(DecodeIranSystem(kHelpBytes), kHelpSentence);
}

// A normalised logical line and its stored bytes: each must give the other.
struct Line {
  const char* what;
  const char* logical;
  const char* visual;
};

void ExpectBothWays(const std::vector<Line>& lines) {
  for (const Line& l : lines) {
    EXPECT_EQ(Hex(EncodeIranSystem(l.logical)), Hex(Bytes(l.visual))) << l.what;
    EXPECT_EQ(DecodeIranSystem(Bytes(l.visual)), l.logical) << l.what;
  }
}

// Bytes are in visual order: a word's first letter is its last byte.
TEST(IranSystemCodecTest, EachLetterClassTakesTheCodeOfItsForm) {
  ExpectBothWays({
      // Two codes: isolated-or-final and initial-or-medial.
      {"beh isolated", "ب", "92"},
      {"beh initial, beh final", "بب", "92 93"},
      {"beh medial", "ببب", "92 93 93"},
      {"peh initial, jeh final", "پژ", "A6 95"},
      {"tcheh initial, gaf final", "چگ", "EF 9D"},
      // Right-joining letters: one code, and they never join forward.
      {"dal isolated", "د", "A2"},
      {"dal final", "بد", "A2 93"},
      {"dal breaks the join", "دب", "92 A2"},
      {"alef-madda", "آب", "92 8D"},
      {"alef isolated and final", "اب با", "91 93 20 92 90"},
      // Ain and ghain: four codes each.
      {"ain isolated", "ع", "E1"},
      {"ain initial", "عب", "92 E4"},
      {"ain medial", "بعب", "92 E3 93"},
      {"ain final", "بع", "E2 93"},
      {"ghain four forms", "غ غب بغب بغ", "E6 93 20 92 E7 93 20 92 E8 20 E5"},
      // Heh: isolated-or-final, medial, initial.  Yeh: isolated, final,
      // initial-or-medial.
      {"heh", "ه هب بهب به", "F9 93 20 92 FA 93 20 92 FB 20 F9"},
      {"yeh", "ی یب بیب بی", "FC 93 20 92 FE 93 20 92 FE 20 FD"},
      // Tah and zah: one code for every form.
      {"tah and zah", "ط بطب ظ", "E0 20 92 AF 93 20 AF"},
      // Lam-alef: one ligature whether or not the lam joins back.
      {"lam-alef alone", "لا", "F2"},
      {"lam-alef after a joining letter", "بلا", "F2 93"},
      {"lam-alef then a letter", "لاب", "92 F2"},
      {"salaam", "سلام", "F4 F2 A8"},
      // Hamza joins nothing; yeh with hamza has only its joined-forward code.
      {"hamza", "جزء", "8F A5 9B"},
      {"yeh with hamza medial", "مسئله", "F9 F3 8E A8 F5"},
      // Tatweel joins both ways and has a code of its own.
      {"tatweel", "ـکار", "A4 91 EE 8B"},
  });
}

TEST(IranSystemCodecTest, ZwnjBreaksAJoinAndComesBack) {
  ExpectBothWays({
      {"plural suffix", "کتاب‌ها", "91 FB 92 91 97 EE"},
      {"continuous prefix", "می‌روم", "F4 F8 A4 FC F5"},
      {"after heh", "خانه‌ای", "FD 90 F9 F7 91 A1"},
      {"ZWJ keeps a lone initial", "ب\u200D", "93"},
      {"ZWJ keeps a lone final alef", "\u200Dا", "91"},
      {"ZWJ then ZWNJ: joins forward, next does not join back", "ب\u200D\u200Cا", "90 93"},
  });
}

// Tah and zah have one code for every form: a ZWNJ after them is kept as the
// no-break space, and comes back as ZWNJ.
TEST(IranSystemCodecTest, ZwnjAfterTahOrZahIsWrittenAsANoBreakSpace) {
  for (std::string_view word : {"خط‌کش", "شرط‌بندی", "مخلوط‌کن", "محتاط‌تر", "حفظ‌شده", "لفظ‌به‌لفظ"}) {
    const std::string stored = EncodeIranSystem(word);
    const bool zah = word.find("ظ") != std::string_view::npos;
    EXPECT_NE(stored.find(zah ? "\xFF\xE0" : "\xFF\xAF"), std::string::npos) << word;
    EXPECT_EQ(DecodeIranSystem(stored), word) << word;
    std::string joined(word);
    joined.erase(joined.find("\u200C"), 3);
    EXPECT_EQ(EncodeIranSystem(joined).find('\xFF'), std::string::npos) << joined;
  }
  // Elsewhere a ZWNJ is no byte, and a no-break space stays one.
  EXPECT_EQ(EncodeIranSystem("کتاب‌ها").find('\xFF'), std::string::npos);
  EXPECT_EQ(EncodeIranSystem("خط\u200C"), EncodeIranSystem("خط")) << "no letter after it";
  EXPECT_EQ(DecodeIranSystem(EncodeIranSystem("کتاب\u00A0ها")), "کتاب\u00A0ها");
}

TEST(IranSystemCodecTest, MixedPersianLatinAndDigits) {
  ExpectBothWays({
      {"Latin only keeps its order", "Hello, world", "48 65 6C 6C 6F 2C 20 77 6F 72 6C 64"},
      {"digits only", "۱۲ ۳۴", "81 82 20 83 84"},
      {"Persian digits read left to right", "سال ۱۹۹۰ میلادی",
       "FD A2 F2 FE F5 20 81 89 89 80 20 F1 91 A8"},
      {"two numbers stay two runs", "۱۲ ۳۴ عدد", "A2 A2 E4 20 83 84 20 81 82"},
      {"ASCII numbers", "سال 1990 و 2000", "32 30 30 30 20 F8 20 31 39 39 30 20 F1 91 A8"},
      {"a Latin phrase is one run", "Windows XP را", "90 A4 20 57 69 6E 64 6F 77 73 20 58 50"},
      {"thousands separator inside a number", "1,000 تومان", "F6 91 F5 F8 97 20 31 2C 30 30 30"},
      {"time", "12:30 ساعت", "96 E4 91 A8 20 31 32 3A 33 30"},
      {"percent sign joins its number", "عدد ۵۰% است", "96 A8 90 20 25 85 80 20 A2 A2 E4"},
      {"number before a Latin unit", "۲ km", "82 20 6B 6D"},
      {"Latin, digits and brackets", "ویتامین C و B12 (ب۱۲) در ۳ نوع",
       "E1 F8 F7 20 83 20 A4 A2 20 28 81 82 92 29 20 42 31 32 20 F8 20 43 20 F6 FE F5 91 97 FE "
       "F8"},
  });
}

TEST(IranSystemCodecTest, BracketsAreMirroredOnlyInRightToLeftRuns) {
  ExpectBothWays({
      {"around Persian", "(فرصت) شغلی", "FC F3 E7 AA 20 28 96 AC A4 EA 29"},
      {"with a space inside", "(فرصت ) شغلی", "FC F3 E7 AA 20 28 20 96 AC A4 EA 29"},
      {"around Latin in Persian", "کتاب (book) است",
       "96 A8 90 20 28 62 6F 6F 6B 29 20 92 91 97 EE"},
      {"inside a Latin run", "کتاب A (B) C است", "96 A8 90 20 41 20 28 42 29 20 43 20 92 91 97 EE"},
      {"square brackets", "[واژه]", "5B F9 A6 90 F8 5D"},
      {"unpaired", "پروانه ]]; به", "F9 93 20 3B 5B 5B 20 F9 F7 90 F8 A4 95"},
      {"Latin line keeps brackets", "a b (c)", "61 20 62 20 28 63 29"},
  });
}

// A bidi override makes letters join the other way round, asking some for a
// form the code page lacks: each still gets a code, one a letter.
TEST(IranSystemCodecTest, BidiOverridesNeverAskForAMissingForm) {
  for (const char* text : {"وی", "سپاس دوست", "کتاب من", "مۨرنا وی"}) {
    const std::string plain = EncodeIranSystem(text);
    for (const char* override_start : {"\u202D", "\u202E", "\u202A", "\u202B"}) {
      std::string bytes;
      const std::string forced = std::string(override_start) + text + "\u202C";
      EXPECT_NO_THROW(bytes = EncodeIranSystem(forced)) << text << " " << override_start;
      EXPECT_EQ(bytes.size(), plain.size()) << text << " " << override_start;
    }
  }
}

TEST(IranSystemCodecTest, AmbiguousOrderDecodesToAReadingWithTheSameBytes) {
  // "x (y) <Persian>" and "(y) x <Persian>" are stored alike.
  for (const char* line : {"x (y) کتاب", "کتاب (x) y", "[a] b {c} کتاب d [e]", "A-B و C-D"}) {
    const std::string stored = EncodeIranSystem(line);
    const std::string decoded = DecodeIranSystem(stored);
    EXPECT_EQ(Hex(EncodeIranSystem(decoded)), Hex(stored)) << line << " read as " << decoded;
  }
}

TEST(IranSystemCodecTest, EveryByteDecodesAndEncodesBackAlone) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string text = DecodeIranSystem(byte);
    EXPECT_EQ(Hex(EncodeIranSystem(text)), Hex(byte)) << "decoded as " << text;
  }
}

TEST(IranSystemCodecTest, StandInsAreDocumentedNormalisations) {
  struct Case {
    const char* input;
    const char* normalised;
  };
  for (const Case& c : std::vector<Case>{
           {"كتاب", "کتاب"},                                 // Arabic kaf
           {"علي", "علی"},                                   // Arabic yeh
           {"مصطفى", "مصطفی"},                               // alef maksura
           {"أحمد إمام", "احمد امام"},                       // alef with hamza
           {"مؤمن", "مومن"},                                 // waw with hamza
           {"مدرسة", "مدرسه"},                               // teh marbuta at the end
           {"دایرةالمعارف", "دایره‌المعارف"},  // teh marbuta does not join forward
           {"روبہ", "روبه"},                                 // heh goal
           {"٢٢ بهمن", "۲۲ بهمن"},                           // Arabic-Indic digits
           {"الف؛ ب", "الف; ب"},                             // Arabic semicolon
           {"«نقل»", "\"نقل\""},                             // guillemets
           {"a – b…", "a - b..."},                           // dash, ellipsis
           {"کُشتن", "کشتن"},                                 // vowel marks
           {"ترکیه\u200Fای", "ترکیهای"},               // bidi marks are transparent to joining
           {"x\u200Cy", "xy"},                         // ZWNJ between letters that never join
           {"کتاب\u200C\u200Cها", "کتاب‌ها"},  // ZWNJ twice
           {"شیئ", "شیی"},                             // yeh with hamza that cannot join forward
       }) {
    EXPECT_EQ(NormalisePersian(c.input), c.normalised) << c.input;
    EXPECT_EQ(Hex(EncodeIranSystem(c.input)), Hex(EncodeIranSystem(c.normalised))) << c.input;
    EXPECT_EQ(DecodeIranSystem(EncodeIranSystem(c.input)), c.normalised) << c.input;
  }
}

TEST(IranSystemCodecTest, CharactersWithoutCodeAreErrorsThatSayWhere) {
  struct Case {
    const char* input;
    TextError::Kind kind;
    std::size_t position;
    char32_t character;
  };
  for (const Case& c : std::vector<Case>{
           {"café", TextError::Kind::kNoCode, 4, U'é'},
           {"کتاب 😀", TextError::Kind::kNoCode, 6, U'😀'},
           {"\xD8\xA8\xC3", TextError::Kind::kInvalidUtf8, 3, 0},
           {"ab\xED\xA0\x80", TextError::Kind::kInvalidUtf8, 3, 0},  // a surrogate
       }) {
    try {
      EncodeIranSystem(c.input);
      ADD_FAILURE() << c.input << " was encoded";
    } catch (const TextError& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.input;
      EXPECT_EQ(e.position(), c.position) << c.input;
      EXPECT_EQ(e.character(), c.character) << c.input;
    }
  }
  try {
    EncodeIranSystem("ab é");
  } catch (const TextError& e) {
    EXPECT_STREQ(e.what(), "U+00E9 'é' at character 4 has no Iran System code");
  }
}

TEST(IranSystemCodecTest, DecodingGivesNormalisedText) {
  for (const char* line :
       {"کتاب‌ها", "می‌روم", "ب\u200D", "سلام (x) دنیا", "ـکار", "۱۲ ۳۴ عدد"}) {
    const std::string decoded = DecodeIranSystem(EncodeIranSystem(line));
    EXPECT_EQ(decoded, NormalisePersian(line)) << line;
    EXPECT_EQ(NormalisePersian(decoded), decoded) << line;
  }
  EXPECT_EQ(EncodeIranSystem(""), "");
  EXPECT_EQ(DecodeIranSystem(""), "");
}

}  // namespace
}  // namespace velnor
