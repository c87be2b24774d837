// Telling the desktop session from the environment.
#include "platform/session_kind.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace velnor {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

SessionEnvironment From(const Variables& variables) {
  return [&variables](std::string_view name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(SessionKind, IsToldByTheDisplayThenTheCompositor) {
  struct Case {
    Variables variables;
    SessionKind kind;
  } const cases[] = {
      {{}, SessionKind::kX11},
      {{{"DISPLAY", ":0"}}, SessionKind::kX11},
      {{{"DISPLAY", ":0"}, {"XDG_CURRENT_DESKTOP", "KDE"}}, SessionKind::kX11},
      {{{"WAYLAND_DISPLAY", ""}, {"XDG_CURRENT_DESKTOP", "GNOME"}}, SessionKind::kX11},
      // A user's explicit choice of X11 under a Wayland compositor stands.
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "xcb"}}, SessionKind::kX11},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}, {"SWAYSOCK", "/s"}},
       SessionKind::kSway},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland-egl"}},
       SessionKind::kOtherWayland},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "KDE"}}, SessionKind::kKde},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "GNOME"}}, SessionKind::kGnome},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}},
       SessionKind::kGnome},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "sway"}}, SessionKind::kSway},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "Wayfire"}},
       SessionKind::kWlroots},
      // SWAYSOCK comes from the running compositor, the names may be inherited.
      {{{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_CURRENT_DESKTOP", "GNOME"}, {"SWAYSOCK", "/s"}},
       SessionKind::kSway},
      {{{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_CURRENT_DESKTOP", "GNOME"}, {"SWAYSOCK", ""}},
       SessionKind::kGnome},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_DESKTOP", "plasma"}}, SessionKind::kKde},
      {{{"WAYLAND_DISPLAY", "wayland-0"},
        {"XDG_CURRENT_DESKTOP", "Hyprland"},
        {"XDG_SESSION_DESKTOP", "gnome"}},
       SessionKind::kGnome},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "Hyprland"}},
       SessionKind::kOtherWayland},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "GNOMEish:KDEx"}},
       SessionKind::kOtherWayland},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, SessionKind::kOtherWayland},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
    EXPECT_EQ(SessionKindName(DetectSession(From(c.variables))), SessionKindName(c.kind)) << shown;
  }
}

TEST(SessionKind, OnlyX11IsNotWayland) {
  EXPECT_FALSE(IsWayland(SessionKind::kX11));
  for (SessionKind kind : {SessionKind::kKde, SessionKind::kGnome, SessionKind::kSway,
                           SessionKind::kWlroots, SessionKind::kOtherWayland})
    EXPECT_TRUE(IsWayland(kind)) << SessionKindName(kind);
}

}  // namespace
}  // namespace velnor
