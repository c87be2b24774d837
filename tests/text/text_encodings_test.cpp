#include <gtest/gtest.h>

#include <string>

#include "support/hex_bytes.h"
#include "text/text_error.h"
#include "text/utf8.h"
#include "text/windows_1252.h"

namespace velnor {
namespace {

using testing::Bytes;
using testing::Hex;

TEST(Utf8Test, RejectsMalformedInputAtTheBadByte) {
  struct Case {
    std::string bytes;
    std::size_t position;
  };
  for (const Case& c : {Case{Bytes("C0 80"), 1},        // overlong
                        Case{Bytes("41 E2 82"), 2},     // truncated: where it starts
                        Case{Bytes("41 42 80"), 3},     // stray continuation
                        Case{Bytes("ED A0 80"), 1},     // surrogate
                        Case{Bytes("F4 90 80 80"), 1},  // past U+10FFFF
                        Case{Bytes("E2 41 82"), 2}}) {  // continuation missing
    try {
      DecodeUtf8(c.bytes);
      ADD_FAILURE() << Hex(c.bytes) << " was accepted";
    } catch (const TextError& e) {
      EXPECT_EQ(e.kind(), TextError::Kind::kInvalidUtf8);
      EXPECT_EQ(e.position(), c.position) << Hex(c.bytes);
    }
  }
  EXPECT_EQ(DecodeUtf8("aé€😀"), U"aé€😀");
  EXPECT_EQ(EncodeUtf8(U"aé€😀"), "aé€😀");
}

TEST(Windows1252Test, HeadwordsBecomeSingleBytes) {
  EXPECT_EQ(Hex(EncodeWindows1252("café")), "63 61 66 E9");
  EXPECT_EQ(Hex(EncodeWindows1252("€ œ Ÿ")), "80 20 9C 20 9F");
  try {
    EncodeWindows1252("Āmal");
    ADD_FAILURE() << "a character outside the code page was encoded";
  } catch (const TextError& e) {
    EXPECT_EQ(e.position(), 1u);
    EXPECT_EQ(e.character(), U'Ā');
  }
}

TEST(Windows1252Test, EveryByteDecodesAndEncodesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all);
  EXPECT_EQ(DecodeWindows1252(Bytes("80 E9")), "€é");
}

}  // namespace
}  // namespace velnor
