#include "ui/qt_application_window.h"

#include <QCoreApplication>

namespace velnor {

void QtApplicationWindow::Minimize() {
  if (!window_.isVisible() || window_.isMinimized()) return;
  // Iconifying first and withdrawing a moment later would only play the
  // window manager's animation for nothing.
  if (HasTray())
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
