// Reading, keeping and offering X selections (PRIMARY, CLIPBOARD) through a
// connection of our own, so that Qt's clipboard code and ours never answer
// each other's events.  Requests carry a real server time, which strict
// owners (GTK, Qt, Xt) require.  Whatever another program sends is bounded
// in time and size; data larger than the server takes in one request is
// offered in pieces (INCR), and a connection that has failed is replaced.
#pragma once

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/x11_connection.h"

namespace velnor {

// Everything a selection owner offered, kept to be offered again.
struct SavedSelection {
  bool had_owner = false;
  std::vector<std::pair<xcb_atom_t, PropertyValue>> targets;
};

class X11SelectionClient {
 public:
  // A selection's text is a word, a phrase or a paragraph: more is not read.
  static constexpr std::size_t kMaxTextBytes = std::size_t{64} << 10;
  // The most kept of one selection to be offered again, all formats together.
  static constexpr std::size_t kMaxSavedBytes = std::size_t{32} << 20;

  // Connects to DISPLAY; Connected() tells whether it worked.
  X11SelectionClient();
  ~X11SelectionClient();
  X11SelectionClient(const X11SelectionClient&) = delete;
  X11SelectionClient& operator=(const X11SelectionClient&) = delete;

  bool Connected() const { return window_ != XCB_NONE; }
  xcb_atom_t Primary() const { return XCB_ATOM_PRIMARY; }
  xcb_atom_t Clipboard() const { return clipboard_; }

  xcb_window_t Owner(xcb_atom_t selection);
  bool OwnedByUs(xcb_atom_t selection) { return Owner(selection) == window_; }
  // The selection's text in UTF-8; nullopt when it has no owner, the owner
  // refuses, the text is over kMaxTextBytes, or it is not all there within
  // `timeout_ms`.
  std::optional<std::string> Text(xcb_atom_t selection, int timeout_ms);
  // Every target the owner offers, each with its data, as far as the list
  // of targets arrives within `answer_timeout_ms`, all of it within
  // `timeout_ms`, and it fits in kMaxSavedBytes.
  SavedSelection Save(xcb_atom_t selection, int answer_timeout_ms, int timeout_ms);
  // Leaves the selection without an owner.
  void Clear(xcb_atom_t selection);
  // Becomes the selection's owner and offers `saved` until another program
  // takes the selection; an empty `saved` leaves it without an owner.
  void Offer(xcb_atom_t selection, SavedSelection saved);

 private:
  struct Notification {
    xcb_atom_t selection = XCB_NONE;
    xcb_atom_t target = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
  };
  struct Offered {
    xcb_atom_t selection;
    xcb_timestamp_t since;
    std::shared_ptr<const SavedSelection> data;
  };
  // Data going out in pieces: each piece follows the requestor's deletion
  // of the one before.
  struct Outgoing {
    xcb_window_t requestor;
    xcb_atom_t property;
    std::shared_ptr<const SavedSelection> data;
    std::size_t target;  // index into data->targets
    std::size_t sent = 0;
    qint64 last_step_ms = 0;
  };

  void Connect();
  void Disconnect();
  // False when there is no connection and none can be made; a connection
  // found failed is replaced, and the user told what was lost with it.
  bool Alive();
  void NewRequestor();
  void DropRequestor();
  std::optional<PropertyValue> Convert(xcb_atom_t selection, xcb_atom_t target,
                                       const QElapsedTimer& timer, int timeout_ms,
                                       std::size_t max_bytes);
  xcb_timestamp_t ServerTime(xcb_window_t window, int timeout_ms);
  void HandleEvents();
  void Answer(const xcb_selection_request_event_t& request);
  void SendNextPiece(Outgoing& out);
  void DropOutgoing(const std::function<bool(const Outgoing&)>& which);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = XCB_NONE;      // owns what we offer
  xcb_window_t requestor_ = XCB_NONE;   // receives one conversion, then goes
  std::size_t max_property_bytes_ = 0;  // the most one request can carry
  xcb_atom_t clipboard_ = XCB_NONE;
  xcb_atom_t transfer_ = XCB_NONE;  // our property that owners write into
  xcb_atom_t targets_ = XCB_NONE;
  xcb_atom_t timestamp_ = XCB_NONE;
  xcb_atom_t incr_ = XCB_NONE;
  xcb_atom_t utf8_string_ = XCB_NONE;
  std::vector<xcb_atom_t> meta_targets_;

  std::optional<Notification> notification_;
  std::optional<xcb_timestamp_t> property_time_;
  int transfer_changes_ = 0;
  bool too_large_ = false;  // the last conversion was abandoned for its size

  std::vector<Offered> offered_;
  std::vector<Outgoing> outgoing_;
  QElapsedTimer clock_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace velnor
