// A running battle in which the barrage tests cast one skill at a time and watch its master frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SkillTimeline.h"
#include "SkillsTestSupport.h"
#include "engine/Camera.h"
#include "skills/Barrages.h"

namespace skilltest {

class BarrageTest : public SkillBattleTest {
 protected:
  static constexpr int kSkill = 7;         // the skill number the tests write their Scripts to
  static constexpr double kRate = 12;      // pictures a second of an animator that was not sped up
  static constexpr int kWaitPictures = 8;  // the placeholder art's Wait lists

  void SetUp() override {
    SkillBattleTest::SetUp();
    BanOwnCasts();
    Open();
    CloseOpeningTaunt();
    Skills().onPlaced = [this](skills::SkillItem& item) { placed_.emplace_back(&item); };
  }

  // The master that the handler of `script` places for `side` (skill number `idx`).
  template <class Master>
  Master* Cast(int script, campaign::WarSide side, bool passive = false, int idx = kSkill) {
    SetScript(idx, script);
    placed_.clear();
    Skills().SetMagicGo(side, idx, passive);
    EXPECT_EQ(placed_.size(), 1u) << "script " << script;
    Master* m = placed_.empty() ? nullptr : dynamic_cast<Master*>(placed_.back().Get());
    EXPECT_NE(m, nullptr) << "script " << script;
    return m;
  }


  float CameraX() const { return CameraPos().x; }

  std::vector<engine::Handle<skills::SkillItem>> placed_;
};

// Where a piece stands: within a millionth in each coordinate.
inline void ExpectAt(const engine::Object& o, engine::Vec3 want, const std::string& what) {
  engine::Vec3 p = o.localPosition();
  EXPECT_NEAR(p.x, want.x, 1e-4) << what;
  EXPECT_NEAR(p.y, want.y, 1e-4) << what;
  EXPECT_NEAR(p.z, want.z, 1e-4) << what;
}

}  // namespace skilltest
