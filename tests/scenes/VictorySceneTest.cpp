// The ending: the backgrounds and the typed text on the game clock, the closing music, the click that is
// taken only once the sequence has ended, the way back to the title with nothing of the won game left, and
// the screen with its text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RealData.h"
#include "ScreenshotSupport.h"
#include "campaign/Controller.h"
#include "campaign/Tournament.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/Time.h"
#include "scenes/VictoryScene.h"
#include "ui/assets/Sound.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace {

using VictoryScene::VictorySceneController;

constexpr double kFrame = 1.0 / 60;

class VictorySceneTest : public testsupport::RealDataTest<::testing::Test> {
 protected:
  void SetUp() override {
    testsupport::RealDataTest<::testing::Test>::SetUp();
    Clean();
    ui::HubLayout::Build();
    engine::World& world = engine::World::Instance();
    world.RegisterScene("Victory", VictoryScene::Build);
    world.RegisterScene("Start", [](engine::Scene&) { engine::Object::Create("Title"); });
    data::Info::Instance().CurrentTime = 0;
    data::Info::Instance().GetKingInfo(0);  // a game is loaded
  }
  void TearDown() override {
    if (OnRealData()) Clean();
    testsupport::RealDataTest<::testing::Test>::TearDown();
  }
  static void Clean() {
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    campaign::Controller::Reset();
    campaign::War::Reset();
    campaign::Tournament::Instance().Reset();
    data::Info::Reset();
  }

  // Opens the scene with the text; the time at which it opened.
  double Open(const std::string& text) {
    data::Info::Instance().Message().Victory = text;
    EXPECT_TRUE(engine::World::Instance().LoadScene("Victory"));
    app.Step(1);
    ctrl = engine::World::Instance().FindFirst<VictorySceneController>();
    EXPECT_NE(ctrl, nullptr);
    return engine::Time::time();
  }
  VictoryScene::VictorySceneView& View() { return *ctrl->sceneView; }
  // Which of the three backgrounds shows.
  int Background() {
    for (size_t k = 0; k < ctrl->bgSprite.size(); ++k)
      if (View().bGImg->sprite() == ctrl->bgSprite[k]) return static_cast<int>(k);
    return -1;
  }
  // Steps until the background becomes `k` (at most `seconds`); the time then.
  double StepUntilBackground(int k, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && Background() != k; ++i) app.Step(1);
    return engine::Time::time();
  }
  static bool MusicStarted(int track) {
    return engine::World::Instance().FindObject(ui::Sound::MusicKey(track)) != nullptr;
  }
  void Click() {
    engine::Input::ScriptPointerDown({630, 300});
    app.Step(1);
    engine::Input::ScriptPointerUp({630, 300});
    app.Step(1);
  }

  VictorySceneController* ctrl = nullptr;
  engine::App app{engine::AppConfig::Headless()};
};

TEST_F(VictorySceneTest, TheSecondPictureComesAtTheMiddleOfTheText) {
  struct Case {
    std::string text;
    size_t typedAtChange;  // characters shown in the frame the second picture comes
    double after;          // seconds from the start
  };
  const Case cases[] = {{"一二三四五六七八九十", 6, 1.0 + 5 * 0.15}, {"一", 1, 1.0}};
  for (const Case& c : cases) {
    const double start = Open(c.text);
    EXPECT_EQ(Background(), 0);
    EXPECT_TRUE(View().endObj->activeSelf());
    EXPECT_TRUE(MusicStarted(campaign::Controller::Instance().endMusic));
    const double at = StepUntilBackground(1, 5) - start;
    EXPECT_GE(at, c.after - 1e-6) << c.text;
    EXPECT_LE(at, c.after + 7 * kFrame) << c.text;  // each wait ends at the first frame after its time
    EXPECT_EQ(VictorySceneController::SortString(View().textTmp->text()).size(), c.typedAtChange) << c.text;
    app.Step(static_cast<int>(0.15 * 60 * 10 + 60));
    EXPECT_EQ(View().textTmp->text(), c.text);
  }
}

TEST_F(VictorySceneTest, AnEmptyTextEndsWithTheThirdPictureAndTheClosingMusic) {
  const double start = Open("");
  const int staff = campaign::Controller::Instance().staffMusic;
  const double third = StepUntilBackground(2, 5) - start;
  EXPECT_GE(third, 3.0 - 1e-6);
  EXPECT_LE(third, 3.0 + 3 * kFrame);
  EXPECT_FALSE(MusicStarted(staff));
  while (ctrl->state == -1 && engine::Time::time() - start < 8) app.Step(1);
  EXPECT_TRUE(MusicStarted(staff));
  EXPECT_GE(engine::Time::time() - start, 5.0 - 1e-6);
  EXPECT_LE(engine::Time::time() - start, 5.0 + 4 * kFrame);
  EXPECT_EQ(View().textTmp->text(), "");
}

TEST_F(VictorySceneTest, OnlyAClickAfterTheSequenceLeavesForTheTitleWithNothingOfTheGame) {
  Open("天下");
  campaign::Tournament::Instance().matchState = 1;
  campaign::War::Instance().isSolo = true;
  campaign::Controller::Instance().difficulty = 2;
  // Clicks while the text types and during the closing waits do nothing.
  for (int i = 0; i < 4; ++i) {
    Click();
    app.Step(40);
    EXPECT_EQ(ctrl->state, -1);
  }
  while (ctrl->state == -1) app.Step(1);
  // The frame in which the sequence ended turned the state to waiting; a click from then on is taken.
  EXPECT_EQ(ctrl->state, 1);
  EXPECT_FALSE(ui::SceneLoader::IsSwitching());
  Click();
  EXPECT_TRUE(ui::SceneLoader::IsSwitching());
  app.Step(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::Start);
  EXPECT_EQ(data::Info::Instance().KingCount(), 0) << "an empty database";
  EXPECT_EQ(campaign::Tournament::Instance().matchState, 0);
  EXPECT_FALSE(campaign::War::Instance().isSolo);
  EXPECT_EQ(campaign::Controller::Instance().difficulty, 2) << "the controller keeps its values";
}

TEST_F(VictorySceneTest, TheScreenWithItsText) {
  Open(data::InfoBean::Message().Victory);
  while (ctrl->state == -1) app.Step(1);
  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  const engine::Image& image = shot.Value();
  EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / "victory_scene.png").string()));
  EXPECT_GT(uitest::DistinctColours(image, 0, 0, image.Width(), image.Height(), 2), 12) << "the ending is blank";
}

}  // namespace
