// The hit dispatch, mirroring and the aim sources, on a running battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillsTestSupport.h"
#include "skills/MagicDamage.h"
#include "skills/SkillItem.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using skills::MagicHit;

// Runs the skills code against an opened battle, whose controller the tests read and alter
// directly. The left side serves as the enemy in the hit tests: hits are cast for the right side,
// and their effect is read from left_->HP and the left soldier list.
class MagicDamageTest : public SkillBattleTest {
 protected:
  void SetUp() override {
    SkillBattleTest::SetUp();
    Open();
  }
  // Any side other than Left selects the right-hand list. The index is bounds-checked by at(), so
  // a battle with too few soldiers throws instead of reading past the end.
  WarScene::ForceItem& Soldier(WarSide side, int i) {
    const auto& items = side == WarSide::Left ? WarScene::WarSceneController::leftForceItems
                                              : WarScene::WarSceneController::rightForceItems;
    return *items.at(static_cast<size_t>(i)).Get();
  }
};

// The rows share one battle and must keep their order: the fourth kills left soldier 0, and the
// sixth aims at that same soldier to show that a dead one is not hit again.
TEST_F(MagicDamageTest, HitsByTagBanAndState) {
  auto& ctrl = *ctrl_;
  engine::Object& enemyGeneral = ctrl.leftGeneral->GetObject();
  engine::Object& ownGeneral = ctrl.rightGeneral->GetObject();
  struct Case {
    const char* name;
    // A callable, so the soldier is looked up when its row runs, not when the table is built.
    std::function<engine::Object&()> target;
    // The ban goes in as the fourth argument and comes back as the first member of the result.
    // Hitting the living enemy general turns it from false to true; hitting a soldier leaves it
    // false.
    bool ban, isForce;
    MagicHit result;
    bool generalHurt, soldierDies;
  };
  const std::vector<Case> cases = {
      {"enemy general",
       [&]() -> engine::Object& { return enemyGeneral; },
       false,
       false,
       {true, false, true},
       true,
       false},
      {"enemy general with the ban",
       [&]() -> engine::Object& { return enemyGeneral; },
       true,
       true,
       {true, false, false},
       false,
       false},
      {"own general",
       [&]() -> engine::Object& { return ownGeneral; },
       false,
       true,
       {false, false, false},
       false,
       false},
      {"enemy soldier",
       [&]() -> engine::Object& { return Soldier(WarSide::Left, 0).GetObject(); },
       false,
       true,
       {false, false, true},
       false,
       true},
      {"enemy soldier, no soldiers hit",
       [&]() -> engine::Object& { return Soldier(WarSide::Left, 1).GetObject(); },
       false,
       false,
       {false, false, false},
       false,
       false},
      {"enemy soldier already dead",
       [&]() -> engine::Object& { return Soldier(WarSide::Left, 0).GetObject(); },
       true,
       true,
       {true, false, false},
       false,
       false},
      {"own soldier",
       [&]() -> engine::Object& { return Soldier(WarSide::Right, 0).GetObject(); },
       false,
       true,
       {false, false, false},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int hp = left_->HP;
    // Counts deaths over the whole left list, so a row also fails if a soldier other than its
    // target dies.
    auto dead = [] {
      int n = 0;
      for (const auto& h : WarScene::WarSceneController::leftForceItems) n += h->IsDeath() ? 1 : 0;
      return n;
    };
    int deadBefore = dead();
    engine::Object& target = c.target();
    MagicHit hit = skills::MagicDamage(ctrl_, WarSide::Right, target, c.ban, 10, c.isForce, false);
    EXPECT_EQ(hit, c.result);
    // Compared as booleans, so a row expecting no harm fails on any loss of HP.
    EXPECT_EQ(left_->HP < hp, c.generalHurt);
    EXPECT_EQ(dead() > deadBefore, c.soldierDies);
  }
  // A dead enemy general keeps the ban passed in.
  ctrl.leftGeneral->state = campaign::GeneralState::Death;
  // With the general alive, a false ban came back true in the first row; here it stays false.
  EXPECT_EQ(skills::MagicDamage(ctrl_, WarSide::Right, enemyGeneral, false, 10, true, false),
            (MagicHit{false, false, false}));
}

// Each hold is released before the next row, so that every condition has to block the hit by
// itself. The general is alive and unbanned, a target that would otherwise lose HP.
TEST_F(MagicDamageTest, NothingIsHurtWhileTheBattleHolds) {
  auto& ctrl = *ctrl_;
  engine::Object& general = ctrl.leftGeneral->GetObject();
  int hp = left_->HP;
  struct Case {
    const char* name;
    std::function<void()> hold, release;
  };
  const std::vector<Case> cases = {
      {"paused", [&] { ctrl.isPause = true; }, [&] { ctrl.isPause = false; }},
      {"over", [&] { ctrl.isOver = true; }, [&] { ctrl.isOver = false; }},
      {"skill menu open", [&] { ctrl.sceneView->skillPanel->OpenPanel(); },
       [&] { ctrl.sceneView->skillPanel->ClosePanel(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hold();
    EXPECT_EQ(skills::MagicDamage(ctrl_, WarSide::Right, general, false, 10, true, false),
              (MagicHit{false, false, false}));
    c.release();
  }
  // An empty controller reference is accepted too, and the ban passed in is returned unchanged.
  EXPECT_EQ(skills::MagicDamage({}, WarSide::Right, general, true, 10, true, false), (MagicHit{true, false, false}));
  // One check at the end covers all four calls, since HP was read before the first.
  EXPECT_EQ(left_->HP, hp);
}

TEST_F(MagicDamageTest, MirroringAndAimSources) {
  skills::SkillController& sk = Skills();
  engine::Object* go = engine::Object::Create("effect");
  skills::SkillController::SetScale(*go, WarSide::Left);
  EXPECT_EQ(go->localScale(), (engine::Vec3{-1, 1, 1}));
  // The object is still mirrored from the call before, so getting 1 shows that the scale is set
  // outright, not multiplied: -1 times 1 would have stayed -1.
  skills::SkillController::SetScale(*go, WarSide::Right);
  EXPECT_EQ(go->localScale(), (engine::Vec3{1, 1, 1}));
  auto& ctrl = *ctrl_;
  EXPECT_EQ(sk.GetMinePos(WarSide::Left), ctrl.leftGeneral->GetObject().localPosition());
  EXPECT_EQ(sk.GetMinePos(WarSide::Right), ctrl.rightGeneral->GetObject().localPosition());
  EXPECT_EQ(sk.GetTargetItem(WarSide::Left), ctrl.rightGeneral.Get());
  // Center aims at the left general; only Left is shown aiming at the right one.
  EXPECT_EQ(sk.GetTargetItem(WarSide::Center), ctrl.leftGeneral.Get());
  // The enemy centre: the mean place of the enemy's living soldiers; the origin while the battle holds.
  double x = 0, z = 0;
  int n = 0;
  WarScene::WarSceneController::ForEachLivingForce(WarSide::Left, [&](WarScene::ForceItem& f) {
    x += f.GetObject().localPosition().x;
    z += f.GetObject().localPosition().z;
    ++n;
  });
  // Without a living soldier the divisions below would be 0/0, which is NaN.
  ASSERT_GT(n, 0);
  engine::Vec3 centre = sk.GetOneMagicCenter(WarSide::Right);
  // Two soldiers at x 2 and 4 would give 3. The sums here are doubles while the vector holds
  // floats, hence the tolerance.
  EXPECT_NEAR(centre.x, x / n, 1e-3);
  EXPECT_NEAR(centre.z, z / n, 1e-3);
  ctrl.isPause = true;
  EXPECT_EQ(sk.GetOneMagicCenter(WarSide::Right), (engine::Vec3{}));
}

}  // namespace
}  // namespace skilltest
