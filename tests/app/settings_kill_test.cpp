// A save of the settings killed at a random moment leaves the file and its
// backup whole: each reads as one of the versions written, and a backup once
// there is never empty or gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/settings.h"
#include "app/settings_file.h"
#include "app/settings_save_versions.h"
#include "support/temp_folder.h"

#ifndef VELNOR_SAVE_HARNESS
#error "VELNOR_SAVE_HARNESS must name the settings save harness"
#endif

namespace velnor::testing {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> NoEnvironment(std::string_view) { return std::nullopt; }

// A harness saving `file` until it is killed, and the pipe of its cue.
struct Harness {
  pid_t pid = -1;
  int cue = -1;
  bool cued = false;
};

Harness StartHarness(const fs::path& file) {
  int cue[2];
  if (pipe(cue) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(cue[1], STDOUT_FILENO);
    close(cue[0]);
    close(cue[1]);
    execl(VELNOR_SAVE_HARNESS, VELNOR_SAVE_HARNESS, file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(cue[1]);
  return {child, cue[0]};
}

void WaitForCue(Harness& harness) {
  char byte;
  harness.cued = harness.pid > 0 && read(harness.cue, &byte, 1) == 1;
  close(harness.cue);
}

// Kills `harness`; false with a failure when it did not run until then.
bool Kill(const Harness& harness) {
  if (harness.pid <= 0) {
    ADD_FAILURE() << "the harness could not be started";
    return false;
  }
  kill(harness.pid, SIGKILL);
  int status = 0;
  waitpid(harness.pid, &status, 0);
  if (!harness.cued) ADD_FAILURE() << "the harness did not start";
  // It saves until it is killed: any other end is a failed save.
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
    ADD_FAILURE() << "the harness stopped by itself with status " << WEXITSTATUS(status);
  return harness.cued && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// What is wrong with `path`, or nothing when it reads whole as one of the
// versions written.
std::optional<std::string> NotWhole(const fs::path& path) {
  const StoredSettings stored = LoadSettingsFile(path);
  if (stored.file == StoredSettings::File::kMissing) return "missing";
  if (stored.file != StoredSettings::File::kRead) return "unreadable or malformed";
  // An empty or cut file reads as the defaults, or with keys missing.
  if (stored.values.size() != 3) return std::to_string(stored.values.size()) + " keys";
  const SettingsReading reading = ReadSettings(stored, path.string(), NoEnvironment);
  if (!reading.messages.empty()) return reading.messages.front();
  for (const Settings& version : kSaveVersions)
    if (reading.settings == version) return std::nullopt;
  return "none of the versions written";
}

// The moment the backup is most at risk lasts microseconds of each save:
// each round kills several saves side by side, each in a folder of its own.
TEST(SettingsSaveKilled, LeavesTheFileAndItsBackupWhole) {
  constexpr int kRounds = 300, kSideBySide = 8;
  struct Place {
    TempFolder folder;
    fs::path file = folder.path() / "velnor-dictionary.conf";
    fs::path backup = file.string() + ".bak";
    bool file_seen = false, backup_seen = false;
  };
  std::vector<Place> places(kSideBySide);
  // Two whole saves first, so that every place has a backup from the start
  // however slowly the harnesses' first saves go on a loaded machine.
  for (Place& place : places)
    for (const Settings& version : {kSaveVersions[0], kSaveVersions[1]}) {
      std::string problem;
      ASSERT_TRUE(SaveSettingsFile(place.file, version, true, problem)) << problem;
    }
  std::random_device seed_source;
  const unsigned seed = seed_source();
  std::mt19937 random(seed);
  // A save takes from a tenth of a millisecond to a few: the kills land
  // anywhere in the first dozens of saves after the cue.
  std::uniform_int_distribution<int> delay_us(0, 4000);
  int broken = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<Harness> harnesses;
    for (const Place& place : places) harnesses.push_back(StartHarness(place.file));
    for (Harness& harness : harnesses) WaitForCue(harness);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    bool all_ran = true;
    for (const Harness& harness : harnesses) all_ran = Kill(harness) && all_ran;
    if (!all_ran) return;
    for (Place& place : places) {
      place.file_seen = place.file_seen || fs::exists(place.file);
      place.backup_seen = place.backup_seen || fs::exists(place.backup);
      std::string damage;
      if (place.file_seen)
        if (const auto what = NotWhole(place.file)) damage += " file: " + *what;
      if (place.backup_seen)
        if (const auto what = NotWhole(place.backup)) damage += " backup: " + *what;
      if (!damage.empty()) {
        ++broken;
        ADD_FAILURE() << "round " << round << ", " << place.folder.path() << ":" << damage;
      }
    }
  }
  std::printf("%d of %d kills left the settings or their backup broken (seed %u)\n", broken,
              kRounds * kSideBySide, seed);
}

}  // namespace
}  // namespace velnor::testing
