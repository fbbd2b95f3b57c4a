// Helpers of the internal-affairs scene tests: a headless app over the first scenario started as a new game,
// the common hub, the save service writing into a temporary data folder, the scenes the phase leads to as
// empty stand-ins, and a player who answers the dialogues and writes their lines down.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "saves/Paths.h"
#include "saves/RecordSaveHost.h"
#include "scenes/IaScene.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SaveHost.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace iatest {

class IaSceneTest : public testsupport::RealDataTest<::testing::Test> {
 protected:
  void SetUp() override {
    testsupport::RealDataTest<::testing::Test>::SetUp();
    ResetState();
    engine::Preferences::SetPath(folder_.File("Settings.txt"));
    saves::Paths::SetBase(folder_.Path());
    campaign::Controller::Instance().LoadSetup();
    ui::HubLayout::Build();
    engine::World::Instance().RegisterScene("IA", IaScene::Build);
    for (const char* other : {"Map", "Solo", "Start"})
      engine::World::Instance().RegisterScene(other, [](engine::Scene&) { engine::Object::Create("Screen"); });
    engine::Random::Seed(7);
    campaign::HeadlessCampaign::StartNewGame(0);
    ui::SaveHost::Install(&saveHost_);
  }
  void TearDown() override {
    if (OnRealData()) {
      engine::Files::SetWriteFaultForTests(engine::Files::WriteStep::None);
      ui::SaveHost::Install(nullptr);
      ResetState();
      saves::Paths::SetBase("");
      engine::Preferences::SetPath("");
      IaScene::IaSceneController::autosaveFailed = false;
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

  // Loads the scene and runs its first frame (the entry).
  IaScene::IaSceneController& Open() {
    ui::SceneLoader::currentScene = ui::SceneType::Map;
    EXPECT_TRUE(engine::World::Instance().LoadScene("IA"));
    app.Step(1);
    auto* ctrl = engine::World::Instance().FindFirst<IaScene::IaSceneController>();
    EXPECT_NE(ctrl, nullptr);
    return *ctrl;
  }
  IaScene::IaSceneView& View() { return *engine::World::Instance().FindFirst<IaScene::IaSceneView>(); }
  static ui::Misc& Hub() { return *ui::Misc::Instance(); }
  static data::Info& Db() { return data::Info::Instance(); }
  static campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }
  static data::InfoBean::King& Ruler() { return Db().PlayerInfo(); }

  void Run(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      app.Step(1);
      ui::TimerManager::instance().AdvanceTime();
    }
  }
  void Tap(engine::ui::Button& button) {
    uitest::Tap(app, uitest::CenterOf(button.GetObject()));
    Run(2);
  }

  static bool Shows(const ui::Common::DialoguePanel* panel) { return panel && panel->GetObject().activeSelf(); }
  static std::string TextOf(const ui::Common::DialoguePanel& panel) {
    std::string text;
    for (const std::string& c : panel.strList) text += c;
    return text;
  }
  // The dialogue that a press answers now: the second panel before the first, while its exit is armed.
  static ui::Common::DialoguePanel* Waiting() {
    for (ui::Common::DialoguePanel* p : {Hub().dialoguePanel1.Get(), Hub().dialoguePanel.Get()})
      if (Shows(p) && p->exitBtn->interactable()) return p;
    return nullptr;
  }
  // Answers the waiting dialogue (completing its text first); its line, with "1:" for the second panel.
  std::string Answer() {
    ui::Common::DialoguePanel* p = Waiting();
    if (!p) return {};
    std::string line = (p == Hub().dialoguePanel1.Get() ? "1:" : "0:") + TextOf(*p);
    if (p->isLogging) p->exitBtn->Click();
    p->exitBtn->Click();
    Run(30);
    return line;
  }
  // Answers every dialogue until none is waiting; the lines in order.
  std::vector<std::string> AnswerAll(int most = 100) {
    std::vector<std::string> lines;
    while (Waiting() && most-- > 0) lines.push_back(Answer());
    return lines;
  }

  testsupport::TempFolder folder_{"ia_scene_tests"};
  saves::RecordSaveHost saveHost_;
  engine::App app{engine::AppConfig::Headless()};
};

}  // namespace iatest
