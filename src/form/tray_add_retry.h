// When to ask the shell again for a tray icon it refused: at login Explorer
// may not be up yet when we start.  Its TaskbarCreated message also starts
// the count again.
#pragma once

#include <chrono>

namespace velnor {

class TrayAddRetry {
 public:
  static constexpr std::chrono::milliseconds kInterval{2000};
  // Five minutes of tries, then only TaskbarCreated brings the icon.
  static constexpr int kTries = 150;

  // An add failed: whether to try again after kInterval.
  bool Failed() { return ++failures_ <= kTries; }
  // The icon is there, or the taskbar was made anew.
  void Reset() { failures_ = 0; }

 private:
  int failures_ = 0;
};

}  // namespace velnor
