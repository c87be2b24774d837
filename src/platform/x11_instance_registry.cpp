/*
 * Lets one start of the program hold an X selection and lets later starts hand it their request
 * and wait for an answer. Connect builds the object with its own window and atoms; after that a
 * start goes through TryClaim or HandOver, while the holder runs ProcessEvents, which passes
 * requests to ServeRequest and lost ownership to TakeBack. Both sides share one event queue, and
 * ServerTime and WaitForAnswer free the events they are not looking for, so an event read there
 * never reaches ProcessEvents.
 */
#include "platform/x11_instance_registry.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace velnor {
namespace {

// Owns a reply that xcb allocated with malloc, hence std::free and no copying. The value is null
// when the request failed, so test it before using the arrow.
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
constexpr const char* kRequestAtom = "_VELNOR_DICTIONARY_REQUEST";
constexpr const char* kAnswerAtom = "_VELNOR_DICTIONARY_ANSWER";
// A property is read in 4-byte units.
constexpr std::uint32_t kMaxRequestWords = kMaxRequestBytes / 4;
// A client that keeps taking the selection is not fought for ever.
constexpr int kMaxTakeBacks = 16;

// Zeroed first because the whole event is sent, including the data words that are not set here.
// Format 32 lets the server swap the words for a client of another byte order.
xcb_client_message_event_t Message(std::uint32_t window, std::uint32_t type, std::uint32_t first,
                                   std::uint32_t second) {
  xcb_client_message_event_t message;
  std::memset(&message, 0, sizeof message);
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = type;
  message.data.data32[0] = first;
  message.data.data32[1] = second;
  return message;
}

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
    // xcb_connect returns an object even on failure, and that object too must be given back.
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
  // ServerTime depends on this mask: without property events on the window it would wait for ever.
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, it.data->root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  selection_ = Intern(InstanceSelectionName(screen).c_str());
  come_forward_ = Intern(kComeForwardAtom);
  request_ = Intern(kRequestAtom);
  answer_ = Intern(kAnswerAtom);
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
  // No owner and a failed query both give XCB_WINDOW_NONE, so on a broken connection HandOver
  // reports kNoHolder, and TryClaim fails at its second look, which must find window_.
  Reply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
      connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
  return reply ? reply->owner : std::uint32_t{XCB_WINDOW_NONE};
}

std::uint32_t X11InstanceRegistry::ServerTime() {
  // Appending zero bytes leaves the property's content as it is but still makes the server send a
  // PropertyNotify with its time.
  xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, come_forward_, XCB_ATOM_STRING, 8,
                      0, nullptr);
  xcb_flush(connection_);
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
    // The mask drops the bit that marks events sent by another client. Any property change of our
    // window will do, such as the one HandOver has just made to request_: its time is a server
    // time as well.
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
    // Setting an owner reports no refusal, for instance of a time stamp that is too old, so only
    // asking again shows whether the claim held.
    claimed = Owner() == window_;
  }
  xcb_ungrab_server(connection_);
  // Until the ungrab leaves the buffer, the server serves no other client.
  xcb_flush(connection_);
  claimed_ = claimed;
  return claimed;
}

HandOverResult X11InstanceRegistry::HandOver(const std::string& request) {
  const std::uint32_t owner = Owner();
  if (owner == XCB_WINDOW_NONE) return HandOverResult::kNoHolder;
  // Set before the message goes out: the server handles one connection's requests in order, so the
  // owner finds the property in place when it reads it.
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, request_, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(request.size()), request.data());
  const xcb_client_message_event_t message = Message(owner, come_forward_, ServerTime(), window_);
  // Checked: an owner that went in the meantime gives BadWindow.
  xcb_generic_error_t* error = xcb_request_check(
      connection_, xcb_send_event_checked(connection_, 0, owner, XCB_EVENT_MASK_NO_EVENT,
                                          reinterpret_cast<const char*>(&message)));
  const bool sent = error == nullptr;
  std::free(error);
  if (!sent) return HandOverResult::kNoHolder;
  if (WaitForAnswer()) return HandOverResult::kAnswered;
  // An owner that ended while we waited frees the selection for a claim.
  return Owner() == XCB_WINDOW_NONE ? HandOverResult::kNoHolder : HandOverResult::kNoAnswer;
}

bool X11InstanceRegistry::WaitForAnswer() {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(answer_timeout_ms_);
  while (true) {
    // The queue is emptied before poll: reading an earlier reply may already have moved the answer
    // from the socket into xcb's queue, where poll cannot see it.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      const bool answered = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                            reinterpret_cast<xcb_client_message_event_t*>(event)->type == answer_ &&
                            reinterpret_cast<xcb_client_message_event_t*>(event)->window == window_;
      std::free(event);
      if (answered) return true;
    }
    if (xcb_connection_has_error(connection_) != 0) return false;
    // Counted from a fixed deadline, so unrelated events do not lengthen the wait: with 3000 ms
    // allowed and 400 ms gone, poll gets at most 2600.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{FileDescriptor(), POLLIN, 0};
    poll(&ready, 1, static_cast<int>(left));
  }
}

void X11InstanceRegistry::ServeRequest(std::uint32_t requester, std::uint32_t time) {
  // Stored before on_request runs, so the callback can already read it through LastRequestTime.
  last_request_time_ = time;
  Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 1, requester, request_, XCB_ATOM_STRING, 0, kMaxRequestWords),
      nullptr));
  // Answered even when the request cannot be read: the start that sent it
  // then ends instead of waiting, and the window still comes forward.
  std::string request;
  // A request longer than the read limit leaves bytes_after above 0, and a missing property has
  // format 0; in both cases the callback gets an empty string.
  if (property && property->format == 8 && property->bytes_after == 0) {
    request.assign(static_cast<const char*>(xcb_get_property_value(property.value)),
                   static_cast<std::size_t>(xcb_get_property_value_length(property.value)));
  }
  // Sent before the callback, so a slow on_request does not use up the requester's waiting time.
  Answer(requester);
  if (on_request) on_request(request);
}

void X11InstanceRegistry::Answer(std::uint32_t requester) {
  const xcb_client_message_event_t message = Message(requester, answer_, 0, 0);
  xcb_send_event(connection_, 0, requester, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection_);
}

void X11InstanceRegistry::TakeBack(std::uint32_t time) {
  if (!claimed_) return;
  // The first 16 losses are taken back, the 17th prints this notice, and later ones return
  // silently because the count has moved past the limit.
  if (taken_back_ == kMaxTakeBacks) {
    std::fprintf(stderr,
                 "dic_velnor: another X client keeps taking this display's instance selection; "
                 "a later start may not find this instance\n");
  }
  if (taken_back_++ >= kMaxTakeBacks) return;
  // The clear carries the time the other client took it at: owning from that
  // same time is allowed, and no round trip for a fresh time is needed.
  xcb_set_selection_owner(connection_, window_, selection_, time);
  if (Owner() != window_)
    std::fprintf(stderr,
                 "dic_velnor: this display's instance selection was taken and could not "
                 "be taken back\n");
}

int X11InstanceRegistry::FileDescriptor() const { return xcb_get_file_descriptor(connection_); }

bool X11InstanceRegistry::ProcessEvents() {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CLIENT_MESSAGE) {
      const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
      // The words are in the order HandOver wrote them: time first, then the requester's window.
      // Errors from unchecked requests, such as an answer to a window already gone, arrive here as
      // type 0 and are just freed.
      if (message->type == come_forward_ && message->window == window_)
        ServeRequest(message->data.data32[1], message->data.data32[0]);
    } else if (type == XCB_SELECTION_CLEAR) {
      const auto* clear = reinterpret_cast<xcb_selection_clear_event_t*>(event);
      if (clear->selection == selection_ && clear->owner == window_) TakeBack(clear->time);
    }
    std::free(event);
  }
  return xcb_connection_has_error(connection_) == 0;
}

}  // namespace velnor
