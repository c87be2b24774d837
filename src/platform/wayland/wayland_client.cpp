#include "platform/wayland/wayland_client.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace velnor {
namespace {

std::function<void(const std::string&)>& ConnectionLostHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

}  // namespace

void WaylandClient::SetConnectionLostHandler(std::function<void(const std::string&)> handler) {
  ConnectionLostHandler() = std::move(handler);
}

bool WaylandClient::Lost() {
  const int error = display_ == nullptr ? 0 : wl_display_get_error(display_);
  if (error == 0) return false;
  if (lost_) return true;
  lost_ = true;
  // Broken, the socket stays readable: left on, the notifier would spin.
  if (notifier_) notifier_->setEnabled(false);
  const std::string why =
      error == EPIPE || error == ECONNRESET
          ? std::string("our own Wayland connection broke")
          : "our own Wayland connection failed (" + std::string(std::strerror(error)) + ")";
  if (ConnectionLostHandler()) ConnectionLostHandler()(why);
  return true;
}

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
  if (display_ == nullptr) return false;
  if (wl_display_roundtrip(display_) >= 0) return true;
  Lost();
  return false;
}

void WaylandClient::Flush() {
  if (display_ != nullptr && wl_display_flush(display_) < 0) Lost();
}

void WaylandClient::HandleEvents() {
  // On a broken connection events stay queued and are never handled, so
  // preparing to read would fail for ever.
  while (wl_display_prepare_read(display_) != 0)
    if (wl_display_dispatch_pending(display_) < 0) {
      Lost();
      return;
    }
  wl_display_flush(display_);
  // A round trip since the notice may have read what was there: reading
  // again would then wait for the compositor's next event.
  pollfd ready{wl_display_get_fd(display_), POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0) {
    wl_display_cancel_read(display_);
    return;
  }
  if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0) {
    // The compositor closed the connection, or ended.
    if (!Lost()) notifier_->setEnabled(false);
    return;
  }
}

}  // namespace velnor
