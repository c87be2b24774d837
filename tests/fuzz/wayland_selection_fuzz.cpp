// What a data-control selection's owner sends us: the list of its offer's
// types and the bytes it writes into each pipe.  The input describes an
// owner (its types, and for each a writer: one that ends, one without end,
// one that never closes, one that dies mid-way, one that fails, each with
// its pauses and how long its reads take on a fake clock); the text read and
// the save are driven through it.  Aborts if a read goes on past its
// deadline or past its size, if data that came whole differs from what was
// written, or if the list of types or the save grows past its bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wayland/bounded_pipe_read.h"
#include "platform/wayland/offered_types.h"
#include "platform/wayland/saved_formats.h"

namespace {

using velnor::BoundedPipeRead;
using velnor::ReadResult;

class Input {
 public:
  Input(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? bytes_[at_++] : 0; }
  std::size_t Number(std::size_t below) {
    const std::size_t n = Byte() | std::size_t{Byte()} << 8;
    return below == 0 ? 0 : n % below;
  }
  std::string Bytes(std::size_t count) {
    count = std::min(count, size_ - at_);
    std::string s(reinterpret_cast<const char*>(bytes_ + at_), count);
    at_ += count;
    return s;
  }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct Writer {
  enum class Kind { Ends, Endless, NeverCloses, Dies, Fails } kind = Kind::Ends;
  std::string pattern = "house ";  // written over and over
  std::size_t total = 0;           // bytes before it ends, dies or stops
  std::size_t most_per_read = 1;
  std::int64_t ms_per_read = 0;
  int pause_every = 0;  // every so many reads find nothing yet (0: none)
};

Writer DecodeWriter(Input& in) {
  Writer w;
  w.kind = static_cast<Writer::Kind>(in.Byte() % 5);
  std::string pattern = in.Bytes(in.Byte() % 16);
  if (!pattern.empty()) w.pattern = pattern;
  w.total = in.Number(1 << 16);
  w.most_per_read = 1 + in.Number(1 << 17);
  w.ms_per_read = in.Byte() % 4;
  w.pause_every = in.Byte() % 8;
  return w;
}

// The bytes a writer has for the reader: `pattern` repeated.
std::string Written(const Writer& w, std::size_t from, std::size_t count) {
  std::string s;
  for (std::size_t i = 0; i < count; ++i) s += w.pattern[(from + i) % w.pattern.size()];
  return s;
}

struct Clock {
  std::int64_t now = 0;
};

// One receive as the selections make it: steps between waits of 1 ms.
std::optional<std::string> Receive(const Writer& w, std::size_t max_bytes, std::int64_t deadline,
                                   Clock& clock) {
  std::size_t sent = 0;
  int reads = 0;
  const velnor::ByteSource pipe = [&](char* into, std::size_t room) {
    if (clock.now >= deadline) std::abort();                     // read after the deadline
    if (room == 0 || sent + room > max_bytes + 1) std::abort();  // past the size bound
    clock.now += w.ms_per_read;
    ++reads;
    if (w.pause_every > 0 && reads % w.pause_every == 0)
      return ReadResult{ReadResult::Kind::NothingYet};
    const bool endless = w.kind == Writer::Kind::Endless;
    if (!endless && sent >= w.total) {
      switch (w.kind) {
        case Writer::Kind::NeverCloses:
          return ReadResult{ReadResult::Kind::NothingYet};
        case Writer::Kind::Fails:
          return ReadResult{ReadResult::Kind::Failed};
        default:  // the end, or the writer's death: the same to the pipe
          return ReadResult{ReadResult::Kind::End};
      }
    }
    std::size_t n = std::min(room, w.most_per_read);
    if (!endless) n = std::min(n, w.total - sent);
    for (std::size_t i = 0; i < n; ++i) into[i] = w.pattern[(sent + i) % w.pattern.size()];
    sent += n;
    return ReadResult{ReadResult::Kind::Bytes, n};
  };
  BoundedPipeRead read(max_bytes, deadline, [&] { return clock.now; });
  int waits = 0;
  while (read.Step(pipe) == BoundedPipeRead::State::Reading) {
    clock.now += 1;
    if (++waits > deadline + 2) std::abort();  // the deadline did not end it
  }
  switch (read.state()) {
    case BoundedPipeRead::State::Finished: {
      std::string data = read.Take();
      const bool whole = w.kind == Writer::Kind::Ends || w.kind == Writer::Kind::Dies;
      if (!whole || data.size() > max_bytes || data != Written(w, 0, w.total)) std::abort();
      return data;
    }
    case BoundedPipeRead::State::TooLarge:
      if (sent <= max_bytes || !read.Take().empty()) std::abort();
      return std::nullopt;
    case BoundedPipeRead::State::TimedOut:
      if (clock.now < deadline) std::abort();
      return std::nullopt;
    case BoundedPipeRead::State::Failed:
      if (w.kind != Writer::Kind::Fails) std::abort();
      return std::nullopt;
    case BoundedPipeRead::State::Reading:
      break;
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  Input in(bytes, size);
  const std::size_t max_text = in.Number(1 << 12);
  const std::size_t max_total = in.Number(1 << 14);
  const std::int64_t deadline = 1 + static_cast<std::int64_t>(in.Number(500));

  // The offer's types: some spelled out, then many made up, with text
  // types among them where the input puts them.
  velnor::OfferedTypes offered;
  std::vector<std::string> listed;
  for (int spelled = in.Byte() % 8; spelled > 0; --spelled)
    listed.push_back(in.Bytes(in.Byte() + in.Byte()));
  const std::size_t made_up = in.Number(20001);
  const std::size_t text_at = in.Number(20001);
  for (std::size_t i = 0; i < made_up; ++i) {
    if (i == text_at) listed.emplace_back("text/plain;charset=utf-8");
    listed.push_back("application/x-" + std::to_string(i % 5000));
  }
  bool text_listed = false;
  for (const std::string& type : listed) {
    offered.Add(type);
    text_listed = text_listed || type == "text/plain;charset=utf-8" || type == "text/plain" ||
                  type == "UTF8_STRING" || type == "TEXT" || type == "STRING";
  }
  const std::vector<std::string>& kept = offered.List();
  if (kept.size() > velnor::OfferedTypes::kMaxTypes + 5) std::abort();
  if (std::set<std::string>(kept.begin(), kept.end()).size() != kept.size()) std::abort();
  for (const std::string& type : kept)
    if (type.size() > velnor::OfferedTypes::kMaxTypeBytes) std::abort();
  if (text_listed != offered.BestText().has_value()) std::abort();

  std::vector<Writer> writers;
  for (int n = 1 + in.Byte() % 4; n > 0; --n) writers.push_back(DecodeWriter(in));

  // The word: the text type read within its bound.
  Clock clock;
  if (offered.BestText()) (void)Receive(writers[0], max_text, clock.now + deadline, clock);

  // The save: every kept type, one deadline and one total for them all.
  clock.now = 0;
  std::size_t receives = 0;
  std::size_t index = 0;
  const auto formats = velnor::ReadFormats(
      kept, max_total, deadline, [&] { return clock.now; },
      [&](const std::string&, std::size_t max_bytes, std::int64_t format_deadline) {
        if (clock.now >= deadline || format_deadline != deadline) std::abort();
        ++receives;
        return Receive(writers[index++ % writers.size()], max_bytes, format_deadline, clock);
      });
  std::size_t total = 0;
  for (const auto& format : formats) total += format.second.size();
  if (total > max_total || formats.size() > receives || receives > kept.size()) std::abort();
  return 0;
}
