// A running battle for the lasting areas: skill 1 takes the Script and Attack a test asks for, both generals
// stand still unless a test lets them act, the opening's dialogue is closed, and every effect a cast places is
// kept.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SkillTimeline.h"
#include "SkillsTestSupport.h"
#include "battle/ForceItem.h"
#include "battle/GeneralItem.h"
#include "engine/ContactShape.h"
#include "engine/Handle.h"
#include "skills/LastingAreas.h"
#include "skills/SkillItem.h"

namespace skilltest {

class LastingTest : public SkillBattleTest {
 protected:
  static constexpr int kSkill = 1;

  void SetUp() override {
    SkillBattleTest::SetUp();
    if (!OnRealData()) return;
    OpenHeld();
  }

  void OpenHeld() {
    Open();
    Skills().onPlaced = [this](skills::SkillItem& item) { placed_.emplace_back(&item); };
    Hold(true);
    WarScene::WarSceneView& view = *ctrl_->sceneView.Get();
    for (int f = 0; f < 120 && !view.InPanel(); ++f) Run(1);
    if (WarScene::DialoguePanel* d = view.dialoguePanel.Get(); d && d->IsOpen()) d->ClosePanel();
    ASSERT_FALSE(view.InPanel());
    // The skipped opening would have bound the soldiers to the battle (their troop count goes through it).
    engine::Handle<WarScene::WarSceneController> battle = ctrl_;
    WarScene::WarSceneController::ForEachActiveForce([battle](WarScene::ForceItem& f) { f.sceneCtrl = battle; });
    ctrl_->SetResume();
  }

  WarScene::GeneralItem& General(campaign::WarSide side) {
    return *(side == campaign::WarSide::Left ? ctrl_->leftGeneral : ctrl_->rightGeneral).Get();
  }
  data::InfoBean::General& Record(campaign::WarSide side) { return side == campaign::WarSide::Left ? *left_ : *right_; }
  static campaign::WarSide Enemy(campaign::WarSide side) {
    return side == campaign::WarSide::Left ? campaign::WarSide::Right : campaign::WarSide::Left;
  }
  void Hold(bool hold) {
    for (campaign::WarSide s : {campaign::WarSide::Left, campaign::WarSide::Right}) {
      if (hold)
        General(s).Lock();
      else
        General(s).UnLock();
    }
  }

  // Places skill 1 with `script` and `attack` for `side` as the dispatcher does; the effects of class T placed.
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
  // A copy of skill 1's template with `script`, listed and switched on, but not started.
  template <class T>
  T* Unstarted(int script, campaign::WarSide side) {
    SetScript(kSkill, script);
    engine::Object* prefab = Skills().GetPrefab(kSkill);
    if (!prefab) return nullptr;
    engine::Object* go = Skills().InstantiateMagic(*prefab, side, false, kSkill);
    return dynamic_cast<T*>(Skills().Place(*go, side));
  }

  // The living soldiers of a side's pool, in pool order.
  static std::vector<WarScene::ForceItem*> Living(campaign::WarSide side) {
    std::vector<WarScene::ForceItem*> out;
    ui::Misc* misc = ui::Misc::Instance();
    for (const engine::Handle<engine::Object>& h : side == campaign::WarSide::Left ? misc->leftForce : misc->rightForce)
      if (engine::Object* o = h.Get())
        if (auto* f = o->GetBehaviour<WarScene::ForceItem>(); f && !f->IsDeath()) out.push_back(f);
    return out;
  }

  static engine::ContactShape& ShapeOf(engine::Behaviour& b) {
    return *b.GetObject().GetBehaviour<engine::ContactShape>();
  }
  static float FlatDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  std::vector<engine::Handle<skills::SkillItem>> placed_;
};

}  // namespace skilltest
