// What capturing words needs of the desktop, in one bundle: the X11
// services when the program runs on X11, the Wayland ones on Wayland, inert
// ones otherwise (headless tests, other platforms).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "input/capture_desktop.h"
#include "input/hot_key_registration.h"
#include "input/keystroke_player.h"
#include "platform/window_focus.h"

namespace velnor {

struct DesktopInput {
  std::unique_ptr<HotKeyRegistration> hot_keys;
  std::unique_ptr<KeystrokePlayer> keystrokes;
  std::unique_ptr<CaptureDesktop> capture;
  std::unique_ptr<WindowFocus> focus;
};

// The keysym of a Windows virtual-key code, or of a Windows-1252 character.
using KeysymLookup = std::function<std::uint32_t(std::uint8_t)>;

DesktopInput MakeDesktopInput(KeysymLookup named_key, KeysymLookup character);
// Services that claim and synthesise nothing and find nothing selected.
DesktopInput MakeInertDesktopInput();

}  // namespace velnor
