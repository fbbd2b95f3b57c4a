// A running battle for the homing strikes and the strikes and locks: skill 1 takes the Script and Attack a
// test asks for, both generals stand where the test puts them and, unless the test lets them, take no action
// of their own; every effect the cast places is kept.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "SkillTimeline.h"
#include "SkillsTestSupport.h"
#include "battle/GeneralItem.h"
#include "engine/Handle.h"
#include "skills/SkillItem.h"

namespace skilltest {

class StrikeTest : public HeldBattleTest {
 protected:
  void SetUp() override {
    SkillBattleTest::SetUp();
    OpenHeld(false);
  }

  void Stand(campaign::WarSide side, engine::Vec3 at) { General(side).GetObject().SetLocalPosition(at); }

  // Runs frames until every placed effect is over, at most `bound`; the frames it took.
  int RunToEnd(int bound = 900) {
    int frames = 0;
    while (frames < bound && !AllOver()) {
      Run(1);
      ++frames;
    }
    return frames;
  }
  bool AllOver() const {
    for (const engine::Handle<skills::SkillItem>& h : placed_)
      if (h.Get() && !h->isOver) return false;
    return true;
  }
};

}  // namespace skilltest
