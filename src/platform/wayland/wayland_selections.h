// The clipboard and the primary selection of the seat through wlroots'
// data-control protocol: read, kept and offered again without a window or
// the keyboard focus (sway and other wlroots compositors, KWin).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/wayland/offered_types.h"
#include "platform/wayland/wayland_client.h"

struct zwlr_data_control_device_v1;
struct zwlr_data_control_offer_v1;
struct zwlr_data_control_source_v1;

namespace velnor {

enum class WaylandSelection { Clipboard, Primary };

// Every format a selection offered, each with its data.
struct SavedWaylandSelection {
  bool had_content = false;
  std::vector<std::pair<std::string, std::string>> formats;  // MIME type, data
};

class WaylandSelections {
 public:
  // A selection's text is a word, a phrase or a paragraph: more is not read.
  static constexpr std::size_t kMaxTextBytes = std::size_t{64} << 10;
  // The most kept of one selection to be offered again, all formats together.
  static constexpr std::size_t kMaxSavedBytes = std::size_t{32} << 20;

  // `client` must outlive this and offer data-control.
  explicit WaylandSelections(WaylandClient& client);
  ~WaylandSelections();
  WaylandSelections(const WaylandSelections&) = delete;
  WaylandSelections& operator=(const WaylandSelections&) = delete;

  bool HasContent(WaylandSelection which) const { return Current(which).offer != nullptr; }
  // Goes up by one with every change of the selection, ours included.
  std::uint64_t Changes(WaylandSelection which) const { return Current(which).changes; }
  // The selection's text in UTF-8; nullopt when it is empty, offers no text,
  // the text is over kMaxTextBytes, its owner goes before it is all there,
  // or it is not all there within `timeout_ms`.  Events are handled
  // meanwhile.
  std::optional<std::string> Text(WaylandSelection which, int timeout_ms);
  // The formats that came in whole within `timeout_ms`, all of them within
  // kMaxSavedBytes.
  SavedWaylandSelection Save(WaylandSelection which, int timeout_ms);
  // Leaves the selection empty.
  void Clear(WaylandSelection which);
  // Offers `saved` as the selection until another program takes it; an
  // empty `saved` leaves the selection empty.
  void Offer(WaylandSelection which, SavedWaylandSelection saved);
  // Called after each change of a selection has been taken in.
  std::function<void(WaylandSelection)> on_change;

  // For the listeners.
  struct Offered {
    zwlr_data_control_offer_v1* offer = nullptr;
    OfferedTypes mime_types;
    std::uint64_t changes = 0;
    // Set while the selection is one we offer: it is then not read back
    // through a pipe that we would be writing to ourselves.
    zwlr_data_control_source_v1* ours = nullptr;
  };
  void NewOffer(zwlr_data_control_offer_v1* offer);
  void AddMimeType(zwlr_data_control_offer_v1* offer, const char* mime_type);
  void SelectionChanged(WaylandSelection which, zwlr_data_control_offer_v1* offer);
  void Send(zwlr_data_control_source_v1* source, const char* mime_type, int fd);
  void Cancelled(zwlr_data_control_source_v1* source);

 private:
  const Offered& Current(WaylandSelection which) const {
    return which == WaylandSelection::Primary ? primary_ : clipboard_;
  }
  Offered& Current(WaylandSelection which) {
    return which == WaylandSelection::Primary ? primary_ : clipboard_;
  }
  // The current offer's data as `mime_type`, of at most `max_bytes`, all of
  // it in by `deadline_ms` on SteadyMilliseconds().
  std::optional<std::string> Receive(WaylandSelection which, const std::string& mime_type,
                                     std::size_t max_bytes, std::int64_t deadline_ms);
  void SetSelection(WaylandSelection which, zwlr_data_control_source_v1* source);

  WaylandClient& client_;
  zwlr_data_control_device_v1* device_ = nullptr;
  // Offers announced, whose formats are still being listed.
  std::map<zwlr_data_control_offer_v1*, OfferedTypes> announced_;
  Offered clipboard_;
  Offered primary_;
  // Our sources, each with what it offers, until another program takes over.
  std::map<zwlr_data_control_source_v1*, SavedWaylandSelection> sources_;
};

}  // namespace velnor
