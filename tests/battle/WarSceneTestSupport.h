// Helpers of the battle scene tests: a headless app over the packaged data set with the first scenario loaded
// and a battle context holding a fighting pair, and the War scene opened on it.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>

#include "RealData.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "campaign/RandomSource.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "ui/assets/Bundle.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace battletest {

// Draws given in order; an empty script gives the lowest value.
class ScriptedSource final : public campaign::RandomSource {
 public:
  std::deque<int> draws;
  int Range(int lo, int hi) override {
    if (draws.empty()) return lo;
    int v = draws.front();
    draws.pop_front();
    return v < lo ? lo : (v >= hi ? hi - 1 : v);
  }
  float Range(float lo, float) override { return lo; }
};

class AppTest : public ::testing::Test {
 protected:
  AppTest() : savedSetup_(data::Setup::Instance()) { ResetState(); }
  ~AppTest() override {
    ResetState();
    data::Setup::Instance() = savedSetup_;
  }
  static void ResetState() {
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    campaign::Controller::Reset();
    campaign::War::Reset();
    data::Setup::Instance() = data::Setup();
  }

 private:
  data::Setup savedSetup_;

 protected:
  engine::App app{engine::AppConfig::Headless()};
};

// Scenario 1 loaded; the War scene registered; War::Instance() holds the first two generals of the scenario
// whose weapon, horse, troop type and formation the tables know.
class WarSceneTest : public testsupport::RealDataTest<AppTest> {
 protected:
  void SetUp() override {
    testsupport::RealDataTest<AppTest>::SetUp();
    testsupport::LoadScenarioTables(0);
    engine::World::Instance().RegisterScene("War", battle::BuildWarScene);
    data::Info& info = data::Info::Instance();
    // The troop types and formations load on first use, as the battle preparation reaches them.
    info.GetForceInfo(0);
    info.GetFormationInfo(0);
    for (int i = 0; i < info.GeneralCount() && right_ < 0; ++i) {
      const data::InfoBean::General& g = info.GetGeneralInfo(i);
      if (!info.morvuIdx.Find(g.Weapon) || !info.morvuIdx.Find(g.Horse) || !info.forceSimpleIdx.Find(g.UseForce) ||
          !info.formationSimpleIdx.Find(g.UseBattleArray))
        continue;
      (left_ < 0 ? left_ : right_) = i;
    }
    ASSERT_GE(right_, 0) << "the scenario has two generals fit to fight";
    campaign::War& war = campaign::War::Instance();
    war.SetLeftGeneral(left_);
    war.SetRightGeneral(right_);
  }

  // Opens the scene and runs its first frame (the controller's set-up).
  WarScene::WarSceneController& Open(uint64_t seed = 1) {
    engine::Random::Seed(seed);
    EXPECT_TRUE(engine::World::Instance().LoadScene("War"));
    app.Step(1);
    auto* ctrl = engine::World::Instance().FindFirst<WarScene::WarSceneController>();
    EXPECT_NE(ctrl, nullptr);
    return *ctrl;
  }

  // Frames with the timer service run as the hub runs it, once a frame.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      app.Step(1);
      ui::TimerManager::instance().AdvanceTime();
    }
  }
  // Frames of a span of milliseconds on the 60 Hz clock, rounded up.
  static int FramesOf(int ms) { return (ms * 60 + 999) / 1000; }

  static campaign::War& War() { return campaign::War::Instance(); }
  int left_ = -1;
  int right_ = -1;
};

}  // namespace battletest
