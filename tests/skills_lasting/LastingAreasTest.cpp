// Tests of the lasting areas: the lamps' circles, swings and bobs, the gathering fire's flare and spiral, the
// fire ring, the gate's choice of soldiers and its pulls, and the barricades' line, end and hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "LastingFixture.h"
#include "engine/Tweens.h"
#include "skills/SkillController.h"
#include "ui/base/TransformEx.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using engine::Vec3;
using namespace skills;

// Slack for positions and distances that come out of float arithmetic over several frames. Checks
// that also depend on a rotation or a bob use the wider 2e-3.
constexpr float kEps = 1e-3f;

// ---- barricades

struct LineCase {
  int count;
  // 1 for a cast of the left side and -1 for the right. It decides which half of the field the
  // rows stand in, so the xs of a case carry the same sign.
  float sign;
  std::vector<float> xs;                    // per row
  std::vector<std::pair<float, float>> zs;  // first and last z per row
  std::vector<int> rowSizes;
};

// Checks the pure placement function without a battle. Places come row after row, each row running
// from its highest z to its lowest at even steps. With 15 the rows hold 7 and 8, and both have
// steps of 2: 12 / 6 and 14 / 7. With 34 both rows hold 17 at steps of 16 / 16 = 1.
TEST(BarricadePlaces, RowsAndDepthsByCountAndSide) {
  const std::vector<LineCase> cases = {
      {7, 1, {34}, {{6, -6}}, {7}},
      {15, 1, {34, 35}, {{6, -6}, {7, -7}}, {7, 8}},
      {34, -1, {-34, -35}, {{8, -8}, {8, -8}}, {17, 17}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<Vec3> p = BarricadePlaces(c.count, c.sign);
    ASSERT_EQ(static_cast<int>(p.size()), c.count);
    // k runs on across the rows while i restarts in each, so the order of the returned places is
    // checked as well as their values.
    int k = 0;
    for (size_t row = 0; row < c.rowSizes.size(); ++row) {
      const int n = c.rowSizes[row];
      // n places have n - 1 gaps between them, so a row in the table needs at least two places.
      const float step = (c.zs[row].first - c.zs[row].second) / static_cast<float>(n - 1);
      for (int i = 0; i < n; ++i, ++k) {
        EXPECT_FLOAT_EQ(p[k].x, c.xs[row]) << k;
        EXPECT_FLOAT_EQ(p[k].y, 0) << k;
        EXPECT_FLOAT_EQ(p[k].z, c.zs[row].first - step * static_cast<float>(i)) << k;
      }
    }
  }
}

class BarricadeTest : public LastingTest {};

// Compares a real cast with BarricadePlaces, whose numbers the test above pins down, so this one
// only has to show that the cast uses them in the same order.
TEST_F(BarricadeTest, LineStandsBehindTheEnemyWithTheBackCameraAndReportsAfterTwentyFrames) {
  struct Case {
    WarSide side;
    int script;
    int count;
  };
  for (const Case& c : {Case{WarSide::Right, 539, 34}, Case{WarSide::Left, 527, 15}}) {
    SCOPED_TRACE(c.script);
    const float s = c.side == WarSide::Left ? 1.0f : -1.0f;
    std::vector<JuLuMa*> line = Cast<JuLuMa>(c.script, c.side);
    ASSERT_EQ(static_cast<int>(line.size()), c.count);
    const std::vector<Vec3> places = BarricadePlaces(c.count, s);
    for (int k = 0; k < c.count; ++k) {
      EXPECT_TRUE(line[k]->GetObject().activeSelf());
      Vec3 p = line[k]->GetObject().localPosition();
      EXPECT_NEAR(p.x, places[k].x, kEps);
      EXPECT_NEAR(p.z, places[k].z, kEps);
    }
    const Vec3 cam = ctrl_->warCamera->GetObject().localPosition();
    const campaign::War& war = campaign::War::Instance();
    // The camera aims at x 33 on the line's side but stays within the war's x range, so the
    // expected value is clamped the same way.
    EXPECT_NEAR(cam.x, std::clamp(33 * s, war.cameraXMax.x, war.cameraXMax.y), kEps);
    EXPECT_NEAR(cam.z, WarScene::WarSceneController::kBackCameraZ, kEps);
    // 19 frames and then one more pin the report to exactly frame 20. Being over only ends the
    // cast's hold on the skill phase; the barricades stay active for the 300 frames that follow.
    Run(19);
    for (JuLuMa* b : line) EXPECT_FALSE(b->isOver);
    Run(1);
    for (JuLuMa* b : line) EXPECT_TRUE(b->isOver);
    Run(300);
    for (JuLuMa* b : line) EXPECT_TRUE(b->GetObject().activeSelf()) << "barricades stand on";
  }
}

// Each barricade keeps its own record of having hit the general. Two barricades touching him twice
// each cost 2 * kDamage, not one hit for the line and not four.
TEST_F(BarricadeTest, GeneralHitOncePerBarricadeAndSoldiersAtAnyTime) {
  std::vector<JuLuMa*> line = Cast<JuLuMa>(513, WarSide::Left);
  ASSERT_EQ(line.size(), 7u);
  // Well past the report at frame 20, so the contacts below also show that a barricade still hurts
  // after it is over.
  Run(200);
  WarScene::GeneralItem& enemy = General(WarSide::Right);
  const int hp = Record(WarSide::Right).HP;
  for (int twice = 0; twice < 2; ++twice) {
    line[0]->OnContactEnter(ShapeOf(*line[0]), ShapeOf(enemy));
    line[1]->OnContactEnter(ShapeOf(*line[1]), ShapeOf(enemy));
  }
  EXPECT_EQ(Record(WarSide::Right).HP, hp - 2 * JuLuMa::kDamage);
  std::vector<WarScene::ForceItem*> soldiers = Living(WarSide::Right);
  ASSERT_FALSE(soldiers.empty());
  // A barricade that has not touched the general is used here, so the soldier's death does not
  // depend on what an earlier hit leaves behind.
  line[3]->OnContactEnter(ShapeOf(*line[3]), ShapeOf(*soldiers[0]));
  EXPECT_TRUE(soldiers[0]->IsDeath());
  if (engine::Object* fire = soldiers[0]->fire.Get()) {
    EXPECT_FALSE(fire->activeSelf()) << "no burning";
  }
}

// ---- lamps

class LampTest : public LastingTest {};

// Casts through SetSkill, the skill phase included, instead of placing the effect directly. The
// lamps are over at once, so the phase can close after 10 frames, while the caster's isTrigger
// stays false until the lamps go in frame 260.
TEST_F(LampTest, LevelOneLampsKeepTheCasterFromTurningAndLetThePhaseClose) {
  SetScript(kSkill, 549);
  placed_.clear();
  Skills().SetSkill(WarSide::Right, kSkill);
  // Waits for the cast to place its effect, with a bound so that a cast that never does fails at
  // the assert instead of looping on.
  for (int f = 0; f < 200 && placed_.empty(); ++f) Run(1);
  ASSERT_EQ(placed_.size(), 1u);
  auto* lamps = dynamic_cast<XuanDeng*>(placed_[0].Get());
  ASSERT_NE(lamps, nullptr);
  EXPECT_TRUE(lamps->isOver) << "over from the dispatcher at once";
  EXPECT_EQ(lamps->GetObject().parent(), &General(WarSide::Right).GetObject());
  int shown = 0;
  for (auto& h : lamps->XuanDengMains) shown += h->GetObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 4) << "the template shows every other lamp at level 1";
  int phaseClosed = -1;
  for (int f = 1; f < 260; ++f) {
    Run(1);
    EXPECT_FALSE(General(WarSide::Right).isTrigger) << f;
    // Only the first frame with isSkill off is kept. The loop goes on after it, because isTrigger
    // must stay false long after the phase has closed.
    if (phaseClosed < 0 && !ctrl_->isSkill) phaseClosed = f;
  }
  EXPECT_EQ(phaseClosed, 10);
  EXPECT_TRUE(lamps->GetObject().activeSelf());
  Run(1);
  EXPECT_TRUE(General(WarSide::Right).isTrigger);
  EXPECT_FALSE(lamps->GetObject().activeSelf());
}

// One frame turns a lamp by 220 / 60, about 3.67 degrees, against the sign of the axis. The first
// four lamps keep to 0.8 from the general and the others to 1.6.
TEST_F(LampTest, LevelTwoLampsAllCircleAtTheirDistancesForTheirTime) {
  std::vector<XuanDeng*> cast = Cast<XuanDeng>(569, WarSide::Left);
  ASSERT_EQ(cast.size(), 1u);
  XuanDeng& lamps = *cast[0];
  EXPECT_FLOAT_EQ(lamps.speed, -220);
  engine::Object& g = General(WarSide::Left).GetObject();
  Run(2);
  std::vector<Vec3> before;
  for (auto& h : lamps.XuanDengMains) {
    EXPECT_TRUE(h->GetObject().activeSelf());
    // Offsets are taken from the general, not from the world's origin, so a movement of his would
    // not count as a turn of the lamps.
    before.push_back(h->GetObject().position() - g.position());
  }
  Run(1);
  for (size_t i = 0; i < lamps.XuanDengMains.size(); ++i) {
    SCOPED_TRACE(i);
    const float d = i < 4 ? 0.8f : 1.6f;
    Vec3 now = lamps.XuanDengMains[i]->GetObject().position() - g.position();
    EXPECT_NEAR(engine::Length(now), d, kEps);
    Vec3 turned = ui::TransformEx::Rotate(before[i], {0, 1, 0}, -220.0f / 60.0f);
    // Brought back to length d, so that the x and z checks compare the direction alone; the
    // distance has its own check above.
    turned = turned / engine::Length(turned) * d;
    EXPECT_NEAR(now.x, turned.x, 2e-3f);
    EXPECT_NEAR(now.z, turned.z, 2e-3f);
  }
  // Three frames have already run, so this stops at frame 339 with the lamps still on, and the
  // next frame is the 340th, which switches them off.
  Run(340 - 3 - 1);
  EXPECT_TRUE(lamps.GetObject().activeSelf());
  Run(1);
  EXPECT_FALSE(lamps.GetObject().activeSelf());
}

// Lamp 0 starts at 0.8 and moves outwards past 3, while lamp 4 starts at 1.6 and moves inwards
// past 0.8. A lamp turns only after crossing its bound, so its extreme lies beyond the bound, by
// at most 0.1.
TEST_F(LampTest, SwingingLampsTurnBackBeyondTheirBounds) {
  std::vector<XuanDeng*> cast = Cast<XuanDeng>(571, WarSide::Left);
  ASSERT_EQ(cast.size(), 1u);
  XuanDeng& lamps = *cast[0];
  EXPECT_TRUE(lamps.randomDistance);
  EXPECT_FLOAT_EQ(lamps.speed, -200);
  XuanDengMain& out = *lamps.XuanDengMains[0];
  XuanDengMain& in = *lamps.XuanDengMains[4];
  EXPECT_FLOAT_EQ(out.distance, 0.8f);
  EXPECT_FLOAT_EQ(in.distance, 1.6f);
  float outMax = 0, inMin = 10;
  bool outTurned = false, inTurned = false;
  float outPrev = out.distance, inPrev = in.distance;
  for (int f = 0; f < 40; ++f) {
    Run(1);
    if (!outTurned && out.distance < outPrev) outTurned = true;
    if (!inTurned && in.distance > inPrev) inTurned = true;
    // Recorded only until the turn. The turn is noticed in the first frame that moves back, so the
    // value kept is the one from the frame before, which is the peak.
    if (!outTurned) outMax = out.distance;
    if (!inTurned) inMin = in.distance;
    outPrev = out.distance;
    inPrev = in.distance;
  }
  EXPECT_TRUE(outTurned && inTurned);
  EXPECT_GT(outMax, 3.0f);
  EXPECT_LT(outMax, 3.0f + 0.1f + kEps);
  EXPECT_LT(inMin, 0.8f);
  EXPECT_GT(inMin, 0.8f - 0.1f - kEps);
}

// Even and odd lamps move 0.08 in opposite directions in the same frame, and each later bob
// reverses the one before.
TEST_F(LampTest, NeighbouringLampsBobAgainstEachOtherEveryHalfSecond) {
  std::vector<XuanDeng*> cast = Cast<XuanDeng>(569, WarSide::Left);
  ASSERT_EQ(cast.size(), 1u);
  XuanDengMain& even = *cast[0]->XuanDengMains[0];
  XuanDengMain& odd = *cast[0]->XuanDengMains[1];
  std::vector<int> bobs;
  float evenY = even.GetObject().localPosition().y, oddY = odd.GetObject().localPosition().y;
  std::vector<float> evenSteps, oddSteps;
  for (int f = 1; f <= 100; ++f) {
    Run(1);
    const float e = even.GetObject().localPosition().y, o = odd.GetObject().localPosition().y;
    // Half of a bob's 0.08, which tells a bob from a frame without one. The odd lamp's step is
    // noted in the same frame, so a bob out of time with the even lamp would show up as a wrong
    // step.
    if (std::fabs(e - evenY) > 0.04f) {
      bobs.push_back(f);
      evenSteps.push_back(e - evenY);
      oddSteps.push_back(o - oddY);
    }
    evenY = e;
    oddY = o;
  }
  // A bob once the frame times summed since the last one exceed half a second.
  int period = 0;
  // Adds the frame time in float just as frames pass, since rounding can decide whether the sum
  // exceeds the limit one frame earlier or later. A plain division could miss by one.
  for (float t = 0; !(t > XuanDengMain::kBobSeconds); ++period) t += static_cast<float>(testsupport::kFrameSeconds);
  ASSERT_EQ(bobs.size(), 3u);
  EXPECT_EQ(bobs[1] - bobs[0], period);
  EXPECT_EQ(bobs[2] - bobs[1], period);
  for (size_t i = 0; i < bobs.size(); ++i) {
    const float up = i % 2 == 0 ? 0.08f : -0.08f;
    EXPECT_NEAR(evenSteps[i], up, 2e-3f);
    EXPECT_NEAR(oddSteps[i], -up, 2e-3f);
  }
}

// While they circle, the lamps are children of the general, and destroying a parent takes its
// children with it. They must therefore be moved under magicTran before the generals are
// destroyed, or they would be lost for later casts.
TEST_F(LampTest, HandOverPutsTheLampsBackUnderTheEffectRootBeforeTheGeneralsGo) {
  engine::World::Instance().RegisterScene("ToWar", [](engine::Scene&) {});
  std::vector<XuanDeng*> cast = Cast<XuanDeng>(549, WarSide::Right);
  ASSERT_EQ(cast.size(), 1u);
  // A handle, not a plain pointer, because the object might be destroyed during the hand-over and
  // the test has to be able to ask.
  engine::Handle<XuanDeng> lamps(cast[0]);
  Run(30);
  ASSERT_EQ(lamps->GetObject().parent(), &General(WarSide::Right).GetObject());
  ctrl_->isOver = true;
  ctrl_->WarOver();
  Run(300);
  ASSERT_NE(lamps.Get(), nullptr) << "not destroyed with the general";
  EXPECT_EQ(lamps->GetObject().parent(), ui::Misc::Instance()->magicTran.Get());
  EXPECT_FALSE(lamps->GetObject().activeSelf());
}

// ---- hits of the masters' pieces

TEST_F(LastingTest, EnemyGeneralHitOncePerEffectAndSoldiersDieBurning) {
  // Passed as the cast's attack. The two contacts below come from different pieces of one effect
  // and together cost 12, not 24, so the pieces share one record of the hit on the general.
  constexpr int kAttack = 12;
  for (int script : {549, 607, 556}) {
    SCOPED_TRACE(script);
    std::vector<SkillItem*> pieces;
    if (script == 549) {
      std::vector<XuanDeng*> e = Cast<XuanDeng>(script, WarSide::Left, kAttack);
      ASSERT_EQ(e.size(), 1u);
      for (auto& h : e[0]->XuanDengMains) pieces.push_back(h.Get());
    } else if (script == 607) {
      std::vector<JiHuoZhu*> e = Cast<JiHuoZhu>(script, WarSide::Left, kAttack);
      ASSERT_EQ(e.size(), 1u);
      pieces.push_back(e[0]->mainGo.Get());
      for (auto& h : e[0]->mainGos) pieces.push_back(h.Get());
    } else {
      std::vector<BaMianHuo*> e = Cast<BaMianHuo>(script, WarSide::Left, kAttack);
      ASSERT_EQ(e.size(), 1u);
      for (auto& h : e[0]->BaMianHuoMains) pieces.push_back(h.Get());
    }
    ASSERT_GE(pieces.size(), 3u);
    // Some pieces start hidden, such as every other lamp at level 1 and the pillars before the
    // fire flares, so they are switched on to take part in the contacts.
    for (SkillItem* p : pieces) p->GetObject().SetActive(true);
    WarScene::GeneralItem& enemy = General(WarSide::Right);
    const int hp = Record(WarSide::Right).HP;
    for (int k = 0; k < 2; ++k)
      dynamic_cast<engine::ContactListener*>(pieces[k])->OnContactEnter(ShapeOf(*pieces[k]), ShapeOf(enemy));
    EXPECT_EQ(Record(WarSide::Right).HP, hp - kAttack);
    std::vector<WarScene::ForceItem*> soldiers = Living(WarSide::Right);
    ASSERT_FALSE(soldiers.empty());
    // A third piece, after the general has been hit: the once-only rule covers the general and
    // does not spare soldiers.
    dynamic_cast<engine::ContactListener*>(pieces[2])->OnContactEnter(ShapeOf(*pieces[2]), ShapeOf(*soldiers[0]));
    EXPECT_TRUE(soldiers[0]->IsDeath());
    ASSERT_NE(soldiers[0]->fire.Get(), nullptr);
    EXPECT_TRUE(soldiers[0]->fire->activeSelf()) << "burning";
    // Lets the effect run out before the next script is cast; the lamps of 549 alone last 260
    // frames.
    Run(400);
  }
}

// ---- gathering fire and fire ring

TEST_F(LastingTest, GatheringFireFlaresFifteenFramesThenSpiralsOutAndEnds) {
  std::vector<JiHuoZhu*> cast = Cast<JiHuoZhu>(607, WarSide::Left);
  ASSERT_EQ(cast.size(), 1u);
  JiHuoZhu& fire = *cast[0];
  engine::Object& main = fire.mainGo->GetObject();
  engine::Object& pillar = fire.mainGos[0]->GetObject();
  int flare = 0, f = 0;
  // The central pillar appears when the gathering tween is done, so f ends as the number of steps
  // that tween took. The bounds on these loops turn a missing change into a failed check.
  for (; f < 120 && !main.activeSelf(); ++f) Run(1);
  EXPECT_EQ(f, testsupport::TweenSteps(JiHuoZhu::kGatherSeconds));
  while (main.activeSelf() && flare < 100) {
    EXPECT_FALSE(pillar.activeSelf());
    Run(1);
    ++flare;
  }
  EXPECT_EQ(flare, JiHuoZhu::kFlareFrames);
  // The frame that hides the central pillar is the spiral's first.
  std::vector<float> radii;
  // The pillar's radius grows from 0.4 to 3.4 over 16 samples, which is 15 steps of 0.2 on
  // average. The frame that switches the fire off ends the loop without adding a sample.
  while (fire.GetObject().activeSelf() && radii.size() < 40) {
    radii.push_back(FlatDistance(pillar.position(), fire.centerTran->position()));
    Run(1);
  }
  ASSERT_EQ(radii.size(), 16u) << "the end comes in the seventeenth frame";
  EXPECT_NEAR(radii.front(), 0.4f, kEps);
  EXPECT_NEAR(radii.back(), 3.4f, kEps);
  EXPECT_TRUE(fire.isOver);
}

TEST_F(LastingTest, FireRingEndsAfterTenFrames) {
  std::vector<BaMianHuo*> cast = Cast<BaMianHuo>(568, WarSide::Right);
  ASSERT_EQ(cast.size(), 1u);
  EXPECT_FALSE(cast[0]->mainAnim.empty());
  Run(9);
  EXPECT_FALSE(cast[0]->isOver);
  Run(1);
  EXPECT_TRUE(cast[0]->isOver);
  EXPECT_FALSE(cast[0]->GetObject().activeSelf());
}

// ---- gate

class GateTest : public LastingTest {
 protected:
  // The battle handed over and its scene left for the next one.
  void HandOver() {
    // Set before WarOver, so the battle already counts as over when the hand-over begins.
    ctrl_->isOver = true;
    ctrl_->WarOver();
    Run(60);
  }
  // Every living soldier of the right side moved far from the gate; the ones a case needs then stand where it
  // puts them. The right side's soldiers are frozen so that they stay.
  std::vector<WarScene::ForceItem*> Clear() {
    ctrl_->SetRightForceLock(1000);
    std::vector<WarScene::ForceItem*> soldiers = Living(WarSide::Right);
    // Parks them in rows of five with x from -30 to -26, so index 7 lands at (-28, 0, -7). The
    // gates here stand at x 5, more than 30 away and beyond the reach of either level tested.
    for (size_t i = 0; i < soldiers.size(); ++i)
      soldiers[i]->GetObject().SetPosition({-30.0f + static_cast<float>(i % 5), 0, -8.0f + static_cast<float>(i / 5)});
    return soldiers;
  }
};

// A soldier must be near enough both in x and in distance. At x 7.9 he is 2.9 off and about 8
// away, and is taken; at x 8 he is only about 5.4 away, but being 3 off in x rules him out. A
// distance of 11 is within reach at level 2 and not at level 1.
TEST_F(GateTest, StandsAtDepthFourAndAHalfAndTakesOnlySoldiersInReach) {
  struct Case {
    int level;
    Vec3 at;
    bool taken;
  };
  const float far = 4.5f - std::sqrt(121.0f - 4.0f);  // 11 from the gate with x off by 2
  const std::vector<Case> cases = {
      {1, {7.9f, 0, -3}, true},
      {1, {8, 0, 0}, false},
      {2, {7, 0, far}, true},
      {1, {7, 0, far}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.at.x << ", " << c.at.z);
    auto* gate = Unstarted<ShengSiMen>(c.level == 1 ? 566 : 589, WarSide::Left);
    ASSERT_NE(gate, nullptr);
    // The gate keeps the x it is given but replaces the depth -1 with 4.5. The point it pulls to
    // is 1 above the ground there.
    gate->Init({5, 0, -1}, c.level);
    EXPECT_NEAR(gate->GetObject().position().z, 4.5f, kEps);
    EXPECT_NEAR(gate->GetObject().position().x, 5, kEps);
    EXPECT_NEAR(gate->targetPos.x, 5, kEps);
    EXPECT_NEAR(gate->targetPos.y, 1, kEps);
    EXPECT_NEAR(gate->targetPos.z, 4.5f, kEps);
    // Asked for anew in each case, since a soldier taken earlier is dead and no longer among the
    // living, which makes soldiers[0] another one.
    std::vector<WarScene::ForceItem*> soldiers = Clear();
    ASSERT_FALSE(soldiers.empty());
    soldiers[0]->GetObject().SetPosition(c.at);
    Run(10);
    EXPECT_EQ(soldiers[0]->IsDeath(), c.taken);
    gate->GetObject().SetActive(false);
    Run(100);
  }
}

// Pool order beats distance. A chosen soldier is in the Death state from the start of his pull,
// but his troop is only taken off the count on arrival, so the two moments are checked separately.
TEST_F(GateTest, PullsOneSoldierAtATimeEarlierInThePoolFirstAndKillsOnArrival) {
  auto* gate = Unstarted<ShengSiMen>(566, WarSide::Left);
  ASSERT_NE(gate, nullptr);
  std::vector<WarScene::ForceItem*> soldiers = Clear();
  ASSERT_GE(soldiers.size(), 2u);
  soldiers[1]->GetObject().SetPosition({6, 0, 4.5f});   // nearer, but later in the pool
  soldiers[0]->GetObject().SetPosition({5, 0, -2.5f});  // 7 away
  const int troops = Record(WarSide::Right).SoldierCur;
  gate->Init({5, 0, -1}, 1);
  int first = -1, second = -1;
  for (int f = 1; f <= 30; ++f) {
    Run(1);
    if (first < 0 && soldiers[0]->state == campaign::ForceState::Death) first = f;
    if (second < 0 && soldiers[1]->state == campaign::ForceState::Death) second = f;
    if (first < 0) {
      EXPECT_LT(second, 0) << "the earlier one in the pool goes first";
    }
  }
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_GE(second - first, testsupport::TweenSteps(ShengSiMen::kPullGap));
  // 7 away: 1 s to the gate, and the troop is taken there.
  Run(testsupport::TweenDoneFrame(first, 1.0) - 31);
  // The loop ran 30 frames, and the run above adds the done frame less 31, so this is the frame
  // just before the farther soldier lands. The other started later but had only 1 to go.
  EXPECT_EQ(Record(WarSide::Right).SoldierCur, troops - 1) << "only the nearer one has arrived";
  Run(1);
  Vec3 p = soldiers[0]->GetObject().position();
  EXPECT_NEAR(p.x, 5, kEps);
  EXPECT_NEAR(p.y, 1, kEps);
  EXPECT_NEAR(p.z, 4.5f, kEps);
  EXPECT_EQ(Record(WarSide::Right).SoldierCur, troops - 2);
}

// Covers two ways a battle can stop under a pull: it ends and the pull runs on to its finish, or
// it is handed over and the next battle opens before the old pull could matter there.
TEST_F(GateTest, BattleEndedDuringAPullKeepsTheTroopAndTheNextBattleNeverSeesIt) {
  engine::World::Instance().RegisterScene("ToWar", [](engine::Scene&) {});
  auto* gate = Unstarted<ShengSiMen>(566, WarSide::Left);
  ASSERT_NE(gate, nullptr);
  std::vector<WarScene::ForceItem*> soldiers = Clear();
  ASSERT_FALSE(soldiers.empty());
  soldiers[0]->GetObject().SetPosition({5, 0, -2.5f});
  gate->Init({5, 0, -1}, 1);
  Run(20);
  ASSERT_EQ(soldiers[0]->state, campaign::ForceState::Death);
  ctrl_->isOver = true;
  Run(10);
  const int troops = Record(WarSide::Right).SoldierCur;
  // With the 30 frames before it this outlasts the one-second pull over a distance of 7, so the
  // arrival falls inside the stretch in which the count must not change.
  Run(60);
  EXPECT_EQ(Record(WarSide::Right).SoldierCur, troops) << "a pull ending after the battle's end takes no troop";
  HandOver();
  // A second battle handed over in the middle of a pull; the next battle's soldiers stay on the ground.
  campaign::War::Instance().BakeGeneral();
  OpenHeld(true);
  // Taken with the new battle open and before its gate pulls, as the measure for the tweens left
  // after the next hand-over.
  const int tweens = engine::Tweens::ActiveCount();
  auto* gate2 = Unstarted<ShengSiMen>(566, WarSide::Left);
  ASSERT_NE(gate2, nullptr);
  std::vector<WarScene::ForceItem*> again = Clear();
  ASSERT_FALSE(again.empty());
  again[0]->GetObject().SetPosition({5, 0, -2.5f});
  gate2->Init({5, 0, -1}, 1);
  Run(20);
  ASSERT_EQ(again[0]->state, campaign::ForceState::Death);
  HandOver();
  campaign::War::Instance().BakeGeneral();
  OpenHeld(true);
  Run(80);
  // A pull ends at height 1, so one that still acted on a soldier of the new battle would lift him
  // off the ground.
  for (WarScene::ForceItem* f : Living(WarSide::Right)) EXPECT_NEAR(f->GetObject().position().y, 0, kEps);
  EXPECT_LE(engine::Tweens::ActiveCount(), tweens) << "the old pull is gone";
}

}  // namespace
}  // namespace skilltest
