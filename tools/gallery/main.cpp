// Opens a debug gallery in a window: the widget gallery (default) or the animation gallery (--anim).
#include <cstdio>
#include <exception>
#include <string>

#include "common/ToolArgs.h"
#include "engine/App.h"
#include "engine/Product.h"
#include "engine/Scene.h"
#include "gallery/AnimGallery.h"
#include "gallery/DetailGallery.h"
#include "gallery/MorvuGallery.h"
#include "gallery/WidgetGallery.h"

namespace {

// Handed to ToolArgs in main. The switches named here have to be kept in step with those
// registered there.
constexpr const char* kUsage =
    "usage: gallery [--anim | --detail | --items]\n"
    "Opens a debug gallery in a window until the window is closed.\n"
    "  (no option)  the widget gallery: sprites, texts, buttons, slider, input field, list\n"
    "  --anim       the animation gallery: a general in every pose, soldiers, an arrow, a skill effect\n"
    "  --detail     the general detail screen on the first scenario's generals (Escape closes one layer)\n"
    "  --items      the item screen on the first scenario's first ruler (Escape closes one layer)\n"
    "  -h, --help   print this help and exit\n"
    "Exit codes: 0 closed, 1 no window could be opened, 2 a refused command line.\n";

}  // namespace

// Picks one gallery from the switches, registers its scene and runs the engine on it. The tests go
// items, detail, anim, so if both --anim and --items are set the item screen opens.
int main(int argc, char** argv) {
  bool anim = false;
  bool detail = false;
  bool items = false;
  tools::ToolArgs args("gallery", kUsage);
  args.Switch("--anim", &anim);
  args.Switch("--detail", &detail);
  args.Switch("--items", &items);
  // Comes before the engine starts, so a help request or a refused command line ends without
  // opening a window.
  if (std::optional<int> exit = args.Parse(argc, argv)) return *exit;
  try {
    engine::AppConfig config;
    config.title = std::string(engine::kProductName) + " gallery";
    // Created inside the try block, so a failure to start is reported below with exit code 1, as
    // is an exception from building the scene or from Run.
    engine::App app(config);
    if (items) {
      // Scenes are loaded by name, so each branch registers its scene before asking for it.
      gallery::MorvuGallery::Register();
      engine::World::Instance().LoadScene(gallery::MorvuGallery::kSceneName);
    } else if (detail) {
      gallery::DetailGallery::Register();
      engine::World::Instance().LoadScene(gallery::DetailGallery::kSceneName);
    } else if (anim) {
      gallery::AnimGallery::Register();
      engine::World::Instance().LoadScene(gallery::AnimGallery::kSceneName);
    } else {
      gallery::RegisterGalleryScene();
      engine::World::Instance().LoadScene("Gallery");
    }
    return app.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gallery: %s\n", e.what());
    return 1;
  }
}
