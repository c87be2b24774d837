// The desktop side of capturing a selected word on X11.
#pragma once

#include <xcb/xcb.h>

#include "input/capture_desktop.h"
#include "platform/x11_selection_client.h"

namespace velnor {

class X11CaptureDesktop : public CaptureDesktop {
 public:
  // `connection` is the one whose passive grabs deliver the hot keys.
  explicit X11CaptureDesktop(xcb_connection_t* connection) : connection_(connection) {}

  void ReleaseKeyboardGrab() override;
  bool FocusedProgramOwnsPrimary() override;
  bool FocusedProgramIsTerminal() override;
  void WaitForKeysReleased(int timeout_ms) override;
  std::optional<std::string> ReadPrimary(int timeout_ms) override;
  void SaveClipboard() override;
  void ClearClipboard() override;
  std::optional<std::string> WaitForClipboardText(int timeout_ms) override;
  void RestoreClipboard() override;

 private:
  xcb_connection_t* connection_;
  X11SelectionClient selections_;
  SavedSelection saved_clipboard_;
};

}  // namespace velnor
