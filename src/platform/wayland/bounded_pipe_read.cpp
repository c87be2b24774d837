#include "platform/wayland/bounded_pipe_read.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>

namespace velnor {

std::int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

ByteSource FdSource(int fd) {
  return [fd](char* into, std::size_t room) {
    for (;;) {
      const ssize_t n = read(fd, into, room);
      if (n > 0) return ReadResult{ReadResult::Kind::Bytes, static_cast<std::size_t>(n)};
      if (n == 0) return ReadResult{ReadResult::Kind::End};
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return ReadResult{ReadResult::Kind::NothingYet};
      return ReadResult{ReadResult::Kind::Failed};
    }
  };
}

BoundedPipeRead::BoundedPipeRead(std::size_t max_bytes, std::int64_t deadline_ms,
                                 MonotonicClock clock)
    : max_bytes_(max_bytes), deadline_ms_(deadline_ms), clock_(std::move(clock)) {}

BoundedPipeRead::State BoundedPipeRead::Step(const ByteSource& source) {
  while (state_ == State::Reading) {
    if (clock_() >= deadline_ms_) {
      state_ = State::TimedOut;
      break;
    }
    if (chunks_.empty() || chunks_.back().size() == kChunkBytes) {
      chunks_.emplace_back();
      chunks_.back().reserve(kChunkBytes);
    }
    std::string& chunk = chunks_.back();
    // Room for one byte over the bound: that byte says the data is too large.
    const std::size_t room = std::min(kChunkBytes - chunk.size(), max_bytes_ + 1 - size_);
    const std::size_t before = chunk.size();
    chunk.resize(before + room);
    const ReadResult result = source(chunk.data() + before, room);
    const std::size_t got =
        result.kind == ReadResult::Kind::Bytes ? std::min(result.count, room) : 0;
    chunk.resize(before + got);
    size_ += got;
    switch (result.kind) {
      case ReadResult::Kind::Bytes:
        if (size_ > max_bytes_) state_ = State::TooLarge;
        if (got == 0) return state_;  // nothing after all: as NothingYet
        break;
      case ReadResult::Kind::End:
        state_ = State::Finished;
        break;
      case ReadResult::Kind::NothingYet:
        return state_;
      case ReadResult::Kind::Failed:
        state_ = State::Failed;
        break;
    }
  }
  if (state_ != State::Finished) {
    std::vector<std::string>().swap(chunks_);
    size_ = 0;
  }
  return state_;
}

std::int64_t BoundedPipeRead::MillisecondsLeft() const {
  return std::max<std::int64_t>(0, deadline_ms_ - clock_());
}

std::string BoundedPipeRead::Take() {
  if (state_ != State::Finished || chunks_.empty()) return {};
  std::string data = std::move(chunks_.front());
  data.reserve(size_);
  // Each piece let go once copied: the data is not held twice over.
  for (std::size_t i = 1; i < chunks_.size(); ++i) {
    data += chunks_[i];
    std::string().swap(chunks_[i]);
  }
  std::vector<std::string>().swap(chunks_);
  size_ = 0;
  return data;
}

BoundedPipeRead::State ReadWithPoll(int fd, BoundedPipeRead& read) {
  const ByteSource source = FdSource(fd);
  while (read.Step(source) == BoundedPipeRead::State::Reading) {
    pollfd ready{fd, POLLIN, 0};
    // The wait ends by the deadline at the latest; the next step sees it.
    poll(&ready, 1, static_cast<int>(std::min<std::int64_t>(read.MillisecondsLeft(), INT_MAX)));
  }
  return read.state();
}

}  // namespace velnor
