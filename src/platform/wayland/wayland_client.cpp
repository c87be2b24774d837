#include "platform/wayland/wayland_client.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace velnor {

void WaylandClient::Global(void* data, wl_registry* registry, std::uint32_t name,
                           const char* interface, std::uint32_t version) {
  auto* self = static_cast<WaylandClient*>(data);
  const auto bind = [&](const wl_interface& kind, std::uint32_t highest) {
    return wl_registry_bind(registry, name, &kind, std::min(version, highest));
  };
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
    self->seat_ = static_cast<wl_seat*>(bind(wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0 &&
             version >= 2) {
    self->data_control_ =
        static_cast<zwlr_data_control_manager_v1*>(bind(zwlr_data_control_manager_v1_interface, 2));
  } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    self->virtual_keyboards_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
        bind(zwp_virtual_keyboard_manager_v1_interface, 1));
  } else if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
    self->toplevels_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(
        bind(zwlr_foreign_toplevel_manager_v1_interface, 2));
  }
}

WaylandClient::WaylandClient() {
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) return;
  // Another program reading what we offer may close its end early: writing
  // to that pipe must fail with EPIPE, not end this program.
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
    std::signal(SIGPIPE, SIG_IGN);
  static const wl_registry_listener listener = {&WaylandClient::Global,
                                                &WaylandClient::GlobalRemove};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &listener, this);
  Roundtrip();
  notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { HandleEvents(); });
}

WaylandClient::~WaylandClient() {
  notifier_.reset();
  if (display_ != nullptr) wl_display_disconnect(display_);
}

bool WaylandClient::Roundtrip() {
  return display_ != nullptr && wl_display_roundtrip(display_) >= 0;
}

void WaylandClient::Flush() {
  if (display_ != nullptr) wl_display_flush(display_);
}

void WaylandClient::HandleEvents() {
  while (wl_display_prepare_read(display_) != 0) wl_display_dispatch_pending(display_);
  wl_display_flush(display_);
  // A round trip since the notice may have read what was there: reading
  // again would then wait for the compositor's next event.
  pollfd ready{wl_display_get_fd(display_), POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0) {
    wl_display_cancel_read(display_);
    return;
  }
  if (wl_display_read_events(display_) < 0) {
    // The compositor is gone: stop listening rather than spin.
    notifier_->setEnabled(false);
    return;
  }
  wl_display_dispatch_pending(display_);
}

}  // namespace velnor
