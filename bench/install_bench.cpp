// What the per-user installation adds to a start: the later starts, which find
// everything in place, and the first, which writes two launchers and copies a
// font (fontconfig's registration not included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/font_install.h"
#include "app/shortcuts.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct NoCursor : velnor::BusyCursor {
  void Show() override {}
  void Restore() override {}
};
struct NoRegistry : velnor::FontRegistry {
  void MakeAvailable(const std::string&, const std::string&) override {}
};

// A home under `root`, and a program folder holding a font file of the size
// of DejaVu Sans Bold.
struct Setup {
  explicit Setup(const fs::path& root)
      : home((root / "home").string()), app((root / "app/").string()) {
    fs::create_directories(app);
    std::ofstream(app + "ISNAVID.FON", std::ios::binary) << std::string(705684, 'x');
    environment = [home = home](std::string_view name) -> std::optional<std::string> {
      if (name == "HOME") return home;
      return std::nullopt;
    };
  }
  void Start() {
    velnor::InstallFont(environment, app, cursor, registry);
    velnor::InstallShortcuts(environment, app, cursor);
  }
  std::string home, app;
  velnor::Environment environment;
  NoCursor cursor;
  NoRegistry registry;
};

void BM_LaterStart(benchmark::State& state) {
  velnor::testing::TempFolder root;
  Setup setup(root.path());
  setup.Start();
  for (auto _ : state) setup.Start();
}
BENCHMARK(BM_LaterStart);

void BM_FirstStart(benchmark::State& state) {
  velnor::testing::TempFolder root;
  Setup setup(root.path());
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(setup.home);
    state.ResumeTiming();
    setup.Start();
  }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

}  // namespace
