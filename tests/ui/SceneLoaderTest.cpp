// Scene switches frame by frame: the fade, the load, the input lock, the current scene as the new scene's
// start hooks see it, the timers and the return button; and the switches that must be refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneFade.h"
#include "ui/hub/SceneLoader.h"

namespace {

using ui::SceneLoader;
using ui::SceneType;

// What a new scene's start hook sees.
struct StartView {
  int64_t frame = -1;
  bool locked = false;
  SceneType current = SceneType::Start;
};

class StartProbe : public engine::Behaviour {
 public:
  StartView* out = nullptr;

 protected:
  void Start() override {
    *out = {engine::Time::frameCount(), campaign::Controller::Instance().ButtonBan, SceneLoader::currentScene};
  }
};

class SwitchTest : public frametest::FrameworkTest {
 protected:
  SwitchTest() {
    // A screen other than the title, as the internal-affairs scene of a library above this one would be.
    engine::World::Instance().RegisterScene("IA", [](engine::Scene&) { engine::Object::Create("Screen"); });
    // The title and the new-game screen, as the app library above this one builds them: the title with the hub.
    engine::World::Instance().RegisterScene("Start", [](engine::Scene&) {
      engine::Object::Create("Title");
      if (!ui::Misc::Instance()) ui::HubLayout::Build();
    });
    engine::World::Instance().RegisterScene("Time", [](engine::Scene&) { engine::Object::Create("Screen"); });
    engine::World::Instance().RegisterScene("Continue", [](engine::Scene&) { engine::Object::Create("Screen"); });
    engine::World::Instance().RegisterScene("Surrender", [](engine::Scene&) { engine::Object::Create("Screen"); });
    listener_ = engine::World::Instance().AddSceneLoadedListener(
        [this](engine::Scene&) { engine::Object::Create("probe")->AddBehaviour<StartProbe>()->out = &seen; });
  }
  ~SwitchTest() override { engine::World::Instance().RemoveSceneLoadedListener(listener_); }

  // Opens the title screen (which builds the hub) and waits for the switch to end.
  void OpenTitle() {
    ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Start));
    app.Step(21);
    ASSERT_NE(ui::Misc::Instance(), nullptr);
  }
  static float Alpha() { return ui::SceneFade::Instance()->Alpha(); }
  static bool FadeShown() { return ui::SceneFade::Instance()->IsShown(); }

  StartView seen;

 private:
  int listener_ = 0;
};

TEST_F(SwitchTest, ASwitchFadesOutLoadsAndFadesInOneStepAFrame) {
  int64_t begin = engine::Time::frameCount();
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Time));
  // At once: covered a little, input locked, still the old scene.
  EXPECT_TRUE(FadeShown());
  EXPECT_NEAR(Alpha(), 0.1f, 1e-5);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(SceneLoader::IsSwitching());

  const float expected[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f,         // frames 1-9
                            1.0f,                                                         // frame 10, full cover
                            0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f};  // frames 11-20
  for (int frame = 1; frame <= 20; ++frame) {
    app.Step(1);
    EXPECT_NEAR(Alpha(), expected[frame - 1], 1e-5) << "frame " << frame;
    EXPECT_TRUE(FadeShown()) << "frame " << frame;
    EXPECT_TRUE(Locked()) << "frame " << frame;
    EXPECT_EQ(SceneLoader::currentScene, SceneType::Start) << "frame " << frame;
    // The engine loads the scene at the end of frame 11.
    EXPECT_EQ(engine::World::Instance().ActiveSceneName(), frame < 11 ? "" : "Time") << "frame " << frame;
  }
  app.Step(1);
  EXPECT_FALSE(FadeShown());
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(SceneLoader::IsSwitching());
  EXPECT_EQ(SceneLoader::currentScene, SceneType::Time);

  // The new scene started in frame 12, under the lock and with the previous scene as current.
  EXPECT_EQ(seen.frame, begin + 12);
  EXPECT_TRUE(seen.locked);
  EXPECT_EQ(seen.current, SceneType::Start);
}

TEST_F(SwitchTest, NoTimerOfTheOldSceneSurvivesASwitch) {
  OpenTitle();
  int runs = 0;
  ui::Handler<> late([&] { ++runs; });
  Timers().DoOnce(200, late);
  Timers().DoFrameLoop(1, ui::Handler<>([&] { ++runs; }));
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Continue));
  EXPECT_EQ(Timers().handlerCount(), 0);
  app.Step(60);
  EXPECT_EQ(runs, 0);
  // Timers of the new scene run as usual once the hub drives them.
  Timers().DoFrameOnce(1, late);
  app.Step(2);
  EXPECT_EQ(runs, 1);
}

TEST_F(SwitchTest, TheReturnButtonLosesItsHandlerAndIsHiddenOnlyOnTheTitle) {
  OpenTitle();
  engine::ui::Button* back = ui::Misc::Instance()->returnBtn.Get();
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->GetObject().activeSelf()) << "hidden on the title";

  struct Case {
    SceneType to;
    bool shown;
  };
  for (Case c : {Case{SceneType::Time, true}, Case{SceneType::Surrender, true}, Case{SceneType::Start, false}}) {
    int handled = 0;
    ui::Misc::Instance()->SetReturnBtn([&] { ++handled; });
    ASSERT_TRUE(SceneLoader::LoadScene(c.to));
    EXPECT_EQ(back->onClick.listenerCount(), 0) << "cleared at the start of the switch";
    back->Click();
    app.Step(21);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(back->GetObject().activeSelf(), c.shown) << ui::SceneName(c.to);
  }
}

TEST_F(SwitchTest, OnAndroidTheReturnButtonIsHiddenDuringTheSwitch) {
  OpenTitle();
  engine::Platform::SetAndroid(true);
  engine::Object& back = ui::Misc::Instance()->returnBtn->GetObject();
  back.SetActive(true);
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::IA));
  EXPECT_FALSE(back.activeSelf());
  app.Step(21);
  EXPECT_TRUE(back.activeSelf());
}

TEST_F(SwitchTest, ASwitchAskedForDuringAnotherIsIgnored) {
  engine::LogCapture log;
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Time));
  app.Step(5);
  EXPECT_FALSE(SceneLoader::LoadScene(SceneType::Continue));
  app.Step(10);
  EXPECT_FALSE(SceneLoader::LoadScene(SceneType::Continue)) << "still running after the load";
  app.Step(6);
  EXPECT_EQ(SceneLoader::currentScene, SceneType::Time);
  EXPECT_EQ(engine::World::Instance().ActiveSceneName(), "Time");
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(log.Contains("ignored"));
  // Once it is over the next one goes ahead.
  EXPECT_TRUE(SceneLoader::LoadScene(SceneType::Continue));
  app.Step(21);
  EXPECT_EQ(SceneLoader::currentScene, SceneType::Continue);
}

TEST_F(SwitchTest, ASceneThatIsNotRegisteredIsRefusedBeforeAnythingChanges) {
  engine::World::Shutdown();  // forgets the registered scenes
  engine::LogCapture log;
  Timers().DoFrameLoop(5, ui::Handler<>([] {}));
  EXPECT_FALSE(SceneLoader::LoadScene(SceneType::War));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(SceneLoader::IsSwitching());
  EXPECT_EQ(Timers().handlerCount(), 1);
  EXPECT_FALSE(SceneLoader::LoadScene(static_cast<SceneType>(12)));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(SwitchTest, TheLockIsReleasedWhenASwitchIsCutShort) {
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Time));
  app.Step(4);
  ASSERT_TRUE(Locked());
  // The fade object, which runs the switch, goes away.
  engine::Object::Destroy(&ui::SceneFade::Instance()->GetObject());
  app.Step(2);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(SceneLoader::IsSwitching());
  EXPECT_EQ(SceneLoader::currentScene, SceneType::Start);
  // A new switch makes a new cover and works.
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Time));
  app.Step(21);
  EXPECT_EQ(SceneLoader::currentScene, SceneType::Time);
}

TEST_F(SwitchTest, OpeningTheTitleAgainMakesNoSecondHub) {
  OpenTitle();
  ui::Misc* hub = ui::Misc::Instance();
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Time));
  app.Step(21);
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Start));
  app.Step(21);
  EXPECT_EQ(ui::Misc::Instance(), hub);
  int hubs = 0;
  engine::Scene& kept = engine::World::Instance().KeptScene();
  for (int i = 0; i < kept.rootCount(); ++i) hubs += kept.root(i)->GetBehaviour<ui::Misc>() ? 1 : 0;
  EXPECT_EQ(hubs, 1);
}

}  // namespace
