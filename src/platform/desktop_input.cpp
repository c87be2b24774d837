#include "platform/desktop_input.h"

#include <QGuiApplication>

#include "platform/event_loop_wait.h"
#include "platform/wayland/focus_read_capture_desktop.h"
#include "platform/wayland/wayland_capture_desktop.h"
#include "platform/wayland/wayland_client.h"
#include "platform/wayland/wayland_hot_keys.h"
#include "platform/wayland/wayland_keystroke_player.h"
#include "platform/x11_capture_desktop.h"
#include "platform/x11_connection.h"
#include "platform/x11_hot_key_registration.h"
#include "platform/x11_keystroke_player.h"
#include "platform/x11_window_focus.h"

namespace velnor {
namespace {

class InertHotKeys : public HotKeyRegistration {
 public:
  // Nothing to compete with: the combination is ours, it just never fires.
  bool RegisterHotKey(const void*, unsigned, std::uint8_t, std::function<void()>) override {
    return true;
  }
  void UnregisterHotKey(const void*) override {}
};

class InertKeystrokes : public KeystrokePlayer {
 public:
  void ActivateWindowByTitle(std::string_view) override {}
  void ModifierDown(ScriptModifier) override {}
  void ModifierUp(ScriptModifier) override {}
  void TapNamedKey(std::uint8_t) override {}
  void TapCharacter(unsigned char) override {}
  void WaitMilliseconds(int milliseconds) override { WaitKeepingEventsFlowing(milliseconds); }
};

class InertCapture : public CaptureDesktop {
 public:
  void ReleaseKeyboardGrab() override {}
  bool FocusedProgramOwnsPrimary() override { return false; }
  bool FocusedProgramIsTerminal() override { return false; }
  void WaitForKeysReleased(int) override {}
  std::optional<std::string> ReadPrimary(int) override { return std::nullopt; }
  void SaveClipboard() override {}
  void ClearClipboard() override {}
  std::optional<std::string> WaitForClipboardText(int) override { return std::nullopt; }
  void RestoreClipboard() override {}
};

class InertFocus : public WindowFocus {
 public:
  void TakeFocus(std::uintptr_t) override {}
};

}  // namespace

DesktopInput MakeInertDesktopInput() {
  return {std::make_unique<InertHotKeys>(), std::make_unique<InertKeystrokes>(),
          std::make_unique<InertCapture>(), std::make_unique<InertFocus>()};
}

DesktopInput MakeWaylandDesktopInput(SessionKind session, KeysymLookup named_key,
                                     KeysymLookup character) {
  // The hot keys come from the desktop's own mechanism (or a notice of how
  // to bind them).  The word is read through data-control where the
  // compositor has it (wlroots, KWin), with copy keys through a virtual
  // keyboard where that is offered too; elsewhere the selection that comes
  // with our focus.
  DesktopInput input = MakeInertDesktopInput();
  input.hot_keys = MakeWaylandHotKeys(session);
  auto client = std::make_shared<WaylandClient>();
  if (!client->Connected() || client->DataControl() == nullptr) {
    input.capture = std::make_unique<FocusReadCaptureDesktop>();
    return input;
  }
  if (client->VirtualKeyboards() != nullptr)
    input.keystrokes = std::make_unique<WaylandKeystrokePlayer>(client, named_key, character);
  input.capture = std::make_unique<WaylandCaptureDesktop>(client);
  return input;
}

DesktopInput MakeDesktopInput(KeysymLookup named_key, KeysymLookup character) {
  // Qt on X11 (also XWayland, when the user asks for xcb): the X11 services.
  xcb_connection_t* connection = QtX11Connection();
  if (connection == nullptr) {
    if (IsWayland(ThisSession()))
      return MakeWaylandDesktopInput(ThisSession(), std::move(named_key), std::move(character));
    return MakeInertDesktopInput();
  }
  auto hot_keys = std::make_unique<X11HotKeyRegistration>(connection, named_key);
  auto focus = std::make_unique<X11WindowFocus>(connection, *hot_keys);
  return {std::move(hot_keys),
          std::make_unique<X11KeystrokePlayer>(connection, named_key, character),
          std::make_unique<X11CaptureDesktop>(connection), std::move(focus)};
}

}  // namespace velnor
