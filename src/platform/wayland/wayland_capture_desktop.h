// The desktop side of capturing a selected word on a Wayland compositor with
// data-control (sway and other wlroots compositors, KWin): the primary
// selection is read without the focus; where the compositor also has a
// virtual keyboard and says which window is active, the copy keys can be
// typed, with the clipboard saved and put back through data-control.
#pragma once

#include <memory>
#include <optional>

#include "input/capture_desktop.h"
#include "platform/wayland/wayland_client.h"
#include "platform/wayland/wayland_selections.h"
#include "platform/wayland/wayland_toplevels.h"

namespace velnor {

class WaylandCaptureDesktop : public CaptureDesktop {
 public:
  // `client` must offer data-control.
  explicit WaylandCaptureDesktop(std::shared_ptr<WaylandClient> client);

  void ReleaseKeyboardGrab() override {}
  bool FocusedProgramOwnsPrimary() override;
  bool FocusedProgramIsTerminal() override;
  // A Wayland client cannot see the keyboard while another has the focus;
  // the virtual keyboard's copy scripts press and release their own Ctrl.
  void WaitForKeysReleased(int) override {}
  bool CanTypeCopyKeys() const override { return can_type_; }
  std::optional<std::string> ReadPrimary(int timeout_ms) override;
  void SaveClipboard() override;
  void ClearClipboard() override;
  std::optional<std::string> WaitForClipboardText(int timeout_ms) override;
  void RestoreClipboard() override;

 private:
  std::shared_ptr<WaylandClient> connection_;
  WaylandClient& client_;
  WaylandSelections selections_;
  std::unique_ptr<WaylandToplevels> toplevels_;  // null when not offered
  // Keys go in only where it can be told that no terminal has the focus.
  bool can_type_ = false;
  // The window that was active when the primary selection last changed:
  // the program that made it.  Unknown for a selection older than us.
  std::optional<const void*> primary_maker_;
  std::uint64_t clipboard_cleared_ = 0;
  SavedWaylandSelection saved_clipboard_;
};

}  // namespace velnor
