// A stand-in for the program's start, over the registries of sessions
// without X, for instance_registry_test.sh:
//   instance_probe dbus|socket hold          claims, then prints each request,
//                                            each followed by "pause N": the
//                                            longest its event loop stood
//                                            still since the last, in ms
//   instance_probe dbus|socket send REQUEST  hands REQUEST over
//   instance_probe dbus squat                owns the bus name as a program
//                                            that is no instance would
//   instance_probe dbus send-bytes N         calls Request with N bytes, past
//                                            the sender's own limit
// Exit status: 0 claimed / answered, 3 not claimed / no holder, 4 no answer
// (or refused), 5 the registry cannot be had, 6 a fault keeps every start out
// (printed on stderr).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/dbus_early_hand_over.h"
#include "platform/dbus_instance_registry.h"
#include "platform/socket_instance_registry.h"

namespace {

const QString kBusName = QStringLiteral("org.velnor.test.Dictionary");

int SendBytes(qsizetype size) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      kBusName, velnor::InstanceObjectPath(kBusName),
      QString::fromStdString(velnor::InstanceInterfaceName(kBusName.toStdString())),
      QLatin1String(velnor::kInstanceMethod));
  call << QByteArray(size, 'x');
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 20000);
  if (reply.type() == QDBusMessage::ReplyMessage) {
    std::printf("answered\n");
    return 0;
  }
  std::printf("%s: %s\n", qPrintable(reply.errorName()), qPrintable(reply.errorMessage()));
  return 4;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) return 64;
  const std::string kind = argv[1], mode = argv[2];
  if (mode == "squat") {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.registerService(kBusName)) return 5;
    std::printf("squatting\n");
    std::fflush(stdout);
    return app.exec();
  }
  if (mode == "send-bytes" && argc > 3) return SendBytes(std::atoll(argv[3]));
  std::unique_ptr<velnor::InstanceRegistry> registry;
  velnor::SocketInstanceRegistry* socket = nullptr;
  if (kind == "dbus") {
    auto bus = velnor::DBusInstanceRegistry::Connect(kBusName);
    if (bus) bus->SetAnswerTimeout(1000);
    registry = std::move(bus);
  } else {
    std::string problem;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    auto opened =
        velnor::SocketInstanceRegistry::Open(runtime ? runtime : "", "velnor-test", problem);
    if (!opened) std::fprintf(stderr, "instance_probe: %s\n", problem.c_str());
    if (opened) opened->SetAnswerTimeout(1000);
    socket = opened.get();
    registry = std::move(opened);
  }
  if (!registry) return 5;

  if (mode == "send") {
    switch (registry->HandOver(argc > 3 ? argv[3] : "")) {
      case velnor::HandOverResult::kAnswered:
        return 0;
      case velnor::HandOverResult::kNoHolder:
        return 3;
      case velnor::HandOverResult::kNoAnswer:
        return 4;
    }
  }
  if (!registry->TryClaim()) {
    if (!registry->Fault().empty()) {
      std::fprintf(stderr, "instance_probe: %s\n", registry->Fault().c_str());
      return 6;
    }
    std::printf("taken\n");
    return 3;
  }
  // The event loop's longest stand-still, as a window would feel it.
  QElapsedTimer since_tick;
  since_tick.start();
  qint64 longest_pause = 0;
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout,
                   [&] { longest_pause = std::max(longest_pause, since_tick.restart()); });
  ticks.start(20);
  registry->on_request = [&](const std::string& request) {
    longest_pause = std::max(longest_pause, since_tick.elapsed());
    std::printf("request %s\npause %lld\n", request.c_str(), static_cast<long long>(longest_pause));
    std::fflush(stdout);
    longest_pause = 0;
  };
  if (socket != nullptr) {
    auto* notifier = new QSocketNotifier(socket->FileDescriptor(), QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, [socket] { socket->ProcessEvents(); });
  }
  std::printf("claimed\n");
  std::fflush(stdout);
  // Stopped with SIGKILL by the test: a holder that gets no chance to tidy.
  return app.exec();
}
