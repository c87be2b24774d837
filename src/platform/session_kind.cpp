#include "platform/session_kind.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace velnor {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string Value(const SessionEnvironment& environment, std::string_view name) {
  return environment(name).value_or(std::string());
}

// The compositor a desktop name stands for, or nothing for an unknown one.
std::optional<SessionKind> DesktopKind(std::string_view name) {
  const std::string lower = Lower(name);
  if (lower == "kde" || lower == "plasma") return SessionKind::kKde;
  if (lower == "gnome" || lower == "gnome-classic" || lower == "gnome-flashback")
    return SessionKind::kGnome;
  if (lower == "sway") return SessionKind::kSway;
  if (lower == "wayfire" || lower == "labwc" || lower == "river") return SessionKind::kWlroots;
  return std::nullopt;
}

// XDG_CURRENT_DESKTOP is a colon-separated list, most specific first
// ("ubuntu:GNOME"): the first entry we know wins.
std::optional<SessionKind> FirstKnownDesktop(std::string_view list) {
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    if (auto kind = DesktopKind(list.substr(0, colon))) return kind;
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

}  // namespace

SessionKind DetectSession(const SessionEnvironment& environment) {
  const std::string platform = Lower(Value(environment, "QT_QPA_PLATFORM"));
  if (!platform.empty() && platform.rfind("wayland", 0) != 0) return SessionKind::kX11;
  if (Value(environment, "WAYLAND_DISPLAY").empty()) return SessionKind::kX11;

  // sway's socket is set by the running compositor itself, while the
  // desktop names may be inherited from the session that started it.
  if (!Value(environment, "SWAYSOCK").empty()) return SessionKind::kSway;
  if (auto kind = FirstKnownDesktop(Value(environment, "XDG_CURRENT_DESKTOP"))) return *kind;
  if (auto kind = FirstKnownDesktop(Value(environment, "XDG_SESSION_DESKTOP"))) return *kind;
  return SessionKind::kOtherWayland;
}

SessionKind ThisSession() {
  static const SessionKind kind = DetectSession([](std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  });
  return kind;
}

bool IsWayland(SessionKind kind) { return kind != SessionKind::kX11; }

std::string_view SessionKindName(SessionKind kind) {
  switch (kind) {
    case SessionKind::kX11:
      return "x11";
    case SessionKind::kKde:
      return "kde";
    case SessionKind::kGnome:
      return "gnome";
    case SessionKind::kSway:
      return "sway";
    case SessionKind::kWlroots:
      return "wlroots";
    case SessionKind::kOtherWayland:
      return "wayland";
  }
  return "x11";
}

}  // namespace velnor
