// Helpers of the tournament scene tests: a headless app over the first scenario started as a new game with a
// tournament due, the common hub, the real tournament scene, internal affairs and the title as empty screens,
// a stand-in battle that reports a scripted loser and comes back, and a player who taps the screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RealData.h"
#include "ScreenshotSupport.h"
#include "TempFolder.h"
#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "campaign/Tournament.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "scenes/SoloScene.h"
#include "ui/common/DialoguePanel.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace solotest {

// The battle of a watched duel, cut short: the scripted side loses, the generals are restored as a battle
// restores them, and the tournament opens again once the switch here has finished.
class StandInBattle final : public engine::Behaviour {
 public:
  static inline campaign::WarSide loser = campaign::WarSide::Left;
  static inline int fought = 0;

 protected:
  void Update() override {
    if (done_ || ui::SceneLoader::IsSwitching()) return;
    done_ = true;
    ++fought;
    campaign::War& war = campaign::War::Instance();
    war.loseSide = loser;
    war.RecGeneral();
    ui::SceneLoader::LoadScene(ui::SceneType::Solo);
  }

 private:
  bool done_ = false;
};

class SoloSceneTest : public testsupport::RealDataTest<::testing::Test> {
 protected:
  void SetUp() override {
    testsupport::RealDataTest<::testing::Test>::SetUp();
    ResetState();
    engine::Preferences::SetPath(folder_.File("Settings.txt"));
    campaign::Controller::Instance().LoadSetup();
    ui::HubLayout::Build();
    engine::World& world = engine::World::Instance();
    world.RegisterScene("Solo", SoloScene::Build);
    for (const char* other : {"IA", "Start"})
      world.RegisterScene(other, [](engine::Scene&) { engine::Object::Create("Screen"); });
    world.RegisterScene("War", [](engine::Scene&) { engine::Object::Create("Battle")->AddBehaviour<StandInBattle>(); });
    StandInBattle::fought = 0;
    StandInBattle::loser = campaign::WarSide::Left;
    engine::Random::Seed(11);
    campaign::HeadlessCampaign::StartNewGame(0);
    campaign::Tournament::Instance().matchState = 1;
  }
  void TearDown() override {
    if (OnRealData()) {
      ResetState();
      engine::Preferences::SetPath("");
    }
    testsupport::RealDataTest<::testing::Test>::TearDown();
  }
  static void ResetState() {
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    campaign::Controller::Reset();
    campaign::War::Reset();
    campaign::Tournament::Instance().Reset();
    data::Setup::Instance() = data::Setup();
  }

  // Switches to the tournament as internal affairs does and lets the switch finish.
  SoloScene::SoloSceneController& Open() {
    ui::SceneLoader::currentScene = ui::SceneType::IA;
    EXPECT_TRUE(ui::SceneLoader::LoadScene(ui::SceneType::Solo));
    Run(25);
    return Ctrl();
  }
  static SoloScene::SoloSceneController& Ctrl() {
    auto* c = engine::World::Instance().FindFirst<SoloScene::SoloSceneController>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  static ui::Misc& Hub() { return *ui::Misc::Instance(); }
  static data::Info& Db() { return data::Info::Instance(); }
  static campaign::Tournament& State() { return campaign::Tournament::Instance(); }

  void Run(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      app.Step(1);
      ui::TimerManager::instance().AdvanceTime();
    }
  }
  void Tap(const engine::Object& o) {
    uitest::Tap(app, uitest::CenterOf(o));
    Run(2);
  }

  static ui::Common::DialoguePanel& Dialogue() { return *Hub().dialoguePanel; }
  static bool DialogueWaits() {
    ui::Common::DialoguePanel& d = Dialogue();
    return d.GetObject().activeSelf() && d.exitBtn->interactable();
  }
  static std::string DialogueText() {
    std::string text;
    for (const std::string& c : Dialogue().strList) text += c;
    return text;
  }
  // Taps the dialogue's exit until its continuation has run: once to finish typing, once to go on.
  void Continue() {
    ASSERT_TRUE(DialogueWaits()) << "no dialogue waits";
    if (Dialogue().isLogging) Tap(Dialogue().exitBtn->GetObject());
    Tap(Dialogue().exitBtn->GetObject());
    Run(30);
  }
  void TapDuel() {
    Tap(Ctrl().warBtn->GetObject());
    Run(30);
  }
  void TapJump() {
    ASSERT_TRUE(Dialogue().jumpBtn->GetObject().activeInHierarchy()) << "no skip button";
    Tap(Dialogue().jumpBtn->GetObject());
    Run(30);
  }
  // Captures the screen, keeps it as a PNG in the temporary folder and checks it is not blank.
  void Shoot(const std::string& name) {
    Run(40);
    auto shot = engine::Screenshot::Capture(app);
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    const engine::Image& image = shot.Value();
    EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / name).string()));
    EXPECT_GT(uitest::DistinctColours(image, 0, 0, image.Width(), image.Height(), 2), 12) << name << " is blank";
  }

  testsupport::TempFolder folder_{"solo_scene_tests"};
  engine::App app{engine::AppConfig::Headless()};
};

}  // namespace solotest
