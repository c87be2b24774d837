#include "text/printable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velnor {
namespace {

TEST(PrintableTest, ControlCharactersAreEscapedAndTextIsKept) {
  struct Case {
    std::string text, shown;
  };
  const std::vector<Case> cases = {
      {"plain path/to/file.tsv", "plain path/to/file.tsv"},
      {"kitab \xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8", "kitab \xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8"},
      {"red\x1b[31m!", "red\\x1b[31m!"},
      {"two\nlines\r", "two\\x0alines\\x0d"},
      {std::string("nul\0here", 8), "nul\\x00here"},
      {"del\x7f", "del\\x7f"},
      {"c1 \xC2\x9B" "31m", "c1 \\xc2\\x9b31m"},
      {"nbsp \xC2\xA0 stays", "nbsp \xC2\xA0 stays"},
      {"latin-1 caf\xE9", "latin-1 caf\\xe9"},
      {"cut \xE2\x82", "cut \\xe2\\x82"},
      {"overlong \xC0\xAF", "overlong \\xc0\\xaf"},
      {"surrogate \xED\xA0\x80", "surrogate \\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace velnor
