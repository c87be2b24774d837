/*
 * Reads, saves, clears and re-offers the clipboard and the primary selection through data-control.
 * An offer arrives in three steps: NewOffer enters it in announced_, AddMimeType lists its formats
 * there, and SelectionChanged moves them to the selection it now stands for. Text and Save make a
 * roundtrip first so that these events have run, then fetch data through a pipe in Receive. In the
 * other direction Offer keeps the data in sources_, Send writes it to a program that asks, and
 * Cancelled drops it. The listeners also run while Receive waits, so the current offer can be
 * replaced during such a call.
 */
#include "platform/wayland/wayland_selections.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cerrno>

#include "platform/event_loop_wait.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace velnor {
namespace {

// The names programs give text, best first.
constexpr const char* kTextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                      "TEXT", "STRING"};
// How long a program reading what we offer may take over each piece.
constexpr int kWriteTimeoutMs = 1000;

// Owns one descriptor and closes it once, which is why it cannot be copied; -1 stands for none.
// Reset closes early, and the destructor then has nothing left to do.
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

// The timeout holds for each wait, not for the whole transfer: 200,000 bytes into a pipe that
// takes 65,536 at a time need four writes, each with its own 1000 ms. When the reader stalls or
// goes away the rest is dropped, and the caller is not told.
void WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    pollfd ready{fd, POLLOUT, 0};
    if (poll(&ready, 1, kWriteTimeoutMs) <= 0) return;
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

WaylandSelections* Self(void* data) { return static_cast<WaylandSelections*>(data); }

const zwlr_data_control_offer_v1_listener kOfferListener = {
    [](void* data, zwlr_data_control_offer_v1* offer, const char* mime_type) {
      Self(data)->AddMimeType(offer, mime_type);
    }};

// The entries are matched by position to the protocol's events: offer announced, clipboard set,
// device finished, primary selection set.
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

// The listener is attached before the roundtrip, so the selections that exist already are known
// when the constructor returns.
WaylandSelections::WaylandSelections(WaylandClient& client) : client_(client) {
  device_ = zwlr_data_control_manager_v1_get_data_device(client_.DataControl(), client_.Seat());
  zwlr_data_control_device_v1_add_listener(device_, &kDeviceListener, this);
  client_.Roundtrip();
}

WaylandSelections::~WaylandSelections() {
  // Offers that were announced but never became a selection are still ours to destroy.
  for (auto& [offer, types] : announced_) zwlr_data_control_offer_v1_destroy(offer);
  for (Offered* current : {&clipboard_, &primary_})
    if (current->offer != nullptr) zwlr_data_control_offer_v1_destroy(current->offer);
  for (auto& [source, saved] : sources_) zwlr_data_control_source_v1_destroy(source);
  zwlr_data_control_device_v1_destroy(device_);
  client_.Flush();
}

// The formats follow the announcement as events of the offer itself, so its listener has to be
// attached here, before they are dispatched.
void WaylandSelections::NewOffer(zwlr_data_control_offer_v1* offer) {
  announced_[offer];
  zwlr_data_control_offer_v1_add_listener(offer, &kOfferListener, this);
}

void WaylandSelections::AddMimeType(zwlr_data_control_offer_v1* offer, const char* mime_type) {
  if (auto it = announced_.find(offer); it != announced_.end()) it->second.emplace_back(mime_type);
}

// A null `offer` means the selection is now empty: it is not found in announced_, so the format
// list stays empty, but the change is counted all the same.
void WaylandSelections::SelectionChanged(WaylandSelection which,
                                         zwlr_data_control_offer_v1* offer) {
  Offered& current = Current(which);
  if (current.offer != nullptr) zwlr_data_control_offer_v1_destroy(current.offer);
  current.offer = offer;
  current.mime_types.clear();
  if (auto it = announced_.find(offer); it != announced_.end()) {
    current.mime_types = std::move(it->second);
    announced_.erase(it);
  }
  ++current.changes;
  // Called last, so that the callback already sees the new offer, its formats and the new count.
  if (on_change) on_change(which);
}

// Has the offer's owner write one format into a pipe and collects it until end of file. Data cut
// short by the timeout or an error is thrown away, so a caller gets all of it or nullopt.
std::optional<std::string> WaylandSelections::Receive(zwlr_data_control_offer_v1* offer,
                                                      const std::string& mime_type,
                                                      int timeout_ms) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return std::nullopt;
  Fd read_end(ends[0]);
  Fd write_end(ends[1]);
  zwlr_data_control_offer_v1_receive(offer, mime_type.c_str(), write_end.Get());
  // The request must leave before the wait, and our copy of the write end must be closed: while it
  // is open, read() would not report the end of the data.
  client_.Flush();
  write_end.Reset();

  // The program writing may be this one (Qt's own clipboard): events go on
  // being handled while it writes.
  std::string data;
  bool finished = false;
  bool failed = false;
  WaitUntil(
      [&] {
        char buffer[65536];
        for (;;) {
          const ssize_t n = read(read_end.Get(), buffer, sizeof buffer);
          if (n > 0) {
            data.append(buffer, static_cast<std::size_t>(n));
          } else if (n == 0) {
            finished = true;
            return true;
          } else if (errno == EINTR) {
            continue;
          } else {
            // EAGAIN only means that the pipe is empty for now: false keeps the wait going. Any
            // other error ends it.
            failed = errno != EAGAIN;
            return failed;
          }
        }
      },
      timeout_ms, 1);
  if (!finished || failed) return std::nullopt;
  return data;
}

std::optional<std::string> WaylandSelections::Text(WaylandSelection which, int timeout_ms) {
  client_.Roundtrip();  // the latest selection, not the one last seen
  const Offered& current = Current(which);
  if (current.offer == nullptr) return std::nullopt;
  // The order of kTextTypes decides, not that of the offer: one listing "STRING" before
  // "UTF8_STRING" is read as "UTF8_STRING". If that read fails, no other type is tried.
  for (const char* type : kTextTypes) {
    if (std::find(current.mime_types.begin(), current.mime_types.end(), type) !=
        current.mime_types.end())
      return Receive(current.offer, type, timeout_ms);
  }
  return std::nullopt;
}

// All formats share one time limit: with 3000 ms and a first format that took 1200, the second may
// take 1800. Formats that fail or come too late are left out, while had_content stays true.
SavedWaylandSelection WaylandSelections::Save(WaylandSelection which, int timeout_ms) {
  client_.Roundtrip();
  const Offered& current = Current(which);
  SavedWaylandSelection saved;
  if (current.offer == nullptr) return saved;
  saved.had_content = true;
  QElapsedTimer elapsed;
  elapsed.start();
  // A copy: handling events while receiving may replace the offer.
  const Offered offered = current;
  for (const std::string& type : offered.mime_types) {
    const int left = timeout_ms - static_cast<int>(elapsed.elapsed());
    if (left <= 0) break;
    // SelectionChanged has destroyed the old offer by then, so it must not be asked for anything
    // more.
    if (Current(which).offer != offered.offer) break;  // replaced meanwhile
    if (std::optional<std::string> data = Receive(offered.offer, type, left))
      saved.formats.emplace_back(type, std::move(*data));
  }
  return saved;
}

// A null `source` empties the selection.
void WaylandSelections::SetSelection(WaylandSelection which, zwlr_data_control_source_v1* source) {
  if (which == WaylandSelection::Primary)
    zwlr_data_control_device_v1_set_primary_selection(device_, source);
  else
    zwlr_data_control_device_v1_set_selection(device_, source);
  // Our own change comes back as an event: handled now, so that a change
  // seen later is another program's.
  client_.Roundtrip();
}

void WaylandSelections::Clear(WaylandSelection which) {
  client_.Roundtrip();
  // An empty selection is left alone, which spares a change that would be counted and reported
  // through on_change.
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
  // The protocol wants every type named before the source is set as a selection.
  for (const auto& [type, data] : saved.formats)
    zwlr_data_control_source_v1_offer(source, type.c_str());
  // Stored before SetSelection, whose roundtrip may already bring a request for the data to Send.
  sources_.emplace(source, std::move(saved));
  SetSelection(which, source);
}

// Takes over `fd`. It is closed on every way out, which is how the reader learns that the data has
// ended; for an unknown source or type it gets no data at all.
void WaylandSelections::Send(zwlr_data_control_source_v1* source, const char* mime_type, int fd) {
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

// The compositor has no more use for this source, so its data is freed along with it.
void WaylandSelections::Cancelled(zwlr_data_control_source_v1* source) {
  sources_.erase(source);
  zwlr_data_control_source_v1_destroy(source);
}

}  // namespace velnor
