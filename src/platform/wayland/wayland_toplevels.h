// Which top-level window of the desktop is active, and its app_id, through
// wlroots' foreign-toplevel list (sway and other wlroots compositors).
#pragma once

#include <map>
#include <string>

#include "platform/wayland/wayland_client.h"

struct zwlr_foreign_toplevel_handle_v1;

namespace velnor {

class WaylandToplevels {
 public:
  // `client` must outlive this and offer the foreign-toplevel list.
  explicit WaylandToplevels(WaylandClient& client);
  ~WaylandToplevels();
  WaylandToplevels(const WaylandToplevels&) = delete;
  WaylandToplevels& operator=(const WaylandToplevels&) = delete;

  // The active window, as known after the last events handled; null when
  // none is.  Only compared, never dereferenced.
  const void* Active() const { return active_; }
  std::string ActiveAppId() const;

  // For the listeners.
  struct Window {
    std::string app_id;
    bool activated = false;  // as of the last "done"
    bool activated_pending = false;
  };
  void Add(zwlr_foreign_toplevel_handle_v1* handle);
  Window* Find(zwlr_foreign_toplevel_handle_v1* handle);
  void Done(zwlr_foreign_toplevel_handle_v1* handle);
  void Closed(zwlr_foreign_toplevel_handle_v1* handle);

 private:
  WaylandClient& client_;
  std::map<zwlr_foreign_toplevel_handle_v1*, Window> windows_;
  zwlr_foreign_toplevel_handle_v1* active_ = nullptr;
};

}  // namespace velnor
