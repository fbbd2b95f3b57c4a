// The sweeps: their lanes and layouts, the charges' speeds and reports, the rolls' times, the dragons' paths,
// and what a pause stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SweepTestSupport.h"
#include "battle/GeneralItem.h"
#include "skills/AreaBarrages.h"
#include "skills/Sweeps.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using engine::Vec3;
using testsupport::TweenSteps;

// Compares axis by axis, so tol bounds each coordinate and not the distance between the points.
void ExpectNear(Vec3 got, Vec3 want, const std::string& what, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

TEST(SweepLayouts, LanesPairsAndRollTimes) {
  // Lanes run from the plus side to the minus side and are a fixed list per count, not an even
  // spacing: of seven oxen, the one at 0.5 has no partner at -0.5. A count without a list, such as
  // 5, gives an empty vector.
  EXPECT_EQ(skills::OxLanes(4), (std::vector<float>{3.5f, 1.75f, -1.75f, -3.5f}));
  EXPECT_EQ(skills::OxLanes(7), (std::vector<float>{5, 3.5f, 2, 0.5f, -2, -3.5f, -5}));
  EXPECT_EQ(skills::OxLanes(9), (std::vector<float>{6.5f, 5, 2.5f, 2, 0.5f, -2, -3.5f, -5, -6}));
  EXPECT_EQ(skills::ChariotLanes(2), (std::vector<float>{3.5f, -3.5f}));
  EXPECT_EQ(skills::ChariotLanes(4), (std::vector<float>{5.5f, 2.5f, -2.5f, -5.5f}));
  EXPECT_TRUE(skills::OxLanes(5).empty());
  // Stones: pairs from 1.25 a step of 2.5 apart; wheels from 0.5 a step of 1; an odd count ends on the minus side.
  EXPECT_EQ(skills::PairOffsets(3, 1.25f, 2.5f), (std::vector<float>{-1.25f, 1.25f, -3.75f}));
  // Pair k lies at plus and minus (first + k * step), minus side first. The seventh stone opens
  // pair 3, at -(1.25 + 3 * 2.5) = -8.75; the thirteenth wheel opens pair 6, at -(0.5 + 6) = -6.5.
  EXPECT_EQ(skills::PairOffsets(7, 1.25f, 2.5f),
            (std::vector<float>{-1.25f, 1.25f, -3.75f, 3.75f, -6.25f, 6.25f, -8.75f}));
  const std::vector<float> row = skills::PairOffsets(13, 0.5f, 1);
  ASSERT_EQ(row.size(), 13u);
  EXPECT_FLOAT_EQ(row.back(), -6.5f);
  struct Roll {
    float z, seconds;
  };
  // The time goes up by half a second at depths 8, 9.5 and 11, each limit belonging to the longer
  // time. As the wheels' depth is scattered by up to 0.3, two of the same row can differ: one of
  // the row at 8 takes 4 s from 7.7 and 4.5 s from 8.1.
  for (Roll r : {Roll{6.8f, 4}, Roll{7.99f, 4}, Roll{8, 4.5f}, Roll{9.49f, 4.5f}, Roll{9.5f, 5}, Roll{10.9f, 5},
                 Roll{11, 5.5f}, Roll{11.2f, 5.5f}})
    EXPECT_FLOAT_EQ(skills::DepthRoll::RollSeconds(r.z), r.seconds) << r.z;
}

TEST(SweepLayouts, DragonPaths) {
  // The path follows from initPos alone, so a dragon that has not been placed in a battle is
  // enough here.
  skills::YanLong flame;
  flame.initPos = {10, 0.5f, 2};
  flame.SetPath();
  ExpectNear(flame.path[0], {10, 0.5f, 2}, "point 0");
  ExpectNear(flame.path[1], {9.4f, 0.25f, 2}, "point 1");
  ExpectNear(flame.path[2], {9, 0, 1.6f}, "point 2");
  ExpectNear(flame.path[17], {9, 0.25f, 4}, "point 17");

  struct Loop {
    WarSide side;
    std::array<Vec3, 5> points;
  };
  // The loop has four corners, each 2 from the centre along x or z, and the first is repeated as
  // the fifth to close it. Both sides turn the same way round but start half a turn apart: for
  // index 1 Left starts at x 7 and Right at x 3.
  const Loop loops[] = {
      {WarSide::Left, {{{7, 0, 1}, {5, 0, 3}, {3, 0, 1}, {5, 0, -1}, {7, 0, 1}}}},
      {WarSide::Right, {{{3, 0, 1}, {5, 0, -1}, {7, 0, 1}, {5, 0, 3}, {3, 0, 1}}}},
  };
  for (const Loop& l : loops) {
    const auto got = skills::XuanLong::Loop({5, 0, 1}, 1, l.side);
    for (size_t k = 0; k < 5; ++k) ExpectNear(got[k], l.points[k], "loop point " + std::to_string(k));
  }
}

class SweepsTest : public SweepTest {};

TEST_F(SweepsTest, OxenRunTheirLanesAndReportWhileRunning) {
  struct Case {
    int script;
    WarSide side;
  };
  for (Case c : {Case{559, WarSide::Left}, Case{574, WarSide::Right}, Case{596, WarSide::Left}}) {
    std::vector<skills::HuoNiu*> oxen = CastAll<skills::HuoNiu>(c.script, c.side);
    // The expected lanes are looked up by the number of oxen the cast gave, so a Script whose
    // count has no list fails at the next line.
    const std::vector<float> lanes = skills::OxLanes(static_cast<int>(oxen.size()));
    ASSERT_FALSE(lanes.empty()) << c.script;
    const float edge = c.side == WarSide::Left ? -30.0f : 30.0f;
    for (size_t i = 0; i < oxen.size(); ++i) {
      skills::HuoNiu* ox = oxen[i];
      const Vec3 p = ox->GetObject().localPosition();
      // The start is scattered by up to 0.5 along both axes, hence the bounds. The target's x is
      // exact, and its z is the ox's own scattered one, which keeps the run straight.
      EXPECT_LE(std::fabs(p.x - edge), 0.5f) << c.script << " ox " << i;
      EXPECT_LE(std::fabs(p.z - lanes[i]), 0.5f) << c.script << " ox " << i;
      EXPECT_FLOAT_EQ(ox->targetPos.x, -edge);
      EXPECT_FLOAT_EQ(ox->targetPos.z, p.z) << "straight along its lane";
      EXPECT_GE(ox->speed, 5.0f);
      EXPECT_LE(ox->speed, 5.8f);
      // The animation keeps pace with the run: an ox of speed 5 plays at 31 frames a second, one
      // of speed 5.8 at 31.8.
      EXPECT_FLOAT_EQ(ox->mainAnim->Framerate(), 12 + ox->speed + 14);
      EXPECT_EQ(ox->isFinal, i + 1 == oxen.size());
    }
    if (c.script == 596) {
      EXPECT_EQ(oxen.size(), 9u);
      EXPECT_EQ(ctrl_->currentSkill.Get(), &oxen[4]->GetObject()) << "the camera on the fifth ox";
    }
    skills::HuoNiu* ox = oxen.front();
    const float x0 = ox->GetObject().localPosition().x;
    // For a charge isOver means that it has reported, not that it has gone: it turns true in frame
    // 30 while the ox is still active and moving.
    Run(29);
    EXPECT_FALSE(ox->isOver);
    Run(1);
    EXPECT_TRUE(ox->isOver) << "the report after 30 frames";
    EXPECT_TRUE(ox->GetObject().activeSelf()) << "running on";
    // Speed is in units a second at 60 frames a second, so 30 frames carry an ox of speed 5 about
    // 2.5 units.
    EXPECT_NEAR(std::fabs(ox->GetObject().localPosition().x - x0), ox->speed * 30 / 60.0f, 0.05f);
    // The oxen are still running after their report, so they are switched off before the next case
    // casts its own.
    for (skills::HuoNiu* o : oxen) o->GetObject().SetActive(false);
  }
}

TEST_F(SweepsTest, OxenInAnActiveComboReleaseTheCamera) {
  // The combo list has to be filled before the cast: the camera lock is checked right after it,
  // with no frame in between.
  Skills().magicCB = {kSkill, kSkill};
  std::vector<skills::HuoNiu*> oxen = CastAll<skills::HuoNiu>(559, WarSide::Left);
  ASSERT_EQ(oxen.size(), 4u);
  EXPECT_FALSE(ctrl_->isLockSkill);
  Skills().magicCB.clear();
}

TEST_F(SweepsTest, ChariotsChargeToTwentySevenAndReportAfterFifty) {
  std::vector<skills::ChongChe*> chariots = CastAll<skills::ChongChe>(586, WarSide::Right);
  ASSERT_EQ(chariots.size(), 4u);
  const std::vector<float> lanes = skills::ChariotLanes(4);
  for (size_t i = 0; i < 4; ++i) {
    // Unlike the oxen, chariots start exactly on their lanes, with no scatter. They stop 3 short
    // of the far edge.
    ExpectNear(chariots[i]->GetObject().localPosition(), {30, 0, lanes[i]}, "chariot " + std::to_string(i));
    EXPECT_FLOAT_EQ(chariots[i]->targetPos.x, -27);
  }
  EXPECT_EQ(ctrl_->currentSkill.Get(), &chariots[2]->GetObject()) << "the camera on order 2 of 4";
  Run(49);
  EXPECT_FALSE(chariots[0]->isOver);
  Run(1);
  EXPECT_TRUE(chariots[0]->isOver);
  const int arrive = RunUntil([&] { return !chariots[0]->GetObject().activeSelf(); }, 600);
  ASSERT_GT(arrive, 0);
  EXPECT_FLOAT_EQ(chariots[0]->GetObject().localPosition().x, -27);
  // The way from 30 to -27 is 57 units; at 8 units a second that takes 7.125 s, or about 427
  // frames. The 50 frames already run are added because RunUntil counts from its own start.
  EXPECT_NEAR(arrive + 50, 57 / 8.0 * 60, 2) << "about 7.1 s";
}

TEST_F(SweepsTest, StonesRollFourSecondsAndBreakUp) {
  const Vec3 c = Skills().GetOneMagicCenter(WarSide::Left);
  std::vector<skills::GunShi*> stones = CastAll<skills::GunShi>(597, WarSide::Left);
  ASSERT_EQ(stones.size(), 7u);
  const std::vector<float> offsets = skills::PairOffsets(7, 1.25f, 2.5f);
  for (size_t i = 0; i < 7; ++i) {
    // The row is centred on the side's aim, with each stone moved by up to 0.3 along x and z.
    const Vec3 p = stones[i]->GetObject().localPosition();
    EXPECT_LE(std::fabs(p.x - (c.x + offsets[i])), 0.3f + 1e-4f) << i;
    EXPECT_LE(std::fabs(p.z - 6.5f), 0.3f + 1e-4f) << i;
  }
  skills::GunShi* s = stones.front();
  // The start depth lies between 6.2 and 6.8, below the limit of 8, so the scatter never lengthens
  // the roll and 4 s holds for each stone.
  const int roll = TweenSteps(4);
  Run(roll - 1);
  EXPECT_GT(s->GetObject().localPosition().z, -8.5f);
  Run(1);
  // The last step lands exactly on the end depth, and in that same frame the rolling picture gives
  // way to the broken one. The stone itself stays active for 8 more frames to show it.
  EXPECT_FLOAT_EQ(s->GetObject().localPosition().z, -8.5f);
  EXPECT_FALSE(s->mainAnim->GetObject().activeSelf()) << "broken up";
  EXPECT_TRUE(s->breakAnims[0]->GetObject().activeSelf());
  Run(7);
  EXPECT_FALSE(s->isOver);
  Run(1);
  EXPECT_TRUE(s->isOver);
  EXPECT_FALSE(s->GetObject().activeSelf());
}

TEST_F(SweepsTest, WheelsInFourRowsExplodeAtTheFirstRealHit) {
  std::vector<skills::MuLun*> wheels = CastAll<skills::MuLun>(535, WarSide::Left);
  ASSERT_EQ(wheels.size(), 52u);
  for (size_t i = 0; i < 52; ++i) {
    // The whole-number division gives the row: wheel 30 is in row 2, at depth 6.5 + 3 = 9.5.
    const float rowZ = 6.5f + 1.5f * static_cast<float>(i / 13);
    EXPECT_LE(std::fabs(wheels[i]->GetObject().localPosition().z - rowZ), 0.3f + 1e-4f) << i;
    EXPECT_EQ(wheels[i]->isFinal, i == 51) << i;
  }
  for (size_t r = 0; r < 4; ++r) {
    // Within a row, wheel 10 is the minus side of pair 5, at -5.5, and wheel 12 that of pair 6, at
    // -6.5. They lie 1 apart, give or take the scatter of both.
    const float a = wheels[13 * r + 10]->GetObject().localPosition().x;  // the last pair's minus side
    const float single = wheels[13 * r + 12]->GetObject().localPosition().x;
    EXPECT_NEAR(a - single, 1, 0.4f + 1e-4f) << "row " << r << " ends with one unpaired wheel";
  }
  // An own unit is not hit: no explosion. The enemy general is: the wheel explodes and ends 8 frames later.
  skills::MuLun* w = wheels.front();
  auto* ownShape = ctrl_->leftGeneral->GetObject().GetBehaviour<engine::ContactShape>();
  auto* enemyShape = ctrl_->rightGeneral->GetObject().GetBehaviour<engine::ContactShape>();
  auto* self = w->GetObject().GetBehaviour<engine::ContactShape>();
  ASSERT_TRUE(ownShape && enemyShape && self);
  // The contacts are handed to the wheel directly, so the outcome does not depend on where the
  // units stand.
  w->OnContactEnter(*self, *ownShape);
  EXPECT_FALSE(w->isDead);
  // Kept from before the first hit, so that hp - 1 after the second contact shows that the two
  // together cost a single point.
  const int hp = ctrl_->rightGeneral->general->HP;
  w->OnContactEnter(*self, *enemyShape);
  EXPECT_TRUE(w->isDead);
  EXPECT_LT(ctrl_->rightGeneral->general->HP, hp);
  w->OnContactEnter(*self, *enemyShape);
  EXPECT_EQ(ctrl_->rightGeneral->general->HP, hp - 1) << "no further hits";
  Run(8);
  EXPECT_TRUE(w->isOver);
  EXPECT_FALSE(w->GetObject().activeSelf());
  // A row-four wheel's roll (5 or 5.5 s) completes later; the wheels end by themselves.
  EXPECT_GT(RunUntil([&] { return !wheels.back()->GetObject().activeSelf(); }, 400), 0);
}

TEST_F(SweepsTest, FlameDragonsWindOutOneEveryTwentyFiveFrames) {
  SetScript(kSkill, 542);
  Skill(kSkill).Attack = 1;  // the enemy general outlives five dragons
  Skills().SetMagicGo(WarSide::Right, kSkill, false);
  std::vector<skills::YanLong*> dragons;
  for (const auto& h : Skills().rightSkillItem)
    if (auto* d = dynamic_cast<skills::YanLong*>(h.Get())) dragons.push_back(d);
  ASSERT_EQ(dragons.size(), 5u);
  // The five dragons are placed at once, but the later ones stay switched off until their turn.
  EXPECT_TRUE(dragons[0]->GetObject().activeSelf());
  EXPECT_FALSE(dragons[1]->GetObject().activeSelf());
  EXPECT_EQ(dragons[0]->headSprite.size(), 18u);
  EXPECT_GE(dragons[0]->tailSprite.size(), 18u);
  EXPECT_LE(dragons[0]->bodyAnim.size(), 7u);
  EXPECT_FLOAT_EQ(dragons[0]->initPos.y, 0.5f);
  // Comparing the scale with its own absolute value tests the sign alone, whatever the size is.
  EXPECT_FLOAT_EQ(dragons[0]->GetObject().localScale().x, std::fabs(dragons[0]->GetObject().localScale().x))
      << "never mirrored";
  std::vector<int> bodyAt(dragons[0]->bodyAnim.size(), -1), startAt(5, -1);
  // The first dragon is active from the cast, before the loop's first frame, so its start is
  // entered by hand.
  startAt[0] = 0;
  int lastOver = -1;
  for (int f = 1; f <= 900 && lastOver < 0; ++f) {
    Run(1);
    for (size_t k = 0; k < bodyAt.size(); ++k)
      if (bodyAt[k] < 0 && dragons[0]->bodyAnim[k]->GetObject().activeSelf()) bodyAt[k] = f;
    for (size_t j = 1; j < 5; ++j)
      if (startAt[j] < 0 && dragons[j]->GetObject().activeSelf()) startAt[j] = f;
    if (dragons[4]->isOver) lastOver = f;
    if (lastOver < 0) {
      EXPECT_TRUE(std::any_of(dragons.begin(), dragons.end(), [](skills::YanLong* d) { return !d->isOver; }));
    }
  }
  // Segments come out every second frame from frame 2 on, so segment 3 shows in frame 8; the fifth
  // dragon starts in frame 100.
  for (size_t k = 0; k < bodyAt.size(); ++k) EXPECT_EQ(bodyAt[k], 2 + 2 * static_cast<int>(k)) << "segment " << k;
  for (int j = 0; j < 5; ++j) EXPECT_EQ(startAt[static_cast<size_t>(j)], 25 * j) << "dragon " << j;
  EXPECT_GT(lastOver, 0);
  for (skills::YanLong* d : dragons) EXPECT_TRUE(d->isOver);
}

TEST_F(SweepsTest, WhirlingDragonsLoopAndTheirPiecesSway) {
  const Vec3 c = Skills().GetOneMagicCenter(WarSide::Right);
  std::vector<skills::XuanLong*> dragons = CastAll<skills::XuanLong>(588, WarSide::Right);
  ASSERT_EQ(dragons.size(), 3u);
  ExpectNear(dragons[0]->GetObject().localPosition(), c, "dragon 0 on the centre");
  // The other two dragons stand 1.5 to either side of the centre, and each loop is worked out from
  // its dragon's own starting place.
  EXPECT_NEAR(dragons[1]->GetObject().localPosition().x, c.x - 1.5f, 1e-4f);
  EXPECT_NEAR(dragons[2]->GetObject().localPosition().x, c.x + 1.5f, 1e-4f);
  for (int i = 0; i < 3; ++i) {
    const auto loop =
        skills::XuanLong::Loop(dragons[static_cast<size_t>(i)]->GetObject().localPosition(), i, WarSide::Right);
    for (size_t k = 0; k < 5; ++k) ExpectNear(dragons[static_cast<size_t>(i)]->path[k], loop[k], "path");
  }
  skills::XuanLongMain* piece = dragons[0]->XuanLongMains.front().Get();
  const float x0 = piece->GetObject().localPosition().x;
  Run(1);
  // The piece's position is relative to its parent, and the absolute value allows a first sway to
  // either side.
  EXPECT_NEAR(std::fabs(piece->GetObject().localPosition().x - x0), 0.02f, 1e-5f) << "0.02 a frame";
  const int done = RunUntil([&] { return dragons[0]->isOver; }, 600);
  ASSERT_GT(done, 0);
  // The fifth path point repeats the first, so the dragon finishes where its loop began.
  ExpectNear(dragons[0]->GetObject().localPosition(), dragons[0]->path[4], "back at point 0");
}

// What the enemy general takes from repeated contacts: the charges hurt him on every contact, the pieces of
// one trigram array, one quaking earth or one flame dragon at most once.
TEST_F(SweepsTest, EnemyGeneralBans) {
  // One hit costs 5 points, so the loss divided by 5 gives the number of hits. CastAll changes the
  // Script of this skill but leaves Attack as set here, so it holds for the four effects below.
  Skill(kSkill).Attack = 5;
  engine::ContactShape* general = ctrl_->leftGeneral->GetObject().GetBehaviour<engine::ContactShape>();
  ASSERT_NE(general, nullptr);
  // A reference, so hp shows each hit at once without being read again.
  int& hp = ctrl_->leftGeneral->general->HP;
  auto touch = [general](skills::SkillItem& piece) {
    auto* listener = dynamic_cast<engine::ContactListener*>(&piece);
    auto* self = piece.GetObject().GetBehaviour<engine::ContactShape>();
    // A failed ASSERT inside a lambda leaves the lambda alone; the test itself goes on and the hit
    // is then missing from the counts below.
    ASSERT_TRUE(listener && self);
    listener->OnContactEnter(*self, *general);
  };
  int before = hp;
  std::vector<skills::HuoNiu*> oxen = CastAll<skills::HuoNiu>(559, WarSide::Right);
  for (int i = 0; i < 3; ++i) touch(*oxen[static_cast<size_t>(i)]);
  EXPECT_EQ(hp, before - 15) << "three oxen, three hits";

  before = hp;
  auto* array = Cast<skills::BaGuaQiZhen>(594, WarSide::Right);
  ASSERT_NE(array, nullptr);
  for (int i = 0; i < 3; ++i) touch(*array->baGuaQiZhenMains[static_cast<size_t>(i)]);
  EXPECT_EQ(hp, before - 5) << "one trigram array, one hit";

  before = hp;
  auto* quake = Cast<skills::DaDiKuangXiao>(540, WarSide::Right);
  ASSERT_NE(quake, nullptr);
  auto stones = quake->GetObject().GetBehavioursInChildren<skills::DaDiKuangXiaoMain>(true);
  ASSERT_GE(stones.size(), 3u);
  touch(*stones[1]);
  EXPECT_EQ(hp, before) << "a stone hurts nobody before its animation";
  // Set by hand instead of running frames, so that no other stone comes up and both touches happen
  // in the same frame.
  stones[1]->isUp = stones[2]->isUp = true;
  touch(*stones[1]);
  touch(*stones[2]);
  EXPECT_EQ(hp, before - 5) << "one quaking earth, one hit";

  before = hp;
  for (skills::YanLong* d : CastAll<skills::YanLong>(520, WarSide::Right)) {
    // Of the dragons just placed, those still waiting are skipped; two pieces of the active one
    // touch the general but share one hit.
    if (!d->GetObject().activeSelf()) continue;
    touch(*d->yanLongMains[0]);
    touch(*d->yanLongMains[1]);
  }
  EXPECT_EQ(hp, before - 5) << "the first dragon, one hit";
  // The second dragon starts 25 frames after the first. The first has its isAttack set by the hit
  // above, so the filter below leaves the second alone.
  Run(25);
  std::vector<skills::YanLong*> second;
  for (const auto& h : Skills().rightSkillItem)
    if (auto* d = dynamic_cast<skills::YanLong*>(h.Get()); d && !d->isAttack && d->GetObject().activeSelf())
      second.push_back(d);
  ASSERT_EQ(second.size(), 1u);
  touch(*second[0]->yanLongMains[0]);
  EXPECT_EQ(hp, before - 10) << "and one more from the second";
}

TEST_F(SweepsTest, PauseHoldsChargesAndDragonsWhileRollsGoOn) {
  std::vector<skills::HuoNiu*> oxen = CastAll<skills::HuoNiu>(559, WarSide::Left);
  std::vector<skills::GunShi*> stones = CastAll<skills::GunShi>(555, WarSide::Left);
  std::vector<skills::XuanLong*> whirls = CastAll<skills::XuanLong>(554, WarSide::Left);
  ASSERT_FALSE(oxen.empty() || stones.empty() || whirls.empty());
  // Paused only after the three casts, and the positions are read under the pause, so a later
  // change is movement during it.
  ctrl_->SetPause();
  const Vec3 ox = oxen[0]->GetObject().localPosition();
  const Vec3 stone = stones[0]->GetObject().localPosition();
  const Vec3 whirl = whirls[0]->GetObject().localPosition();
  // Thirty frames are also the ox's report time: the count goes on under the pause although the ox
  // itself stands still.
  Run(30);
  ExpectNear(oxen[0]->GetObject().localPosition(), ox, "the ox stands");
  ExpectNear(whirls[0]->GetObject().localPosition(), whirl, "the dragon stands");
  EXPECT_LT(stones[0]->GetObject().localPosition().z, stone.z) << "the stone rolls on";
  EXPECT_TRUE(oxen[0]->isOver) << "the ox's report still comes";
  ctrl_->SetResume();
}

}  // namespace
}  // namespace skilltest
