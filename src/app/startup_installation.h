// What the program installs for its user at start: the Persian font and the
// autostart and menu launchers.
#pragma once

#include <string>

#include "app/qt_desktop_services.h"
#include "app/special_folder.h"

namespace velnor {

// Needs the application object.
class StartupInstallation {
 public:
  StartupInstallation();

  void InstallFont();
  void InstallShortcuts();

 private:
  Environment environment_;
  std::string exe_folder_;  // with its trailing slash
  QtBusyCursor cursor_;
  QtFontRegistry fonts_;
  std::string font_problem_told_;
};

}  // namespace velnor
