// dic_velnor: the dictionary window, one instance per X display.
#include <QGuiApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "app/font_install.h"
#include "app/instance_start.h"
#include "app/startup_installation.h"
#include "app/velnor_application.h"
#include "dictionary/dictionary.h"
#include "display/fitted_meaning.h"
#include "display/persian_font.h"
#include "platform/x11_instance_registry.h"
#include "platform/x11_window_class.h"
#include "ui/product_address.h"
#include "ui/sdic_frm.h"

namespace {

// The folder of the running program, which holds the dictionary.
std::filesystem::path ProgramFolder() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

// What the window needs from the disk, read on another core while Qt
// connects to the display.
// Without the program's folder, the window opens the dictionary itself.
struct ReadAhead {
  std::optional<velnor::FontFile> font;
  std::optional<velnor::Dictionary> dictionary;
};

void ReadAheadOfTheWindow(const std::filesystem::path& folder, ReadAhead& ahead) {
  if (!folder.empty()) ahead.dictionary.emplace().OpenDictionary(folder);
  // Fontconfig reads its configuration and caches and finds the Persian face
  // (some 15 ms).  A font file beside the program is installed once Qt runs,
  // and the face is looked for after that instead.
  std::error_code error;
  if (!folder.empty() && std::filesystem::exists(folder / velnor::kFontFileName, error)) return;
  ahead.font = velnor::FindPersianFontFile();
  if (ahead.font) velnor::MapFontFile(*ahead.font);
}

bool OnX11() { return qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb"); }

// Requests to come forward arrive on the registry's own X connection.
void ServeComeForwardRequests(velnor::X11InstanceRegistry& registry, velnor::TSdicFrm& form) {
  registry.on_come_forward = [&form] {
    QMetaObject::invokeMethod(&form, &velnor::TSdicFrm::BringForward, Qt::QueuedConnection);
  };
  auto* notifier = new QSocketNotifier(registry.FileDescriptor(), QSocketNotifier::Read, &form);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [&registry, notifier] {
    if (!registry.ProcessEvents()) notifier->setEnabled(false);
  });
  // Anything read while claiming is already queued.
  registry.ProcessEvents();
}

// Only the main window carries the class by which the desktop knows the
// program; the tray icon's window and the others keep the application's.
void GiveTheMainWindowItsClass(QWidget& form) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return;
  velnor::SetX11WindowClass(x11->connection(), static_cast<std::uint32_t>(form.winId()),
                            "dic_velnor", "TSdicFrm");
}

// The face found while Qt started, or else the full search with its
// message when nothing fits.
velnor::PersianFont MeaningFont(const std::optional<velnor::FontFile>& found) {
  if (found) {
    try {
      return velnor::LoadPersianFont(*found, velnor::kMeaningPixelSize);
    } catch (const velnor::FontUnavailable&) {
    }
  }
  return velnor::LoadPersianFont(velnor::kMeaningPixelSize);
}

int RunPrimary(velnor::VelnorApplication& app, velnor::X11InstanceRegistry* registry,
               ReadAhead& ahead, velnor::StartupInstallation& installation) {
  // Once more as the window is made: a font that could not be copied before
  // is tried again.
  installation.InstallFont();
  velnor::TSdicFrm form(QCoreApplication::applicationDirPath().toStdString(),
                        MeaningFont(ahead.font), std::move(ahead.dictionary));
  if (registry != nullptr) ServeComeForwardRequests(*registry, form);
  GiveTheMainWindowItsClass(form);
  form.show();
  form.activateWindow();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  // Hot keys and the tray are X11 matters; a Wayland session runs us through
  // XWayland.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");

  // The instance is settled on the X server before Qt is loaded: a later
  // start hands over and ends without starting the toolkit.  (Qt would also
  // abort the process if it could not reach the display.)
  std::unique_ptr<velnor::X11InstanceRegistry> registry;
  if (OnX11()) {
    std::string problem;
    registry = velnor::X11InstanceRegistry::Connect(nullptr, problem);
    if (!registry) {
      std::fprintf(stderr, "dic_velnor: %s\n", problem.c_str());
      return 1;
    }
    switch (velnor::SettleInstance(*registry)) {
      case velnor::InstanceStart::kPrimary:
        break;
      case velnor::InstanceStart::kForwarded:
        return 0;
      case velnor::InstanceStart::kNoAnswer:
        std::fprintf(stderr,
                     "dic_velnor: another instance holds this display but could not be reached\n");
        return 1;
    }
  }

  ReadAhead ahead;
  std::jthread read_ahead(ReadAheadOfTheWindow, ProgramFolder(), std::ref(ahead));

  // The class of our X11 windows but the main one.
  QCoreApplication::setApplicationName(QStringLiteral("dic_velnor"));
  velnor::VelnorApplication app(argc, argv, velnor::ApplicationTitle());
  read_ahead.join();
  velnor::StartupInstallation installation;
  installation.InstallFont();
  installation.InstallShortcuts();
  try {
    return RunPrimary(app, registry.get(), ahead, installation);
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, app.Title(), QString::fromLocal8Bit(error.what()));
    return 1;
  }
}
