// A running battle in which the area-barrage and sweep tests cast one skill at a time and watch its effects
// frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SkillTimeline.h"
#include "SkillsTestSupport.h"
#include "engine/Camera.h"

namespace skilltest {

class SweepTest : public SkillBattleTest {
 protected:
  static constexpr int kSkill = 7;  // the skill number the tests write their Scripts to

  void SetUp() override {
    SkillBattleTest::SetUp();
    BanOwnCasts();
    Open();
    CloseOpeningTaunt();
    Skills().onPlaced = [this](skills::SkillItem& item) { placed_.emplace_back(&item); };
  }

  // The effects of class T that the handler of `script` places for `side`.
  template <class T>
  std::vector<T*> CastAll(int script, campaign::WarSide side, bool passive = false, int idx = kSkill) {
    SetScript(idx, script);
    placed_.clear();
    Skills().SetMagicGo(side, idx, passive);
    std::vector<T*> out;
    for (const auto& h : Skills().SideList(side))
      if (T* t = dynamic_cast<T*>(h.Get()); t && !t->isOver) out.push_back(t);
    return out;
  }
  template <class T>
  T* Cast(int script, campaign::WarSide side, bool passive = false, int idx = kSkill) {
    std::vector<T*> all = CastAll<T>(script, side, passive, idx);
    EXPECT_EQ(all.size(), 1u) << "script " << script;
    return all.empty() ? nullptr : all.back();
  }



  std::vector<engine::Handle<skills::SkillItem>> placed_;
};

}  // namespace skilltest
