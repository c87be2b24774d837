#include "platform/dbus_instance_registry.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>

#include "platform/dbus_early_hand_over.h"

namespace velnor {

QString InstanceObjectPath(const QString& bus_name) {
  return QLatin1Char('/') + QString(bus_name).replace(QLatin1Char('.'), QLatin1Char('/'));
}

// The object a later start calls: Request(ay) -> (b).
class DBusInstanceRegistry::Endpoint final : public QDBusVirtualObject {
 public:
  Endpoint(DBusInstanceRegistry& registry, const QString& bus_name)
      : registry_(registry),
        interface_(QString::fromStdString(InstanceInterfaceName(bus_name.toStdString()))) {}

  QString introspect(const QString&) const override {
    return QStringLiteral(
               "<interface name=\"%1\">"
               "<method name=\"%2\"><arg name=\"request\" type=\"ay\" direction=\"in\"/>"
               "<arg name=\"taken\" type=\"b\" direction=\"out\"/></method></interface>")
        .arg(interface_, QLatin1String(kInstanceMethod));
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    // The bus's own interfaces (introspection) are Qt's to answer.
    if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != interface_)
      return false;
    if (message.member() != QLatin1String(kInstanceMethod)) {
      connection.send(message.createErrorReply(
          QDBusError::UnknownMethod,
          QStringLiteral("%1 has no method %2").arg(interface_, message.member())));
      return true;
    }
    if (message.signature() != QLatin1String("ay")) {
      connection.send(message.createErrorReply(
          QDBusError::InvalidArgs,
          QStringLiteral("%1.%2 takes one byte array (ay), not \"%3\"")
              .arg(interface_, QLatin1String(kInstanceMethod), message.signature())));
      return true;
    }
    // Measured before any copy of ours: the bytes stay in the message.
    const QByteArray bytes = message.arguments().at(0).toByteArray();
    if (static_cast<std::size_t>(bytes.size()) > kMaxRequestBytes) {
      connection.send(message.createErrorReply(
          QDBusError::LimitsExceeded, QStringLiteral("a request of %1 bytes; at most %2 are taken")
                                          .arg(bytes.size())
                                          .arg(kMaxRequestBytes)));
      return true;
    }
    // Answered first: the later start ends while the window comes forward.
    connection.send(message.createReply(true));
    if (registry_.on_request) registry_.on_request(bytes.toStdString());
    return true;
  }

 private:
  DBusInstanceRegistry& registry_;
  const QString interface_;
};

std::unique_ptr<DBusInstanceRegistry> DBusInstanceRegistry::Connect(const QString& bus_name) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  return std::unique_ptr<DBusInstanceRegistry>(new DBusInstanceRegistry(bus, bus_name));
}

DBusInstanceRegistry::DBusInstanceRegistry(QDBusConnection connection, QString bus_name)
    : connection_(std::move(connection)), bus_name_(std::move(bus_name)) {}

DBusInstanceRegistry::~DBusInstanceRegistry() {
  if (endpoint_) connection_.unregisterObject(InstanceObjectPath(bus_name_));
}

bool DBusInstanceRegistry::TryClaim() {
  // The object is there before the name, so no call finds the name and no
  // object behind it.
  if (!endpoint_) {
    endpoint_ = std::make_unique<Endpoint>(*this, bus_name_);
    if (!connection_.registerVirtualObject(InstanceObjectPath(bus_name_), endpoint_.get())) {
      endpoint_.reset();
      return false;
    }
  }
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
      connection_.interface()->registerService(bus_name_,
                                               QDBusConnectionInterface::DontQueueService,
                                               QDBusConnectionInterface::DontAllowReplacement);
  return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

HandOverResult DBusInstanceRegistry::HandOver(const std::string& request) {
  if (request.size() > kMaxRequestBytes) return HandOverResult::kNoAnswer;
  QDBusMessage call = QDBusMessage::createMethodCall(
      bus_name_, InstanceObjectPath(bus_name_),
      QString::fromStdString(InstanceInterfaceName(bus_name_.toStdString())),
      QLatin1String(kInstanceMethod));
  call << QByteArray::fromStdString(request);
  const QDBusMessage reply = connection_.call(call, QDBus::Block, answer_timeout_ms_);
  if (reply.type() == QDBusMessage::ReplyMessage) {
    // Only our own reply counts: another program under the name answers
    // otherwise or not at all.
    const bool ours = reply.arguments().size() == 1 && reply.arguments().at(0).toBool();
    return ours ? HandOverResult::kAnswered : HandOverResult::kNoAnswer;
  }
  // The bus says "no owner" (also as NameHasNoOwner) or else the call failed.
  if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
    return HandOverResult::kNoHolder;
  switch (QDBusError(reply).type()) {
    case QDBusError::ServiceUnknown:
      return HandOverResult::kNoHolder;
    default:
      return HandOverResult::kNoAnswer;
  }
}

}  // namespace velnor
