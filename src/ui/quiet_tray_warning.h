// Qt's own tray for a desktop without the D-Bus tray listens for the X
// tray's window through a signal only the X11 platform declares: on Wayland
// (and headless) it warns at every start of a connection that could never
// matter.  While a QuietTrayWarning lives, that one warning is dropped and
// every other message goes where it went before.
#pragma once

#include <QString>
#include <QtGlobal>

namespace velnor {

// Whether `message` is Qt's warning of the X tray window's missing signal.
bool IsTrayWindowSignalWarning(QtMsgType type, const QString& message);

class QuietTrayWarning {
 public:
  QuietTrayWarning();
  ~QuietTrayWarning();
  QuietTrayWarning(const QuietTrayWarning&) = delete;
  QuietTrayWarning& operator=(const QuietTrayWarning&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace velnor
