#include "app/startup_installation.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "app/font_install.h"
#include "app/path_routines.h"
#include "app/shortcuts.h"
#include "text/printable.h"

namespace velnor {

StartupInstallation::StartupInstallation()
    : environment_(ProcessEnvironment()),
      // Qt reads /proc/self/exe: the real folder, not that of a symbolic link.
      exe_folder_(
          FolderOf(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString())) {}

// The problems name the program's folder, which may hold any character.
void StartupInstallation::InstallFont() {
  std::string problem;
  velnor::InstallFont(environment_, exe_folder_, cursor_, fonts_, &problem);
  // Called twice at each start: say it once.
  if (!problem.empty() && problem != font_problem_told_) {
    std::fprintf(stderr, "dic_velnor: %s\n", Printable(problem).c_str());
    font_problem_told_ = problem;
  }
}

void StartupInstallation::InstallShortcuts() {
  velnor::InstallShortcuts(environment_, exe_folder_, cursor_);
  const std::string problem = LauncherPathProblem(JoinPath(exe_folder_, kExeFileName));
  if (!problem.empty() && StartsAtLogin(environment_))
    std::fprintf(stderr, "dic_velnor: %s\n", Printable(problem).c_str());
}

}  // namespace velnor
