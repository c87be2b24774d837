// Capturing a selected word where the compositor hands the primary
// selection only to the program with the keyboard focus (GNOME, and any
// desktop without data-control): our window comes forward first, and the
// selection is read once the focus has brought it, as Qt's clipboard.  No
// keys can be typed into other programs there, so it is the primary
// selection or nothing.
#pragma once

#include <QObject>

#include "input/capture_desktop.h"

namespace velnor {

class FocusReadCaptureDesktop : public CaptureDesktop {
 public:
  FocusReadCaptureDesktop();

  bool ReadsSelectionWithOurFocus() const override { return true; }
  void ExpectOurFocus() override;
  bool CanTypeCopyKeys() const override { return false; }
  void ReleaseKeyboardGrab() override {}
  // The selection that comes with the focus is the one last made, in the
  // program that was in front.
  bool FocusedProgramOwnsPrimary() override { return true; }
  bool FocusedProgramIsTerminal() override { return false; }
  // No copy keys are typed here, so nothing waits on the user's keys.
  void WaitForKeysReleased(int) override {}
  // Waits until the selection that came with our focus is in.
  std::optional<std::string> ReadPrimary(int timeout_ms) override;
  void SaveClipboard() override {}
  void ClearClipboard() override {}
  std::optional<std::string> WaitForClipboardText(int) override { return std::nullopt; }
  void RestoreClipboard() override {}

 private:
  QObject context_;
  // While none of our windows has the focus, the selection Qt holds is stale;
  // the compositor sends the current one as the focus comes back.  (Qt's
  // focus signals do not tell when that is: they may not come at all.)
  bool current_ = false;
};

}  // namespace velnor
