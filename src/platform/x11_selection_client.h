// Reading, keeping and offering X selections (PRIMARY, CLIPBOARD) through a
// connection of our own, so that Qt's clipboard code and ours never answer
// each other's events.  Requests carry a real server time, which strict
// owners (GTK, Qt, Xt) require.
#pragma once

#include <xcb/xcb.h>

#include <QSocketNotifier>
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
  // refuses, or nothing arrives within `timeout_ms`.
  std::optional<std::string> Text(xcb_atom_t selection, int timeout_ms);
  // Every target the owner offers, each with its data.
  SavedSelection Save(xcb_atom_t selection, int timeout_ms);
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

  std::optional<PropertyValue> Convert(xcb_atom_t selection, xcb_atom_t target, int timeout_ms);
  xcb_timestamp_t ServerTime();
  void HandleEvents();
  void Answer(const xcb_selection_request_event_t& request);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = XCB_NONE;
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

  struct Offered {
    xcb_atom_t selection;
    xcb_timestamp_t since;
    SavedSelection data;
  };
  std::vector<Offered> offered_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace velnor
