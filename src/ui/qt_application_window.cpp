#include "ui/qt_application_window.h"

#include <QGuiApplication>

namespace velnor {

void QtApplicationWindow::Minimize() {
  if (!window_.isVisible() || window_.isMinimized()) return;
  // Iconifying first and withdrawing a moment later would only play the
  // window manager's animation for nothing.
  // A Wayland client cannot bring back its own minimised window, nor even
  // tell that it is (Qt reports it normal at once): without a tray there
  // too it is withdrawn, and shown again it is mapped anew, which gives it
  // the focus.
  if (HasTray() || QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    window_.hide();
  else
    window_.showMinimized();
}

void QtApplicationWindow::ShowTaskbarEntry() {
  if (!window_.isVisible()) window_.show();
}

void QtApplicationWindow::HideTaskbarEntry() { window_.hide(); }

void QtApplicationWindow::BringToFront() {
  window_.raise();
  window_.activateWindow();
}

void QtApplicationWindow::Restore() {
  if (window_.isMinimized()) window_.showNormal();
  window_.activateWindow();
}

void QtApplicationWindow::ProcessMessages() { QCoreApplication::processEvents(); }

}  // namespace velnor
