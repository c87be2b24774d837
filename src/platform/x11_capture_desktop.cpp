#include "platform/x11_capture_desktop.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "platform/event_loop_wait.h"
#include "platform/same_client.h"
#include "platform/terminal_process.h"
#include "platform/terminal_window_class.h"
#include "platform/x11_connection.h"
#include "platform/x11_windows.h"

namespace velnor {
namespace {

// How long the clipboard's owner may take to say what it offers, and to
// hand over all of it: megabytes take a while from a slow program.
constexpr int kSaveAnswerTimeoutMs = 1000;
constexpr int kSaveTimeoutMs = 3000;

xcb_window_t InputFocus(xcb_connection_t* connection) {
  std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
  // None and PointerRoot name no window.
  return reply && reply->focus > XCB_INPUT_FOCUS_POINTER_ROOT ? reply->focus : XCB_NONE;
}

}  // namespace

void X11CaptureDesktop::ReleaseKeyboardGrab() {
  xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
  xcb_flush(connection_);
}

bool X11CaptureDesktop::FocusedProgramOwnsPrimary() {
  const xcb_window_t owner = selections_.Owner(selections_.Primary());
  if (owner == XCB_NONE) return false;
  const std::uint32_t mask = xcb_get_setup(connection_)->resource_id_mask;
  return SameClient(owner, ActiveWindow(connection_), mask) ||
         SameClient(owner, InputFocus(connection_), mask);
}

bool X11CaptureDesktop::FocusedProgramIsTerminal() {
  // The window with the focus may be a child of the top-level window that
  // carries the process and the class: walk up until they are found.
  const xcb_window_t root = RootWindow(connection_);
  for (xcb_window_t window : {ActiveWindow(connection_), InputFocus(connection_)}) {
    bool process_seen = false;
    while (window != XCB_NONE && window != root) {
      // What a terminal is: its process holds a pseudo-terminal's master.
      if (!process_seen) {
        if (const std::optional<pid_t> pid = LocalWindowProcess(connection_, window)) {
          process_seen = true;
          if (IsTerminalProcess(*pid)) return true;
        }
      }
      // A terminal of another machine, or one whose process is not told:
      // known by its class.
      const auto [instance, class_name] = WindowClass(connection_, window);
      if (!instance.empty() || !class_name.empty()) {
        if (IsTerminalWindowClass(instance, class_name)) return true;
        break;
      }
      std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
          xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr),
          &std::free);
      window = tree ? tree->parent : XCB_NONE;
    }
  }
  return false;
}

void X11CaptureDesktop::WaitForKeysReleased(int timeout_ms) {
  WaitUntil(
      [&] {
        std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
            xcb_query_keymap_reply(connection_, xcb_query_keymap(connection_), nullptr),
            &std::free);
        if (!keymap) return true;  // nothing to wait for on a connection gone
        return std::all_of(std::begin(keymap->keys), std::end(keymap->keys),
                           [](std::uint8_t bits) { return bits == 0; });
      },
      timeout_ms, 5);
}

std::optional<std::string> X11CaptureDesktop::ReadPrimary(int timeout_ms) {
  return selections_.Text(selections_.Primary(), timeout_ms);
}

void X11CaptureDesktop::SaveClipboard() {
  saved_clipboard_ =
      selections_.Save(selections_.Clipboard(), kSaveAnswerTimeoutMs, kSaveTimeoutMs);
}

void X11CaptureDesktop::ClearClipboard() { selections_.Clear(selections_.Clipboard()); }

std::optional<std::string> X11CaptureDesktop::WaitForClipboardText(int timeout_ms) {
  QElapsedTimer timer;
  timer.start();
  const xcb_atom_t clipboard = selections_.Clipboard();
  const bool owned = WaitUntil(
      [&] {
        const xcb_window_t owner = selections_.Owner(clipboard);
        return owner != XCB_NONE && !selections_.OwnedByUs(clipboard);
      },
      timeout_ms, 2);
  if (!owned) return std::nullopt;
  return selections_.Text(clipboard, std::max(100, timeout_ms - static_cast<int>(timer.elapsed())));
}

void X11CaptureDesktop::RestoreClipboard() {
  selections_.Offer(selections_.Clipboard(), std::move(saved_clipboard_));
  saved_clipboard_ = {};
}

}  // namespace velnor
