// Helpers of the pre-battle screen tests: the small world of PrepareTest in a headless app with the common
// hub, troop types and formations with figures a test can tell apart, the screen opened directly on the
// fighting pair 乙将 (left) and 甲将 (right), and the battle and the front counted instead of opened.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "PrepareTestSupport.h"
#include "battle/WarScene.h"
#include "engine/App.h"
#include "engine/Scene.h"
#include "prepare/PrepareScene.h"
#include "ui/assets/Bundle.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace preparetest {

// Stratagems of the fixture by index.
enum FixturePolicy { kFire = 0, kConfuse = 1, kDuel = 2 };

class PrepareSceneTest : public PrepareTest {
 protected:
  void SetUp() override {
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    ui::Bundle::Clear();
    PrepareTest::SetUp();
    // 刀 (type 0) and 骑 (type 1): counters against each type, and a value per battlefield type.
    for (int t = 0; t < 2; ++t) {
      InfoBean::Force& f = World().GetForceInfo(t);
      f.Grams = {3 + t, 5 + t};
      f.Terrain = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
      f.AttriButes4 = 6000 + t;
      f.AttriButes5 = 6100 + t;
    }
    // Formations 0 to 10 with codes F0 to F10; formation i is worth 10 i + k against formation k, and formation
    // 1 has a list one short of index 9 and 10.
    for (int i = 0; i < 11; ++i) {
      InfoBean::Formation f;
      f.Sequence = i + 1;
      f.Name = "阵" + std::to_string(i);
      f.Simple = "F" + std::to_string(i);
      f.Moderation.clear();
      for (int k = 0; k < (i == 1 ? 9 : 11); ++k) f.Moderation.push_back(10 * i + k);
      World().SetFormationInfo(f);
    }
    World().SetFormationName();
    AddWise(1, 1, 0, 0, "火计");
    AddWise(7, 1, 0, 0, "乱阵");
    AddWise(72, 1, 0, 0, "单挑");
    G("乙将").UseBattleArray = "F1";
    G("甲将").UseBattleArray = "F2";
    G("甲将").UseForce = "骑";
    G("乙将").Face = "乙将";
    G("甲将").Face = "甲将";
    leftStart_ = G("乙将");
    rightStart_ = G("甲将");
    NewBout();
    Ctrl().WarScene = 2;

    ui::HubLayout::Build();
    engine::World& world = engine::World::Instance();
    world.RegisterScene("Prepare", PrepareScene::Build);
    for (const char* name : {"War", "ToWar"}) {
      std::string n = name;
      world.RegisterScene(n, [this, n](engine::Scene&) { ++opened[n]; });
    }
    WarScene::WarSceneController::leftForceItems.clear();
    WarScene::WarSceneController::rightForceItems.clear();
    WarScene::WarSceneController::leftPosList.clear();
    WarScene::WarSceneController::rightPosList.clear();
  }
  void TearDown() override {
    if (ui::Misc* hub = ui::Misc::Instance()) hub->RecycleForce();
    WarScene::WarSceneController::leftForceItems.clear();
    WarScene::WarSceneController::rightForceItems.clear();
    PrepareTest::TearDown();
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    ui::Bundle::Clear();
  }

  // The fighting pair back at the start, a fresh battle context on stratagems left and right, kept by the
  // front as it commits a bout.
  void Bout(int left, int right, bool solo = false) {
    G("乙将") = leftStart_;
    G("甲将") = rightStart_;
    NewBout();
    War& war = W();
    war.leftPolicy = left;
    war.rightPolicy = right;
    war.isSolo = solo;
    war.BakeGeneral();
  }

  // Opens the screen and runs its first frame (the creation and the start of the opening).
  PrepareScene::PrepareSceneView& Open() {
    EXPECT_TRUE(engine::World::Instance().LoadScene("Prepare"));
    app.Step(1);
    view = engine::World::Instance().FindFirst<PrepareScene::PrepareSceneView>();
    EXPECT_NE(view, nullptr);
    return *view;
  }

  // Frames stepped until the condition holds, at most limit (limit + 1 when it never did).
  template <class Condition>
  int FramesUntil(Condition&& condition, int limit = 60) {
    for (int n = 1; n <= limit; ++n) {
      app.Step(1);
      if (condition()) return n;
    }
    return limit + 1;
  }

  bool Placed(WarSide side, int k) const {
    ui::Misc* hub = ui::Misc::Instance();
    const auto& pool = side == WarSide::Left ? hub->leftForce : hub->rightForce;
    return k < static_cast<int>(pool.size()) && pool[static_cast<size_t>(k)] &&
           pool[static_cast<size_t>(k)]->activeSelf();
  }
  bool ButtonShown() const { return view && view->warBtn && view->warBtn->GetObject().activeSelf(); }

  static std::string TextOf(const PrepareScene::TextHandle& t) { return t ? t->text() : "(none)"; }
  PrepareScene::PrepareItem& Card(WarSide side) {
    return side == WarSide::Left ? *view->leftPrepareItem : *view->rightPrepareItem;
  }

  engine::App app{engine::AppConfig::Headless()};
  PrepareScene::PrepareSceneView* view = nullptr;
  std::map<std::string, int> opened;

 private:
  InfoBean::General leftStart_;
  InfoBean::General rightStart_;
};

}  // namespace preparetest
