/* A selection owner for the Wayland desktop tests, through wlroots'
 * data-control protocol (no window, no focus needed):
 *   data_control_owner SELECTION MODE [TEXT]
 * SELECTION is `primary` or `clipboard`; MODE how it answers a program
 * reading the selection:
 *   normal        writes TEXT ("house" by default) and closes
 *   forever       writes "house " without end, until the reader goes,
 *                 into a pipe made as large as it can be: the reader never
 *                 finds it empty
 *   never-closes  writes "house" and never closes its end of the pipe
 *   gigabyte      writes 1 GiB of "house " (until the reader goes), closes
 *   types         lists 10,000 types (application/x-test-type-00000 ...)
 *                 before its text; each gives TEXT.  A list this long fills
 *                 the socket of the clients the compositor hands it to, and
 *                 Debian 12's compositors then drop them (this owner too,
 *                 at times: it then says so and exits 1 without "ready")
 *   short-types   the same with names of three letters, a list that fits
 *   dies          writes 4 KiB of "house " and ends there, the pipe open
 * Every mode offers text/plain;charset=utf-8 and text/plain.  It prints
 * "ready" once the selection is its own, and "cancelled" when another
 * program takes the selection, then exits 0.  A failure to connect or to
 * find data-control exits 1 with a message. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wayland-client.h>

#include "wlr-data-control-unstable-v1-client-protocol.h"

enum { kManyTypes = 10000 };

static struct wl_seat* seat;
static struct zwlr_data_control_manager_v1* manager;
static struct wl_display* display;
static const char* mode;
static const char* text = "house";

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL)
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
  else if (strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0 && version >= 2)
    manager = wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 2);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

/* Writes all of `bytes`, waiting while the pipe is full; 0 once the reader
 * has gone. */
static int write_all(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      struct pollfd ready = {fd, POLLOUT, 0};
      poll(&ready, 1, -1);
      continue;
    }
    if (n <= 0) return 0;
    bytes += n;
    size -= (size_t)n;
  }
  return 1;
}

/* A buffer of "house house ...", 64 KiB. */
static const char* houses(size_t* size) {
  static char buffer[65536 - 65536 % 6];
  if (buffer[0] == 0)
    for (size_t i = 0; i < sizeof buffer; i += 6) memcpy(buffer + i, "house ", 6);
  *size = sizeof buffer;
  return buffer;
}

static void send_data(void* data, struct zwlr_data_control_source_v1* source, const char* type,
                      int fd) {
  (void)data;
  (void)source;
  (void)type;
  size_t size;
  const char* piece = houses(&size);
  if (strcmp(mode, "forever") == 0) {
    fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    while (write_all(fd, piece, size)) {
    }
  } else if (strcmp(mode, "gigabyte") == 0) {
    for (size_t sent = 0; sent < ((size_t)1 << 30) && write_all(fd, piece, size); sent += size) {
    }
  } else if (strcmp(mode, "never-closes") == 0) {
    write_all(fd, "house", 5);
    return; /* the descriptor is kept open until the end */
  } else if (strcmp(mode, "dies") == 0) {
    write_all(fd, piece, 4096);
    _exit(3); /* in the middle of the transfer, as a crash would */
  } else {
    write_all(fd, text, strlen(text));
  }
  close(fd);
}

static void cancelled(void* data, struct zwlr_data_control_source_v1* source) {
  (void)data;
  (void)source;
  printf("cancelled\n");
  fflush(stdout);
  exit(0);
}

static const struct zwlr_data_control_source_v1_listener source_listener = {send_data, cancelled};

/* Our own device sees every offer, ours included: let each go at once. */
static void device_offer(void* data, struct zwlr_data_control_device_v1* device,
                         struct zwlr_data_control_offer_v1* offer) {
  (void)data;
  (void)device;
  (void)offer;
}
static void device_selection(void* data, struct zwlr_data_control_device_v1* device,
                             struct zwlr_data_control_offer_v1* offer) {
  (void)data;
  (void)device;
  if (offer != NULL) zwlr_data_control_offer_v1_destroy(offer);
}
static void device_finished(void* data, struct zwlr_data_control_device_v1* device) {
  (void)data;
  (void)device;
}
static const struct zwlr_data_control_device_v1_listener device_listener = {
    device_offer, device_selection, device_finished, device_selection};

/* Sends what is queued, waiting while the compositor takes a long list. */
static void flush(void) {
  while (wl_display_flush(display) < 0 && errno == EAGAIN) {
    struct pollfd ready = {wl_display_get_fd(display), POLLOUT, 0};
    poll(&ready, 1, -1);
  }
}

int main(int argc, char** argv) {
  if (argc < 3 || (strcmp(argv[1], "primary") != 0 && strcmp(argv[1], "clipboard") != 0)) {
    fprintf(stderr, "usage: data_control_owner primary|clipboard MODE [TEXT]\n");
    return 2;
  }
  mode = argv[2];
  if (argc > 3) text = argv[3];
  /* A reader that goes makes a write fail, not end this program. */
  signal(SIGPIPE, SIG_IGN);
  display = wl_display_connect(NULL);
  if (display == NULL) {
    fprintf(stderr, "data_control_owner: no Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (seat == NULL || manager == NULL) {
    fprintf(stderr, "data_control_owner: the compositor offers no data-control v2\n");
    return 1;
  }
  struct zwlr_data_control_device_v1* device =
      zwlr_data_control_manager_v1_get_data_device(manager, seat);
  zwlr_data_control_device_v1_add_listener(device, &device_listener, NULL);
  struct zwlr_data_control_source_v1* source =
      zwlr_data_control_manager_v1_create_data_source(manager);
  zwlr_data_control_source_v1_add_listener(source, &source_listener, NULL);
  const int short_types = strcmp(mode, "short-types") == 0;
  if (short_types || strcmp(mode, "types") == 0) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const int base = (int)sizeof letters - 1;
    char type[64];
    for (int i = 0; i < kManyTypes; ++i) {
      if (short_types)
        snprintf(type, sizeof type, "%c%c%c", letters[i / (base * base)], letters[i / base % base],
                 letters[i % base]);
      else
        snprintf(type, sizeof type, "application/x-test-type-%05d", i);
      zwlr_data_control_source_v1_offer(source, type);
      if (i % 64 == 0) flush();
    }
  }
  zwlr_data_control_source_v1_offer(source, "text/plain;charset=utf-8");
  zwlr_data_control_source_v1_offer(source, "text/plain");
  if (strcmp(argv[1], "primary") == 0)
    zwlr_data_control_device_v1_set_primary_selection(device, source);
  else
    zwlr_data_control_device_v1_set_selection(device, source);
  flush();
  if (wl_display_roundtrip(display) < 0) {
    fprintf(stderr, "data_control_owner: the compositor ended the connection (%s)\n",
            strerror(wl_display_get_error(display)));
    return 1;
  }
  printf("ready\n");
  fflush(stdout);
  while (wl_display_dispatch(display) >= 0) {
  }
  fprintf(stderr, "data_control_owner: the connection ended\n");
  return 1;
}
