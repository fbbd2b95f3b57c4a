// Helpers of the skill tests: a skill table of our own, and a small battle on the packaged data set with the
// skill dispatcher installed, its soldiers placed and the fight running.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RealData.h"
#include "battle/ForceItem.h"
#include "battle/ForcePlacement.h"
#include "battle/GeneralItem.h"
#include "battle/SkillHost.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "data/records/Army.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "skills/EffectTemplates.h"
#include "skills/SkillItem.h"
#include "skills/SkillController.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace skilltest {

constexpr int kSkillCount = 115;

// A Script that no effect serves: a skill of it places nothing (and logs that once).
constexpr int kNoEffectScript = 0;

// Rewrites the skill table: kSkillCount skills of a Script that places nothing, MP 25, Attack 35, and no combo
// rows.
inline void ResetSkillTable() {
  data::Info& info = data::Info::Instance();
  info.Magics().Drop();
  info.MagicCBs().Drop();
  info.MagicCBs().MakeLoaded();
  for (int i = 1; i <= kSkillCount; ++i) {
    data::InfoBean::Magic m;
    m.Sequence = i;
    m.Script = kNoEffectScript;
    info.SetMagicInfo(m);
  }
}

inline data::InfoBean::Magic& Skill(int idx) { return data::Info::Instance().GetMagicInfo(idx - 1); }
inline void SetScript(int idx, int script) { Skill(idx).Script = script; }
inline void AddRow(int a, int b, int c, int d) {
  data::InfoBean::MagicCB row;
  row.Sequence = data::Info::Instance().MagicCBCount() + 1;
  row.Num1 = a;
  row.Num2 = b;
  row.Num3 = c;
  row.Num4 = d;
  data::Info::Instance().SetMagicCBInfo(row);
}

class SkillDataTest : public ::testing::Test {
 protected:
  SkillDataTest() { ResetSkillTable(); }
  ~SkillDataTest() override { data::Info::Reset(); }
};

// A battle of the first two generals of scenario 1 fit to fight, 30 foot soldiers a side, the dispatcher
// installed, the opening skipped: after Open() the fight runs (not paused, the generals acting).
class SkillBattleTest : public testsupport::RealDataTest<::testing::Test> {
 protected:
  static constexpr int kTroops = 30;

  void SetUp() override {
    testsupport::RealDataTest<::testing::Test>::SetUp();
    ResetState();
    testsupport::LoadScenarioTables(0);
    data::Info& info = data::Info::Instance();
    info.GetForceInfo(0);
    info.GetFormationInfo(0);
    std::vector<int> picked;
    for (int i = 0; i < info.GeneralCount() && picked.size() < 2; ++i) {
      const data::InfoBean::General& g = info.GetGeneralInfo(i);
      if (info.morvuIdx.Find(g.Weapon) && info.morvuIdx.Find(g.Horse) && info.forceSimpleIdx.Find(g.UseForce) &&
          info.formationSimpleIdx.Find(g.UseBattleArray))
        picked.push_back(i);
    }
    ASSERT_EQ(picked.size(), 2u);
    left_ = &info.GetGeneralInfo(picked[0]);
    right_ = &info.GetGeneralInfo(picked[1]);
    for (data::InfoBean::General* g : {left_, right_}) {
      g->SoldierCur = kTroops;
      g->KnightCur = 0;
      g->SoldierMax = kTroops + 20;
      g->KnightMax = 10;
      g->HPMax = 100;
      g->HP = 80;
      g->MP = 100;
    }
    if (!RealSkills()) ResetSkillTable();
    data::InfoBean::Army la, ra;
    la.King = left_->King;
    la.Major = left_->Name;
    la.Generals = {left_->Name};
    ra.King = right_->King;
    ra.Major = right_->Name;
    ra.Generals = {right_->Name};
    campaign::War& war = campaign::War::Instance();
    war.ArmyWar(la, ra);
    war.SetLeft(0);
    war.SetRight(0);
    war.BakeGeneral();
    ui::HubLayout::Build();
    skills::InstallSkills();
    engine::World::Instance().RegisterScene("War", battle::BuildWarScene);
  }
  void TearDown() override {
    battle::SetSkillHostFactory(nullptr);
    skills::EffectTemplates::Clear();
    if (ui::Misc* hub = ui::Misc::Instance()) hub->RecycleMagic();
    app.Step(1);
    ResetState();
    testsupport::RealDataTest<::testing::Test>::TearDown();
  }
  // Whether the battle casts from the data set's own skill table instead of the tests' one.
  virtual bool RealSkills() const { return false; }
  static void ResetState() {
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    campaign::Controller::Reset();
    campaign::War::Reset();
    WarScene::WarSceneController::leftForceItems.clear();
    WarScene::WarSceneController::rightForceItems.clear();
    WarScene::WarSceneController::leftPosList.clear();
    WarScene::WarSceneController::rightPosList.clear();
  }

  // Places both sides, opens the scene and starts the fight at once (the opening is skipped).
  WarScene::WarSceneController& Open(uint64_t seed = 1) {
    engine::Random::Seed(seed);
    battle::SetModel(*left_, campaign::WarSide::Left);
    battle::SetModel(*right_, campaign::WarSide::Right);
    EXPECT_TRUE(engine::World::Instance().LoadScene("War"));
    ui::SceneLoader::currentScene = campaign::SceneType::War;
    app.Step(1);
    ctrl_ = engine::World::Instance().FindFirst<WarScene::WarSceneController>();
    EXPECT_NE(ctrl_.Get(), nullptr);
    ctrl_->SetResume();
    ctrl_->isGeneralAttack = true;
    return *ctrl_;
  }
  skills::SkillController& Skills() { return *dynamic_cast<skills::SkillController*>(ctrl_->skillCtrl.get()); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      app.Step(1);
      ui::TimerManager::instance().AdvanceTime();
      if (afterFrame) afterFrame();
    }
  }
  // Steps frames until `done` holds; the number of frames stepped, or -1 past `limit`.
  int RunUntil(const std::function<bool()>& done, int limit = 900) {
    for (int f = 1; f <= limit; ++f) {
      Run(1);
      if (done()) return f;
    }
    return -1;
  }
  // The generals cast nothing of their own: only a test's casts place effects.
  static void BanOwnCasts() {
    campaign::War& war = campaign::War::Instance();
    war.leftSkillBan = war.rightSkillBan = true;
    war.leftPassiveSkill = war.rightPassiveSkill = false;
  }
  // The opening's pan ends in the first general's taunt: closed unanswered, the camera stays where the casts
  // put it and the fight runs on.
  void CloseOpeningTaunt() {
    WarScene::DialoguePanel* taunt = ctrl_->sceneView->dialoguePanel.Get();
    ASSERT_GT(RunUntil([taunt] { return taunt->IsOpen(); }, 300), 0);
    taunt->ClosePanel();
    ctrl_->SetResume();
  }
  engine::Vec3 CameraPos() const { return ctrl_->warCamera->GetObject().localPosition(); }

  engine::App app{engine::AppConfig::Headless()};
  std::function<void()> afterFrame;  // runs after every frame Run steps
  data::InfoBean::General* left_ = nullptr;
  data::InfoBean::General* right_ = nullptr;
  engine::Handle<WarScene::WarSceneController> ctrl_;
};

// A running battle in which skill 1 takes the Script and Attack a test asks for, both generals stand still
// unless a test lets them act, the opening's dialogue is closed, and every effect a cast places is kept.
class HeldBattleTest : public SkillBattleTest {
 protected:
  static constexpr int kSkill = 1;

  // Opens the battle with both generals held. The opening's dialogue comes after its camera pan; closed
  // unanswered, the opening stops there and the fight runs on without a panel (contacts are dropped while one
  // is open). With bindSoldiers, the soldiers are bound to the battle as the skipped opening would have done
  // (their troop count goes through it).
  void OpenHeld(bool bindSoldiers) {
    Open();
    Skills().onPlaced = [this](skills::SkillItem& item) { placed_.emplace_back(&item); };
    Hold(true);
    WarScene::WarSceneView& view = *ctrl_->sceneView.Get();
    for (int f = 0; f < 120 && !view.InPanel(); ++f) Run(1);
    if (WarScene::DialoguePanel* d = view.dialoguePanel.Get(); d && d->IsOpen()) d->ClosePanel();
    ASSERT_FALSE(view.InPanel());
    if (bindSoldiers) {
      engine::Handle<WarScene::WarSceneController> battle = ctrl_;
      WarScene::WarSceneController::ForEachActiveForce([battle](WarScene::ForceItem& f) { f.sceneCtrl = battle; });
    }
    ctrl_->SetResume();
  }

  WarScene::GeneralItem& General(campaign::WarSide side) {
    return *(side == campaign::WarSide::Left ? ctrl_->leftGeneral : ctrl_->rightGeneral).Get();
  }
  data::InfoBean::General& Record(campaign::WarSide side) { return side == campaign::WarSide::Left ? *left_ : *right_; }
  static campaign::WarSide Enemy(campaign::WarSide side) {
    return side == campaign::WarSide::Left ? campaign::WarSide::Right : campaign::WarSide::Left;
  }
  // Both generals kept from acting (or let go again).
  void Hold(bool hold) {
    for (campaign::WarSide s : {campaign::WarSide::Left, campaign::WarSide::Right}) {
      if (hold)
        General(s).Lock();
      else
        General(s).UnLock();
    }
  }

  // Places skill 1 with `script` and `attack` for `side` as the dispatcher does, and returns the effects of
  // class T it placed.
  template <class T>
  std::vector<T*> Cast(int script, campaign::WarSide side, int attack = 30, bool passive = false) {
    SetScript(kSkill, script);
    Skill(kSkill).Attack = attack;
    placed_.clear();
    Skills().SetMagicGo(side, kSkill, passive);
    std::vector<T*> out;
    for (const engine::Handle<skills::SkillItem>& h : placed_)
      if (auto* t = dynamic_cast<T*>(h.Get())) out.push_back(t);
    return out;
  }

  std::vector<engine::Handle<skills::SkillItem>> placed_;
};

}  // namespace skilltest
