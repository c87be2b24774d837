#include "platform/x11_instance_registry.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace velnor {
namespace {

template <typename T>
struct Reply {
  T* value;
  explicit Reply(T* v) : value(v) {}
  ~Reply() { std::free(value); }
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;
  T* operator->() const { return value; }
  explicit operator bool() const { return value != nullptr; }
};

constexpr const char* kComeForwardAtom = "_VELNOR_DICTIONARY_COME_FORWARD";

}  // namespace

std::string InstanceSelectionName(int screen) {
  return "_VELNOR_DICTIONARY_S" + std::to_string(screen);
}

std::unique_ptr<X11InstanceRegistry> X11InstanceRegistry::Connect(const char* display,
                                                                  std::string& problem) {
  if (display == nullptr) display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    problem = "no X display: DISPLAY is not set";
    return nullptr;
  }
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(display, &screen);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    problem = std::string("cannot connect to the X display \"") + display + "\"";
    return nullptr;
  }
  return std::unique_ptr<X11InstanceRegistry>(new X11InstanceRegistry(connection, screen));
}

X11InstanceRegistry::X11InstanceRegistry(xcb_connection_t* connection, int screen)
    : connection_(connection) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
  // An unmapped input-only window: a name for the owner, a target for
  // requests, and a source of time stamps.  It carries no WM_CLASS, so
  // nothing takes it for the program's window.
  window_ = xcb_generate_id(connection_);
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, it.data->root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  selection_ = Intern(InstanceSelectionName(screen).c_str());
  come_forward_ = Intern(kComeForwardAtom);
}

X11InstanceRegistry::~X11InstanceRegistry() { xcb_disconnect(connection_); }

std::uint32_t X11InstanceRegistry::Intern(const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection_,
      xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

std::uint32_t X11InstanceRegistry::Owner() {
  Reply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
      connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
  return reply ? reply->owner : std::uint32_t{XCB_WINDOW_NONE};
}

std::uint32_t X11InstanceRegistry::ServerTime() {
  xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, come_forward_, XCB_ATOM_STRING,
                      8, 0, nullptr);
  xcb_flush(connection_);
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
    const bool ours = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                      reinterpret_cast<xcb_property_notify_event_t*>(event)->window == window_;
    const std::uint32_t time =
        ours ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
    std::free(event);
    if (ours) return time;
  }
  return XCB_CURRENT_TIME;
}

bool X11InstanceRegistry::TryClaim() {
  const std::uint32_t time = ServerTime();
  // Between looking and taking no other client's request is served, so of
  // starts that race exactly one finds the selection free.
  xcb_grab_server(connection_);
  bool claimed = false;
  if (Owner() == XCB_WINDOW_NONE) {
    xcb_set_selection_owner(connection_, window_, selection_, time);
    claimed = Owner() == window_;
  }
  xcb_ungrab_server(connection_);
  xcb_flush(connection_);
  return claimed;
}

bool X11InstanceRegistry::AskHolderToComeForward() {
  const std::uint32_t owner = Owner();
  if (owner == XCB_WINDOW_NONE) return false;
  xcb_client_message_event_t message;
  std::memset(&message, 0, sizeof message);
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = owner;
  message.type = come_forward_;
  message.data.data32[0] = ServerTime();
  // Checked: an owner that went in the meantime gives BadWindow.
  xcb_generic_error_t* error = xcb_request_check(
      connection_, xcb_send_event_checked(connection_, 0, owner, XCB_EVENT_MASK_NO_EVENT,
                                          reinterpret_cast<const char*>(&message)));
  const bool sent = error == nullptr;
  std::free(error);
  return sent;
}

int X11InstanceRegistry::FileDescriptor() const { return xcb_get_file_descriptor(connection_); }

bool X11InstanceRegistry::ProcessEvents() {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
      const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
      if (message->type == come_forward_ && message->window == window_) {
        last_request_time_ = message->data.data32[0];
        if (on_come_forward) on_come_forward();
      }
    }
    std::free(event);
  }
  return xcb_connection_has_error(connection_) == 0;
}

}  // namespace velnor
