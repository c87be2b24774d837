// Reading what another program writes into a pipe, bounded in size and in
// time: a selection's owner may write without end, or never close its end.
// A step reads what is there now, so that the caller can handle its events
// between steps; the source and the clock can be fakes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velnor {

// Milliseconds on a clock that never goes back.
using MonotonicClock = std::function<std::int64_t()>;
std::int64_t SteadyMilliseconds();

// What one read gave.
struct ReadResult {
  enum class Kind { Bytes, End, NothingYet, Failed };
  Kind kind = Kind::Failed;
  std::size_t count = 0;  // for Bytes
};
// Reads at most `room` bytes into `into`, without waiting.
using ByteSource = std::function<ReadResult(char* into, std::size_t room)>;
// A non-blocking file descriptor's reads (EINTR retried).
ByteSource FdSource(int fd);

class BoundedPipeRead {
 public:
  enum class State { Reading, Finished, TooLarge, TimedOut, Failed };
  // The data is kept in pieces of this size: growing it never copies it.
  static constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

  // Takes at most `max_bytes`, and reads nothing at or after `deadline_ms`
  // on `clock`.
  BoundedPipeRead(std::size_t max_bytes, std::int64_t deadline_ms, MonotonicClock clock);

  // Reads all `source` has now; Reading while more may come.  The clock is
  // looked at before every read, so an owner writing without end is cut
  // off by the size or the deadline, whichever comes first.
  State Step(const ByteSource& source);
  State state() const { return state_; }
  // Milliseconds left until the deadline (0 once it has passed).
  std::int64_t MillisecondsLeft() const;
  // The data, once Finished; anything else leaves nothing.
  std::string Take();

 private:
  std::size_t max_bytes_;
  std::int64_t deadline_ms_;
  MonotonicClock clock_;
  State state_ = State::Reading;
  std::vector<std::string> chunks_;
  std::size_t size_ = 0;
};

// Reads `fd` (non-blocking) with poll(2) until the read is over.
BoundedPipeRead::State ReadWithPoll(int fd, BoundedPipeRead& read);

}  // namespace velnor
