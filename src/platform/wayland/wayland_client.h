// A Wayland connection of our own, beside Qt's, for the protocols Qt does not
// offer (data-control, the virtual keyboard, the list of top-level windows).
// Its events are handled from Qt's event loop as they come.
#pragma once

#include <QSocketNotifier>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_data_control_manager_v1;
struct zwp_virtual_keyboard_manager_v1;
struct zwlr_foreign_toplevel_manager_v1;

namespace velnor {

class WaylandClient {
 public:
  // Connects to WAYLAND_DISPLAY; Connected() tells whether it worked.
  WaylandClient();
  ~WaylandClient();
  WaylandClient(const WaylandClient&) = delete;
  WaylandClient& operator=(const WaylandClient&) = delete;

  bool Connected() const { return display_ != nullptr && seat_ != nullptr; }
  wl_display* Display() const { return display_; }
  wl_seat* Seat() const { return seat_; }
  // Each is null when the compositor does not offer it; data-control only at
  // version 2 or later, which carries the primary selection.
  zwlr_data_control_manager_v1* DataControl() const { return data_control_; }
  zwp_virtual_keyboard_manager_v1* VirtualKeyboards() const { return virtual_keyboards_; }
  zwlr_foreign_toplevel_manager_v1* Toplevels() const { return toplevels_; }

  // Sends what is queued and handles every answer; false once the
  // connection is broken.
  bool Roundtrip();
  void Flush();

  // What the program does when the compositor closes a connection of ours or
  // it breaks (`why` says how); called once per connection, from the event
  // loop or from the call that found it.  Without one the connection only
  // stops being read.
  static void SetConnectionLostHandler(std::function<void(const std::string& why)> handler);

 private:
  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version);
  static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
  void HandleEvents();
  // True, after the handler has run, when the connection has broken.
  bool Lost();

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_data_control_manager_v1* data_control_ = nullptr;
  zwp_virtual_keyboard_manager_v1* virtual_keyboards_ = nullptr;
  zwlr_foreign_toplevel_manager_v1* toplevels_ = nullptr;
  std::unique_ptr<QSocketNotifier> notifier_;
  bool lost_ = false;
};

}  // namespace velnor
