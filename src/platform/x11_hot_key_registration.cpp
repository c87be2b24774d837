/*
 * Registers global hot keys as passive grabs on the root window and picks their presses out of
 * Qt's native events. RegisterHotKey stores a key under its owner once Grab has got every
 * combination; nativeEventFilter matches a press against keys_, and OnPress queues the callback. A
 * pressed key counts as held until CheckHeldKeys, run by a timer, finds it up, so auto-repeat
 * fires nothing. When the layout changes, MappingChanged grabs all keys again at their new
 * keycodes.
 */
#include "platform/x11_hot_key_registration.h"

#include "platform/xcb_xkb.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>

namespace velnor {
namespace {

constexpr std::uint16_t kModifierBits = 0xff;  // not the group or the buttons

// Alt is taken to be Mod1, and flags other than these three are dropped. Control with Alt gives
// 0x04 | 0x08 = 0x0c.
std::uint16_t X11Modifiers(unsigned flags) {
  std::uint16_t mask = 0;
  if (flags & MOD_SHIFT) mask |= XCB_MOD_MASK_SHIFT;
  if (flags & MOD_CONTROL) mask |= XCB_MOD_MASK_CONTROL;
  if (flags & MOD_ALT) mask |= XCB_MOD_MASK_1;
  return mask;
}

}  // namespace

X11HotKeyRegistration::X11HotKeyRegistration(xcb_connection_t* connection,
                                             KeysymOfVirtualKey keysym_of)
    : connection_(connection),
      root_(RootWindow(connection)),
      keysym_of_(std::move(keysym_of)),
      keyboard_(connection) {
  // Qt's connection speaks XKB, and layout changes arrive as its events.
  if (const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection_, &xcb_xkb_id);
      xkb != nullptr && xkb->present)
    xkb_first_event_ = xkb->first_event;
  held_poll_.setInterval(40);
  QObject::connect(&held_poll_, &QTimer::timeout, [this] { CheckHeldKeys(); });
  QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeyRegistration::~X11HotKeyRegistration() {
  // The application may be gone before this object. The connection must not be, as the grabs are
  // still given back through it.
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeNativeEventFilter(this);
  for (auto& [owner, key] : keys_) Ungrab(key);
  xcb_flush(connection_);
}

// An owner has one hot key at a time. The old one is released first, so when the new one is
// refused the owner is left with none.
bool X11HotKeyRegistration::RegisterHotKey(const void* owner, unsigned modifiers,
                                           std::uint8_t virtual_key,
                                           std::function<void()> on_press) {
  UnregisterHotKey(owner);
  HotKey key;
  key.modifiers = X11Modifiers(modifiers);
  key.virtual_key = virtual_key;
  key.on_press = std::move(on_press);
  if (!Grab(key)) return false;
  keys_.emplace(owner, std::move(key));
  return true;
}

void X11HotKeyRegistration::UnregisterHotKey(const void* owner) {
  const auto found = keys_.find(owner);
  if (found == keys_.end()) return;
  Ungrab(found->second);
  keys_.erase(found);
  xcb_flush(connection_);
}

// All or nothing: a single refusal gives back the grabs already won. The keysym may sit on several
// keycodes and each is grabbed, but only once even if it is found there at more than one level.
bool X11HotKeyRegistration::Grab(HotKey& key) {
  key.keycodes.clear();
  for (const auto& position : keyboard_.Find(keysym_of_(key.virtual_key)))
    if (std::find(key.keycodes.begin(), key.keycodes.end(), position.keycode) == key.keycodes.end())
      key.keycodes.push_back(position.keycode);
  if (key.keycodes.empty()) return false;

  // The combination must fire whatever the state of Caps Lock and Num Lock.
  const std::uint16_t num_lock = keyboard_.NumLockMask();
  // X compares a grab's modifiers exactly, so each state of the locks needs a grab of its own.
  // With a Num Lock modifier that makes four per keycode, or eight for a key found on two.
  std::vector<std::uint16_t> variants = {0, XCB_MOD_MASK_LOCK};
  if (num_lock != 0) {
    variants.push_back(num_lock);
    variants.push_back(num_lock | XCB_MOD_MASK_LOCK);
  }
  // All requests are sent before the first answer is awaited, which saves a round trip for each
  // grab.
  std::vector<std::pair<KeyGrab, xcb_void_cookie_t>> requests;
  for (xcb_keycode_t keycode : key.keycodes)
    for (std::uint16_t extra : variants) {
      const KeyGrab grab{keycode, static_cast<std::uint16_t>(key.modifiers | extra)};
      requests.emplace_back(grab, xcb_grab_key_checked(connection_, 1, root_, grab.modifiers,
                                                       keycode, XCB_GRAB_MODE_ASYNC,
                                                       XCB_GRAB_MODE_ASYNC));
    }
  bool refused = false;
  for (auto& [grab, cookie] : requests) {
    if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
      refused = true;  // BadAccess: another client holds it
      std::free(error);
    } else {
      // Only granted grabs are noted, so Ungrab releases exactly what is ours.
      key.grabs.push_back(grab);
    }
  }
  if (refused) Ungrab(key);
  return !refused;
}

void X11HotKeyRegistration::Ungrab(HotKey& key) {
  for (const KeyGrab& grab : key.grabs)
    xcb_ungrab_key(connection_, grab.keycode, root_, grab.modifiers);
  key.grabs.clear();
}

void X11HotKeyRegistration::MappingChanged() {
  remap_pending_ = false;
  // Must come before Grab, which looks up keycodes in this map. Ungrab does not need the old map,
  // since each key remembers its grabs.
  keyboard_.Reload();
  for (auto& [owner, key] : keys_) {
    Ungrab(key);
    // A key that cannot be grabbed now stays in keys_, so the next layout change tries it again.
    Grab(key);
  }
  xcb_flush(connection_);
}

// `held` lets only the first press through; the repeats that follow return here until
// CheckHeldKeys clears it.
void X11HotKeyRegistration::OnPress(HotKey& key, xcb_timestamp_t time) {
  if (key.held) return;
  key.held = true;
  last_press_time_ = time;
  held_poll_.start();
  // Run from the event loop, not inside Qt's event dispatch.
  QMetaObject::invokeMethod(&held_poll_, key.on_press, Qt::QueuedConnection);
}

// Asks for the real state of the keyboard instead of relying on release events. A key is held
// while any of its keycodes is down, and the timer stops once none is.
void X11HotKeyRegistration::CheckHeldKeys() {
  const auto down = keyboard_.KeysDown();
  bool any_held = false;
  for (auto& [owner, key] : keys_) {
    if (!key.held) continue;
    key.held = std::any_of(key.keycodes.begin(), key.keycodes.end(),
                           [&](xcb_keycode_t code) { return X11KeyboardMap::IsDown(down, code); });
    any_held = any_held || key.held;
  }
  if (!any_held) held_poll_.stop();
}

// Returning true keeps the event from Qt.
bool X11HotKeyRegistration::nativeEventFilter(const QByteArray& event_type, void* message,
                                              qintptr*) {
  if (event_type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks an event sent by another client: 0x82 is still type 2, a key press.
  const std::uint8_t type = event->response_type & 0x7f;

  if (type == XCB_KEY_PRESS) {
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    // Our grabs report to the root window; presses in other windows are Qt's to handle.
    if (press->event != root_) return false;
    const std::uint16_t ignored = XCB_MOD_MASK_LOCK | keyboard_.NumLockMask();
    // With Num Lock on Mod2, Control pressed while both locks are on gives 0x16; taking away 0x12
    // leaves 0x04, which is what X11Modifiers made of Control.
    const std::uint16_t state = press->state & kModifierBits & ~ignored;
    for (auto& [owner, key] : keys_) {
      if (key.modifiers != state) continue;
      if (std::find(key.keycodes.begin(), key.keycodes.end(), press->detail) == key.keycodes.end())
        continue;
      OnPress(key, press->time);
      return true;
    }
    return false;
  }
  if (type == XCB_KEY_RELEASE) {
    // Releases reported to the root are kept from Qt but not used to end the hold, which
    // CheckHeldKeys does.
    return reinterpret_cast<const xcb_key_release_event_t*>(event)->event == root_;
  }
  // While a hot key is held, each auto-repeated press activates our grab
  // again and our window sees the focus go and come back.  That is not the
  // user turning to another program: Qt must not hear of it, or the window
  // hides itself.
  if ((type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) && held_poll_.isActive()) {
    const auto mode = reinterpret_cast<const xcb_focus_in_event_t*>(event)->mode;
    return mode == XCB_NOTIFY_MODE_GRAB || mode == XCB_NOTIFY_MODE_UNGRAB;
  }

  // A new layout moves keysyms to other keycodes: grab again, once the
  // burst of notifications is over.
  bool remapped = type == XCB_MAPPING_NOTIFY &&
                  reinterpret_cast<const xcb_mapping_notify_event_t*>(event)->request !=
                      XCB_MAPPING_POINTER;
  if (xkb_first_event_ != 0 && type == xkb_first_event_) {
    // XKB events share one event code; which of them it is stands in the second byte, called pad0
    // here.
    const std::uint8_t xkb_type = event->pad0;
    remapped = xkb_type == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkb_type == XCB_XKB_MAP_NOTIFY;
  }
  // The first notification of a burst starts the timer, and the others find remap_pending_ set, so
  // the keys are grabbed again once and not for each event.
  if (remapped && !remap_pending_ && !keys_.empty()) {
    remap_pending_ = true;
    QTimer::singleShot(30, &held_poll_, [this] { MappingChanged(); });
  }
  return false;
}

}  // namespace velnor
