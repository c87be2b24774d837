// Starts a program and times it until a window of it is on screen:
//   time_to_window TITLE_PREFIX PROGRAM [ARGUMENTS...]
// Prints "MILLISECONDS PID WINDOW" and leaves the program running, its output
// thrown away.  The window is
// looked for every millisecond in this one process, so the clock is not
// blurred by starting a helper process for each look.
#include <fcntl.h>
#include <spawn.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Atoms {
  xcb_atom_t net_wm_name;
  xcb_atom_t utf8_string;
};

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
  auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(c, cookie, nullptr), &free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string Title(xcb_connection_t* c, const Atoms& atoms, xcb_window_t w) {
  for (auto [property, type] :
       {std::pair{atoms.net_wm_name, atoms.utf8_string},
        std::pair<xcb_atom_t, xcb_atom_t>{XCB_ATOM_WM_NAME, XCB_ATOM_STRING}}) {
    auto cookie = xcb_get_property(c, 0, w, property, type, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &free);
    if (reply && xcb_get_property_value_length(reply.get()) > 0)
      return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         xcb_get_property_value_length(reply.get()));
  }
  return {};
}

bool Viewable(xcb_connection_t* c, xcb_window_t w) {
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> reply(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &free);
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The viewable window whose title begins with `prefix`, or 0.  Clients sit
// at most a few levels below the root, inside their frames.
xcb_window_t Shown(xcb_connection_t* c, const Atoms& atoms, xcb_window_t w, std::string_view prefix,
                   int depth) {
  if (!Viewable(c, w)) return 0;
  if (depth > 0 && Title(c, atoms, w).starts_with(prefix)) return w;
  if (depth == 3) return 0;
  std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
      xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &free);
  if (!tree) return 0;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
    if (xcb_window_t found = Shown(c, atoms, children[i], prefix, depth + 1)) return found;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: time_to_window TITLE_PREFIX PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "time_to_window: no X display\n");
    return 2;
  }
  const Atoms atoms{Intern(c, "_NET_WM_NAME"), Intern(c, "UTF8_STRING")};
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const std::string_view prefix = argv[1];

  const auto start = Clock::now();
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[2], &quiet, nullptr, argv + 2, environ) != 0) {
    std::perror("time_to_window: cannot start the program");
    return 2;
  }
  xcb_window_t window = 0;
  while ((window = Shown(c, atoms, root, prefix, 0)) == 0) {
    if (Clock::now() - start > std::chrono::seconds(20)) {
      std::fprintf(stderr, "time_to_window: no window titled %s... after 20 s\n", argv[1]);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%.1f %d %u\n", ms, static_cast<int>(pid), window);
  xcb_disconnect(c);
  return 0;
}
