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

class LastingTest : public HeldBattleTest {
 protected:
  void SetUp() override {
    SkillBattleTest::SetUp();
    OpenHeld(true);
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
};

}  // namespace skilltest
