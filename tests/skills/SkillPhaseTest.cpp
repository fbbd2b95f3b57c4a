// The skill phase in frames, on a running battle: the lock, MP and camera at once, the pose, the combo entries
// 20 frames apart after an unlock each, passive casts, the end test and the end of the battle.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "SkillsTestSupport.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "skills/SkillItem.h"
#include "skills/SkillTable.h"

namespace skilltest {
namespace {

using campaign::WarSide;

// Skill numbers of the table the tests write.
constexpr int kHeal = 1;             // Script 501: no pose, lasts about 90 frames
constexpr int kHealLong = 2;         // Script 563
constexpr int kFuBing = 3;           // Script 509: over within its placement
constexpr int kFuBing2 = 4;          // Script 523
constexpr int kFuBing3 = 5;          // Script 565
constexpr int kNothing = 6;          // a Script that places nothing
constexpr int kCombo = 10;           // row 10, 3, 4, 5
constexpr int kReinforceFirst = 11;  // row 11, 1 (Script 509 itself)

class SkillPhaseTest : public SkillBattleTest {
 protected:
  void SetUp() override {
    SkillBattleTest::SetUp();
    SetScript(kHeal, 501);
    SetScript(kHealLong, 563);
    SetScript(kFuBing, 509);
    SetScript(kFuBing2, 523);
    SetScript(kFuBing3, 565);
    SetScript(kCombo, 509);
    SetScript(kReinforceFirst, 509);
    AddRow(kCombo, kFuBing, kFuBing2, kFuBing3);
    AddRow(kReinforceFirst, kHeal, -1, -1);
    Open();
    Skills().onPlaced = [this](skills::SkillItem& item) {
      placed.push_back({frame, item.magicIdx, ctrl_->isLockSkill, ctrl_->isSkill});
      // The next entry must release this lock.
      ctrl_->LockSkillGo(&item.GetObject());
    };
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      ++frame;
      Run(1);
    }
  }
  struct Placed {
    int frame, idx;
    bool lockedBefore, phaseOn;
  };
  std::vector<Placed> placed;
  int frame = 0;
};

TEST_F(SkillPhaseTest, ActiveComboLocksChargesAndPlacesEntriesAfterThePose) {
  auto& ctrl = *ctrl_;
  ctrl.isLockRight = true;
  ctrl.rightGeneral->state = campaign::GeneralState::Wait;
  int mp = right_->MP;
  ASSERT_TRUE(ctrl.sceneView);
  ctrl.sceneView->SwordFull(WarSide::Right) = true;
  ctrl.sceneView->SwordValue(WarSide::Right) = 1000;
  Skills().SetSkill(WarSide::Right, kCombo);
  // At once: the phase, the MP, the spent gauge and the camera on the caster.
  EXPECT_FALSE(ctrl.sceneView->SwordFull(WarSide::Right));
  EXPECT_LT(ctrl.sceneView->SwordValue(WarSide::Right), 1000);
  EXPECT_TRUE(ctrl.isSkill);
  EXPECT_TRUE(ctrl.isGeneralWaitSkill);
  EXPECT_EQ(ctrl.skillSide, WarSide::Right);
  EXPECT_FALSE(ctrl.isLockRight);
  EXPECT_TRUE(ctrl.isLockRightBake);
  EXPECT_FALSE(ctrl.isPause);
  EXPECT_EQ(right_->MP, mp - 25);
  float expectX = ctrl.rightGeneral->GetObject().localPosition().x - WarScene::WarSceneController::kLockOffset;
  EXPECT_NEAR(ctrl.warCamera->GetObject().localPosition().x, std::clamp(expectX, -35.0f, 35.0f), 1e-4f);
  // The pose begins 5 frames later (state Begin while he casts).
  Step(4);
  EXPECT_NE(ctrl.rightGeneral->state, campaign::GeneralState::Begin);
  Step(1);
  EXPECT_EQ(ctrl.rightGeneral->state, campaign::GeneralState::Begin);
  EXPECT_TRUE(placed.empty());
  for (int i = 0; i < 300 && placed.size() < 4; ++i) Step();
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_GT(placed[0].frame, 5);
  const int entries[] = {kCombo, kFuBing, kFuBing2, kFuBing3};
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i].idx, entries[i]);
    EXPECT_EQ(placed[i].frame, placed[0].frame + 20 * static_cast<int>(i)) << "entry " << i;
    EXPECT_FALSE(placed[i].lockedBefore) << "entry " << i << " unlocks the camera first";
  }
  // Reinforcements end within their placement: the phase closed with the first and stays closed.
  EXPECT_FALSE(ctrl.isSkill);
  EXPECT_TRUE(ctrl.isLockRight);
}

TEST_F(SkillPhaseTest, AReinforcementFirstClosesAtOnceAndTheNextEntryFollows) {
  Skills().SetSkill(WarSide::Right, kReinforceFirst);
  for (int i = 0; i < 300 && placed.empty(); ++i) Step();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_FALSE(ctrl_->isSkill);
  Step(20);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[1].idx, kHeal);
  EXPECT_EQ(placed[1].frame, placed[0].frame + 20);
  EXPECT_FALSE(placed[1].phaseOn);
}

TEST_F(SkillPhaseTest, AComboStillPlacingGoesOnWithTheListALaterSkillRebuilt) {
  Skills().SetSkill(WarSide::Right, kCombo);
  for (int i = 0; i < 300 && placed.empty(); ++i) Step();
  ASSERT_EQ(placed.size(), 1u);
  ASSERT_FALSE(ctrl_->isSkill) << "the reinforcement closed the phase";
  // The other side casts before the first combo's next entry: the list is now 11, 1, and the first cast's
  // walk, at its second entry, places the new list's second entry and ends there. (The new cast places 11
  // and 1 itself, after its own pose.)
  const int first = placed[0].frame;
  Skills().SetSkill(WarSide::Left, kReinforceFirst);
  EXPECT_EQ(Skills().magicCB, (std::vector<int>{kReinforceFirst, kHeal}));
  for (int i = 0; i < 300; ++i) Step();
  std::vector<int> atSecondEntry;
  for (const Placed& p : placed) {
    if (p.frame == first + 20) atSecondEntry.push_back(p.idx);
    EXPECT_NE(p.idx, kFuBing2) << "the old list's entries are not placed";
    EXPECT_NE(p.idx, kFuBing3);
  }
  EXPECT_EQ(atSecondEntry, std::vector<int>{kHeal});
  EXPECT_EQ(placed.size(), 4u) << "10, then 11 and 1 of the new cast, and the first walk's 1";
}

TEST_F(SkillPhaseTest, EachCastHearsTheEndOfItsOwnPhaseWhenTheComputerAnswersAtOnce) {
  struct Closed {
    int frame, phase;
    bool operator==(const Closed&) const = default;
  };
  std::vector<Closed> closed;
  bool answered = false;
  Skills().onPhaseClosed = [&](int phase) {
    closed.push_back({frame, phase});
    // The computer casts in the very frame the player's phase closes.
    if (!answered) {
      answered = true;
      Skills().SetSkill(WarSide::Left, kHeal);
    }
  };
  const int before = Skills().phase();
  Skills().SetSkill(WarSide::Right, kHeal);
  const int player = Skills().phase();
  EXPECT_EQ(player, before + 1);
  for (int i = 0; i < 600 && closed.empty(); ++i) Step();
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].phase, player);
  EXPECT_TRUE(ctrl_->isSkill) << "a poll at the end of the frame sees only the computer's phase";
  EXPECT_EQ(ctrl_->skillSide, WarSide::Left);
  const int computer = Skills().phase();
  EXPECT_EQ(computer, player + 1);
  for (int i = 0; i < 600 && closed.size() < 2; ++i) Step();
  ASSERT_EQ(closed.size(), 2u);
  EXPECT_EQ(closed[1].phase, computer);
  EXPECT_GT(closed[1].frame, closed[0].frame);
  EXPECT_FALSE(ctrl_->isSkill);
  // A cast made while a phase is open (the tools can force one) goes on in it.
  Skills().SetSkill(WarSide::Right, kHeal);
  Skills().SetSkill(WarSide::Left, kHeal);
  EXPECT_EQ(Skills().phase(), computer + 1);
}

TEST_F(SkillPhaseTest, PassiveCastsHaveNoCostPoseCameraOrPhase) {
  auto& ctrl = *ctrl_;
  int mp = left_->MP;
  engine::Vec3 camera = ctrl.warCamera->GetObject().localPosition();
  campaign::GeneralState state = ctrl.leftGeneral->state;
  ASSERT_TRUE(ctrl.sceneView);
  ctrl.sceneView->SwordFull(WarSide::Left) = true;
  Skills().SetPassiveSkill(WarSide::Left, kCombo);
  EXPECT_TRUE(ctrl.sceneView->SwordFull(WarSide::Left));  // a passive cast leaves the gauge full
  EXPECT_EQ(ctrl.warCamera->GetObject().localPosition().x, camera.x);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].frame, 0);
  EXPECT_EQ(ctrl.leftGeneral->state, state);
  Step(20);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[1].frame, 20);
  Step(40);
  EXPECT_EQ(placed.size(), 4u);
  EXPECT_EQ(left_->MP, mp);
  EXPECT_FALSE(ctrl.isSkill);
  EXPECT_EQ(ctrl.skillSide, WarSide::None);
}

TEST_F(SkillPhaseTest, EndTestRules) {
  auto& ctrl = *ctrl_;
  skills::SkillController& sk = Skills();
  auto phaseOn = [&ctrl] {
    ctrl.SetLockSkill();
    ctrl.isSkill = true;
    ctrl.skillSide = WarSide::Right;
  };
  // A passive report never closes, even with every listed effect over.
  phaseOn();
  sk.SetPassiveSkill(WarSide::Right, kFuBing);
  EXPECT_TRUE(ctrl.isSkill);
  sk.CheckSkillOver(WarSide::Right, true);
  EXPECT_TRUE(ctrl.isSkill);
  // An empty list closes.
  sk.leftSkillItem.clear();
  sk.CheckSkillOver(WarSide::Left, false);
  EXPECT_FALSE(ctrl.isSkill);
  // After the end of the battle reports are ignored and no entry is placed.
  phaseOn();
  ctrl.isOver = true;
  sk.CheckSkillOver(WarSide::Right, false);
  EXPECT_TRUE(ctrl.isSkill);
  size_t before = placed.size();
  sk.SkillAction(WarSide::Right, kFuBing);
  EXPECT_EQ(placed.size(), before);
}

TEST_F(SkillPhaseTest, ALeftLeftoverClosesTheRightPhase) {
  auto& ctrl = *ctrl_;
  skills::SkillController& sk = Skills();
  sk.SetSkill(WarSide::Left, kHeal);
  Step(6);
  ASSERT_EQ(placed.size(), 1u);
  engine::Handle<skills::SkillItem> leftHeal = sk.leftSkillItem.at(0);
  ctrl.SkillOver();  // as if the phase had closed early
  sk.SetSkill(WarSide::Right, kHealLong);
  Step(6);
  ASSERT_EQ(placed.size(), 2u);
  engine::Handle<skills::SkillItem> rightHeal = sk.rightSkillItem.at(0);
  EXPECT_TRUE(sk.leftSkillItem.empty());
  for (int i = 0; i < 300 && !leftHeal->isOver; ++i) Step();
  ASSERT_TRUE(leftHeal->isOver);
  EXPECT_FALSE(rightHeal->isOver);
  EXPECT_FALSE(ctrl.isSkill) << "the left report found its emptied list and closed the right phase";
}

TEST_F(SkillPhaseTest, ACastThatPlacesNothingClosesItsPhase) {
  for (int idx : {kNothing, 999}) {
    Skills().SetSkill(WarSide::Right, idx);
    EXPECT_TRUE(ctrl_->isSkill);
    for (int i = 0; i < 300 && ctrl_->isSkill; ++i) Step();
    EXPECT_FALSE(ctrl_->isSkill) << "skill " << idx;
  }
  EXPECT_TRUE(placed.empty());
}

TEST_F(SkillPhaseTest, EveryScriptGoesToItsHandler) {
  const std::set<int> support = {501, 509, 523, 524, 533, 541, 563, 565, 584};
  engine::LogCapture log;
  for (int script = 495; script <= 615; ++script) {
    SetScript(kNothing, script);
    size_t before = placed.size();
    Skills().SetMagicGo(WarSide::Right, kNothing, true);
    Skills().SetMagicGo(WarSide::Right, kNothing, true);
    // The families built so far place at least one effect a call; the others nothing.
    const bool served = skills::SkillTable::Instance().HandlerOf(script) != nullptr;
    if (served)
      EXPECT_GE(placed.size() - before, 2u) << "script " << script;
    else
      EXPECT_EQ(placed.size(), before) << "script " << script;
    if (support.count(script)) EXPECT_EQ(Skills().rightSkillItem.back()->magicIdx, kNothing);
  }
  // One error per Script that no effect serves (544, and those outside 501 to 609), logged once each.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 6 + 1 + 6);
  EXPECT_TRUE(log.Contains("script 544"));
  EXPECT_TRUE(log.Contains("script 610"));
}

TEST_F(SkillPhaseTest, CancelWaitsEndsEveryWait) {
  skills::SkillController& sk = Skills();
  int routines = engine::RoutineRunner::Instance().Count();
  sk.SetSkill(WarSide::Right, kCombo);
  sk.SetPassiveSkill(WarSide::Left, kCombo);
  EXPECT_EQ(placed.size(), 1u);
  Step(2);
  sk.CancelWaits();
  Step(400);
  EXPECT_EQ(placed.size(), 1u) << "neither the pose nor the passive entries came";
  EXPECT_TRUE(ctrl_->isSkill) << "the flags stay for the closing scene";
  EXPECT_LE(engine::RoutineRunner::Instance().Count(), routines);
}

}  // namespace
}  // namespace skilltest
