#include "app/shortcuts.h"

#include <filesystem>
#include <fstream>
#include <optional>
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

// Entries are small: a file larger than this is not one of ours.
constexpr std::uintmax_t kLargestEntry = 64 * 1024;

bool NamesAMissingProgram(const std::string& link) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(link, ec);
  if (ec || size > kLargestEntry) return false;
  std::ifstream in(link, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  // Unreadable, or changed meanwhile: left as it is.
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return false;
  const std::optional<std::string> program = LauncherProgram(text);
  if (!program || !std::filesystem::path(*program).is_absolute()) return false;
  return !std::filesystem::exists(*program, ec) && !ec;
}

}  // namespace

std::vector<std::string> ShortcutsToCreate(const Environment& environment) {
  const std::string link_name = std::string(kProductName) + ".desktop";
  std::vector<std::string> missing, stale;
  bool any_there = false;
  for (SpecialFolder folder : {SpecialFolder::kStartup, SpecialFolder::kStartMenu}) {
    const std::string path = GetSpecialFolder(folder, environment);
    if (path.empty()) continue;
    const std::string link = JoinPath(path, link_name);
    if (!IsFile(link)) {
      missing.push_back(link);
      continue;
    }
    any_there = true;
    if (NamesAMissingProgram(link)) stale.push_back(link);
  }
  return any_there ? stale : missing;
}

bool CreateShortcut(const std::string& link_path, const std::string& target,
                    std::string_view description) {
  LauncherEntry entry{.name = std::string(kProductName),
                      .generic_name = std::string(kProductGenericName),
                      .description = std::string(description),
                      .keywords = std::string(kProductKeywords),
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
  for (const std::string& link : links) create(link, target, kProductDescription);
}

std::string LauncherPathProblem(std::string_view program) {
  if (program.find('\\') == std::string_view::npos) return {};
  return "the backslash in the name of the folder " + FolderOf(program) +
         " keeps start at login from working where systemd starts the login's programs "
         "(KDE Plasma); move the program to a folder without one";
}

std::string AutostartEntryPath(const Environment& environment) {
  const std::string folder = GetSpecialFolder(SpecialFolder::kStartup, environment);
  if (folder.empty()) return {};
  return JoinPath(folder, std::string(kProductName) + ".desktop");
}

bool StartsAtLogin(const Environment& environment) {
  const std::string path = AutostartEntryPath(environment);
  return !path.empty() && IsFile(path);
}

bool SetStartAtLogin(const Environment& environment, std::string_view exe_folder, bool on,
                     const CreateShortcutFunction& create) {
  const std::string autostart = AutostartEntryPath(environment);
  if (autostart.empty()) return false;
  const std::string target = JoinPath(exe_folder, kExeFileName);
  if (on) return IsFile(autostart) || create(autostart, target, kProductDescription);
  const std::string menu_folder = GetSpecialFolder(SpecialFolder::kStartMenu, environment);
  if (!menu_folder.empty()) {
    const std::string menu = JoinPath(menu_folder, std::string(kProductName) + ".desktop");
    if (!IsFile(menu)) create(menu, target, kProductDescription);
  }
  std::error_code ec;
  std::filesystem::remove(autostart, ec);
  return !IsFile(autostart);
}

}  // namespace velnor
