// A stand-in for the program's start, over the registries of sessions
// without X, for instance_registry_test.sh:
//   instance_probe dbus|socket hold          claims, then prints each request
//   instance_probe dbus|socket send REQUEST  hands REQUEST over
//   instance_probe dbus squat                owns the bus name as a program
//                                            that is no instance would
// Exit status: 0 claimed / answered, 3 not claimed / no holder, 4 no answer,
// 5 the registry cannot be had.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/dbus_instance_registry.h"
#include "platform/socket_instance_registry.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) return 64;
  const std::string kind = argv[1], mode = argv[2];
  if (mode == "squat") {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.registerService(QStringLiteral("org.velnor.test.Instance")))
      return 5;
    std::printf("squatting\n");
    std::fflush(stdout);
    return app.exec();
  }
  std::unique_ptr<velnor::InstanceRegistry> registry;
  velnor::SocketInstanceRegistry* socket = nullptr;
  if (kind == "dbus") {
    auto bus = velnor::DBusInstanceRegistry::Connect(QStringLiteral("org.velnor.test.Instance"));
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
    std::printf("taken\n");
    return 3;
  }
  registry->on_request = [](const std::string& request) {
    std::printf("request %s\n", request.c_str());
    std::fflush(stdout);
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
