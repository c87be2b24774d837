// Saves the settings in a loop until it is killed, keeping a backup each
// time: the kill test ends it at random moments and checks what it left.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/settings_file.h"
#include "app/settings_save_versions.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: settings_save_harness FILE\n", stderr);
    return 2;
  }
  const std::filesystem::path file = argv[1];
  // The test's cue that saving begins.
  std::fputs("saving\n", stdout);
  std::fflush(stdout);
  for (std::size_t i = 0;; ++i) {
    std::string problem;
    const auto& versions = velnor::testing::kSaveVersions;
    if (!velnor::SaveSettingsFile(file, versions[i % versions.size()], true, problem)) {
      std::fprintf(stderr, "settings_save_harness: %s\n", problem.c_str());
      return 1;
    }
  }
}
