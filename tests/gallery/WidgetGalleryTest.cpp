// The widget gallery opens headless and draws every kind of widget.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScreenshotSupport.h"
#include "engine/App.h"
#include "engine/Fonts.h"
#include "engine/Result.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "gallery/WidgetGallery.h"

namespace {

using namespace engine;

TEST(Gallery, RendersItsWidgetsHeadless) {
  App app(engine::AppConfig::Headless());
  gallery::RegisterGalleryScene();
  ASSERT_TRUE(World::Instance().LoadScene("Gallery"));
  app.Step(3);
  Result<Image> shot = Screenshot::Capture(app);
  ASSERT_TRUE(shot);
  std::string path = (std::filesystem::temp_directory_path() / "gallery_headless.png").string();
  EXPECT_TRUE(shot->SavePng(path));
  RecordProperty("screenshot", path);

  struct Region {
    const char* name;
    int x0, y0, x1, y1;  // image pixels, from the top-left
    int atLeast;
  };
  const Region regions[] = {
      {"title", 200, 5, 1060, 55, 6},        {"buttons", 30, 90, 490, 150, 6},       {"slider", 170, 210, 470, 240, 3},
      {"input field", 30, 255, 490, 305, 4}, {"list rows", 700, 110, 1200, 490, 10}, {"world", 0, 520, 1260, 600, 6},
  };
  for (const Region& r : regions)
    EXPECT_GE(uitest::DistinctColours(*shot, r.x0, r.y0, r.x1, r.y1), r.atLeast) << r.name;

  if (Fonts::Available()) {
    // The title's Chinese glyphs are drawn: many light pixels on the dark ground.
    int light = 0;
    for (int y = 10; y < 50; ++y)
      for (int x = 370; x < 860; ++x) light += shot->GetRgba(x, y).r > 180 ? 1 : 0;
    EXPECT_GT(light, 1500);
  }
}

}  // namespace
