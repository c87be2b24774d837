// Which desktop session the program runs in, told from the environment once
// at start: it decides the windowing system Qt uses and which desktop
// services (hot keys, capture, one instance) are made.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velnor {

enum class SessionKind {
  kX11,           // an X server (also the fallback when nothing says Wayland)
  kKde,           // Wayland under KWin (Plasma)
  kGnome,         // Wayland under Mutter (GNOME Shell)
  kSway,          // Wayland under sway
  kWlroots,       // Wayland under another wlroots compositor
  kOtherWayland,  // Wayland under a compositor we know nothing about
};

// The value of an environment variable, or nothing when it is unset.
using SessionEnvironment = std::function<std::optional<std::string>(std::string_view name)>;

// Wayland when WAYLAND_DISPLAY names a display, unless QT_QPA_PLATFORM asks
// for xcb (or anything other than wayland); then SWAYSOCK, the first
// XDG_CURRENT_DESKTOP entry we know, and XDG_SESSION_DESKTOP, in that order,
// tell the compositor.
SessionKind DetectSession(const SessionEnvironment& environment);

// The process's own session, detected on the first call.
SessionKind ThisSession();

bool IsWayland(SessionKind kind);

// "x11", "kde", "gnome", "sway", "wlroots", "wayland": for messages and tests.
std::string_view SessionKindName(SessionKind kind);

}  // namespace velnor
