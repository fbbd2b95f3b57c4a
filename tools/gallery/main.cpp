// Opens a debug gallery in a window: the widget gallery (default) or the animation gallery (--anim).
#include <cstdio>
#include <cstring>
#include <exception>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "gallery/AnimGallery.h"
#include "gallery/WidgetGallery.h"

namespace {

constexpr const char* kUsage =
    "usage: gallery [--anim]\n"
    "  Opens a debug gallery in a window until it is closed.\n"
    "  (no option)  the widget gallery: sprites, texts, buttons, slider, input field, list\n"
    "  --anim       the animation gallery: a general in every pose, soldiers, an arrow, a skill effect\n";

}  // namespace

int main(int argc, char** argv) {
  bool anim = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (!std::strcmp(argv[i], "--anim")) {
      anim = true;
      continue;
    }
    std::fprintf(stderr, "gallery: %s: unknown option\n%s", argv[i], kUsage);
    return 2;
  }
  try {
    engine::AppConfig config;
    config.title = "烽烟 gallery";
    engine::App app(config);
    if (anim) {
      gallery::AnimGallery::Register();
      engine::World::Instance().LoadScene(gallery::AnimGallery::kSceneName);
    } else {
      gallery::RegisterGalleryScene();
      engine::World::Instance().LoadScene("Gallery");
    }
    return app.Run();
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return 1;
  }
}
