#include "app/velnor_application.h"

#include <QMessageBox>
#include <exception>

namespace velnor {

VelnorApplication::VelnorApplication(int& argc, char** argv, QString title)
    : QApplication(argc, argv), title_(std::move(title)) {
  // The window hides instead of closing, and a message box shown while it is
  // hidden is the last window when it closes: neither may end the program.
  setQuitOnLastWindowClosed(false);
}

bool VelnorApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowError(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ShowError(QStringLiteral("An unknown error occurred."));
  }
  return false;
}

void VelnorApplication::ShowError(const QString& message) {
  QMessageBox::critical(nullptr, title_, message);
}

}  // namespace velnor
