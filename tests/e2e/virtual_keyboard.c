/* A keyboard for the Wayland desktop tests: one virtual keyboard with the
 * full evdev/pc105/us keymap, kept for the whole session, typing what it
 * reads from a FIFO, one command a line:
 *   chord ctrl+shift+r   modifiers held around the last key (xkb keysym names)
 *   key Return           one key by keysym name
 *   type house           characters, with Shift where the layout needs it
 * After each command it writes "ok" (or "error: ...") and a newline to
 * stdout, once the compositor has had the keys.
 * A keyboard made per command (as one-shot tools do) swaps the seat's
 * keymap each time and takes the keyboard away from the focused program when
 * it goes; this one does neither.
 *   virtual_keyboard FIFO */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

static struct wl_seat* seat;
static struct zwp_virtual_keyboard_manager_v1* manager;
static struct zwp_virtual_keyboard_v1* keyboard;
static struct xkb_keymap* keymap;
static struct xkb_state* state;
static struct wl_display* display;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL)
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
  else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
    manager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

static void pause_ms(int ms) {
  struct timespec t = {0, ms * 1000000L};
  nanosleep(&t, NULL);
}

/* Sends a key and the modifier state it leaves, as a real keyboard would. */
static void send_key(xkb_keycode_t code, int pressed) {
  xkb_state_update_key(state, code, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
  zwp_virtual_keyboard_v1_key(keyboard, now_ms(), code - 8, pressed ? 1 : 0);
  zwp_virtual_keyboard_v1_modifiers(keyboard,
                                    xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                                    xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                                    xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
                                    xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
  wl_display_flush(display);
  pause_ms(2);
}

/* The key and shift level (0 or 1) that give `sym` in the first layout. */
static int find_key(xkb_keysym_t sym, xkb_keycode_t* code, int* level) {
  for (xkb_keycode_t k = xkb_keymap_min_keycode(keymap); k <= xkb_keymap_max_keycode(keymap); ++k) {
    for (int l = 0; l < 2; ++l) {
      const xkb_keysym_t* syms;
      int n = xkb_keymap_key_get_syms_by_level(keymap, k, 0, l, &syms);
      for (int i = 0; i < n; ++i) {
        if (syms[i] == sym) {
          *code = k;
          *level = l;
          return 1;
        }
      }
    }
  }
  return 0;
}

static xkb_keycode_t key_of(const char* name) {
  xkb_keycode_t code;
  int level;
  return find_key(xkb_keysym_from_name(name, XKB_KEYSYM_CASE_INSENSITIVE), &code, &level) ? code
                                                                                          : 0;
}

static const char* modifier_key(const char* name) {
  if (strcasecmp(name, "ctrl") == 0 || strcasecmp(name, "control") == 0) return "Control_L";
  if (strcasecmp(name, "shift") == 0) return "Shift_L";
  if (strcasecmp(name, "alt") == 0) return "Alt_L";
  if (strcasecmp(name, "super") == 0 || strcasecmp(name, "logo") == 0) return "Super_L";
  return NULL;
}

static const char* chord(char* keys) {
  xkb_keycode_t held[8];
  int n = 0;
  char* save = NULL;
  const char* error = NULL;
  for (char* part = strtok_r(keys, "+", &save); part != NULL; part = strtok_r(NULL, "+", &save)) {
    const char* modifier = modifier_key(part);
    xkb_keycode_t code = key_of(modifier ? modifier : part);
    if (code == 0) {
      error = "unknown key";
      break;
    }
    if (n == 8) {
      error = "too many keys";
      break;
    }
    held[n++] = code;
    send_key(code, 1);
  }
  while (n > 0) send_key(held[--n], 0);
  return error;
}

static const char* type(const char* text) {
  xkb_keycode_t shift = key_of("Shift_L");
  for (const unsigned char* c = (const unsigned char*)text; *c != 0; ++c) {
    xkb_keycode_t code;
    int level;
    if (!find_key(xkb_utf32_to_keysym(*c), &code, &level)) return "character not on the layout";
    if (level == 1) send_key(shift, 1);
    send_key(code, 1);
    send_key(code, 0);
    if (level == 1) send_key(shift, 0);
  }
  return NULL;
}

static int upload_keymap(void) {
  struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  struct xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
  keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap == NULL) return 0;
  state = xkb_state_new(keymap);
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  size_t size = strlen(text) + 1;
  int fd = memfd_create("virtual-keyboard-keymap", MFD_CLOEXEC);
  if (fd < 0 || write(fd, text, size) != (ssize_t)size) return 0;
  zwp_virtual_keyboard_v1_keymap(keyboard, XKB_KEYMAP_FORMAT_TEXT_V1, fd, size);
  free(text);
  wl_display_roundtrip(display);
  close(fd);
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: virtual_keyboard FIFO\n");
    return 2;
  }
  display = wl_display_connect(NULL);
  if (display == NULL) {
    fprintf(stderr, "virtual_keyboard: no Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (seat == NULL || manager == NULL) {
    fprintf(stderr, "virtual_keyboard: the compositor offers no seat or virtual keyboard\n");
    return 1;
  }
  keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
  if (!upload_keymap()) {
    fprintf(stderr, "virtual_keyboard: no keymap\n");
    return 1;
  }
  /* Opened for writing too, so that a writer closing it is not the end. */
  FILE* in = fopen(argv[1], "r+");
  if (in == NULL) {
    fprintf(stderr, "virtual_keyboard: %s: %s\n", argv[1], strerror(errno));
    return 1;
  }
  setvbuf(stdout, NULL, _IOLBF, 0);
  printf("ready\n");
  char line[4096];
  while (fgets(line, sizeof line, in) != NULL) {
    line[strcspn(line, "\r\n")] = 0;
    char* argument = strchr(line, ' ');
    if (argument != NULL) *argument++ = 0;
    const char* error = "unknown command";
    if (argument == NULL)
      error = "missing argument";
    else if (strcmp(line, "chord") == 0 || strcmp(line, "key") == 0)
      error = chord(argument);
    else if (strcmp(line, "type") == 0)
      error = type(argument);
    if (wl_display_roundtrip(display) < 0) {
      fprintf(stderr, "virtual_keyboard: the compositor went away\n");
      return 1;
    }
    if (error)
      printf("error: %s\n", error);
    else
      printf("ok\n");
  }
  return 0;
}
