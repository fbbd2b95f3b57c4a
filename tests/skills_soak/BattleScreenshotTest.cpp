// A battle drawn as the player sees it (field, figures, HUD and clock) on three terrains by day and by night;
// the pictures are kept in the temporary folder for a look ("battle_<terrain>_<day|night>.png").
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScreenshotSupport.h"
#include "SkillSoak.h"
#include "battle/BG.h"
#include "campaign/Controller.h"
#include "engine/Screenshot.h"

namespace skilltest {
namespace {

using BattleScreenshot = SkillSoak;

// Mean brightness of a block of the screen.
float Brightness(const engine::Image& image, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      engine::Image::Rgba p = image.GetRgba(x, y);
      sum += p.r + p.g + p.b;
    }
  return static_cast<float>(sum / (3.0 * (x1 - x0) * (y1 - y0)));
}

TEST_F(BattleScreenshot, FieldHudAndClockByDayAndNightOnThreeTerrains) {
  if (!OnRealData()) return;
  if (!GAME_ART_GENERATED) GTEST_SKIP() << "the build drew no pictures (no Python with cairo and Pillow)";
  struct Case {
    int terrain;
    const char* name;
  };
  for (const Case c : {Case{4, "mountains"}, Case{2, "palace"}, Case{8, "snow"}}) {
    float sky[2] = {0, 0};
    for (int night = 0; night < 2; ++night) {
      SCOPED_TRACE(std::string(c.name) + (night ? " by night" : " by day"));
      campaign::War::Instance().BakeGeneral();
      campaign::Controller::Instance().WarScene = c.terrain;
      Open(7);
      auto* bg = engine::World::Instance().FindFirst<WarScene::BG>();
      ASSERT_NE(bg, nullptr);
      bg->SetUp(c.terrain, night ? 22 : 12);
      CloseOpening();
      Run(150);
      auto shot = engine::Screenshot::Capture(app);
      ASSERT_TRUE(shot.Ok()) << shot.Error();
      const engine::Image& image = shot.Value();
      const std::string file = std::string("battle_") + c.name + (night ? "_night" : "_day") + ".png";
      EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / file).string()));
      const int w = image.Width(), h = image.Height();
      // The sky above the far edge of the field, between the two status panels and under the clock, is the
      // back layer's and not the camera's bare backdrop; the field below it is drawn, not flat.
      const int x0 = w * 2 / 5, x1 = w * 3 / 5, y0 = h * 22 / 100, y1 = h * 30 / 100;
      sky[night] = Brightness(image, x0, y0, x1, y1);
      EXPECT_GT(sky[night], 40.0f) << "the backdrop shows through";
      EXPECT_GT(uitest::DistinctColours(image, 0, h / 2, w, h * 3 / 4), 12);
      HandOver();
      Run(30);
    }
    EXPECT_GT(sky[0], sky[1] + 30.0f) << c.name << ": the night sky is darker than the day's";
  }
}

}  // namespace
}  // namespace skilltest
