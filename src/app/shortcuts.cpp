#include "app/shortcuts.h"

#include <filesystem>
#include <system_error>

#include "app/desktop_entry.h"
#include "app/path_routines.h"
#include "app/user_folder.h"
#include "dictionary/atomic_file.h"

namespace velnor {
namespace {

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::vector<std::string> ShortcutsToCreate(const Environment& environment) {
  const std::string link_name = std::string(kProductName) + ".desktop";
  std::vector<std::string> links;
  for (SpecialFolder folder : {SpecialFolder::kStartup, SpecialFolder::kStartMenu}) {
    const std::string path = GetSpecialFolder(folder, environment);
    if (path.empty()) continue;
    const std::string link = JoinPath(path, link_name);
    if (IsFile(link)) return {};
    links.push_back(link);
  }
  return links;
}

bool CreateShortcut(const std::string& link_path, const std::string& target,
                    std::string_view description) {
  LauncherEntry entry{.name = std::string(kProductName),
                      .description = std::string(description),
                      .program = target,
                      .folder = FolderOf(target),
                      .icon = std::string(kIconName),
                      .window_class = std::string(kWindowClass)};
  try {
    if (!MakeUserFolder(std::filesystem::path(link_path).parent_path())) return false;
    WriteFileAtomically(link_path, DesktopEntryText(entry));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void InstallShortcuts(const Environment& environment, std::string_view exe_folder,
                      BusyCursor& cursor, const CreateShortcutFunction& create) {
  const std::vector<std::string> links = ShortcutsToCreate(environment);
  if (links.empty()) return;
  BusyScope busy(cursor);
  const std::string target = JoinPath(exe_folder, kExeFileName);
  for (const std::string& link : links) create(link, target, kProductName);
}

}  // namespace velnor
