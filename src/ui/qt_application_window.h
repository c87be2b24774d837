// Showing and hiding a top-level Qt window on the desktop.
#pragma once

#include <QWidget>
#include <functional>

#include "form/show_hide.h"

namespace velnor {

// With a tray, a hidden window is withdrawn: off screen and off the taskbar,
// only the tray icon left.  Without one it is only minimised, but on Wayland,
// where a program cannot restore its own minimised window, withdrawn too.
class QtApplicationWindow : public ApplicationWindow {
 public:
  QtApplicationWindow(QWidget& window, std::function<bool()> has_tray)
      : window_(window), has_tray_(std::move(has_tray)) {}

  bool HasTray() const override { return has_tray_(); }
  void Minimize() override;
  void ShowTaskbarEntry() override;
  void HideTaskbarEntry() override;
  void BringToFront() override;
  void Restore() override;
  void ProcessMessages() override;

 private:
  QWidget& window_;
  std::function<bool()> has_tray_;
};

}  // namespace velnor
