#include "platform/dbus_early_hand_over.h"

#include <gio/gio.h>

#include <algorithm>
#include <memory>

#include "platform/gio_session_bus.h"

namespace velnor {
namespace {

struct VariantUnref {
  void operator()(GVariant* value) const { g_variant_unref(value); }
};
struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

std::string ObjectPath(std::string_view bus_name) {
  std::string path = "/" + std::string(bus_name);
  std::replace(path.begin(), path.end(), '.', '/');
  return path;
}

}  // namespace

std::string InstanceInterfaceName(std::string_view bus_name) {
  return std::string(bus_name) + ".Instance";
}

HandOverResult HandOverBeforeTheToolkit(const std::string& bus_name, const std::string& request,
                                        int timeout_ms) {
  if (request.size() > kMaxRequestBytes) return HandOverResult::kNoAnswer;
  const GDBusConnectionPointer bus = ConnectToSessionBus();
  if (!bus) return HandOverResult::kNoHolder;

  GVariant* bytes =
      g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, request.data(), request.size(), sizeof(char));
  GError* raw_error = nullptr;
  std::unique_ptr<GVariant, VariantUnref> reply(g_dbus_connection_call_sync(
      bus.get(), bus_name.c_str(), ObjectPath(bus_name).c_str(),
      InstanceInterfaceName(bus_name).c_str(), kInstanceMethod, g_variant_new_tuple(&bytes, 1),
      G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, timeout_ms, nullptr, &raw_error));
  const std::unique_ptr<GError, ErrorFree> error(raw_error);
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
