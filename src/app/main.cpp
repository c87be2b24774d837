// dic_velnor: the dictionary window, one instance per desktop session.
#include <fontconfig/fontconfig.h>

#include <QMessageBox>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "app/single_instance.h"
#include "app/startup_installation.h"
#include "app/velnor_application.h"
#include "display/persian_font.h"
#include "platform/x11_display.h"
#include "ui/product_address.h"
#include "ui/sdic_frm.h"

namespace {

using namespace std::chrono_literals;

// Qt ends the process with an abort when it cannot reach its display, so the
// X server is asked first.
bool X11Reachable() {
  if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb")) return true;
  const std::string problem = velnor::X11DisplayProblem();
  if (problem.empty()) return true;
  std::fprintf(stderr, "dic_velnor: %s\n", problem.c_str());
  return false;
}

int ForwardToRunningInstance(velnor::SingleInstance& instance) {
  if (instance.AskPrimaryToComeForward(5s)) return 0;
  std::fprintf(stderr, "dic_velnor: another instance is running but does not answer\n");
  return 1;
}

int RunPrimary(velnor::VelnorApplication& app, velnor::SingleInstance& instance,
               velnor::StartupInstallation& installation) {
  // Once more as the window is made: a font that could not be copied before
  // is tried again.
  installation.InstallFont();
  velnor::TSdicFrm form(QCoreApplication::applicationDirPath().toStdString(),
                        velnor::LoadPersianFont(16));
  QObject::connect(&instance, &velnor::SingleInstance::comeForwardRequested, &form,
                   &velnor::TSdicFrm::BringForward);
  form.show();
  form.activateWindow();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  // Hot keys and the tray are X11 matters; a Wayland session runs us through
  // XWayland.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  if (!X11Reachable()) return 1;

  // Fontconfig reads its configuration and caches (some 10 ms) on another
  // core while Qt connects to the display; fonts are needed only after that.
  std::jthread fontconfig_init(FcInit);

  // The class of our X11 windows, by which the desktop knows the program.
  QCoreApplication::setApplicationName(QStringLiteral("TSdicFrm"));
  velnor::VelnorApplication app(argc, argv, velnor::ApplicationTitle());

  velnor::SingleInstance instance(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                                  velnor::DesktopSessionName());
  if (!instance.TryBecomePrimary()) return ForwardToRunningInstance(instance);
  fontconfig_init.join();
  velnor::StartupInstallation installation;
  installation.InstallFont();
  installation.InstallShortcuts();
  try {
    return RunPrimary(app, instance, installation);
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, app.Title(), QString::fromLocal8Bit(error.what()));
    return 1;
  }
}
