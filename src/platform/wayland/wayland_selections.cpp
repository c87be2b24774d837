/*
 * Keeps track of the seat's two selections and moves their data through pipes. An announced offer
 * gathers its MIME types in announced_ until SelectionChanged moves it into clipboard_ or
 * primary_. Text and Save first make a round trip, then read the current offer through Receive;
 * Offer creates a source whose data stays in sources_ for Send until Cancelled. Round trips, and
 * the event loop nested in Receive, run the listeners, so a selection can be replaced in the
 * middle of a method. Methods compare the change counter before and after to notice this.
 */
#include "platform/wayland/wayland_selections.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/wayland/bounded_pipe_read.h"
#include "platform/wayland/saved_formats.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace velnor {
namespace {

// How long a program reading what we offer may take over each piece.
constexpr int kWriteTimeoutMs = 1000;

// Sole owner of a descriptor, closed once. A copy would close the same number twice, by then
// perhaps another file's.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Reset(); }
  int Get() const { return fd_; }
  void Reset() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Blocks the calling thread while it writes. The timeout starts anew for each piece, so a slow but
// steady reader gets everything, while one that stalls for a whole timeout is given up.
void WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    pollfd ready{fd, POLLOUT, 0};
    if (poll(&ready, 1, kWriteTimeoutMs) <= 0) return;
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    // A write may be partial: if 65536 of 100000 bytes go in, the next turn starts at 65536 with
    // 34464 left.
    done += static_cast<std::size_t>(n);
  }
}

WaylandSelections* Self(void* data) { return static_cast<WaylandSelections*>(data); }

const zwlr_data_control_offer_v1_listener kOfferListener = {
    [](void* data, zwlr_data_control_offer_v1* offer, const char* mime_type) {
      Self(data)->AddMimeType(offer, mime_type);
    }};

// The entries are matched by position to the protocol's events: data_offer, selection, finished,
// primary_selection. Changing their order would mix up the two selections.
const zwlr_data_control_device_v1_listener kDeviceListener = {
    [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
      Self(data)->NewOffer(offer);
    },
    [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
      Self(data)->SelectionChanged(WaylandSelection::Clipboard, offer);
    },
    [](void*, zwlr_data_control_device_v1*) {},
    [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
      Self(data)->SelectionChanged(WaylandSelection::Primary, offer);
    },
};

const zwlr_data_control_source_v1_listener kSourceListener = {
    [](void* data, zwlr_data_control_source_v1* source, const char* mime_type, int fd) {
      Self(data)->Send(source, mime_type, fd);
    },
    [](void* data, zwlr_data_control_source_v1* source) { Self(data)->Cancelled(source); },
};

}  // namespace

WaylandSelections::WaylandSelections(WaylandClient& client) : client_(client) {
  device_ = zwlr_data_control_manager_v1_get_data_device(client_.DataControl(), client_.Seat());
  zwlr_data_control_device_v1_add_listener(device_, &kDeviceListener, this);
  // Takes in the selections that exist already, so HasContent is right as soon as this returns.
  // on_change is not set yet and is not called for them.
  client_.Roundtrip();
}

WaylandSelections::~WaylandSelections() {
  for (auto& [offer, types] : announced_) zwlr_data_control_offer_v1_destroy(offer);
  for (Offered* current : {&clipboard_, &primary_})
    if (current->offer != nullptr) zwlr_data_control_offer_v1_destroy(current->offer);
  for (auto& [source, saved] : sources_) zwlr_data_control_source_v1_destroy(source);
  zwlr_data_control_device_v1_destroy(device_);
  // The destroy requests above are only queued; this sends them.
  client_.Flush();
}

void WaylandSelections::NewOffer(zwlr_data_control_offer_v1* offer) {
  // Creates the empty entry that AddMimeType looks for. The listener must be attached before this
  // handler returns, since the offer's MIME types come right after it.
  announced_[offer];
  zwlr_data_control_offer_v1_add_listener(offer, &kOfferListener, this);
}

void WaylandSelections::AddMimeType(zwlr_data_control_offer_v1* offer, const char* mime_type) {
  if (auto it = announced_.find(offer); it != announced_.end()) it->second.Add(mime_type);
}

// A null `offer` means that the selection is now empty. Our own changes arrive here too and reset
// `ours`; SetSelection sets it again afterwards.
void WaylandSelections::SelectionChanged(WaylandSelection which,
                                         zwlr_data_control_offer_v1* offer) {
  Offered& current = Current(which);
  if (current.offer != nullptr) zwlr_data_control_offer_v1_destroy(current.offer);
  current.offer = offer;
  current.ours = nullptr;
  current.mime_types = {};
  if (auto it = announced_.find(offer); it != announced_.end()) {
    current.mime_types = std::move(it->second);
    announced_.erase(it);
  }
  ++current.changes;
  // Called last, so that the callback already sees the new offer, types and count.
  if (on_change) on_change(which);
}

std::optional<std::string> WaylandSelections::Receive(WaylandSelection which,
                                                      const std::string& mime_type,
                                                      std::size_t max_bytes,
                                                      std::int64_t deadline_ms) {
  zwlr_data_control_offer_v1* offer = Current(which).offer;
  // Remembered to tell at the end whether the data still belongs to the current selection.
  const std::uint64_t changes = Current(which).changes;
  BoundedPipeRead reading(max_bytes, deadline_ms, SteadyMilliseconds);
  if (offer == nullptr || reading.MillisecondsLeft() <= 0) return std::nullopt;
  int ends[2];
  // Non-blocking, so that a step with no data waiting returns at once; close-on-exec, so that a
  // child process cannot hold the write end open.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return std::nullopt;
  Fd read_end(ends[0]);
  Fd write_end(ends[1]);
  zwlr_data_control_offer_v1_receive(offer, mime_type.c_str(), write_end.Get());
  client_.Flush();
  // libwayland sent a duplicate of its own. While we kept this end open, the pipe would never
  // report its end and each read would run to the deadline.
  write_end.Reset();

  // The program writing may be this one (Qt's own clipboard): events go on
  // being handled while it writes.  Each piece is read as it comes, not at
  // the next tick of a timer: a pipe holds little.
  const ByteSource source = FdSource(read_end.Get());
  if (reading.Step(source) == BoundedPipeRead::State::Reading) {
    QEventLoop loop;
    QSocketNotifier readable(read_end.Get(), QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, [&] {
      if (reading.Step(source) != BoundedPipeRead::State::Reading) loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    // A coarse timer may fire about 5% early, 50 ms in 1000; the step after the loop counts on the
    // deadline having passed.
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(static_cast<int>(std::min<std::int64_t>(reading.MillisecondsLeft(), INT_MAX)));
    loop.exec();
    readable.setEnabled(false);
    // Past the deadline, this step reads nothing and ends the read.
    if (reading.state() == BoundedPipeRead::State::Reading) reading.Step(source);
  }
  if (reading.state() != BoundedPipeRead::State::Finished) return std::nullopt;
  // An owner that dies in the middle of writing ends the pipe as one that
  // has finished does; the compositor then drops its selection.  The second
  // round trip comes back after the compositor has seen it go.
  client_.Roundtrip();
  client_.Roundtrip();
  // A complete read is dropped too if the selection changed meanwhile, even to the same text.
  if (Current(which).changes != changes) return std::nullopt;
  return reading.Take();
}

std::optional<std::string> WaylandSelections::Text(WaylandSelection which, int timeout_ms) {
  client_.Roundtrip();  // the latest selection, not the one last seen
  const std::optional<std::string> type = Current(which).mime_types.BestText();
  if (!type) return std::nullopt;
  // The timeout becomes a fixed point in time: at 5000 ms on the steady clock, a timeout of 300
  // gives the deadline 5300. The round trip above is not counted.
  return Receive(which, *type, kMaxTextBytes, SteadyMilliseconds() + timeout_ms);
}

SavedWaylandSelection WaylandSelections::Save(WaylandSelection which, int timeout_ms) {
  client_.Roundtrip();
  const Offered& current = Current(which);
  SavedWaylandSelection saved;
  if (current.offer == nullptr) return saved;
  // A selection of ours is returned from the stored copy, complete and without a pipe.
  if (const auto ours = sources_.find(current.ours); ours != sources_.end()) return ours->second;
  saved.had_content = true;
  // Copies: handling events while receiving may replace the offer.
  const std::vector<std::string> types = current.mime_types.List();
  const std::uint64_t changes = current.changes;
  // All formats share one deadline and one byte budget, so a slow or large format leaves less for
  // those after it.
  saved.formats =
      ReadFormats(types, kMaxSavedBytes, SteadyMilliseconds() + timeout_ms, SteadyMilliseconds,
                  [&](const std::string& type, std::size_t max_bytes,
                      std::int64_t deadline_ms) -> std::optional<std::string> {
                    // Stops formats of two different owners from being mixed in one saved
                    // selection.
                    if (Current(which).changes != changes) return std::nullopt;  // replaced
                    return Receive(which, type, max_bytes, deadline_ms);
                  });
  return saved;
}

// A null `source` empties the selection. `ours` can only be set after the round trip, because the
// SelectionChanged it brings in resets it.
void WaylandSelections::SetSelection(WaylandSelection which, zwlr_data_control_source_v1* source) {
  if (which == WaylandSelection::Primary)
    zwlr_data_control_device_v1_set_primary_selection(device_, source);
  else
    zwlr_data_control_device_v1_set_selection(device_, source);
  // Our own change comes back as an event: handled now, so that a change
  // seen later is another program's.
  client_.Roundtrip();
  // A source another program took over meanwhile has been cancelled.
  if (sources_.count(source) != 0) Current(which).ours = source;
}

void WaylandSelections::Clear(WaylandSelection which) {
  client_.Roundtrip();
  // An already empty selection is left alone, so its change count does not rise.
  if (Current(which).offer != nullptr) SetSelection(which, nullptr);
}

void WaylandSelections::Offer(WaylandSelection which, SavedWaylandSelection saved) {
  if (!saved.had_content || saved.formats.empty()) {
    Clear(which);
    return;
  }
  zwlr_data_control_source_v1* source =
      zwlr_data_control_manager_v1_create_data_source(client_.DataControl());
  zwlr_data_control_source_v1_add_listener(source, &kSourceListener, this);
  // The protocol wants all types named before the source is used as a selection; naming one later
  // is an error.
  for (const auto& [type, data] : saved.formats)
    zwlr_data_control_source_v1_offer(source, type.c_str());
  // Stored before SetSelection, whose round trip may already bring a Send or Cancelled for this
  // source. `saved` is moved only after the loop above has read it.
  sources_.emplace(source, std::move(saved));
  SetSelection(which, source);
}

void WaylandSelections::Send(zwlr_data_control_source_v1* source, const char* mime_type, int fd) {
  // Takes ownership of `fd`: closing it on every return tells the reader that the data ends. For
  // an unknown source or type the reader gets no bytes.
  Fd target(fd);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);  // a stalled reader cannot hang us
  const auto it = sources_.find(source);
  if (it == sources_.end()) return;
  for (const auto& [type, data] : it->second.formats) {
    if (type == mime_type) {
      WriteAll(target.Get(), data);
      return;
    }
  }
}

void WaylandSelections::Cancelled(zwlr_data_control_source_v1* source) {
  for (Offered* current : {&clipboard_, &primary_})
    if (current->ours == source) current->ours = nullptr;
  sources_.erase(source);
  zwlr_data_control_source_v1_destroy(source);
}

}  // namespace velnor
