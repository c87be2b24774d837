/*
 * Follows the desktop's windows to tell which one is active. The manager's listener hands each
 * window to Add, which enters it in windows_ and listens to it; its states collect in
 * activated_pending until Done takes them over and updates active_. Closed removes the window
 * again. The answers are only as fresh as the last events dispatched.
 */
#include "platform/wayland/wayland_toplevels.h"

#include <wayland-client.h>

#include <cstdint>

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace velnor {
namespace {

WaylandToplevels* Self(void* data) { return static_cast<WaylandToplevels*>(data); }

const zwlr_foreign_toplevel_handle_v1_listener kHandleListener = {
    [](void*, zwlr_foreign_toplevel_handle_v1*, const char*) {},  // title
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* app_id) {
      // Takes effect at once, without waiting for "done" as the activated state does.
      if (auto* window = Self(data)->Find(handle)) window->app_id = app_id;
    },
    [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
    [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
      auto* window = Self(data)->Find(handle);
      if (window == nullptr) return;
      // Each event carries the full set of states, so a window missing "activated" from the list
      // has lost it.
      window->activated_pending = false;
      const auto* state = static_cast<const std::uint32_t*>(states->data);
      // The array's size is in bytes: 8 bytes hold two states of 4.
      for (std::size_t i = 0; i < states->size / sizeof *state; ++i)
        if (state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED)
          window->activated_pending = true;
    },
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle) { Self(data)->Done(handle); },
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle) { Self(data)->Closed(handle); },
};

const zwlr_foreign_toplevel_manager_v1_listener kManagerListener = {
    [](void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
      Self(data)->Add(handle);
    },
    [](void*, zwlr_foreign_toplevel_manager_v1*) {},
};

}  // namespace

WaylandToplevels::WaylandToplevels(WaylandClient& client) : client_(client) {
  zwlr_foreign_toplevel_manager_v1_add_listener(client_.Toplevels(), &kManagerListener, this);
  client_.Roundtrip();
  client_.Roundtrip();  // the windows' first states follow their announcement
}

WaylandToplevels::~WaylandToplevels() {
  for (auto& [handle, window] : windows_) zwlr_foreign_toplevel_handle_v1_destroy(handle);
  client_.Flush();
}

// Empty when no window is active, and also when the active one has not told its app_id. A null
// active_ is never a key of the map.
std::string WaylandToplevels::ActiveAppId() const {
  const auto it = windows_.find(active_);
  return it == windows_.end() ? std::string() : it->second.app_id;
}

void WaylandToplevels::Add(zwlr_foreign_toplevel_handle_v1* handle) {
  windows_[handle];
  zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandleListener, this);
}

// The pointer stays good until Closed erases the window; adding others does not move it.
WaylandToplevels::Window* WaylandToplevels::Find(zwlr_foreign_toplevel_handle_v1* handle) {
  const auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

// The result does not depend on which window reports first. When the focus goes from A to B and
// B's "done" comes first, active_ becomes B, and A's later "done" leaves it alone because it no
// longer names A.
void WaylandToplevels::Done(zwlr_foreign_toplevel_handle_v1* handle) {
  Window* window = Find(handle);
  if (window == nullptr) return;
  window->activated = window->activated_pending;
  if (window->activated)
    active_ = handle;
  else if (active_ == handle)
    active_ = nullptr;
}

void WaylandToplevels::Closed(zwlr_foreign_toplevel_handle_v1* handle) {
  // Cleared before the handle is destroyed: a later window could get the same address and pass for
  // this one in a comparison.
  if (active_ == handle) active_ = nullptr;
  windows_.erase(handle);
  zwlr_foreign_toplevel_handle_v1_destroy(handle);
}

}  // namespace velnor
