#include "platform/wayland/wayland_capture_desktop.h"

#include <QElapsedTimer>
#include <algorithm>

#include "platform/event_loop_wait.h"
#include "platform/terminal_window_class.h"

namespace velnor {
namespace {

// How long the clipboard's owner may take to hand over all it offers.
constexpr int kSaveTimeoutMs = 1000;

}  // namespace

WaylandCaptureDesktop::WaylandCaptureDesktop(std::shared_ptr<WaylandClient> client)
    : connection_(std::move(client)), client_(*connection_), selections_(client_) {
  if (client_.Toplevels() != nullptr) toplevels_ = std::make_unique<WaylandToplevels>(client_);
  can_type_ = toplevels_ != nullptr && client_.VirtualKeyboards() != nullptr;
  selections_.on_change = [this](WaylandSelection which) {
    if (which != WaylandSelection::Primary || toplevels_ == nullptr) return;
    primary_maker_ = toplevels_->Active();
  };
}

bool WaylandCaptureDesktop::FocusedProgramOwnsPrimary() {
  client_.Roundtrip();
  if (!selections_.HasContent(WaylandSelection::Primary)) return false;
  // Without the list of windows who made it cannot be told: it is taken as
  // the program's in front.
  if (toplevels_ == nullptr) return true;
  // A selection older than this program is likely stale; where the copy keys
  // can be typed, they fetch the word from the program in front instead.
  if (!primary_maker_) return !can_type_;
  return *primary_maker_ == toplevels_->Active();
}

bool WaylandCaptureDesktop::FocusedProgramIsTerminal() {
  if (toplevels_ == nullptr) return false;
  client_.Roundtrip();
  return IsTerminalWindowClass(toplevels_->ActiveAppId(), {});
}

std::optional<std::string> WaylandCaptureDesktop::ReadPrimary(int timeout_ms) {
  return selections_.Text(WaylandSelection::Primary, timeout_ms);
}

void WaylandCaptureDesktop::SaveClipboard() {
  saved_clipboard_ = selections_.Save(WaylandSelection::Clipboard, kSaveTimeoutMs);
}

void WaylandCaptureDesktop::ClearClipboard() {
  selections_.Clear(WaylandSelection::Clipboard);
  clipboard_cleared_ = selections_.Changes(WaylandSelection::Clipboard);
}

std::optional<std::string> WaylandCaptureDesktop::WaitForClipboardText(int timeout_ms) {
  QElapsedTimer timer;
  timer.start();
  const bool copied = WaitUntil(
      [&] {
        return selections_.Changes(WaylandSelection::Clipboard) > clipboard_cleared_ &&
               selections_.HasContent(WaylandSelection::Clipboard);
      },
      timeout_ms, 2);
  if (!copied) return std::nullopt;
  return selections_.Text(WaylandSelection::Clipboard,
                          std::max(100, timeout_ms - static_cast<int>(timer.elapsed())));
}

void WaylandCaptureDesktop::RestoreClipboard() {
  selections_.Offer(WaylandSelection::Clipboard, std::move(saved_clipboard_));
  saved_clipboard_ = {};
}

}  // namespace velnor
