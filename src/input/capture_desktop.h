// What capturing the word selected in another program needs of the desktop:
// the program in front, the primary selection and the clipboard.
#pragma once

#include <optional>
#include <string>

namespace velnor {

class CaptureDesktop {
 public:
  virtual ~CaptureDesktop() = default;
  // Whether the primary selection reaches us only once one of our windows
  // has the keyboard focus: the window then comes forward before the word
  // is read, instead of after.
  virtual bool ReadsSelectionWithOurFocus() const { return false; }
  // Called, where the above holds, just before our window comes forward:
  // the selection held until then may be stale.
  virtual void ExpectOurFocus() {}
  // Whether keys can be typed into the program in front: where they cannot,
  // the primary selection is the only way to the word.
  virtual bool CanTypeCopyKeys() const { return true; }
  // Ends the keyboard grab that a pressed hot key holds, so that synthesised
  // keys reach the program in front instead of coming back to us.
  virtual void ReleaseKeyboardGrab() = 0;
  // Whether the program that has the keyboard focus owns the primary
  // selection, i.e. the selection is the text selected in it.
  virtual bool FocusedProgramOwnsPrimary() = 0;
  // Whether the program in front is a terminal emulator, where Ctrl+C
  // interrupts the program running in it.
  virtual bool FocusedProgramIsTerminal() = 0;
  // Whether this desktop's terminals copy their selection with Ctrl+Insert,
  // which interrupts nothing (Windows' consoles): it alone is typed there.
  virtual bool TerminalsCopyWithCtrlInsert() const { return false; }
  // Returns once the user has let go of every key (the hot key's modifiers
  // and key above all), or after `timeout_ms`, handling events meanwhile: a
  // modifier let go of while the copy keys play would turn Ctrl+C into "c".
  virtual void WaitForKeysReleased(int timeout_ms) = 0;
  // The primary selection's text in UTF-8; nullopt when none arrives within
  // `timeout_ms`.
  virtual std::optional<std::string> ReadPrimary(int timeout_ms) = 0;
  // Keeps every format the clipboard offers now, for RestoreClipboard.
  virtual void SaveClipboard() = 0;
  // Whether the last SaveClipboard kept the clipboard.  Where it could not
  // (another program holds it, or its owner does not answer), the copy keys
  // would lose it: nothing is typed, cleared or put back.
  virtual bool ClipboardSaved() const { return true; }
  // Empties the clipboard, so that a copy made afterwards can be told apart.
  virtual void ClearClipboard() = 0;
  // Text that another program puts on the clipboard after ClearClipboard, in
  // UTF-8, as soon as it is there; nullopt when none arrives within
  // `timeout_ms`.  Events are handled while it waits.
  virtual std::optional<std::string> WaitForClipboardText(int timeout_ms) = 0;
  // Puts back what SaveClipboard kept.
  virtual void RestoreClipboard() = 0;
};

}  // namespace velnor
