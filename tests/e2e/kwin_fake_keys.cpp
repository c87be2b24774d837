// Presses keys through KWin's own input path, as a keyboard would: each
// argument is one chord of evdev key codes joined by '+' ("29+16" is
// Ctrl+Q), pressed in order and released in reverse.  KWin offers its
// fake-input interface only to programs a desktop file names with
// X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input.
#include <wayland-client.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fake-input-client-protocol.h"

namespace {

org_kde_kwin_fake_input* fake_input = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
    fake_input = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

std::vector<uint32_t> Chord(const std::string& text) {
  std::vector<uint32_t> keys;
  for (std::size_t begin = 0; begin <= text.size();) {
    const std::size_t end = std::min(text.find('+', begin), text.size());
    keys.push_back(static_cast<uint32_t>(std::stoul(text.substr(begin, end - begin))));
    begin = end + 1;
  }
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "kwin_fake_keys: no Wayland display\n");
    return 2;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, nullptr);
  wl_display_roundtrip(display);
  if (fake_input == nullptr) {
    std::fprintf(stderr, "kwin_fake_keys: org_kde_kwin_fake_input v4 is not offered to us\n");
    return 3;
  }
  org_kde_kwin_fake_input_authenticate(fake_input, "velnor tests", "press hot keys");
  for (int i = 1; i < argc; ++i) {
    const std::vector<uint32_t> keys = Chord(argv[i]);
    for (uint32_t key : keys) org_kde_kwin_fake_input_keyboard_key(fake_input, key, 1);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
      org_kde_kwin_fake_input_keyboard_key(fake_input, *key, 0);
    wl_display_roundtrip(display);
  }
  org_kde_kwin_fake_input_destroy(fake_input);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return 0;
}
