#include "platform/wayland/wayland_hot_keys.h"

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gnome/gnome_keybinding_hot_keys.h"
#include "platform/kde/kglobalaccel_hot_keys.h"
#include "platform/sway/sway_config_file.h"
#include "platform/sway/sway_ipc.h"
#include "platform/wayland/advised_hot_keys.h"
#include "platform/wayland/shortcut_advice.h"

namespace velnor {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// $XDG_CONFIG_HOME when absolute, else ~/.config.
std::filesystem::path ConfigHome() {
  const std::filesystem::path config = Environment("XDG_CONFIG_HOME");
  if (config.is_absolute()) return config;
  return std::filesystem::path(Environment("HOME")) / ".config";
}

// What the running sway has loaded, and which of the user's files it reads.
SwayConfigSource RunningSway() {
  SwayConfigSource sway;
  sway.loaded_config = [] { return SwayLoadedConfig(Environment("SWAYSOCK")); };
  sway.place = [] {
    return FindSwayConfig(Environment("HOME"), Environment("XDG_CONFIG_HOME"),
                          [](const std::string& path) {
                            std::error_code error;
                            return std::filesystem::exists(path, error);
                          });
  };
  return sway;
}

}  // namespace

std::unique_ptr<HotKeyRegistration> MakeWaylandHotKeys(SessionKind session) {
  const std::string program = QCoreApplication::applicationFilePath().toStdString();
  const ShortcutMechanism mechanism = ChooseShortcutMechanism(session);
  switch (mechanism) {
    case ShortcutMechanism::KdeGlobalAccel:
      return std::make_unique<KGlobalAccelHotKeys>(QString::fromUtf8(kShortcutComponent),
                                                   QStringLiteral("velnor Dictionary"), program);
    case ShortcutMechanism::GnomeCustomKeybindings:
      return std::make_unique<GnomeKeybindingHotKeys>(
          program, ConfigHome() / "velnor-dictionary" / "gnome-custom-keybindings");
    case ShortcutMechanism::SwayBindsym:
      return std::make_unique<AdvisedHotKeys>(mechanism, program, RunningSway());
    case ShortcutMechanism::None:
      break;
  }
  return std::make_unique<AdvisedHotKeys>(mechanism, program);
}

}  // namespace velnor
