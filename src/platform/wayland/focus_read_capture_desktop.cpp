#include "platform/wayland/focus_read_capture_desktop.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/event_loop_wait.h"

namespace velnor {

FocusReadCaptureDesktop::FocusReadCaptureDesktop() {
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &context_,
                   [this](QClipboard::Mode mode) {
                     if (mode == QClipboard::Selection) current_ = true;
                   });
}

void FocusReadCaptureDesktop::ExpectOurFocus() {
  // With the focus ours already, nothing new will come: what Qt has is current.
  current_ = QGuiApplication::focusWindow() != nullptr;
}

std::optional<std::string> FocusReadCaptureDesktop::ReadPrimary(int timeout_ms) {
  if (!WaitUntil([this] { return current_; }, timeout_ms, 2)) return std::nullopt;
  const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
  if (text.isEmpty()) return std::nullopt;
  return text.toStdString();
}

}  // namespace velnor
