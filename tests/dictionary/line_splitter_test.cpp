/*
 * Cuts text into lines through a splitter that takes its input in pieces and hands each finished
 * line to a sink. SplitText drives Feed and then Finish by hand, while the last two tests let
 * ReadLines do the feeding from a file descriptor. Feed's result decides whether to go on: once it
 * is false, no more text is fed and Finish is left out. The rules checked are that piece
 * boundaries change nothing, that a line over the bound ends the work, and that a read error
 * reaches the caller.
 */
#include "dictionary/line_splitter.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velnor {
namespace {

struct Split {
  std::vector<std::string> lines;
  bool too_long;
};

// Feeds `text` in pieces of `piece` bytes, so that line ends fall across pieces.
Split SplitText(std::string_view text, LineEnds ends, std::size_t piece,
                std::size_t max_line = kMaxLineBytes) {
  LineSplitter splitter(ends, max_line);
  Split out{{}, false};
  auto sink = [&](std::string_view line) { out.lines.emplace_back(line); };
  bool going = true;
  // An empty text skips this loop, so Finish alone must know that there is no line to deliver.
  for (std::size_t at = 0; going && at < text.size(); at += piece)
    going = splitter.Feed(text.substr(at, piece), sink);
  if (going) splitter.Finish(sink);
  out.too_long = splitter.too_long();
  return out;
}

using Lines = std::vector<std::string>;

TEST(LineSplitterTest, EveryKindOfLineEndEndsALineWhereverThePiecesBreak) {
  struct Case {
    std::string text;
    LineEnds ends;
    Lines lines;
  };
  // CR LF is one line end even when the pieces part it, yet LF CR LF is two, which gives the empty
  // line in "a\n\r\nb". A last line without an end is delivered, but nothing is added after a
  // final end. With kLineFeed a CR is an ordinary byte of the line.
  const std::vector<Case> cases = {
      {"a\nb\n", LineEnds::kAny, {"a", "b"}},
      {"a\r\nb\r\n", LineEnds::kAny, {"a", "b"}},
      {"a\rb\rc", LineEnds::kAny, {"a", "b", "c"}},
      {"a\r\rb", LineEnds::kAny, {"a", "", "b"}},
      {"a\n\r\nb", LineEnds::kAny, {"a", "", "b"}},
      {"\n\n", LineEnds::kAny, {"", ""}},
      {"", LineEnds::kAny, {}},
      {"a\r\nb\rc", LineEnds::kLineFeed, {"a\r", "b\rc"}},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, c.text.size() + 1}) {
      const Split got = SplitText(c.text, c.ends, piece);
      EXPECT_EQ(got.lines, c.lines) << ::testing::PrintToString(c.text) << " in pieces of " << piece;
      EXPECT_FALSE(got.too_long);
    }
  }
}

TEST(LineSplitterTest, ALineOverTheBoundStopsTheSplitting) {
  struct Case {
    std::string text;
    Lines lines;
    bool too_long;
  };
  // The bound is inclusive: with 4, "1234" passes and "12345" stops the splitting. Lines delivered
  // before the long one are kept, and no part of the long one is.
  const std::vector<Case> cases = {
      {"1234\n12345\n", {"1234"}, true},
      {"1234\n1234", {"1234", "1234"}, false},
      {"12\r1234\r\n123456789\nnot reached\n", {"12", "1234"}, true},
      {"123456789", {}, true},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {std::size_t{1}, std::size_t{4}, c.text.size()}) {
      const Split got = SplitText(c.text, LineEnds::kAny, piece, 4);
      EXPECT_EQ(got.lines, c.lines) << ::testing::PrintToString(c.text) << " / " << piece;
      EXPECT_EQ(got.too_long, c.too_long) << ::testing::PrintToString(c.text);
    }
  }
}

TEST(LineSplitterTest, AnEndlessFileEndsAsSoonAsItsLineIsTooLong) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no endless file like /dev/zero";
#else
  const int fd = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  LineSplitter splitter(LineEnds::kAny);
  std::size_t lines = 0;
  // Zero bytes hold no line end, so only the bound can stop this read. That is no read error: the
  // result is 0 and too_long() tells the cause.
  EXPECT_EQ(ReadLines(fd, splitter, [&](std::string_view) { ++lines; }), 0);
  ::close(fd);
  EXPECT_TRUE(splitter.too_long());
  EXPECT_EQ(lines, 0u);
#endif
}

TEST(LineSplitterTest, AReadErrorIsReturned) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no file that opens but cannot be read, like /proc/self/mem";
#else
  const int fd = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);  // reading offset 0 fails
  ASSERT_GE(fd, 0);
  LineSplitter splitter(LineEnds::kAny);
  EXPECT_EQ(ReadLines(fd, splitter, [](std::string_view) {}), EIO);
  ::close(fd);
#endif
}

}  // namespace
}  // namespace velnor
