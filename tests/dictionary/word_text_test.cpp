/*
 * Cleans a selected word in two strengths: TrimSigns strips spaces and certain signs from both
 * ends and leaves the inside alone, while NormaliseWord also lowers A-Z and trims blanks first.
 */
#include "dictionary/word_text.h"

#include <gtest/gtest.h>

namespace velnor {
namespace {

TEST(WordTextTest, TrimSigns) {
  struct Case { std::string_view in, out; };
  const Case cases[] = {
      {"", ""},          {"!!!", ""},           {"(word)", "word"},   {" ?x? ", "x"},
      {"e.g.", "e.g"},   {"'tis", "tis"},       {"o'clock", "o'clock"}, {"#tag", "#tag"},
      {"x_", "x_"},      {"a=", "a="},          {"\tx", "\tx"},       {"@home", "@home"},
      {"`~!$%^&*()\\|]}[{:;\"'?/><.,-+ w `~!$%^&*()\\|]}[{:;\"'?/><.,-+ ", "w"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimSigns(c.in), c.out) << '"' << c.in << '"';
}

TEST(WordTextTest, NormaliseLowersThenTrimsBlanksThenSigns) {
  struct Case { std::string_view in, out; };
  // The blank trim takes control bytes below the space as well, but 0x7F is not among them, so it
  // shields the space before it.
  const Case cases[] = {
      {"  Hello,  ", "hello"},
      {"X++", "x"},
      {"\t(Abate)\n", "abate"},
      {"(\tx)", "\tx"},  // the tab uncovered by the sign trim stays
      {"CAF\xC9", "caf\xC9"},  // only A-Z change case
      {"\x01\x1F word \x7F", "word \x7F"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormaliseWord(c.in), c.out) << '"' << c.in << '"';
}

}  // namespace
}  // namespace velnor
