// The hot keys of a native Wayland session, by the desktop that runs it.
#pragma once

#include <memory>

#include "input/hot_key_registration.h"
#include "platform/session_kind.h"

namespace velnor {

// Our desktop file's ID (the file name without ".desktop"): the component
// KDE files our shortcuts under.
inline constexpr char kShortcutComponent[] = "velnor Dictionary";

// kglobalaccel on KDE Plasma, custom shortcuts on GNOME, and a notice that
// says how to bind the keys by hand everywhere else.
std::unique_ptr<HotKeyRegistration> MakeWaylandHotKeys(SessionKind session);

}  // namespace velnor
