// The desktop's instance registered on the D-Bus session bus, where there is
// no X server to hold a selection (Wayland): the instance owns a well-known
// bus name, which the bus daemon grants to one connection at a time and
// frees when that connection closes, so a killed instance frees it at once.
// A later start calls the owner's Request method and waits for the reply.
// Needs a QCoreApplication; requests are served from its event loop.
#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>
#include <memory>

#include "platform/instance_registry.h"

namespace velnor {

class DBusInstanceRegistry final : public InstanceRegistry {
 public:
  // Null when there is no session bus to connect to.
  static std::unique_ptr<DBusInstanceRegistry> Connect(const QString& bus_name);
  ~DBusInstanceRegistry() override;

  bool TryClaim() override;
  HandOverResult HandOver(const std::string& request) override;

  void SetAnswerTimeout(int milliseconds) { answer_timeout_ms_ = milliseconds; }

 private:
  class Endpoint;
  DBusInstanceRegistry(QDBusConnection connection, QString bus_name);

  QDBusConnection connection_;
  QString bus_name_;
  std::unique_ptr<Endpoint> endpoint_;
  int answer_timeout_ms_ = 3000;
};

// "/" and the bus name with its dots as slashes: the object that answers.
QString InstanceObjectPath(const QString& bus_name);

}  // namespace velnor
