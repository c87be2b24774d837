// With VELNOR_TIMING set in the environment, tells on standard error how long
// a lookup took until its meaning was drawn on the window: from the Enter
// key, or from a hot key's press through the capture of the selected word.
#pragma once

#include <chrono>
#include <optional>

namespace velnor {

class LookupTiming {
 public:
  LookupTiming();
  ~LookupTiming();
  LookupTiming(const LookupTiming&) = delete;
  LookupTiming& operator=(const LookupTiming&) = delete;

 private:
  std::optional<std::chrono::steady_clock::time_point> start_;
};

class HotKeyTiming {
 public:
  HotKeyTiming();
  ~HotKeyTiming();
  HotKeyTiming(const HotKeyTiming&) = delete;
  HotKeyTiming& operator=(const HotKeyTiming&) = delete;

  // How the text came: "primary", "focus-read" (the primary selection read
  // once our window has the focus), "copy-keys", "terminal", "primary-only"
  // (a desktop that takes no keys for other programs).  A timing with
  // no route (a press during a capture) says nothing.
  void SetRoute(const char* route) { route_ = route; }

 private:
  std::optional<std::chrono::steady_clock::time_point> start_;
  const char* route_ = nullptr;
};

}  // namespace velnor
