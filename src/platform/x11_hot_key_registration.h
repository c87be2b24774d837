// System-wide hot keys on X11: passive key grabs on the root window of Qt's
// connection, their presses picked out of Qt's event stream.
#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "input/hot_key_registration.h"
#include "platform/x11_connection.h"
#include "platform/x11_keyboard_map.h"

namespace velnor {

// The X keysym of a Windows virtual-key code; 0 when it has none.
using KeysymOfVirtualKey = std::function<std::uint32_t(std::uint8_t)>;

class X11HotKeyRegistration : public HotKeyRegistration, public QAbstractNativeEventFilter {
 public:
  X11HotKeyRegistration(xcb_connection_t* connection, KeysymOfVirtualKey keysym_of);
  ~X11HotKeyRegistration() override;

  bool RegisterHotKey(const void* owner, unsigned modifiers, std::uint8_t virtual_key,
                      std::function<void()> on_press) override;
  void UnregisterHotKey(const void* owner) override;

  // The server time of the last hot-key press, for taking the focus.
  xcb_timestamp_t LastPressTime() const { return last_press_time_; }

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  struct KeyGrab {
    xcb_keycode_t keycode;
    std::uint16_t modifiers;
  };
  struct HotKey {
    std::uint16_t modifiers = 0;
    std::uint8_t virtual_key = 0;
    std::function<void()> on_press;
    std::vector<xcb_keycode_t> keycodes;
    std::vector<KeyGrab> grabs;
    // From a press until the key is seen up: auto-repeat is not a new press.
    bool held = false;
  };

  bool Grab(HotKey& key);
  void Ungrab(HotKey& key);
  void MappingChanged();
  void OnPress(HotKey& key, xcb_timestamp_t time);
  void CheckHeldKeys();

  xcb_connection_t* connection_;
  xcb_window_t root_;
  KeysymOfVirtualKey keysym_of_;
  X11KeyboardMap keyboard_;
  std::map<const void*, HotKey> keys_;
  xcb_timestamp_t last_press_time_ = XCB_CURRENT_TIME;
  std::uint8_t xkb_first_event_ = 0;
  bool remap_pending_ = false;
  QTimer held_poll_;
};

}  // namespace velnor
