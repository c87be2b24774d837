// What another program writes into a pipe for a selection, read within a
// size and a deadline: writers without end, that never close, that die in
// the middle, a plain word; a save's total over many formats; an offer
// listing thousands of types.
#include "platform/wayland/bounded_pipe_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "platform/wayland/offered_types.h"
#include "platform/wayland/saved_formats.h"

namespace velnor {
namespace {

using State = BoundedPipeRead::State;

// A far deadline: only a runaway read would reach it.
constexpr std::int64_t kGenerousMs = 30000;

class Pipe {
 public:
  Pipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe2";
    read_ = ends[0];
    write_ = ends[1];
    fcntl(read_, F_SETFL, fcntl(read_, F_GETFL) | O_NONBLOCK);
  }
  ~Pipe() {
    CloseWrite();
    close(read_);
  }
  int Read() const { return read_; }
  int Write() const { return write_; }
  void CloseWrite() {
    if (write_ >= 0) close(write_);
    write_ = -1;
  }
  void Forget() { write_ = -1; }

 private:
  int read_ = -1;
  int write_ = -1;
};

// Writes `piece` over and over until the reader goes.
void WriteForever(int fd, const std::string& piece) {
  while (write(fd, piece.data(), piece.size()) > 0) {
  }
}

BoundedPipeRead RealRead(std::size_t max_bytes, std::int64_t ms) {
  return BoundedPipeRead(max_bytes, SteadyMilliseconds() + ms, SteadyMilliseconds);
}

class BoundedPipeReadTest : public ::testing::Test {
 protected:
  // The writer threads end with EPIPE once the read end is closed.
  void SetUp() override { signal(SIGPIPE, SIG_IGN); }
};

TEST_F(BoundedPipeReadTest, AShortWordComesWhole) {
  Pipe pipe;
  ASSERT_EQ(write(pipe.Write(), "house", 5), 5);
  pipe.CloseWrite();
  BoundedPipeRead read = RealRead(64 << 10, kGenerousMs);
  EXPECT_EQ(ReadWithPoll(pipe.Read(), read), State::Finished);
  EXPECT_EQ(read.Take(), "house");
}

TEST_F(BoundedPipeReadTest, ALongFormatComesWholeInItsPieces) {
  std::string data;
  for (int i = 0; data.size() < 300000; ++i) data += std::to_string(i) + ' ';
  std::thread writer;
  {
    Pipe pipe;
    writer = std::thread([fd = pipe.Write(), &data] {
      EXPECT_EQ(write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
      close(fd);
    });
    pipe.Forget();
    BoundedPipeRead read = RealRead(1 << 20, kGenerousMs);
    EXPECT_EQ(ReadWithPoll(pipe.Read(), read), State::Finished);
    EXPECT_EQ(read.Take(), data);
  }
  writer.join();
}

TEST_F(BoundedPipeReadTest, AWriterWithoutEndStopsAtTheBound) {
  std::thread writer;
  {
    Pipe pipe;
    writer = std::thread(WriteForever, pipe.Write(), std::string("house "));
    BoundedPipeRead read = RealRead(64 << 10, kGenerousMs);
    EXPECT_EQ(ReadWithPoll(pipe.Read(), read), State::TooLarge);
    EXPECT_EQ(read.Take(), "");
  }  // the read end closed: the writer fails and ends
  writer.join();
}

TEST_F(BoundedPipeReadTest, AWriterThatNeverClosesStopsAtTheDeadline) {
  Pipe pipe;
  ASSERT_EQ(write(pipe.Write(), "hou", 3), 3);
  BoundedPipeRead read = RealRead(64 << 10, 200);
  EXPECT_EQ(ReadWithPoll(pipe.Read(), read), State::TimedOut);
  EXPECT_EQ(read.Take(), "");
}

TEST_F(BoundedPipeReadTest, AWriterKilledMidWayEndsTheReadWithWhatCame) {
  Pipe pipe;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string piece(3000, 'h');
    if (write(pipe.Write(), piece.data(), piece.size()) != 3000) _exit(1);
    raise(SIGKILL);
  }
  pipe.CloseWrite();
  BoundedPipeRead read = RealRead(64 << 10, kGenerousMs);
  EXPECT_EQ(ReadWithPoll(pipe.Read(), read), State::Finished);
  EXPECT_EQ(read.Take(), std::string(3000, 'h'));
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
}

// A fake pipe and clock: no byte is asked for past the bound, and nothing
// is read once the deadline has passed.
TEST_F(BoundedPipeReadTest, AFakeEndlessSourceIsAskedForNoMoreThanTheBound) {
  std::int64_t now = 0;
  std::size_t asked = 0;
  const ByteSource endless = [&](char* into, std::size_t room) {
    asked += room;
    std::fill(into, into + room, 'x');
    ++now;  // each read takes a millisecond
    return ReadResult{ReadResult::Kind::Bytes, room};
  };
  BoundedPipeRead read(1000, 1000000, [&] { return now; });
  EXPECT_EQ(read.Step(endless), State::TooLarge);
  EXPECT_EQ(asked, 1001u);

  now = 0;
  BoundedPipeRead slow(std::size_t{1} << 30, 50, [&] { return now; });
  EXPECT_EQ(slow.Step(endless), State::TimedOut);
  EXPECT_EQ(now, 50);  // the clock read before each piece: none after the deadline
}

TEST_F(BoundedPipeReadTest, StepsWhileTheWriterPausesThenTheDeadline) {
  std::int64_t now = 0;
  int reads = 0;
  const ByteSource trickle = [&](char* into, std::size_t) {
    if (++reads % 2 == 0) return ReadResult{ReadResult::Kind::NothingYet};
    *into = 'a';
    return ReadResult{ReadResult::Kind::Bytes, 1};
  };
  BoundedPipeRead read(100, 10, [&] { return now; });
  for (; now < 10; ++now) EXPECT_EQ(read.Step(trickle), State::Reading);
  const int before = reads;
  EXPECT_EQ(read.Step(trickle), State::TimedOut);
  EXPECT_EQ(reads, before);
}

// Each format written by a thread into a real pipe, as an owner would.
std::optional<std::string> ReceiveFromThread(std::size_t size, std::size_t max_bytes,
                                             std::int64_t deadline_ms) {
  std::thread writer;
  std::optional<std::string> data;
  {
    Pipe pipe;
    writer = std::thread([fd = pipe.Write(), size] {
      const std::string bytes(size, 'd');
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      close(fd);
    });
    pipe.Forget();  // the writer closes its end when it is done
    BoundedPipeRead read(max_bytes, deadline_ms, SteadyMilliseconds);
    if (ReadWithPoll(pipe.Read(), read) == State::Finished) data = read.Take();
  }  // the read end closed: a writer cut off fails and ends
  writer.join();
  return data;
}

TEST_F(BoundedPipeReadTest, ASaveKeepsItsTotalBoundAcrossFormats) {
  const std::map<std::string, std::size_t> sizes = {
      {"a/first", 600}, {"b/too-much", 600}, {"c/fits", 300}, {"d/too-much", 200}};
  const std::vector<std::string> types = {"a/first", "b/too-much", "c/fits", "d/too-much"};
  std::size_t largest_bound = 0;
  const auto formats =
      ReadFormats(types, 1000, SteadyMilliseconds() + kGenerousMs, SteadyMilliseconds,
                  [&](const std::string& type, std::size_t max_bytes, std::int64_t deadline_ms) {
                    largest_bound = std::max(largest_bound, max_bytes);
                    // A writer that closes after its data; the one over the bound is cut.
                    return ReceiveFromThread(sizes.at(type), max_bytes, deadline_ms);
                  });
  ASSERT_EQ(formats.size(), 2u);
  EXPECT_EQ(formats[0].first, "a/first");
  EXPECT_EQ(formats[0].second.size(), 600u);
  EXPECT_EQ(formats[1].first, "c/fits");
  EXPECT_EQ(formats[1].second.size(), 300u);
  EXPECT_EQ(largest_bound, 1000u);
}

TEST_F(BoundedPipeReadTest, ASaveOfManyFormatsStopsAtItsOneDeadline) {
  std::int64_t now = 0;
  const std::vector<std::string> types(10000, "x/slow");
  int received = 0;
  const auto formats = ReadFormats(
      types, 1 << 20, 100, [&] { return now; },
      [&](const std::string&, std::size_t, std::int64_t deadline) {
        EXPECT_EQ(deadline, 100);
        ++received;
        now += 7;  // each owner answer takes 7 ms
        return std::optional<std::string>("d");
      });
  EXPECT_EQ(received, 15);  // 0, 7, ... 98: the last begun before 100 ms
  EXPECT_EQ(formats.size(), 15u);
}

TEST_F(BoundedPipeReadTest, AnOfferOfThousandsOfTypesKeepsFewAndItsText) {
  OfferedTypes types;
  for (int i = 0; i < 10000; ++i) types.Add("application/x-junk-" + std::to_string(i));
  types.Add(std::string(300, 'a'));
  types.Add("text/plain");
  types.Add("text/plain");
  types.Add("text/plain;charset=utf-8");
  EXPECT_EQ(types.List().size(), OfferedTypes::kMaxTypes + 2);
  EXPECT_EQ(types.List().back(), "text/plain;charset=utf-8");
  EXPECT_EQ(types.BestText(), "text/plain;charset=utf-8");
  OfferedTypes none;
  none.Add("image/png");
  EXPECT_EQ(none.BestText(), std::nullopt);
}

}  // namespace
}  // namespace velnor
