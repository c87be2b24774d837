/*
 * Sends one blocking Notify call over GIO and reduces its outcome to a bool, dropping the error
 * text and the notification's ID.
 */
#include "platform/dbus_notification.h"

#include "platform/gio_session_bus.h"

namespace velnor {

bool ShowDesktopNotification(const DesktopNotification& notification, int timeout_ms) {
  const GDBusConnectionPointer bus = ConnectToSessionBus();
  if (!bus) return false;
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  if (!notification.desktop_entry.empty())
    g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                          g_variant_new_string(notification.desktop_entry.c_str()));
  g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));  // normal
  // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints,
  // expire_timeout): -1 leaves how long it stays to the server.
  GError* error = nullptr;
  // Building the tuple consumes the hints builder, so it needs no clearing; the nullptr stands for
  // an empty action list, and replaces_id 0 asks for a new notification rather than an update.
  GVariant* reply = g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.freedesktop.Notifications", "Notify",
      g_variant_new("(susssasa{sv}i)", notification.application.c_str(), 0u,
                    notification.icon.c_str(), notification.summary.c_str(),
                    notification.body.c_str(), nullptr, &hints, -1),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, timeout_ms, nullptr, &error);
  if (error != nullptr) g_error_free(error);
  // GIO sets either a reply or an error, so a missing reply covers each failure, the timeout
  // included.
  if (reply == nullptr) return false;
  g_variant_unref(reply);
  return true;
}

}  // namespace velnor
