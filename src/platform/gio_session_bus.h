// The session bus through GIO, for what must run before Qt is loaded (or
// without it): the early hand-over and desktop notifications.
#pragma once

#include <gio/gio.h>

#include <memory>

namespace velnor {

struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
using GDBusConnectionPointer = std::unique_ptr<GDBusConnection, GObjectUnref>;

// The session bus, or null when there is none.  Without an address and
// without the runtime folder's bus, GIO would try to launch a bus of its
// own; it is not asked to.
GDBusConnectionPointer ConnectToSessionBus();

}  // namespace velnor
