#include "platform/dbus_early_hand_over.h"

#include <gio/gio.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

namespace velnor {
namespace {

template <typename T>
struct GObjectUnref {
  void operator()(T* object) const { g_object_unref(object); }
};
struct VariantUnref {
  void operator()(GVariant* value) const { g_variant_unref(value); }
};
struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

// Without an address and without the runtime folder's bus, GIO would try to
// launch a bus of its own: there is none to ask.
bool SessionBusNamed() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  return runtime != nullptr && *runtime != '\0' &&
         std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

std::string ObjectPath(std::string_view bus_name) {
  std::string path = "/" + std::string(bus_name);
  std::replace(path.begin(), path.end(), '.', '/');
  return path;
}

}  // namespace

HandOverResult HandOverBeforeTheToolkit(const std::string& bus_name, const std::string& request,
                                        int timeout_ms) {
  if (!SessionBusNamed()) return HandOverResult::kNoHolder;
  GError* raw_error = nullptr;
  std::unique_ptr<GDBusConnection, GObjectUnref<GDBusConnection>> bus(
      g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw_error));
  std::unique_ptr<GError, ErrorFree> error(raw_error);
  if (!bus) return HandOverResult::kNoHolder;

  GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, request.data(), request.size(),
                                              sizeof(char));
  raw_error = nullptr;
  std::unique_ptr<GVariant, VariantUnref> reply(g_dbus_connection_call_sync(
      bus.get(), bus_name.c_str(), ObjectPath(bus_name).c_str(), kInstanceInterface,
      kInstanceMethod, g_variant_new_tuple(&bytes, 1), G_VARIANT_TYPE("(b)"),
      G_DBUS_CALL_FLAGS_NO_AUTO_START, timeout_ms, nullptr, &raw_error));
  error.reset(raw_error);
  if (reply) {
    gboolean taken = FALSE;
    g_variant_get(reply.get(), "(b)", &taken);
    return taken ? HandOverResult::kAnswered : HandOverResult::kNoAnswer;
  }
  // Nobody holds the name: the toolkit's start claims it.
  if (g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
      g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER))
    return HandOverResult::kNoHolder;
  return HandOverResult::kNoAnswer;
}

}  // namespace velnor
