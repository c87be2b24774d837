// A desktop notification through the session bus's notification server
// (org.freedesktop.Notifications), for what a start started from a bound
// key or a menu has to say: its stderr goes nowhere anyone looks.  Runs
// before Qt is loaded, or without it.
#pragma once

#include <string>

namespace velnor {

struct DesktopNotification {
  std::string application;    // the program's name as the server shows it
  std::string icon;           // an icon name of the theme, or empty
  std::string desktop_entry;  // the desktop file's ID without ".desktop", or empty
  std::string summary;
  std::string body;
};

// Waits at most `timeout_ms` for the server to take it.  False, and nothing
// said, where there is no session bus or no server on it (one the bus can
// start is started, as for any other program's notice).
bool ShowDesktopNotification(const DesktopNotification& notification, int timeout_ms);

}  // namespace velnor
