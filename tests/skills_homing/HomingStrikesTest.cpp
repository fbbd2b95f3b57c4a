// The homing strikes on a running battle: bolts, projectiles, crescents, shadow clones and the arrow volley.
#include "skills/HomingStrikes.h"

#include <gtest/gtest.h>

#include <vector>

#include "StrikeFixture.h"
#include "battle/WarScene.h"
#include "data/Setup.h"
#include "engine/ContactShape.h"
#include "skills/EffectTemplates.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using engine::Vec3;
using WarScene::ForceItem;

// Casts each homing strike between two generals standing at chosen places and checks its path, its
// damage and its end. The usual course is to place both generals, set the target's health, cast,
// and run frames until isDead tells that the strike has reached him, or until isOver tells that
// the whole effect has finished. The generals must stand before the cast, because bolts, crescents
// and shadow clones fix their destination then, while projectiles go on following their target.
// Tests that move him after the cast tell these two kinds apart. The helpers pick a living
// soldier, deliver a contact without flight, and build an arrow volley of any size.
class HomingTest : public StrikeTest {
 protected:
  // A living soldier of `side`.
  static ForceItem* Soldier(WarSide side, int skip = 0) {
    ForceItem* found = nullptr;
    // The walk over the soldiers cannot be broken off, so found also stops the counting of skip.
    // The dead are not visited: after a kill the same call gives the next soldier, and null once
    // none is left.
    WarScene::WarSceneController::ForEachLivingForce(side, [&](ForceItem& f) {
      if (!found && skip-- <= 0) found = &f;
    });
    return found;
  }
  static void Touch(skills::SkillItem& effect, engine::ContactListener& listener, engine::Object& other) {
    engine::ContactShape* self = effect.GetObject().GetBehaviour<engine::ContactShape>();
    engine::ContactShape* shape = other.GetBehaviour<engine::ContactShape>();
    // A fatal check inside a helper leaves the helper alone, not the test that called it, so the
    // test runs on with the failure recorded.
    ASSERT_NE(shape, nullptr);
    // An effect without a contact shape of its own gets the other's shape in its place, since the
    // listener takes two references.
    listener.OnContactEnter(self ? *self : *shape, *shape);
  }
  // A volley of `num` arrows placed as its handler places it, from the caster's place.
  skills::ChuanXin& Volley(WarSide side, int num, int attack) {
    // Built step by step instead of through a cast, so that a test can choose the number of
    // arrows. Init lines up the arrows and has to come before Activate.
    SetScript(kSkill, 546);
    Skill(kSkill).Attack = attack;
    engine::Object* go = Skills().InstantiateMagic(*skills::EffectTemplates::Get(46), side, false, kSkill);
    auto* volley = go->GetBehaviour<skills::ChuanXin>();
    Skills().SideList(side).emplace_back(volley);
    // The volley replaces whatever earlier casts left in the list of placed effects.
    placed_.assign(1, engine::Handle<skills::SkillItem>(volley));
    volley->Init(Skills().GetMinePos(side), &General(Enemy(side)), num);
    Skills().Activate(*go);
    return *volley;
  }
};

TEST_F(HomingTest, BoltsShareAttackAndFlyToWhereHeStood) {
  struct Case {
    // The share is a whole-number division of the attack of 100: 100 / 3 = 33 for three bolts, 100
    // / 5 = 20 for five.
    int script, count, share;
  };
  // Offset in z of bolt k from the caster, in the order of the cast.
  const std::vector<float> lanes = {0, 3, -3, 6, -6};
  for (Case c : {Case{592, 3, 33}, Case{609, 5, 20}}) {
    SCOPED_TRACE(c.script);
    Stand(WarSide::Right, {10, 0, 1});
    Stand(WarSide::Left, {-10, 0, 1});
    left_->HP = 100;
    std::vector<skills::HuaZhan*> bolts = Cast<skills::HuaZhan>(c.script, WarSide::Right, 100);
    ASSERT_EQ(static_cast<int>(bolts.size()), c.count);
    for (int k = 0; k < c.count; ++k) {
      Vec3 p = bolts[k]->GetObject().localPosition();
      EXPECT_FLOAT_EQ(p.x, 10);
      EXPECT_FLOAT_EQ(p.z, 1 + lanes[k]);
      EXPECT_EQ(bolts[k]->num, c.count);
      EXPECT_EQ(bolts[k]->isFinal, k == c.count - 1);
    }
    EXPECT_EQ(ctrl_->currentSkill.Get(), &bolts[0]->GetObject()) << "the camera follows the first bolt";
    // He moves after the cast: the bolts fly on to his old place and strike him where he is.
    Stand(WarSide::Left, {-14, 0, -2});
    // The bolts start in different lanes but meet at one point, so lane 0 has the shortest way: 20
    // units, against about 20.2 from the lanes 3 off and 20.9 from those 6 off.
    for (int f = 0; f < 200 && !bolts[0]->isDead; ++f) Run(1);
    // He now stands 5 units from the point of arrival (4 in x, 3 in z) and still loses the share,
    // so the hit does not depend on his being there.
    EXPECT_EQ(left_->HP, 100 - c.share) << "the bolt of lane 0 arrives first";
    EXPECT_EQ(ctrl_->currentSkill.Get(), nullptr) << "and releases the camera";
    RunToEnd();
    ASSERT_TRUE(AllOver());
    // The remainder of the division is lost: three bolts take 99 and leave him 1, five take all
    // 100.
    EXPECT_EQ(left_->HP, 100 - c.count * c.share);
    for (skills::HuaZhan* b : bolts) EXPECT_EQ(b->GetObject().localPosition(), (Vec3{-10, 0, 1}));
  }
}

TEST_F(HomingTest, ACountBelowOneCountsAsOne) {
  skills::HuaZhan* bolt = Cast<skills::HuaZhan>(592, WarSide::Right, 40).front();
  // Sets up the first bolt of three a second time, with a count of 0. Taken as 1, it keeps the
  // division of the attack valid and gives this bolt the full 40.
  bolt->Init({5, 0, 0}, &General(WarSide::Left), 0, true);
  EXPECT_EQ(bolt->num, 1);
  left_->HP = 100;
  RunToEnd();
  // The other two keep their share of 40 / 3 = 13, so he ends at 100 - 40 - 26 = 34.
  EXPECT_EQ(left_->HP, 100 - 40 - 2 * (40 / 3)) << "the one of 40 and two bolts of 13";
}

TEST_F(HomingTest, SoldiersTouchedBeforeAndDuringTheExplosion) {
  struct Case {
    const char* name;
    int script;
    // Whether a soldier touched after the arrival still dies. Of these three, the bolt alone kills
    // while it explodes.
    bool killsWhileExploding;
  };
  for (Case c : {Case{"bolt", 592, true}, Case{"GuiJi", 558, false}, Case{"crescent", 550, false}}) {
    SCOPED_TRACE(c.name);
    Stand(WarSide::Right, {10, 0, 0});
    // Just 2 units apart, so the strike arrives well within the 60 frames allowed below.
    Stand(WarSide::Left, {8, 0, 0});
    auto* effect = Cast<skills::HomingStrike>(c.script, WarSide::Right, 5).front();
    ForceItem* first = Soldier(WarSide::Left);
    ASSERT_NE(first, nullptr);
    Touch(*effect, *effect, first->GetObject());
    EXPECT_TRUE(first->IsDeath()) << "on its way";
    for (int f = 0; f < 60 && !effect->isDead; ++f) Run(1);
    ASSERT_TRUE(effect->isDead);
    // The second touch has to fall between arrival and end. If the effect were already over, a
    // soldier left alive would prove nothing about the explosion.
    ASSERT_FALSE(effect->isOver);
    ForceItem* second = Soldier(WarSide::Left);
    ASSERT_NE(second, nullptr);
    Touch(*effect, *effect, second->GetObject());
    EXPECT_EQ(second->IsDeath(), c.killsWhileExploding);
    RunToEnd();
  }
}

// Through the contact pass, with the soldiers' heights: a strike that flies at the enemy general cuts down the
// soldier standing in its path on the way, before it reaches the general, and nothing after.
TEST_F(HomingTest, StrikesCutDownTheSoldiersInTheirPathBeforeTheyArrive) {
  for (int script : {592, 558, 550}) {  // a bolt, a projectile that kills on its way, a crescent
    SCOPED_TRACE(script);
    Stand(WarSide::Right, {10, 0, 0});
    Stand(WarSide::Left, {-10, 0, 0});
    // One soldier halfway, the others far off the path.
    std::vector<ForceItem*> soldiers;
    // Collected anew for each script, from the living alone, so the front one is never the soldier
    // cut down in the round before.
    WarScene::WarSceneController::ForEachLivingForce(WarSide::Left, [&](ForceItem& f) { soldiers.push_back(&f); });
    ASSERT_FALSE(soldiers.empty());
    for (size_t k = 0; k < soldiers.size(); ++k)
      soldiers[k]->GetObject().SetLocalPosition({-30.0f + 0.8f * static_cast<float>(k % 10), 0, 6});
    ForceItem* inPath = soldiers.front();
    // Halfway along the straight line from x 10 to x -10. The others stand at z 6 and behind the
    // target, from x -30 to -22.8.
    inPath->GetObject().SetLocalPosition({0, 0, 0});
    auto* effect = Cast<skills::HomingStrike>(script, WarSide::Right, 5).front();
    ASSERT_NE(effect, nullptr);
    int before = 0, after = 0, frames = 0;
    for (; frames < 300 && !effect->isDead; ++frames) {
      Run(1);
      if (inPath->IsDeath() && before == 0) before = 1;
    }
    ASSERT_TRUE(effect->isDead) << "it reached him";
    // Losses off the path up to the arrival. The same count after the end, less this one, leaves
    // those who fell during the explosion.
    int others = 0;
    for (ForceItem* f : soldiers) others += f != inPath && f->IsDeath() ? 1 : 0;
    RunToEnd();
    for (ForceItem* f : soldiers) after += f != inPath && f->IsDeath() ? 1 : 0;
    after -= others;
    std::printf("strike %d: %d cut down on the way, %d after it arrived (frame %d)\n", script, before, after, frames);
    EXPECT_EQ(before, 1) << "the soldier in its path";
    EXPECT_EQ(others, 0) << "nobody off its path";
    EXPECT_EQ(after, 0);
    inPath->GetObject().SetActive(false);
  }
}

TEST_F(HomingTest, YuFeiDaoDrainsHalfOfTheEnemyGauge) {
  // The drain is half of the maximum, not half of what the gauge holds: three quarters fall to one
  // quarter, and one quarter stops at 0 instead of going below.
  const float max = data::Setup::Instance().SwordMaxValue;
  WarScene::WarSceneView& view = *ctrl_->sceneView.Get();
  // The gauges grow every frame: one frame's growth is the slack of the checks.
  view.rightSwordValue = 0;
  Run(1);
  const float growth = view.rightSwordValue;
  struct Case {
    float before, after;
  };
  for (Case c : {Case{max, max / 2}, Case{max * 0.75f, max * 0.25f}, Case{max / 4, 0}}) {
    SCOPED_TRACE(c.before);
    // He stands on the caster's place: the strike comes in the first frame.
    Stand(WarSide::Left, {-10, 0, 0});
    Stand(WarSide::Right, {-10, 0, 0});
    auto* knife = Cast<skills::YuFeiDao>(514, WarSide::Left, 5).front();
    // Set after the cast, so that a single frame of growth lies between this value and the check.
    view.rightSwordValue = c.before;
    // The full flag is set by hand to match the value. In the first case it starts true, and the
    // drain has to clear it.
    view.isRightSwordFull = c.before >= max;
    const float own = view.leftSwordValue;
    Run(1);
    ASSERT_TRUE(knife->isDead);
    // The result may lie anywhere from the drained value to one frame's growth above it, with a
    // little room for rounding.
    EXPECT_GE(view.rightSwordValue, c.after - 1e-3f);
    EXPECT_LE(view.rightSwordValue, c.after + growth + 1e-3f);
    EXPECT_FALSE(view.isRightSwordFull);
    EXPECT_GE(view.leftSwordValue, own) << "his own gauge is left alone";
    RunToEnd();
  }
}

TEST_F(HomingTest, CrescentsRunTheirLanesAndStrikeOnceWithinReach) {
  Stand(WarSide::Right, {10, 0, 0.5f});
  Stand(WarSide::Left, {-5, 0, 0.5f});
  left_->HP = 100;
  std::vector<skills::BanYueZhan*> crescents = Cast<skills::BanYueZhan>(602, WarSide::Right, 7);
  ASSERT_EQ(crescents.size(), 5u);
  const std::vector<float> lanes = {0, 2.2f, -2.2f, 4.4f, -4.4f};
  // Each crescent flies straight along its own lane to the edge at x -36, so the general's place
  // has no part in the destination.
  for (size_t k = 0; k < lanes.size(); ++k) {
    EXPECT_FLOAT_EQ(crescents[k]->GetObject().localPosition().z, 0.5f + lanes[k]);
    EXPECT_EQ(crescents[k]->targetPos, (Vec3{-36, 0, 0.5f + lanes[k]}));
  }
  EXPECT_EQ(ctrl_->currentSkill.Get(), &crescents[0]->GetObject());
  RunToEnd();
  ASSERT_TRUE(AllOver());
  // He stands in lane 0 and the nearest other lanes pass 2.2 from him, out of reach. The attack is
  // not shared out among the five: the one that strikes takes the full 7.
  EXPECT_EQ(left_->HP, 100 - 7) << "only the crescent of his lane strikes, once";
  EXPECT_TRUE(crescents[0]->isAttack);
  for (size_t k = 1; k < crescents.size(); ++k) {
    EXPECT_FALSE(crescents[k]->isAttack);
    EXPECT_EQ(crescents[k]->GetObject().localPosition().x, -36) << "ended at the edge";
  }
}

TEST_F(HomingTest, ACrescentOneAwayEndsAtTheEdgeWithoutExplosion) {
  Stand(WarSide::Right, {10, 0, 0});
  // The lane runs along z 0, so the crescent passes him at a distance of 1 at the closest.
  Stand(WarSide::Left, {-5, 0, 1});
  left_->HP = 100;
  skills::BanYueZhan* c = Cast<skills::BanYueZhan>(550, WarSide::Right, 7).front();
  int frames = RunToEnd();
  EXPECT_EQ(left_->HP, 100);
  // isDead marks an arrival at the enemy, so it stays false for a crescent that runs out at the
  // edge.
  EXPECT_FALSE(c->isDead);
  EXPECT_EQ(c->GetObject().localPosition(), (Vec3{-36, 0, 0}));
  // 46 units take 4.6 seconds, which is 276 frames at 6 frames a unit.
  EXPECT_NEAR(frames, 46 * 6, 1) << "46 units at 10 a second";
}

TEST_F(HomingTest, ShadowClonesRunHisLaneSlashNearHimAndEndWithTheFirstSlash) {
  Stand(WarSide::Left, {-10, 0, 0});
  Stand(WarSide::Right, {5, 0, 1.5f});
  right_->HP = 100;
  skills::FenShenZhan* clones = Cast<skills::FenShenZhan>(598, WarSide::Left, 6).front();
  // The lane is the enemy's z at the cast, 1.5, not the z of 0 from which the clones start.
  EXPECT_EQ(clones->targetPos, (Vec3{36, 0, 1.5f})) << "his lane at the cast";
  ASSERT_EQ(clones->mainAnims.size(), 5u);
  Stand(WarSide::Right, {5, 0, 2.5f});  // he steps aside after the cast
  int slashAt = -1;
  for (int f = 1; f <= 120 && slashAt < 0; ++f) {
    Run(1);
    if (clones->isAttack) slashAt = f;
  }
  ASSERT_GT(slashAt, 0);
  // Nearness is measured to where he stands now, while the lane stays the old one. It passes 1
  // from his new place, well within the 2.5.
  EXPECT_LE(engine::Distance(clones->GetObject().localPosition(), {5, 0, 2.5f}), 2.5f);
  EXPECT_EQ(clones->targetPos, (Vec3{36, 0, 1.5f}));
  // The first clone's slash pass ends the group: its walk ended long before, so the slash's first picture
  // comes at once and the pass reports after the remaining pictures at the base rate.
  const int pass = testsupport::PassReportAfterFirstStep(static_cast<int>(clones->attackList.size()), 12);
  // Bracketed to the frame: still running one frame before the slash's pass reports, over in the
  // next.
  Run(pass - 1);
  EXPECT_FALSE(clones->isOver);
  Run(1);
  EXPECT_TRUE(clones->isOver);
  EXPECT_FALSE(clones->GetObject().activeSelf());
}

TEST_F(HomingTest, ClonesThatSlashAtOnceKeepTheirSlash) {
  // He stands within reach at the cast: the slash begins before the last clone is shown, and the walk that
  // would follow the showing does not take its place.
  Stand(WarSide::Left, {-10, 0, 0});
  Stand(WarSide::Right, {-9, 0, 0});
  skills::FenShenZhan* clones = Cast<skills::FenShenZhan>(598, WarSide::Left, 6).front();
  Run(1);
  ASSERT_TRUE(clones->isAttack);
  RunToEnd(120);
  EXPECT_TRUE(clones->isOver);
  // A group that walked on would end at x 36, so a negative x shows that the slash closed it.
  EXPECT_LT(clones->GetObject().localPosition().x, 0) << "ended by the slash, far from the edge";
}

TEST_F(HomingTest, EveryCloneContactHitsHimWithFire) {
  Stand(WarSide::Left, {-10, 0, 0});
  // No frames run in this test and the two stand 30 apart, so the health he loses comes from the
  // three contacts alone.
  Stand(WarSide::Right, {20, 0, 0});
  right_->HP = 100;
  skills::FenShenZhan* clones = Cast<skills::FenShenZhan>(598, WarSide::Left, 6).front();
  for (int i = 0; i < 3; ++i) clones->CloneContact(General(WarSide::Right).GetObject());
  // Repeated contacts each take the full attack, 3 times 6, with no ban after the first.
  EXPECT_EQ(right_->HP, 100 - 3 * 6);
  ASSERT_NE(General(WarSide::Right).fire.Get(), nullptr);
  EXPECT_TRUE(General(WarSide::Right).fire->activeSelf());
  ForceItem* soldier = Soldier(WarSide::Right);
  clones->CloneContact(soldier->GetObject());
  EXPECT_TRUE(soldier->IsDeath());
}

TEST_F(HomingTest, ArrowsLineUpBehindTheCaster) {
  struct Case {
    WarSide side;
    float x;
    std::vector<float> xs;
  };
  // Arrows stand in groups of four. On the right they are 1.1 apart with 1.7 between the groups
  // (13.3 to 15); on the left 1 apart with 1.5 between (-13 to -14.5). The two sides are therefore
  // not mirror images, and each needs its own list.
  const std::vector<Case> cases = {
      {WarSide::Right, 10, {10, 11.1f, 12.2f, 13.3f, 15, 16.1f, 17.2f, 18.3f}},
      {WarSide::Left, -10, {-10, -11, -12, -13, -14.5f, -15.5f, -16.5f, -17.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Stand(c.side, {c.x, 0, 1});
    Stand(Enemy(c.side), {-c.x, 0, 1});
    skills::ChuanXin* volley = Cast<skills::ChuanXin>(564, c.side, 16).front();
    ASSERT_EQ(volley->goList.size(), c.xs.size());
    for (size_t k = 0; k < c.xs.size(); ++k) {
      skills::ChuanXinJian* arrow = volley->goList[k].Get();
      EXPECT_NEAR(arrow->GetObject().localPosition().x, c.xs[k], 1e-4f) << k;
      EXPECT_EQ(arrow->GetObject().localScale().x, c.side == WarSide::Left ? -1.0f : 1.0f);
      EXPECT_EQ(arrow->isFinal, k == 7);
    }
    // With the master at the origin, the arrows' local positions are battle positions, which is
    // why they can be compared with the list directly.
    EXPECT_EQ(volley->GetObject().localPosition(), (Vec3{})) << "the master stays at the origin";
    RunToEnd();
    EXPECT_TRUE(AllOver());
  }
}

TEST_F(HomingTest, SixArrowsMakeOneGroupStrikingForASixth) {
  Stand(WarSide::Right, {6, 0, 0});
  Stand(WarSide::Left, {-6, 0, 0});
  left_->HP = 100;
  skills::ChuanXin& volley = Volley(WarSide::Right, 6, 60);
  // Arrows come in full groups of four: 6 / 4 gives one group, and the two left over are not made.
  ASSERT_EQ(volley.goList.size(), 4u);
  EXPECT_TRUE(volley.goList[3]->isFinal);
  RunToEnd();
  EXPECT_TRUE(volley.isOver);
  // The attack is divided by the six asked for, not the four made: 60 / 6 = 10 each, so he loses
  // 40 and not 60.
  EXPECT_EQ(left_->HP, 100 - 4 * 10);
}

TEST_F(HomingTest, AnArrowThatReachesHimUnseenStrikesWhenShown) {
  Stand(WarSide::Right, {10, 0, 0});
  Stand(WarSide::Left, {18.3f, 0, 0});  // where the last arrow starts
  left_->HP = 100;
  skills::ChuanXin* volley = Cast<skills::ChuanXin>(564, WarSide::Right, 80).front();
  // Arrow k is shown k launch intervals after the first, so the eighth has to wait seven of them.
  const int lastShown = 7 * skills::ChuanXin::kLaunchFrames;
  Run(lastShown - 1);
  EXPECT_FALSE(volley->isOver);
  EXPECT_FALSE(volley->goList[7]->GetObject().activeSelf());
  // The hidden arrow already stands on him but does not strike, and the volley stays open until it
  // is shown.
  EXPECT_EQ(volley->goList[7]->GetObject().localPosition(), (Vec3{18.3f, 0, 0}));
  Run(1);
  EXPECT_TRUE(volley->isOver) << "the final arrow strikes in its first shown frame";
  // The four arrows from behind him struck when shown; the first four, in front of him, were still on their way.
  EXPECT_EQ(left_->HP, 100 - 4 * 10);
}

TEST_F(HomingTest, OnlyAnActiveVolleySetsTheCamera) {
  for (bool passive : {false, true}) {
    SCOPED_TRACE(passive);
    Stand(WarSide::Right, {10, 0, 0});
    Stand(WarSide::Left, {-10, 0, 0});
    // Drops whatever the camera followed in the round before. Otherwise the passive round, which
    // expects no target at all, could find the active round's arrow.
    ctrl_->UnLockSkillGo();
    skills::ChuanXin* volley = Cast<skills::ChuanXin>(546, WarSide::Right, 4, passive).front();
    // One interval after the first arrow the second is shown, and in an active cast the camera has
    // passed on to it.
    Run(skills::ChuanXin::kLaunchFrames);
    EXPECT_EQ(ctrl_->currentSkill.Get(), passive ? nullptr : &volley->goList[1]->GetObject());
    RunToEnd();
  }
}

TEST_F(HomingTest, AVolleyOfFewerThanFourEndsAtOnce) {
  skills::ChuanXin& volley = Volley(WarSide::Right, 3, 10);
  // 3 / 4 gives no group, so there is no final arrow to end the cast and the master has to close
  // itself in its first frame.
  EXPECT_TRUE(volley.goList.empty());
  Run(1);
  EXPECT_TRUE(volley.isOver);
  EXPECT_FALSE(volley.GetObject().activeSelf());
}

TEST_F(HomingTest, ProjectilesFollowHimAndTheCamera) {
  struct Case {
    int script;
    // Whether the camera is let go at the strike. The other projectiles still hold it at that
    // moment.
    bool releases;
  };
  for (Case c : {Case{502, true}, Case{552, true}, Case{558, false}, Case{514, false}}) {
    SCOPED_TRACE(c.script);
    Stand(WarSide::Right, {10, 0, 0});
    Stand(WarSide::Left, {0, 0, 0});
    left_->HP = 100;
    auto* p = Cast<skills::HomingProjectile>(c.script, WarSide::Right, 9).front();
    EXPECT_EQ(ctrl_->currentSkill.Get(), &p->GetObject());
    Run(10);
    Stand(WarSide::Left, {2, 0, 3});  // he moves: the projectile turns after him
    // Stops in the frame of the strike, because the camera has to be checked before the rest of
    // the effect runs out.
    for (int f = 0; f < 200 && !p->isDead; ++f) Run(1);
    EXPECT_EQ(left_->HP, 100 - 9);
    // It ends exactly on his new place, where a bolt would have flown on to the old one.
    EXPECT_EQ(p->GetObject().localPosition(), (Vec3{2, 0, 3}));
    EXPECT_EQ(ctrl_->currentSkill.Get() == nullptr, c.releases);
    RunToEnd();
    ASSERT_TRUE(AllOver());
  }
}

TEST_F(HomingTest, NothingFliesWhileTheBattleHolds) {
  Stand(WarSide::Right, {10, 0, 0});
  Stand(WarSide::Left, {0, 0, 0});
  auto* p = Cast<skills::GuiJi>(558, WarSide::Right, 9).front();
  // A few frames first, so that the pause catches the projectile in flight and not at its start.
  Run(3);
  Vec3 at = p->GetObject().localPosition();
  ctrl_->SetPause();
  Run(30);
  EXPECT_EQ(p->GetObject().localPosition(), at);
  ctrl_->SetResume();
  Hold(true);
  // Reaching the end after the resume shows that the pause held the flight up without breaking it
  // off.
  RunToEnd();
  EXPECT_TRUE(p->isOver);
}

}  // namespace
}  // namespace skilltest
