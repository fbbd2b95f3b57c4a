// Helpers of the battle-front screen tests: the small war of FrontTest in a headless app with the common
// hub, the scene opened directly, the scenes it leads to counted, and the dialogues read and tapped.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FrontTestSupport.h"
#include "ScreenshotSupport.h"
#include "engine/App.h"
#include "engine/Scene.h"
#include "prepare/ToWarScene.h"
#include "ui/assets/Bundle.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace fronttest {

class FrontSceneTest : public FrontTest {
 protected:
  void SetUp() override {
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    ui::Bundle::Clear();
    FrontTest::SetUp();
    ToWarScene::ToWarSceneController::randLeft = false;
    // Formations 0 "鱼鳞阵" (A), 1 "鹤翼阵" (B), 2 "锋矢阵" (C).
    const char* names[] = {"鱼鳞阵", "鹤翼阵", "锋矢阵"};
    for (int i = 0; i < 3; ++i) {
      InfoBean::Formation f;
      f.Sequence = i + 1;
      f.Name = names[i];
      f.Simple = std::string(1, static_cast<char>('A' + i));
      World().SetFormationInfo(f);
    }
    World().SetFormationName();
    World().Message2().Lines = {InfoBean::Lines{"出来受死！", "谁怕谁！", "不敢。"}};
    opened.clear();
    hub = &ui::HubLayout::Build();
    engine::World& world = engine::World::Instance();
    world.RegisterScene("ToWar", ToWarScene::Build);
    for (const char* name : {"Map", "Prepare", "Surrender"}) {
      std::string n = name;
      world.RegisterScene(n, [this, n](engine::Scene&) { ++opened[n]; });
    }
  }
  void TearDown() override {
    ToWarScene::ToWarSceneController::randLeft = false;
    FrontTest::TearDown();
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    ui::Bundle::Clear();
  }

  // Opens the battle front and runs its first frame.
  ToWarScene::ToWarSceneView& Open() {
    EXPECT_TRUE(engine::World::Instance().LoadScene("ToWar"));
    app.Step(1);
    view = engine::World::Instance().FindFirst<ToWarScene::ToWarSceneView>();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  // Frames until a scene switch of the loader has ended.
  void Settle() {
    for (int i = 0; i < 40 && ui::SceneLoader::IsSwitching(); ++i) app.Step(1);
    app.Step(1);
  }

  ui::Common::DialoguePanel& Dialogue() { return *hub->dialoguePanel; }
  bool Talking() { return hub->dialoguePanel->IsOpen() && hub->dialoguePanel->exitBtn->interactable(); }
  // The whole text of the open dialogue (typing cut short).
  std::string Said() {
    if (Dialogue().isLogging) Dialogue().exitBtn->Click();
    app.Step(1);
    return Dialogue().textTmp->text();
  }
  // Reads the line and taps on.
  std::string Next() {
    std::string text = Said();
    Dialogue().exitBtn->Click();
    app.Step(1);
    return text;
  }

  // Frames until the dialogue has slid out.
  void Quiet() {
    for (int i = 0; i < 60 && hub->dialoguePanel->IsOpen(); ++i) app.Step(1);
  }

  static engine::ui::Button& Menu(ToWarScene::ToWarSceneView& v, int i) { return *v.menuBtnList.at(i); }
  static std::string TextOf(const ToWarScene::TextHandle& t) { return t ? t->text() : "(none)"; }

  engine::App app{engine::AppConfig::Headless()};
  ui::Misc* hub = nullptr;
  ToWarScene::ToWarSceneView* view = nullptr;
  std::map<std::string, int> opened;
};

}  // namespace fronttest
