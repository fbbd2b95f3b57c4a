// The pre-battle screen as drawn once both sides are placed: both cards filled; written to a PNG to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "PrepareSceneTestSupport.h"
#include "ScreenshotSupport.h"
#include "engine/Fonts.h"
#include "engine/Screenshot.h"

namespace preparetest {
namespace {

TEST_F(PrepareSceneTest, BothCardsFilledAfterThePlacement) {
  Bout(kFire, kConfuse);
  G("乙将").Probability = 100;
  G("乙将").HideProperties1 = {5, 10};
  random.Push({0, 99, 0});
  Open();
  FramesUntil([&] { return ButtonShown(); });
  app.Step(30);  // the slides end
  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  const engine::Image& image = shot.Value();
  EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / "prepare.png").string()));
  ASSERT_EQ(image.Width(), 1260);
  ASSERT_EQ(image.Height(), 600);
  // Rows from the top: the portraits 92 px above the middle, 480 px either side of it.
  EXPECT_GT(uitest::DistinctColours(image, 60, 130, 240, 280, 16), 3) << "the enemy's portrait";
  EXPECT_GT(uitest::DistinctColours(image, 1020, 130, 1200, 280, 16), 3) << "the player's portrait";
  if (engine::Fonts::Available()) {
    EXPECT_GT(uitest::DistinctColours(image, 300, 60, 540, 340, 16), 2) << "the enemy's stratagem";
    EXPECT_GT(uitest::DistinctColours(image, 40, 470, 600, 580, 16), 2) << "the enemy's figures";
    EXPECT_GT(uitest::DistinctColours(image, 540, 480, 720, 540, 16), 2) << "the war button";
  }
}

}  // namespace
}  // namespace preparetest
