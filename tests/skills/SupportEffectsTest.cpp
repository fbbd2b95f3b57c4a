// Reinforcements and the heals on a running battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SkillsTestSupport.h"
#include "formations/FormationLookup.h"
#include "skills/SupportEffects.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using WarScene::ForceItem;
using WarScene::WarSceneController;

// Runs reinforcements and heals in an opened battle and checks the soldiers, flags, hit points and
// states they leave behind. The reinforcement tests build an effect by hand and call AddForce
// directly, then compare list and pool sizes taken before and after the call. The heal tests cast
// through SetSkill and step the battle with Run, so their results depend on frame counts. Soldier
// lists, position flags, the object pools and the War settings are shared through statics and
// singletons, which is why the tests measure growth rather than totals and put changed settings
// back.
class FuBingTest : public SkillBattleTest {
 protected:
  void SetUp() override {
    SkillBattleTest::SetUp();
    SetScript(1, 509);
    Open();
  }
  // A reinforcement effect of `side`, placed as its handler places it.
  skills::FuBing& Make(WarSide side) {
    engine::Object* go = Skills().InstantiateMagic(*skills::EffectTemplates::Get(5), side, false, 1);
    go->SetActive(true);
    auto* fb = go->GetBehaviour<skills::FuBing>();
    // Set by hand because the tests call AddForce without going through SetSkill.
    fb->skillController = &Skills();
    return *fb;
  }
  static int ActiveInPool(WarSide side) {
    ui::Misc* hub = ui::Misc::Instance();
    const auto& pool = side == WarSide::Left ? hub->leftForce : hub->rightForce;
    // The null check comes first, so an empty handle counts as inactive instead of being
    // dereferenced.
    return static_cast<int>(std::count_if(
        pool.begin(), pool.end(), [](const engine::Handle<engine::Object>& h) { return h.Get() && h->activeSelf(); }));
  }
  // The soldiers that a reinforcement added to the side's list (after `before` of them).
  static std::vector<ForceItem*> Added(WarSide side, size_t before) {
    std::vector<ForceItem*> out;
    const auto& items =
        side == WarSide::Left ? WarSceneController::leftForceItems : WarSceneController::rightForceItems;
    // Relies on newcomers being appended: with `before` taken just ahead of the call, that index
    // is the first new soldier.
    for (size_t i = before; i < items.size(); ++i) out.push_back(items[i].Get());
    return out;
  }
  static size_t ListSize(WarSide side) {
    return (side == WarSide::Left ? WarSceneController::leftForceItems : WarSceneController::rightForceItems).size();
  }
};

TEST_F(FuBingTest, CountsByFreeRoom) {
  struct Case {
    const char* name;
    int soldierCur, soldierMax, knightCur, knightMax, num;
    int placed;
    bool knights;
  };
  // The count placed is the smaller of `num` and the free room of one kind. With foot at 40 of 50
  // and 17 asked, 10 are placed and the other 7 are dropped, as knights are full too. With foot at
  // 30 of 30 and knights at 5 of 10, the 17 shrink to 5 knights.
  const std::vector<Case> cases = {
      {"10 of 17: foot until full", 40, 50, 10, 10, 17, 10, false},
      {"foot full: 5 knights", 30, 30, 5, 10, 17, 5, true},
      {"no room", 30, 30, 10, 10, 17, 0, false},
      {"num 0", 30, 50, 0, 10, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    right_->SoldierCur = c.soldierCur;
    right_->SoldierMax = c.soldierMax;
    right_->KnightCur = c.knightCur;
    right_->KnightMax = c.knightMax;
    // The cases share one battle whose soldiers stay, so both baselines are taken anew in each
    // pass.
    int pool = ActiveInPool(WarSide::Right);
    size_t before = ListSize(WarSide::Right);
    skills::FuBing& fb = Make(WarSide::Right);
    fb.AddForce(WarSide::Right, c.num, false, 1, false);
    EXPECT_TRUE(fb.isOver);
    EXPECT_FALSE(fb.GetObject().activeSelf());
    EXPECT_EQ(ActiveInPool(WarSide::Right), pool + c.placed);
    std::vector<ForceItem*> added = Added(WarSide::Right, before);
    ASSERT_EQ(static_cast<int>(added.size()), c.placed);
    for (ForceItem* f : added) EXPECT_EQ(f->isKnight, c.knights);
    // The two cases that place nobody take the foot branch, where adding 0 demands an unchanged
    // SoldierCur.
    if (c.knights)
      EXPECT_EQ(right_->KnightCur, c.knightCur + c.placed);
    else
      EXPECT_EQ(right_->SoldierCur, c.soldierCur + c.placed);
  }
}

TEST_F(FuBingTest, SlotsFacingAndFlags) {
  campaign::War& war = campaign::War::Instance();
  formations::FormationLists lists = formations::FormationLookup::GetFormation(war.rightTrueFormation);
  for (bool enemyBack : {false, true}) {
    SCOPED_TRACE(enemyBack ? "behind the enemy" : "own side");
    // Recomputed in each pass, because the first one raises SoldierCur by 3 and would leave no
    // room for the second.
    right_->SoldierMax = right_->SoldierCur + 3;
    size_t before = ListSize(WarSide::Right);
    Make(WarSide::Right).AddForce(WarSide::Right, 3, enemyBack, 1, false);
    std::vector<ForceItem*> added = Added(WarSide::Right, before);
    ASSERT_EQ(added.size(), 3u);
    for (ForceItem* f : added) {
      int k = f->formationListId;
      // Guards the casts below: -1, the id of a soldier without a slot, would turn into a huge
      // index.
      ASSERT_GE(k, 0);
      EXPECT_TRUE(WarSceneController::rightPosList.at(static_cast<size_t>(k)));
      // The id is no slot number itself: it indexes reinforcementOrder, whose entry then picks the
      // slot.
      formations::FormationPoint slot =
          lists.slots[static_cast<size_t>(lists.reinforcementOrder[static_cast<size_t>(k)])];
      engine::Vec3 p = f->GetObject().localPosition();
      // Only x is mirrored. A slot at x -5 puts a right soldier at 5 on his own side and at -5
      // behind the enemy.
      EXPECT_FLOAT_EQ(p.x, enemyBack ? slot.x : -slot.x);
      EXPECT_FLOAT_EQ(p.z, slot.z);
      EXPECT_EQ(f->anim->GetObject().localScale().x, enemyBack ? -1.0f : 1.0f);
      EXPECT_EQ(f->state, campaign::ForceState::Wait);
      EXPECT_EQ(f->warPos, formations::FormationLookup::GetWarPos(war.rightTrueFormation, slot));
    }
    // Set flags are skipped: the three took the first three free indexes.
    std::vector<int> ids;
    for (ForceItem* f : added) ids.push_back(f->formationListId);
    // Walks the ids in list order and demands a set flag at each index passed over. For ids 4, 6
    // and 7 it checks 0 to 3, steps over 4, checks 5, then steps over 6 and 7.
    int expected = 0;
    for (int id : ids) {
      while (expected < id) EXPECT_TRUE(WarSceneController::rightPosList.at(static_cast<size_t>(expected++)));
      ++expected;
    }
  }
}

TEST_F(FuBingTest, AssaultWalksOffAndLeftSideFacesRight) {
  ctrl_->isLeftAssault = true;
  left_->SoldierMax = left_->SoldierCur + 2;
  // With knights full and two places for foot, the 5 asked come down to 2.
  left_->KnightMax = left_->KnightCur;
  // A copy, so that it still holds the flags from before the call when compared at the end.
  std::vector<bool> flags = WarSceneController::leftPosList;
  size_t before = ListSize(WarSide::Left);
  Make(WarSide::Left).AddForce(WarSide::Left, 5, false, 1, false);
  std::vector<ForceItem*> added = Added(WarSide::Left, before);
  ASSERT_EQ(added.size(), 2u);
  for (ForceItem* f : added) {
    // During an assault a soldier gets no formation slot; he walks at once instead of waiting in
    // place.
    EXPECT_EQ(f->formationListId, -1);
    EXPECT_EQ(f->state, campaign::ForceState::Walk);
    EXPECT_EQ(f->anim->GetObject().localScale().x, -1.0f);
  }
  EXPECT_EQ(WarSceneController::leftPosList, flags) << "no flag set";
}

TEST_F(FuBingTest, ExhaustedPoolAndNoFreeIndex) {
  ui::Misc* hub = ui::Misc::Instance();
  // Room for far more than 17, so the pool alone limits the count.
  right_->SoldierMax = 200;
  // Two free pool objects left.
  int free = 0;
  // The counter rises only for inactive objects: the first two stay free and the later ones are
  // switched on.
  for (auto& h : hub->rightForce)
    if (!h->activeSelf() && ++free > 2) h->SetActive(true);
  size_t before = ListSize(WarSide::Right);
  Make(WarSide::Right).AddForce(WarSide::Right, 17, false, 1, false);
  EXPECT_EQ(Added(WarSide::Right, before).size(), 2u);
  // Frees the whole pool, so that only the taken indexes can keep soldiers out below.
  for (auto& h : hub->rightForce) h->SetActive(false);
  // Every index taken: nobody placed, the effect still ends.
  std::fill(WarSceneController::rightPosList.begin(), WarSceneController::rightPosList.end(), true);
  before = ListSize(WarSide::Right);
  skills::FuBing& fb = Make(WarSide::Right);
  fb.AddForce(WarSide::Right, 17, false, 1, false);
  EXPECT_EQ(ListSize(WarSide::Right), before);
  EXPECT_TRUE(fb.isOver);
}

TEST_F(FuBingTest, ABadFormationOrTroopTypePlacesNothingAndLogsOnce) {
  campaign::War& war = campaign::War::Instance();
  // Leaves room for the 5 asked, so an empty result comes from the bad value alone.
  right_->SoldierMax = right_->SoldierCur + 10;
  struct Case {
    const char* name;
    int formation, type;
    const char* line;
  };
  // Each case spoils one value and keeps the other valid, which ties the logged line to that
  // value.
  for (Case c : {Case{"formation", 42, war.rightForceType, "formation 42"},
                 Case{"troop type", war.rightTrueFormation, 999, "troop type 999"}}) {
    SCOPED_TRACE(c.name);
    int formation = war.rightTrueFormation, type = war.rightForceType;
    war.rightTrueFormation = c.formation;
    war.rightForceType = c.type;
    engine::LogCapture log;
    size_t before = ListSize(WarSide::Right);
    // The second cast meets the same bad value, yet the error count below must stay at 1.
    for (int i = 0; i < 2; ++i) {
      skills::FuBing& fb = Make(WarSide::Right);
      fb.AddForce(WarSide::Right, 5, false, 1, false);
      EXPECT_TRUE(fb.isOver);
    }
    EXPECT_EQ(ListSize(WarSide::Right), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(c.line));
    // War is a singleton: without this the next case would start from the bad value.
    war.rightTrueFormation = formation;
    war.rightForceType = type;
  }
}

// Skill 1 runs Script 501 and skill 2 Script 563. Their heals differ in the length of the light
// show and in the closing wait.
class HealTest : public SkillBattleTest {
 protected:
  void SetUp() override {
    SkillBattleTest::SetUp();
    SetScript(1, 501);
    SetScript(2, 563);
    Open();
  }
};

TEST_F(HealTest, HealsOnePointEveryTwoFramesThenWaitsAndEnds) {
  struct Case {
    int idx;
    int hpBelowMax;
    int closing;
    float show;  // seconds of the drop and the widening
  };
  // Skill 1 shows for 1.05 s, so its first point comes near frame 63; skill 2 shows for 0.85 s,
  // near frame 51. A general at full health skips to the closing wait: about 63 + 20 = 83 frames.
  for (Case c : {Case{1, 3, 20, 0.6f + 0.45f}, Case{2, 3, 30, 0.45f + 0.4f}, Case{1, 0, 20, 1.05f}}) {
    SCOPED_TRACE("skill " + std::to_string(c.idx) + ", " + std::to_string(c.hpBelowMax) + " below his maximum");
    right_->HP = right_->HPMax - c.hpBelowMax;
    ctrl_->rightGeneral->state = campaign::GeneralState::Wait;
    int hp0 = right_->HP;
    Skills().SetSkill(WarSide::Right, c.idx);
    Run(5);  // the pose delay; pose 5 places at once
    ASSERT_EQ(Skills().rightSkillItem.size(), 1u);
    engine::Handle<skills::SkillItem> heal = Skills().rightSkillItem[0];
    EXPECT_EQ(ctrl_->rightGeneral->state, campaign::GeneralState::Begin);
    // Frames count from the end of the pose delay, and -1 means not seen yet. The limit of 400
    // turns a heal that does not end into a failed assertion instead of a hang.
    int frame = 0, first = -1, full = -1, over = -1;
    while (frame < 400 && over < 0) {
      Run(1);
      ++frame;
      if (first < 0 && right_->HP != hp0) first = frame;
      if (full < 0 && right_->HP == right_->HPMax) full = frame;
      if (heal->isOver) over = frame;
    }
    ASSERT_GE(over, 0);
    EXPECT_EQ(right_->HP, right_->HPMax);
    if (c.hpBelowMax > 0) {
      EXPECT_NEAR(first, c.show * 60, 2);
      EXPECT_EQ(full, first + 4) << "3 points at 2-frame steps";
      // Points land at first, first + 2 and first + 4; the step at first + 6 finds him full and
      // starts the closing wait.
      EXPECT_EQ(over, first + 6 + c.closing);
    } else {
      EXPECT_NEAR(over, c.show * 60 + c.closing, 3);
    }
    EXPECT_FALSE(ctrl_->isSkill);
    EXPECT_FALSE(ctrl_->isGeneralWaitSkill);
    EXPECT_EQ(ctrl_->rightGeneral->state, campaign::GeneralState::Wait) << "his saved state is back";
    EXPECT_FALSE(heal->GetObject().activeSelf());
  }
}

TEST_F(HealTest, ADeadGeneralStaysDead) {
  right_->HP = right_->HPMax - 3;
  ctrl_->rightGeneral->state = campaign::GeneralState::Wait;
  Skills().SetSkill(WarSide::Right, 1);
  Run(6);
  // He dies after the heal has begun and saved his Wait state; its end must not write that state
  // back over Death.
  ctrl_->rightGeneral->state = campaign::GeneralState::Death;
  Run(200);
  EXPECT_TRUE(Skills().rightSkillItem.at(0)->isOver);
  EXPECT_EQ(ctrl_->rightGeneral->state, campaign::GeneralState::Death);
}

TEST_F(HealTest, PutAwayEarlyItStopsForGood) {
  // Ten points short, so that healing is still under way when the effect is put away and a frozen
  // HP means something.
  right_->HP = right_->HPMax - 10;
  Skills().SetSkill(WarSide::Right, 1);
  Run(6);
  skills::SkillItem* heal = Skills().rightSkillItem.at(0).Get();
  Run(70);  // healing has begun
  int hp = right_->HP;
  EXPECT_GT(hp, right_->HPMax - 10);
  heal->GetObject().SetActive(false);
  Run(100);
  EXPECT_EQ(right_->HP, hp);
  EXPECT_FALSE(heal->isOver);
  EXPECT_TRUE(ctrl_->isSkill) << "no end report";
  // Switched on again it starts not over, but its waits stay cancelled: it heals nothing more.
  heal->GetObject().SetActive(true);
  EXPECT_FALSE(heal->isOver);
  // Starts the show again by hand; the 100 frames that follow outlast its roughly 63.
  static_cast<skills::HealEffect*>(heal)->ShowLight();
  Run(100);
  EXPECT_EQ(right_->HP, hp);
  // Put away during the light show, the show's tweens still complete but the healing never starts.
  ctrl_->SkillOver();
  Skills().SetSkill(WarSide::Right, 2);
  // Only just placed: skill 2 needs about 51 frames of show before its first point.
  Run(6);
  Skills().rightSkillItem.at(0)->GetObject().SetActive(false);
  Run(200);
  EXPECT_EQ(right_->HP, hp);
}

}  // namespace
}  // namespace skilltest
