/* Asks the compositor for an xdg-activation token, as a launcher does for a
 * program it starts, and prints it: the Wayland tests hand it to a later
 * start in XDG_ACTIVATION_TOKEN.
 *   activation_token [APP_ID] */
#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

#include "xdg-activation-v1-client-protocol.h"

/* Binds the compositor's globals in one roundtrip, requests a single token, then dispatches events
   until it arrives. The callbacks get no user data: they pass their results to main through these
   statics, and run only inside main's roundtrip and dispatch calls. */
static struct xdg_activation_v1* activation;
static struct wl_seat* seat;
static char token[512];
static int done;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, xdg_activation_v1_interface.name) == 0)
    activation = wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1);
  else if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL)
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static void token_done(void* data, struct xdg_activation_token_v1* object, const char* value) {
  (void)data;
  (void)object;
  /* The string belongs to the event and is gone after this callback, so it is copied; token holds
     up to 511 bytes and the terminator. */
  snprintf(token, sizeof token, "%s", value);
  done = 1;
}

static const struct xdg_activation_token_v1_listener token_listener = {token_done};

int main(int argc, char** argv) {
  struct wl_display* display = wl_display_connect(NULL);
  if (display == NULL) {
    fprintf(stderr, "activation_token: no Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  /* Globals are announced as events, so activation stays NULL until this roundtrip has run
     global(). */
  wl_display_roundtrip(display);
  if (activation == NULL) {
    fprintf(stderr, "activation_token: the compositor offers no xdg_activation_v1\n");
    return 1;
  }
  struct xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activation);
  xdg_activation_token_v1_add_listener(request, &token_listener, NULL);
  /* The app id has to go before the commit, which completes the request and lets the compositor
     answer. */
  if (argc > 1) xdg_activation_token_v1_set_app_id(request, argv[1]);
  xdg_activation_token_v1_commit(request);
  /* Dispatch sends the queued requests and blocks for events; a lost connection gives -1 with done
     still 0, so the exit status is 1 and nothing is printed. */
  while (!done && wl_display_dispatch(display) != -1) {
  }
  if (!done) return 1;
  printf("%s\n", token);
  wl_display_disconnect(display);
  return 0;
}
