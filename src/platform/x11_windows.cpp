/*
 * Reads what windows say about themselves from their properties, finds one by its title and asks
 * the window manager to activate one. The functions keep no state, and absent or unusable
 * properties give empty results rather than errors.
 */
#include "platform/x11_windows.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "platform/title_match.h"
#include "platform/x11_connection.h"

namespace velnor {

// The EWMH name is preferred; the older WM_NAME is used only without it, its bytes returned
// unconverted.
std::string WindowTitle(xcb_connection_t* connection, xcb_window_t window) {
  if (auto name = GetProperty(connection, window, InternAtom(connection, "_NET_WM_NAME")))
    return name->bytes;
  if (auto name = GetProperty(connection, window, XCB_ATOM_WM_NAME)) return name->bytes;
  return {};
}

std::pair<std::string, std::string> WindowClass(xcb_connection_t* connection,
                                                xcb_window_t window) {
  const auto value = GetProperty(connection, window, XCB_ATOM_WM_CLASS);
  if (!value) return {};
  const std::string& bytes = value->bytes;
  // The property holds two strings, each ended by a zero byte: "a\0B\0" gives "a" and "B". Without
  // any zero byte the whole value is the instance.
  const auto end = bytes.find('\0');
  if (end == std::string::npos) return {bytes, {}};
  std::string class_name = bytes.substr(end + 1);
  if (const auto nul = class_name.find('\0'); nul != std::string::npos) class_name.resize(nul);
  return {bytes.substr(0, end), class_name};
}

std::optional<pid_t> LocalWindowProcess(xcb_connection_t* connection, xcb_window_t window) {
  const auto pid = GetProperty(connection, window, InternAtom(connection, "_NET_WM_PID"));
  if (!pid || pid->format != 32 || pid->bytes.size() != 4) return std::nullopt;
  // A process id means something only on the machine that issued it, so a window naming another
  // host is refused. One that names no host is taken as local.
  if (const auto machine = GetProperty(connection, window, XCB_ATOM_WM_CLIENT_MACHINE)) {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return std::nullopt;
    std::string named = machine->bytes;
    if (const auto nul = named.find('\0'); nul != std::string::npos) named.resize(nul);
    if (named != host) return std::nullopt;
  }
  std::uint32_t value = 0;
  std::memcpy(&value, pid->bytes.data(), sizeof value);
  // Zero names no single process, and larger values would turn negative as a pid_t.
  if (value == 0 || value > 0x7fffffff) return std::nullopt;
  return static_cast<pid_t>(value);
}

// Where several titles match, the topmost window wins.
xcb_window_t FindWindowByTitle(xcb_connection_t* connection, std::string_view text) {
  const auto windows = GetIdList(connection, RootWindow(connection),
                                 InternAtom(connection, "_NET_CLIENT_LIST_STACKING"));
  // The list runs from the bottom of the stack to the top.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (TitleContains(WindowTitle(connection, *it), text)) return *it;
  return XCB_NONE;
}

void RequestActivation(xcb_connection_t* connection, xcb_window_t window, xcb_timestamp_t time) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = InternAtom(connection, "_NET_ACTIVE_WINDOW");
  message.data.data32[0] = 1;  // from an application, at the user's request
  message.data.data32[1] = time;
  message.data.data32[2] = ActiveWindow(connection);
  xcb_send_event(connection, 0, RootWindow(connection),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

}  // namespace velnor
