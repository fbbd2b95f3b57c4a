// startup_bench: how long the desktop game takes from its start to the title drawn, in a window (run it on a
// display, e.g. under xvfb-run). It starts as the game starts (its data folder a fresh temporary one) and runs
// frames paced as the game paces them until the title has faded in, then prints the milliseconds from the
// program's start to: the start-up done (the window open, the rule constants and settings read, the scenes
// registered), the first frame drawn, the title's first frame (the launcher's wait and the fade out behind it)
// and the title fully shown; and the frames run and the longest of them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "main/GameRoot.h"
#include "ui/hub/SceneLoader.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point gStart = Clock::now();  // as near the program's start as this code gets

double Ms(Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - gStart).count(); }

constexpr int kMostFrames = 600;

}  // namespace

int main(int argc, char** argv) {
  const std::string arg = argc > 1 ? argv[1] : "";
  const bool each = arg == "--each";
  if (argc > 2 || (argc > 1 && !each)) {
    const bool help = arg == "-h" || arg == "--help";
    std::fputs(
        "usage: startup_bench [--each]\nTimes the game's start-up to the title drawn in a window (needs a "
        "display).\n  --each   also print every frame's time and when it ended\n",
        help ? stdout : stderr);
    return help ? 0 : 2;
  }
  engine::Log::SetFilter(engine::LogLevel::Error);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("startup_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  int code = 0;
  try {
    game::RootConfig config{.headless = false, .dataFolder = folder.string()};
    config.settingsFile = (folder / "Settings.txt").string();
    game::GameRoot root(config);
    const Clock::time_point started = Clock::now();
    root.Launch();
    engine::App& app = root.app();
    Clock::time_point firstFrame{}, titleFirst{}, titleShown{};
    double longest = 0;
    int frames = 0;
    while (frames < kMostFrames && titleShown == Clock::time_point{}) {
      const Clock::time_point before = Clock::now();
      app.Step(1);
      const Clock::time_point after = Clock::now();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(after - before).count());
      if (each)
        std::printf("frame %d: %.1f ms, ended at %.1f ms\n", frames + 1,
                    std::chrono::duration<double, std::milli>(after - before).count(), Ms(after));
      ++frames;
      if (frames == 1) firstFrame = after;
      const bool onTitle = engine::World::Instance().ActiveSceneName() == ui::SceneLoader::sceneNames().at(ui::SceneType::Start);
      if (onTitle && titleFirst == Clock::time_point{}) titleFirst = after;
      if (onTitle && !ui::SceneLoader::IsSwitching()) titleShown = after;
    }
    if (titleShown == Clock::time_point{}) {
      std::fprintf(stderr, "startup_bench: the title was not shown within %d frames\n", kMostFrames);
      code = 1;
    } else {
      std::printf(
          "startup_bench: start-up done %.1f ms, first frame %.1f ms, title's first frame %.1f ms, title shown "
          "%.1f ms; %d frames, the longest %.1f ms\n",
          Ms(started), Ms(firstFrame), Ms(titleFirst), Ms(titleShown), frames, longest);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "startup_bench: %s\n", e.what());
    code = 1;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return code;
}
