// dic_velnor: the dictionary window, one instance per desktop session (an X
// display, or on Wayland the session bus or runtime folder).
#include <QGuiApplication>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/font_install.h"
#include "app/instance_request.h"
#include "app/instance_start.h"
#include "app/lost_connection_restart.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "app/shortcuts.h"
#include "app/startup_installation.h"
#include "app/velnor_application.h"
#include "dictionary/dictionary.h"
#include "display/fitted_meaning.h"
#include "display/persian_font.h"
#include "platform/dbus_early_hand_over.h"
#include "platform/dbus_instance_registry.h"
#include "platform/dbus_notification.h"
#include "platform/session_kind.h"
#include "platform/socket_instance_registry.h"
#include "platform/wayland/shortcut_advice.h"
#include "platform/x11_instance_registry.h"
#include "platform/x11_window_class.h"
#include "ui/product_address.h"
#include "ui/preferences.h"
#include "ui/sdic_frm.h"

namespace {

// The folder of the running program, which holds the dictionary.
std::filesystem::path ProgramFolder() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

// The running program's absolute path, as a desktop binding runs it.
std::filesystem::path ProgramPath() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path("dic_velnor") : program;
}

// What the window needs from the disk, read on another core while Qt
// connects to the display.
// Without the program's folder, the window opens the dictionary itself.
struct ReadAhead {
  std::optional<velnor::FontFile> font;
  std::optional<velnor::Dictionary> dictionary;
};

void ReadAheadOfTheWindow(const std::filesystem::path& folder,
                          const std::filesystem::path& dictionary_folder, ReadAhead& ahead) {
  if (!dictionary_folder.empty()) ahead.dictionary.emplace().OpenDictionary(dictionary_folder);
  // Fontconfig reads its configuration and caches and finds the Persian face
  // (some 15 ms).  A font file beside the program is installed once Qt runs,
  // and the face is looked for after that instead.
  std::error_code error;
  if (!folder.empty() && std::filesystem::exists(folder / velnor::kFontFileName, error)) return;
  ahead.font = velnor::FindPersianFontFile();
  if (ahead.font) velnor::MapFontFile(*ahead.font);
}

// The window is drawn by the processor (QPainter), yet Qt's Wayland plugin
// loads the graphics driver at start (EGL, and Mesa's LLVM where there is no
// GPU): on headless sway 1.1 s of the start and 53 MB of memory.  Asking for
// a buffer integration that does not exist keeps it unloaded; Qt's two lines
// about it on stderr are dropped.  A choice the user made stands.
QtMessageHandler g_next_message_handler = nullptr;

void KeepTheGraphicsDriverUnloaded() {
  if (!qEnvironmentVariableIsEmpty("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION")) return;
  qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
  g_next_message_handler = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
            message.contains(QLatin1String("client buffer integration")))
          return;
        if (g_next_message_handler != nullptr) {
          g_next_message_handler(type, context, message);
          return;
        }
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
      });
}

// A running instance answers at once; a holder that does not is asked again,
// and reported, by the usual settling once Qt runs.
constexpr int kEarlyAnswerTimeoutMs = 1000;

// A notification server the bus starts for us may take a moment.
constexpr int kNotificationTimeoutMs = 2000;

bool OnX11() { return qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb"); }

// The registry of a session without X: the session bus, or else a socket in
// the runtime folder.  Null, after a message, when neither can be had: the
// program then runs without the single-instance rule.
std::unique_ptr<velnor::InstanceRegistry> WaylandRegistry() {
  if (auto bus = velnor::DBusInstanceRegistry::Connect(QStringLiteral(VELNOR_BUS_NAME))) return bus;
  std::string problem;
  if (auto socket = velnor::SocketInstanceRegistry::Open(
          qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString(), "velnor-dictionary", problem))
    return socket;
  std::fprintf(stderr, "dic_velnor: no session bus and %s; more than one instance may run\n",
               problem.c_str());
  return nullptr;
}

// Before the window comes forward for a request on Wayland: a token the
// later start was given lets the compositor hand us the focus (Qt passes
// XDG_ACTIVATION_TOKEN on with the next activation); without one, a window
// shown but not focused is mapped anew, which compositors focus.
void PrepareWaylandFocus(velnor::TSdicFrm& form, const velnor::InstanceRequest& request) {
  if (!request.activation_token.empty()) {
    qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(request.activation_token));
    return;
  }
  if (!form.isVisible() || form.isActiveWindow()) return;
  // A look-up of the selection must not show the window before the word is
  // read (the program in front still holds it): hidden as on focus loss, it
  // is shown again by the capture, at the moment its route needs.
  if (request.action == velnor::RequestAction::kLookUpSelection)
    form.SetDeAppActive();
  else
    form.hide();
}

void Serve(velnor::TSdicFrm& form, const velnor::InstanceRequest& request) {
  if (velnor::IsWayland(velnor::ThisSession())) PrepareWaylandFocus(form, request);
  // Exactly what a hot key does: the capture decides when the window comes.
  if (request.action == velnor::RequestAction::kLookUpSelection) {
    form.LookUpSelection();
    return;
  }
  // A window hidden above only to be mapped anew is shown again at once.
  if (!form.isVisible() && form.ShowMainForm()) form.show();
  switch (request.action) {
    case velnor::RequestAction::kComeForward:
      form.BringForward();
      break;
    case velnor::RequestAction::kLookUpSelection:
      break;
    case velnor::RequestAction::kLookUpWord:
      form.LookUpWord(request.word);
      break;
  }
}

// Requests from later starts, served from the event loop after the call
// that delivered them has returned.
void ServeRequests(velnor::InstanceRegistry& registry, velnor::TSdicFrm& form) {
  registry.on_request = [&form](const std::string& bytes) {
    std::optional<velnor::InstanceRequest> request = velnor::DecodeRequest(bytes);
    if (!request) {
      std::fprintf(stderr, "dic_velnor: a request from a later start could not be read\n");
      request.emplace();
    }
    QMetaObject::invokeMethod(
        &form, [&form, request = *request] { Serve(form, request); }, Qt::QueuedConnection);
  };
  // The X11 and socket registries are read when their socket is.
  int descriptor = -1;
  std::function<bool()> process;
  if (auto* x11 = dynamic_cast<velnor::X11InstanceRegistry*>(&registry)) {
    descriptor = x11->FileDescriptor();
    process = [x11] { return x11->ProcessEvents(); };
  } else if (auto* socket = dynamic_cast<velnor::SocketInstanceRegistry*>(&registry)) {
    descriptor = socket->FileDescriptor();
    process = [socket] {
      socket->ProcessEvents();
      return true;
    };
  }
  if (descriptor < 0) return;
  auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, &form);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [process, notifier] {
    if (!process()) notifier->setEnabled(false);
  });
  // Anything read while claiming is already queued.
  process();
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

// The user's settings as read at start, and where they come from.
struct StartSettings {
  velnor::Environment environment;
  std::filesystem::path file;
  velnor::SettingsReading reading;
};

StartSettings ReadStartSettings() {
  StartSettings start{velnor::ProcessEnvironment(), {}, {}};
  start.file = velnor::SettingsFilePath(start.environment);
  start.reading = velnor::ReadSettings(velnor::LoadSettingsFile(start.file), start.file.string(),
                                       start.environment);
  return start;
}

// A folder of the user's choice whose dictionary cannot be read gives way
// to the program's own folder for this run; why is returned.
QString FallBackToOwnDictionary(const velnor::Settings& settings,
                                const std::filesystem::path& program_folder, ReadAhead& ahead) {
  if (settings.folder.empty() || !ahead.dictionary) return {};
  const std::string why = velnor::ChosenDictionaryProblem(*ahead.dictionary, settings.folder);
  if (why.empty()) return {};
  const QString problem = QString::fromStdString(velnor::ChosenFolderNotice(settings.folder, why));
  ahead.dictionary.emplace().OpenDictionary(program_folder);
  return problem;
}

int RunPrimary(velnor::VelnorApplication& app, velnor::InstanceRegistry* registry, ReadAhead& ahead,
               velnor::StartupInstallation& installation, const velnor::InstanceRequest& request,
               StartSettings& start) {
  // Once more as the window is made: a font that could not be copied before
  // is tried again.
  installation.InstallFont();
  const std::filesystem::path program_folder =
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  const velnor::Settings& settings = start.reading.settings;
  QStringList notices;
  for (const std::string& message : start.reading.messages)
    notices << QString::fromStdString(message);
  const QString folder_problem = FallBackToOwnDictionary(settings, program_folder, ahead);
  if (!folder_problem.isEmpty()) notices << folder_problem;
  for (const QString& notice : notices)
    std::fprintf(stderr, "dic_velnor: %s\n", notice.toLocal8Bit().constData());

  velnor::TSdicFrm form(program_folder, MeaningFont(ahead.font), std::move(ahead.dictionary));
  form.SetHotKeys(settings.look_up1, settings.look_up2);
  form.SetSettingsNotice(notices.join(QLatin1Char('\n')));
  QStringList file_problems = notices;
  if (!folder_problem.isEmpty()) file_problems.removeLast();
  velnor::Preferences preferences(form, {start.file, settings, program_folder, folder_problem,
                                         start.environment, file_problems.join(QLatin1Char('\n'))});
  form.OnPreferences = [&preferences] { preferences.Open(); };
  if (registry != nullptr) ServeRequests(*registry, form);
  GiveTheMainWindowItsClass(form);
  // Started again after a lost connection, the program waits in the tray
  // where there is one: the user did not ask for the window this time.
  // Shown off screen, the window still sets up its tray icon and hot keys as
  // after a first showing.
  if (velnor::StartedAgainAfterLostConnection() && QSystemTrayIcon::isSystemTrayAvailable()) {
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    form.SetDeAppActive();
    form.setAttribute(Qt::WA_DontShowOnScreen, false);
    return app.exec();
  }
  form.show();
  form.activateWindow();
  // A first start asked for a word looks it up once the window is up.
  if (request.action != velnor::RequestAction::kComeForward)
    QMetaObject::invokeMethod(
        &form, [&form, request] { Serve(form, request); }, Qt::QueuedConnection);
  return app.exec();
}

// The hot keys that are on, as the desktop bindings name them.
std::vector<velnor::HotKeyCombination> ChosenHotKeys(const StartSettings& start) {
  std::vector<velnor::HotKeyCombination> keys;
  for (velnor::TShortCut key :
       {start.reading.settings.look_up1, start.reading.settings.look_up2})
    if (key != 0)
      keys.push_back({velnor::ShortCutModifierFlags(key), velnor::ShortCutVirtualKey(key)});
  return keys;
}

// What the command line asks; answers --help and --version itself.
// Nothing when the program should end with `status`.
std::optional<velnor::InstanceRequest> ReadCommandLine(int argc, char** argv, int& status) {
  const velnor::CommandLine line =
      velnor::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.outcome) {
    case velnor::CommandLine::Outcome::kRun:
      break;
    case velnor::CommandLine::Outcome::kHelp:
      std::fputs(velnor::HelpText().c_str(), stdout);
      std::fputs(("\n" + velnor::HotKeyBindingHelp(ProgramPath().string(),
                                                     ChosenHotKeys(ReadStartSettings())))
                     .c_str(),
                 stdout);
      status = 0;
      return std::nullopt;
    case velnor::CommandLine::Outcome::kVersion:
      std::printf("dic_velnor %s\n", VELNOR_VERSION);
      status = 0;
      return std::nullopt;
    case velnor::CommandLine::Outcome::kError:
      std::fprintf(stderr, "dic_velnor: %s\nTry 'dic_velnor --help' for more information.\n",
                   line.error.c_str());
      status = 2;
      return std::nullopt;
  }
  velnor::InstanceRequest request = line.request;
  // Handed on, so the running instance may take the focus the launcher
  // gave this start.
  request.activation_token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN").toStdString();
  request.startup_id = qEnvironmentVariable("DESKTOP_STARTUP_ID").toStdString();
  return request;
}

// On stderr, and as a desktop notification for a start from a bound key or
// a menu, whose stderr no one sees.
void TellWhyNotStarted(const std::string& why) {
  std::fprintf(stderr, "dic_velnor: %s\n", why.c_str());
  velnor::ShowDesktopNotification({std::string(velnor::kProductName), std::string(velnor::kIconName),
                                   std::string(velnor::kProductName),
                                   std::string(velnor::kProductName) + " did not start", why},
                                  kNotificationTimeoutMs);
}

// Ends a start whose request another instance has (or has not) taken.
bool Settled(velnor::InstanceRegistry& registry, const velnor::InstanceRequest& request,
             int& status) {
  switch (velnor::SettleInstance(registry, velnor::EncodeRequest(request))) {
    case velnor::InstanceStart::kPrimary:
      return false;
    case velnor::InstanceStart::kForwarded:
      status = 0;
      return true;
    case velnor::InstanceStart::kNoAnswer:
      TellWhyNotStarted(
          "another program holds this session's instance registration but does not answer");
      status = 1;
      return true;
    case velnor::InstanceStart::kUnusable:
      TellWhyNotStarted(registry.Fault());
      status = 1;
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  const std::optional<velnor::InstanceRequest> request = ReadCommandLine(argc, argv, status);
  if (!request) return status;
  velnor::PrepareRestartOnLostConnection(argc, argv);

  // Natively on Wayland, through X11 elsewhere.  A platform the user chose
  // stands; without Qt's Wayland plugin, Qt falls back to XWayland.
  const velnor::SessionKind session = velnor::ThisSession();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", velnor::IsWayland(session) ? "wayland;xcb" : "xcb");
  if (velnor::IsWayland(session)) KeepTheGraphicsDriverUnloaded();

  // On X11 the instance is settled on the X server before Qt is loaded: a
  // later start hands over and ends without starting the toolkit.  (Qt would
  // also abort the process if it could not reach the display.)
  std::unique_ptr<velnor::InstanceRegistry> registry;
  if (OnX11()) {
    std::string problem;
    registry = velnor::X11InstanceRegistry::Connect(nullptr, problem);
    if (!registry) {
      std::fprintf(stderr, "dic_velnor: %s\n", problem.c_str());
      return 1;
    }
    if (Settled(*registry, *request, status)) return status;
  }

  // On Wayland a running instance takes the request straight from the session
  // bus: a bound key's start ends before Qt is loaded.  Without a holder the
  // start goes on and settles the instance once Qt runs.
  if (!registry && velnor::IsWayland(session)) {
    switch (velnor::HandOverBeforeTheToolkit(VELNOR_BUS_NAME, velnor::EncodeRequest(*request),
                                             kEarlyAnswerTimeoutMs)) {
      case velnor::HandOverResult::kAnswered:
        return 0;
      case velnor::HandOverResult::kNoAnswer:
      case velnor::HandOverResult::kNoHolder:
        break;
    }
  }

  // Read before the dictionary is, which may be in a folder of the user's.
  StartSettings settings = ReadStartSettings();
  const std::filesystem::path program_folder = ProgramFolder();
  const std::filesystem::path dictionary_folder =
      program_folder.empty() ? program_folder
                             : velnor::DictionaryFolder(settings.reading.settings, program_folder);
  ReadAhead ahead;
  std::jthread read_ahead(ReadAheadOfTheWindow, program_folder, dictionary_folder, std::ref(ahead));

  // The class of our X11 windows but the main one.
  QCoreApplication::setApplicationName(QStringLiteral("dic_velnor"));
  // The Wayland app_id: shells find our name and icon by the desktop file.
  if (velnor::IsWayland(session)) {
    const QString product =
        QString::fromUtf8(velnor::kProductName.data(), velnor::kProductName.size());
    QGuiApplication::setDesktopFileName(product);
    // No window class to keep there: the tray item's Id and Title, which
    // Qt takes from this name, say the product's.
    QCoreApplication::setApplicationName(product);
  }
  velnor::VelnorApplication app(argc, argv, velnor::ApplicationTitle());
  // Without X the session bus (or a socket) needs Qt running; the later
  // start still ends before any window is made.
  if (!registry && velnor::IsWayland(session)) {
    registry = WaylandRegistry();
    if (registry && Settled(*registry, *request, status)) return status;
  }
  read_ahead.join();
  velnor::StartupInstallation installation;
  installation.InstallFont();
  installation.InstallShortcuts();
  try {
    return RunPrimary(app, registry.get(), ahead, installation, *request, settings);
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, app.Title(), QString::fromLocal8Bit(error.what()));
    return 1;
  }
}
