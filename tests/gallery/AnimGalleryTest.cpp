// The animation gallery: the general goes through every pose, the soldiers march, and a screenshot shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "ScreenshotSupport.h"
#include "UiTestSupport.h"
#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "gallery/AnimGallery.h"
#include "gallery/AnimGalleryDirector.h"

namespace {

using namespace gallery;

using uitest::DistinctColours;

class AnimGalleryTest : public uitest::AppTest {
 protected:
  void SetUp() override {
    engine::Audio::UseNullBackend();
    AnimGallery::Register();
    ASSERT_TRUE(engine::World::Instance().LoadScene(AnimGallery::kSceneName));
  }
  AnimGalleryDirector* Director() { return engine::World::Instance().FindFirst<AnimGalleryDirector>(); }
};

TEST_F(AnimGalleryTest, TheGeneralGoesThroughEveryPoseAndStartsOver) {
  ASSERT_NE(Director(), nullptr);
  std::set<std::string> seen;
  const int poses = static_cast<int>(AnimGalleryDirector::Poses().size());
  // With GAME_SCREENSHOT_DIR set, one picture of each pose is saved there for a look.
  const char* shots = std::getenv("GAME_SCREENSHOT_DIR");
  int frames = 0;
  while (Director()->posesStarted() <= poses && frames < 60 * 60) {
    int before = Director()->posesStarted();
    app.Step(1);
    ++frames;
    seen.insert(std::string(Director()->poseName()));
    if (shots && Director()->posesStarted() != before) {
      app.Step(5);
      frames += 5;
      engine::Screenshot::Save(app, std::string(shots) + "/pose_" + std::to_string(before) + "_" +
                                        std::string(Director()->poseName()) + ".png");
    }
  }
  EXPECT_EQ(static_cast<int>(seen.size()), poses);
  EXPECT_EQ(Director()->poseName(), "Wait");  // round again
  EXPECT_LT(frames, 60 * 30);
}

TEST_F(AnimGalleryTest, AScreenshotShowsTheFiguresMoving) {
  app.Step(70);  // into the walk
  engine::Result<engine::Image> first = engine::Screenshot::Capture(app);
  ASSERT_TRUE(first.Ok()) << first.Error();
  ASSERT_EQ(first->Width(), 1260);
  ASSERT_EQ(first->Height(), 600);
  // The general on the left half, the soldiers along the bottom: drawn, not background.
  EXPECT_GT(DistinctColours(*first, 250, 100, 500, 380), 20);
  EXPECT_GT(DistinctColours(*first, 0, 420, 1260, 560), 20);
  app.Step(7);
  engine::Result<engine::Image> later = engine::Screenshot::Capture(app);
  ASSERT_TRUE(later.Ok());
  EXPECT_NE(first->Pixels(), later->Pixels());

  // Kept for a look: GAME_SCREENSHOT_DIR, else the temporary folder.
  const char* dir = std::getenv("GAME_SCREENSHOT_DIR");
  std::string folder = dir ? dir : std::filesystem::temp_directory_path().string();
  EXPECT_TRUE(first->SavePng(folder + "/anim_gallery_walk.png"));
  app.Step(200);
  EXPECT_TRUE(engine::Screenshot::Save(app, folder + "/anim_gallery_attack.png"));
}

}  // namespace
