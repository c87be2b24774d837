/*
 * Connects to the session bus through GIO only once the environment points to one: a non-empty
 * address, or a `bus` entry in the runtime folder.
 */
#include "platform/gio_session_bus.h"

#include <cstdlib>
#include <filesystem>

namespace velnor {
namespace {

bool SessionBusNamed() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  return runtime != nullptr && *runtime != '\0' &&
         std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

}  // namespace

GDBusConnectionPointer ConnectToSessionBus() {
  if (!SessionBusNamed()) return nullptr;
  GError* error = nullptr;
  GDBusConnectionPointer bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error));
  // On failure `bus` is null and only the error needs freeing.
  if (error != nullptr) g_error_free(error);
  return bus;
}

}  // namespace velnor
