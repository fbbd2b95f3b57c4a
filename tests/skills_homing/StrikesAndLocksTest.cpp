// The strikes and locks on a running battle: the thunder prison, the thunderbolt, the rocks, the caster's
// combo and the gates.
#include "skills/StrikesAndLocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StrikeFixture.h"
#include "battle/WarScene.h"
#include "ui/assets/Bundle.h"

namespace skilltest {
namespace {

using campaign::GeneralState;
using campaign::WarSide;
using engine::Vec3;
using testsupport::TweenDoneFrame;

class LockTest : public StrikeTest {
 protected:
  bool Locked(WarSide side) { return General(side).isLock; }
};

TEST_F(LockTest, ThunderPrisonHoldsBothGeneralsWhileHeDrains) {
  struct Case {
    const char* name;
    // attack is the number of ticks, each taking 1 HP, so 30 brings 80 down to 50.
    int attack, hp, hpAfter;
  };
  // The last case kills him: the battle ends, and nothing runs after it.
  const std::vector<Case> cases = {
      {"30 ticks of 1 over 60 frames", 30, 80, 50},
      {"no tick: the blast at once", 0, 80, 80},
      {"10 HP: struck to 0 and no further", 30, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(false);
    Stand(WarSide::Right, {6, 0, 0});
    Stand(WarSide::Left, {-6, 0, 0.5f});
    left_->HP = c.hp;
    skills::KuangLeiTianLao* prison = Cast<skills::KuangLeiTianLao>(543, WarSide::Right, c.attack).front();
    // The prison is placed where the enemy stands, not at the caster.
    EXPECT_EQ(prison->GetObject().localPosition(), (Vec3{-6, 0, 0.5f}));
    // One tick every 2 frames: an attack of 30 puts the blast at frame 60, an attack of 0 at frame
    // 0.
    const int blastAt = 2 * c.attack;
    // The blast grows from the frame the ticks end (from the next frame when there was no tick).
    const int endAt = c.attack > 0 ? TweenDoneFrame(blastAt, 0.3) : TweenDoneFrame(1, 0.3);
    engine::Object* blast = prison->explosionGo.Get();
    ASSERT_NE(blast, nullptr);
    // The checks come before Run(1), so pass f sees the state after f - 1 frames. Both locks must
    // therefore hold up to the last frame before endAt, and the checks after the loop see the
    // state once endAt frames have run.
    for (int f = 1; f <= endAt; ++f) {
      EXPECT_TRUE(Locked(WarSide::Left) && Locked(WarSide::Right)) << "frame " << f;
      EXPECT_EQ(blast->activeSelf(), f > blastAt || c.attack == 0) << "frame " << f;
      // By now 59 frames have run and the last tick has already struck, one frame before the blast
      // shows. With no ticks blastAt is 0 and this is never entered, so the check after the loop
      // covers that case.
      if (f == blastAt) {
        EXPECT_EQ(left_->HP, c.hpAfter);
      }
      Run(1);
    }
    EXPECT_EQ(left_->HP, c.hpAfter);
    EXPECT_TRUE(prison->isOver);
    EXPECT_FALSE(Locked(WarSide::Left) || Locked(WarSide::Right)) << "both free after the blast";
  }
}

TEST_F(LockTest, APassivePrisonStillEndsTheCastersWaitAndTheCamera) {
  // The wait and the camera lock are set by hand, so the checks at the end show that the prison
  // releases them even when cast as a passive.
  ctrl_->isGeneralWaitSkill = true;
  ctrl_->LockSkillGo(&General(WarSide::Left).GetObject());
  skills::KuangLeiTianLao* prison = Cast<skills::KuangLeiTianLao>(543, WarSide::Left, 3, true).front();
  EXPECT_TRUE(Locked(WarSide::Left) && Locked(WarSide::Right));
  RunToEnd();
  EXPECT_TRUE(prison->isOver);
  EXPECT_FALSE(ctrl_->isGeneralWaitSkill);
  EXPECT_EQ(ctrl_->currentSkill.Get(), nullptr);
  EXPECT_FALSE(ctrl_->isLockSkill);
}

TEST_F(LockTest, AnEndedBattleLeavesThePrisonersLocked) {
  Hold(false);
  skills::KuangLeiTianLao* prison = Cast<skills::KuangLeiTianLao>(543, WarSide::Right, 30).front();
  Run(10);
  // Frame 10 is in the middle of the drain, which needs 60 frames for 30 ticks.
  prison->GetObject().SetActive(false);  // as the end of the battle puts the effects away
  // 90 frames in all are more than the 60 of drain and the 0.3 s of blast need, so an effect that
  // was still running would have ended and freed both generals.
  Run(80);
  EXPECT_FALSE(prison->isOver);
  EXPECT_FALSE(prison->explosionGo->activeSelf());
  EXPECT_TRUE(Locked(WarSide::Left) && Locked(WarSide::Right));
}

TEST_F(LockTest, ThunderboltStrikesWhereItLands) {
  Stand(WarSide::Left, {-4, 0, 1});
  left_->HP = 80;
  skills::WuLeiHongDing* bolt = Cast<skills::WuLeiHongDing>(537, WarSide::Right, 15).front();
  // It starts 2 above the spot where he stands at the cast, taking his x and z.
  EXPECT_EQ(bolt->GetObject().localPosition(), (Vec3{-4, 2, 1}));
  // The drop starts 2 frames after the cast and takes 0.05 s; the end comes 20 frames after the strike.
  const int strikeAt = TweenDoneFrame(skills::WuLeiHongDing::kAppearFrames, skills::WuLeiHongDing::kDropSeconds);
  Stand(WarSide::Left, {-3, 0, 1});  // he moves meanwhile: the bolt keeps its place and strikes him anyway
  // Stopping one frame short and then running one more pins the strike to its exact frame; the
  // other tests here use the same pattern.
  Run(strikeAt - 1);
  EXPECT_EQ(left_->HP, 80);
  Run(1);
  // The whole attack falls in one strike, unlike the prison's ticks of 1.
  EXPECT_EQ(left_->HP, 80 - 15);
  EXPECT_TRUE(bolt->particle->activeSelf());
  EXPECT_FLOAT_EQ(bolt->GetObject().localPosition().y, 0);
  EXPECT_FLOAT_EQ(bolt->GetObject().localPosition().x, -4);
  Run(skills::WuLeiHongDing::kAfterFrames - 1);
  EXPECT_FALSE(bolt->isOver);
  Run(1);
  EXPECT_TRUE(bolt->isOver);
}

TEST_F(LockTest, RocksLandOnBehindAndBeforeHim) {
  Stand(WarSide::Right, {10, 0, 0});
  Stand(WarSide::Left, {-20, 0, 1});
  left_->HP = 80;
  skills::TuShi* master = Cast<skills::TuShi>(593, WarSide::Right, 5).front();
  std::vector<skills::TuShiStone*> rocks;
  // Children without a TuShiStone are passed over; the order of the rest matters, since the checks
  // below go by index.
  for (int i = 0; i < master->GetObject().childCount(); ++i)
    if (auto* s = master->GetObject().child(i)->GetBehaviour<skills::TuShiStone>()) rocks.push_back(s);
  ASSERT_EQ(rocks.size(), 3u);
  // The caster stands on the right, so the second rock falls 2.5 behind the enemy and the third
  // 2.5 before him.
  const std::vector<float> xs = {-20, -22.5f, -17.5f};
  for (size_t i = 0; i < rocks.size(); ++i) {
    SCOPED_TRACE(i);
    Vec3 p = rocks[i]->GetObject().localPosition();
    EXPECT_FLOAT_EQ(p.x, xs[i]);
    // Depth may vary by up to 0.5 around his z of 1, so only a range is checked; the first rock
    // alone must match it exactly.
    EXPECT_GE(p.z, 0.5f);
    EXPECT_LE(p.z, 1.5f);
    EXPECT_EQ(rocks[i]->isFinal, i == 2);
    EXPECT_TRUE(rocks[i]->GetObject().activeSelf());
    EXPECT_EQ(rocks[i]->level, 2) << "the template rock's level";
  }
  EXPECT_FLOAT_EQ(rocks[0]->GetObject().localPosition().z, 1);
  // The master stays at the origin, so the rocks' local positions can be compared directly with
  // where he stands.
  EXPECT_EQ(master->GetObject().localPosition(), (Vec3{}));
  // Shown for 3 frames, then the drop of 0.1 s; all land together and the final one ends the master.
  const int landAt = TweenDoneFrame(skills::TuShiStone::kShowFrames, skills::TuShiStone::kDropSeconds);
  Run(landAt - 1);
  EXPECT_FALSE(master->isOver);
  Run(1);
  EXPECT_TRUE(master->isOver);
  EXPECT_FALSE(master->GetObject().activeSelf());
  // One touch of 5 leaves 75; had all three rocks touched him, 65 would be left.
  EXPECT_EQ(left_->HP, 80 - 5) << "the rock on him touched him once";
}

TEST_F(LockTest, ComboStrikesFiveTimesWhenTheyWereFighting) {
  struct Case {
    const char* name;
    int targetHp;
    GeneralState casterBk, targetBk;
    // The attack of 52 is split over five strikes of 10 with the rest dropped, so a full combo
    // takes 50 and leaves 30 of 80. With 20 HP the second strike already brings him to 0.
    int strikes, hpAfter;
  };
  // The last case kills him: the battle ends, and nothing runs after it.
  const std::vector<Case> cases = {
      {"the caster was attacking: five strikes of 10", 80, GeneralState::Attack, GeneralState::Wait, 5, 30},
      {"the enemy was parrying: five strikes", 80, GeneralState::Walk, GeneralState::Defense, 5, 30},
      {"neither: one swing, no strike", 80, GeneralState::Wait, GeneralState::Walk, 0, 80},
      {"dead after the second strike: no third", 20, GeneralState::Attack, GeneralState::Attack, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WarScene::GeneralItem& caster = General(WarSide::Right);
    // Begin differs from each casterBk in the table, so the state check at the end can pass only
    // if the saved state was really put back.
    caster.state = GeneralState::Begin;
    caster.stateBk = c.casterBk;
    General(WarSide::Left).stateBk = c.targetBk;
    left_->HP = c.targetHp;
    ctrl_->isGeneralWaitSkill = true;
    skills::ShenGuiLuanWu* combo = Cast<skills::ShenGuiLuanWu>(605, WarSide::Right, 52).front();
    RunToEnd();
    ASSERT_TRUE(combo->isOver);
    EXPECT_EQ(combo->strikes, c.strikes);
    EXPECT_EQ(left_->HP, c.hpAfter);
    EXPECT_FALSE(caster.bodyAnimator->isSpeedUp()) << "slowed again at the end";
    EXPECT_FALSE(ctrl_->isGeneralWaitSkill);
    // After a kill the battle is over, so the restored state is checked only while the enemy
    // lives.
    if (c.hpAfter > 0) {
      EXPECT_EQ(caster.state, c.casterBk) << "his saved state back";
    }
  }
}

TEST_F(LockTest, ADeadCasterStaysDeadAfterHisCombo) {
  struct Case {
    GeneralState state, stateBk, after;
  };
  // In none of these does the saved state come back: a dead caster is not revived by a saved
  // Attack, and a saved Begin or Death does not replace Wait.
  for (Case c : {Case{GeneralState::Death, GeneralState::Attack, GeneralState::Death},
                 Case{GeneralState::Wait, GeneralState::Begin, GeneralState::Wait},
                 Case{GeneralState::Wait, GeneralState::Death, GeneralState::Wait}}) {
    // Traced by stateBk because it differs in each case, while Wait appears twice as state.
    SCOPED_TRACE(static_cast<int>(c.stateBk));
    WarScene::GeneralItem& caster = General(WarSide::Right);
    General(WarSide::Left).stateBk = GeneralState::Wait;
    skills::ShenGuiLuanWu* combo = Cast<skills::ShenGuiLuanWu>(605, WarSide::Right, 10, true).front();
    // Both states are set after the cast, so that the end of the combo finds exactly these values.
    caster.state = c.state;
    caster.stateBk = c.stateBk;
    RunToEnd();
    ASSERT_TRUE(combo->isOver);
    EXPECT_EQ(caster.state, c.after);
  }
}

TEST_F(LockTest, GatesFreezeTheEnemySoldiersWhenTheLastLands) {
  struct Case {
    WarSide side;
    // The eight gates use consecutive image sets from here: 23009 to 23016 for a caster on the
    // left, 23001 to 23008 for one on the right.
    int firstSet;
  };
  for (Case c : {Case{WarSide::Left, 23009}, Case{WarSide::Right, 23001}}) {
    SCOPED_TRACE(c.firstSet);
    // The freeze outlasts the gates, so the first pass leaves one flag set; without this reset it
    // would carry over into the second.
    ctrl_->isLeftForceLock = ctrl_->isRightForceLock = false;
    // These are references to the controller's fields, not copies, so each check after a Run reads
    // the current value. The flag to watch is the one of the side opposite the caster.
    const bool& frozen = c.side == WarSide::Left ? ctrl_->isRightForceLock : ctrl_->isLeftForceLock;
    const bool& own = c.side == WarSide::Left ? ctrl_->isLeftForceLock : ctrl_->isRightForceLock;
    const int& ticks = c.side == WarSide::Left ? ctrl_->rightWaitLock : ctrl_->leftWaitLock;
    skills::BaMenJinSuo* gates = Cast<skills::BaMenJinSuo>(585, c.side, 0).front();
    // Stops the test here on a wrong count, before the loop below indexes eight sprites.
    ASSERT_EQ(gates->mainSprites.size(), 8u);
    EXPECT_EQ(gates->GetObject().localPosition(), ctrl_->GetForceCenter(Enemy(c.side)));
    for (size_t k = 0; k < 8; ++k) {
      const std::string id = std::to_string(c.firstSet + static_cast<int>(k));
      EXPECT_EQ(gates->mainSprites[k]->sprite(), ui::Bundle::LoadMagicAnim(id)->Wait.front()) << id;
      EXPECT_FLOAT_EQ(gates->mainSprites[k]->GetObject().localPosition().y, skills::BaMenJinSuo::kStandY);
    }
    // The last gate is the one to follow, since the freeze begins when it lands.
    engine::Object& last = gates->mainSprites.back()->GetObject();
    // The drop starts in the cast, between two frames.
    const int landAt = TweenDoneFrame(1, skills::BaMenJinSuo::kMoveSeconds);
    Run(landAt - 1);
    EXPECT_FALSE(frozen);
    Run(1);
    EXPECT_TRUE(frozen);
    EXPECT_FALSE(own);
    EXPECT_EQ(ticks, WarScene::WarSceneController::kForceLockTicks);
    EXPECT_FLOAT_EQ(last.localPosition().y, 0);
    // The rise starts 50 frames after the drop began.
    const int riseAt = skills::BaMenJinSuo::kStandFrames;
    // landAt and riseAt both count from the cast, so the frames already run are subtracted; this
    // stops one frame before the rise.
    Run(riseAt - 1 - landAt);
    EXPECT_FLOAT_EQ(last.localPosition().y, 0);
    Run(1);
    EXPECT_GT(last.localPosition().y, 0);
    const int endAt = TweenDoneFrame(riseAt, skills::BaMenJinSuo::kMoveSeconds);
    Run(endAt - 1 - riseAt);
    EXPECT_FALSE(gates->isOver);
    Run(1);
    EXPECT_TRUE(gates->isOver);
    // The rise takes the gate back to the height it dropped from.
    EXPECT_FLOAT_EQ(last.localPosition().y, skills::BaMenJinSuo::kStandY);
    EXPECT_TRUE(frozen) << "the freeze outlasts the gates";
  }
}

}  // namespace
}  // namespace skilltest
