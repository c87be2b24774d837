/*
 * Wraps common X requests in blocking calls: each sends its request, waits for the reply and
 * copies out what is needed before the reply is freed. A failed request gives an empty result, not
 * an error. GetIdList builds on GetProperty, and ActiveWindow on both it and InternAtom.
 */
#include "platform/x11_connection.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace velnor {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// xcb hands out replies from malloc, to be freed by the caller. A null reply may be wrapped too,
// so callers test the result.
template <typename T>
Reply<T> Own(T* reply) {
  return Reply<T>(reply, &std::free);
}

}  // namespace

xcb_connection_t* QtX11Connection() {
  const auto* app = qGuiApp;
  if (app == nullptr) return nullptr;
  const auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

// The root of the first screen the server lists.
xcb_window_t RootWindow(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The 0 asks the server to create an atom that does not exist yet, so XCB_NONE means that the
// request failed. The length travels in 16 bits, which limits a name to 65,535 bytes.
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
  auto reply = Own(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
      nullptr));
  return reply ? reply->atom : XCB_NONE;
}

std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom) {
  auto reply = Own(xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
  if (!reply) return {};
  // The name in the reply has no terminating zero, so its length has to be given.
  return std::string(xcb_get_atom_name_name(reply.get()),
                     static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
}

// The limit counts units of 4 bytes, so 1 << 26 of them is 256 MiB. With `delete_after` the server
// removes the property once it has been read to its end.
std::optional<PropertyValue> GetProperty(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t property, bool delete_after) {
  // Large enough for any property a selection transfer leaves in one piece.
  constexpr std::uint32_t kMaxLongs = 1u << 26;
  auto reply = Own(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, delete_after ? 1 : 0, window, property, XCB_GET_PROPERTY_TYPE_ANY,
                       0, kMaxLongs),
      nullptr));
  if (!reply || reply->type == XCB_NONE) return std::nullopt;
  PropertyValue value;
  value.type = reply->type;
  value.format = reply->format;
  const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
  // The length is in bytes already, whatever the format.
  value.bytes.assign(data, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
  return value;
}

std::vector<std::uint32_t> GetIdList(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property) {
  const auto value = GetProperty(connection, window, property);
  std::vector<std::uint32_t> ids;
  if (!value || value->format != 32) return ids;
  // On the wire an id takes 4 bytes, so 12 bytes give three ids. They are copied because a
  // string's bytes need not be aligned for integers.
  ids.resize(value->bytes.size() / 4);
  value->bytes.copy(reinterpret_cast<char*>(ids.data()), ids.size() * 4);
  return ids;
}

xcb_window_t ActiveWindow(xcb_connection_t* connection) {
  const auto active =
      GetIdList(connection, RootWindow(connection), InternAtom(connection, "_NET_ACTIVE_WINDOW"));
  if (!active.empty() && active.front() != XCB_NONE) return active.front();
  // The focus is returned as the server tells it, so it may be a child window, or PointerRoot (1),
  // which names no window.
  auto focus = Own(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  return focus ? focus->focus : XCB_NONE;
}

}  // namespace velnor
