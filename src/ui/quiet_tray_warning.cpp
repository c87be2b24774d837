/*
 * Filters one warning out of Qt's process-wide message handling: the constructor swaps in a
 * filtering handler and keeps the one it replaced, which the destructor puts back.
 */
#include "ui/quiet_tray_warning.h"

namespace velnor {
namespace {

// The handler in place when the innermost QuietTrayWarning was made.
QtMessageHandler passed_on = nullptr;

void DropTrayWindowSignalWarning(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
  if (IsTrayWindowSignalWarning(type, message)) return;
  if (passed_on != nullptr) passed_on(type, context, message);
}

}  // namespace

bool IsTrayWindowSignalWarning(QtMsgType type, const QString& message) {
  // Only both ends are compared, so whatever class name Qt puts between them matches; the same
  // text at another severity does not.
  return type == QtWarningMsg &&
         message.startsWith(QLatin1String("QObject::connect: No such signal ")) &&
         message.endsWith(QLatin1String("::systemTrayWindowChanged(QScreen*)"));
}

QuietTrayWarning::QuietTrayWarning()
    : previous_(qInstallMessageHandler(DropTrayWindowSignalWarning)) {
  passed_on = previous_;
}

QuietTrayWarning::~QuietTrayWarning() {
  // Without this the filter would outlive the object and go on dropping the warning.
  qInstallMessageHandler(previous_);
  passed_on = previous_;
}

}  // namespace velnor
