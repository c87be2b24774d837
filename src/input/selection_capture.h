// Getting the text the user has selected in the program in front, for the
// hot keys: from the primary selection when that program owns it, else by
// typing its copy keys, never into a terminal, and always giving the user's
// clipboard back.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "input/capture_desktop.h"
#include "input/send_key.h"

namespace velnor {

enum class CaptureRoute {
  Busy,              // a capture was running already: nothing was done
  PrimarySelection,  // read from the primary selection, no key typed
  Terminal,          // a terminal without a selection of its own: no key typed
  CopyKeys,          // the copy keys were typed into the program
  PrimaryOnly,       // no keys can be typed on this desktop: the primary
                     // selection held nothing
};

struct CaptureResult {
  CaptureRoute route = CaptureRoute::Busy;
  // The text in UTF-8, as it arrived (not trimmed); nothing when none did.
  std::optional<std::string> text;
};

class SelectionCapture {
 public:
  static constexpr int kPrimaryTimeoutMs = 200;
  // How long the user may take to let go of the hot key before the copy
  // keys play all the same (with modifiers of their own).
  static constexpr int kKeyReleaseTimeoutMs = 500;
  // How long each copy script is given to bring text to the clipboard; a
  // program slow to answer (a busy machine) has longer after the last one.
  // The capture goes on as soon as text arrives, so these cost time only
  // when nothing is copied.
  static constexpr int kClipboardTimeoutMs = 200;
  static constexpr int kLastClipboardTimeoutMs = 800;
  static constexpr const char* kCopyScripts[] = {"{^c}", "{^[Insert]}", "{^c}"};
  static constexpr const char* kTerminalCopyScripts[] = {"{^[Insert]}"};

  // Both must outlive this.  The scripts play with an empty TitleText and
  // whatever Delay `send_key` has (0 unless someone changes it).
  SelectionCapture(CaptureDesktop& desktop, TSendKey& send_key)
      : desktop_(desktop), send_key_(send_key) {}

  // Never nested: a press that arrives while a capture runs (auto-repeat,
  // a held key, a second hot key) returns Busy at once, doing nothing but
  // giving up the keyboard grab its key took.
  CaptureResult Capture();

  bool Running() const { return running_; }

 private:
  std::optional<std::string> CopyWithKeys(std::span<const char* const> scripts);

  CaptureDesktop& desktop_;
  TSendKey& send_key_;
  bool running_ = false;
};

}  // namespace velnor
