#include "app/special_folder.h"

#include <cstdlib>

#include "app/path_routines.h"

namespace velnor {
namespace {

bool IsAbsolute(const std::optional<std::string>& path) {
  return path && !path->empty() && path->front() == '/';
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A base folder: the variable when it holds an absolute path (a relative one
// is to be ignored), else `fallback` under an absolute HOME, else nothing.
std::string BaseFolder(const Environment& environment, std::string_view variable,
                       std::string_view fallback) {
  const std::optional<std::string> value = environment(variable);
  if (IsAbsolute(value)) return WithoutTrailingSlashes(*value);
  const std::optional<std::string> home = environment("HOME");
  if (!IsAbsolute(home)) return {};
  return JoinPath(WithoutTrailingSlashes(*home), fallback);
}

}  // namespace

Environment ProcessEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::string GetSpecialFolder(SpecialFolder folder, const Environment& environment) {
  std::string base;
  std::string_view leaf;
  switch (folder) {
    case SpecialFolder::kStartup:
      base = BaseFolder(environment, "XDG_CONFIG_HOME", ".config");
      leaf = "autostart";
      break;
    case SpecialFolder::kStartMenu:
      base = BaseFolder(environment, "XDG_DATA_HOME", ".local/share");
      leaf = "applications";
      break;
    case SpecialFolder::kFonts:
      base = BaseFolder(environment, "XDG_DATA_HOME", ".local/share");
      leaf = "fonts";
      break;
    case SpecialFolder::kSettings:
      base = BaseFolder(environment, "XDG_CONFIG_HOME", ".config");
      leaf = "velnor-dictionary";
      break;
  }
  if (base.empty()) return {};
  return JoinPath(base, leaf);
}

}  // namespace velnor
