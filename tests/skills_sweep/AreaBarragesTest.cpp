// The trigram array, the quaking earth and the sword wheels in a running battle: their timelines, their spots
// and the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SweepTestSupport.h"
#include "skills/AreaBarrages.h"
#include "ui/hub/Misc.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using testsupport::TweenSteps;

// GroupSizes cuts a stone count into groups of five and folds the remainder into the last full
// group instead of leaving a short one: 12 gives 5 and 7, not 5, 5 and 2, and 7 stays whole. Fewer
// than five stones make one short group, and a zero or negative count makes none.
TEST(QuakingEarthGroups, LastGroupTakesWhatRemains) {
  struct Case {
    int num;
    std::vector<int> sizes;
  };
  const Case cases[] = {
      {50, std::vector<int>(10, 5)}, {5, {5}}, {3, {3}}, {7, {7}}, {12, {5, 7}}, {0, {}}, {-2, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(skills::DaDiKuangXiao::GroupSizes(c.num), c.sizes) << c.num;
}

class AreaBarragesTest : public SweepTest {};

TEST_F(AreaBarragesTest, TrigramArrayRisesRingsAndRains) {
  const engine::Vec3 aim = Skills().GetOneMagicCenter(WarSide::Right);
  auto* m = Cast<skills::BaGuaQiZhen>(594, WarSide::Right);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->baGuaQiZhenMains.size(), 50u);
  EXPECT_EQ(m->mainAnim.size(), 1u) << "one array image";
  for (size_t i = 0; i < m->baGuaQiZhenMains.size(); ++i) {
    skills::BaGuaQiZhenMain* p = m->baGuaQiZhenMains[i].Get();
    const engine::Vec3 at = p->GetObject().localPosition();
    // The pieces wait switched off at height 5, scattered over a square that reaches 3 to each
    // side of the aim. The last one created carries isFinal.
    EXPECT_FLOAT_EQ(at.y, 5) << i;
    EXPECT_LE(std::fabs(at.x - aim.x), 3.0f) << i;
    EXPECT_LE(std::fabs(at.z - aim.z), 3.0f) << i;
    EXPECT_EQ(p->isFinal, i == 49) << i;
    EXPECT_FALSE(p->GetObject().activeSelf()) << i;
  }
  engine::Object* array = &m->mainAnim[0]->GetObject();
  engine::Object* light1 = m->light1Sprite.Get();
  engine::Object* light2 = m->light2Sprite.Get();
  engine::Object* first = &m->baGuaQiZhenMains.front()->GetObject();
  engine::Object* last = &m->baGuaQiZhenMains.back()->GetObject();
  // Each of these keeps the first frame in which its event was seen, counted from the cast; -1
  // means not seen yet.
  int arrayAt = -1, ringAt = -1, growAt = -1, rainAt = -1, lastFallAt = -1, lastLandAt = -1, overAt = -1;
  int light1Count = 0;
  // The limit of 400 frames keeps an effect that never ends from hanging the test: overAt then
  // stays -1 and fails the comparison below.
  for (int f = 1; f <= 400 && overAt < 0; ++f) {
    Run(1);
    if (arrayAt < 0 && array->activeSelf()) arrayAt = f;
    if (light1->activeSelf() && ringAt < 0) ringAt = f;
    if (light1->activeSelf()) ++light1Count;
    if (growAt < 0 && light2->activeSelf()) growAt = f;
    if (rainAt < 0 && first->activeSelf()) rainAt = f;
    if (lastFallAt < 0 && last->activeSelf()) lastFallAt = f;
    if (lastLandAt < 0 && last->Find("Explosion")->activeSelf()) lastLandAt = f;
    if (m->isOver) overAt = f;
  }
  EXPECT_EQ(arrayAt, 15);
  // The array rises from frame 20; the ring goes up from the rise's end step, the rings grow from the ring's.
  const int risen = 20 + TweenSteps(0.5) - 1;
  EXPECT_EQ(ringAt, risen);
  // No frame is taken off here: a tween started by the end of another takes its first step in the
  // frame after.
  EXPECT_EQ(growAt, risen + TweenSteps(0.2));
  EXPECT_EQ(rainAt, growAt + TweenSteps(0.4));
  EXPECT_EQ(lastFallAt, rainAt + 49) << "one piece a frame, in creation order";
  EXPECT_EQ(lastLandAt, lastFallAt + TweenSteps(0.3) - 1);
  EXPECT_EQ(overAt, lastLandAt + 5);
  EXPECT_FALSE(m->GetObject().activeSelf());
  EXPECT_TRUE(Skills().rightSkillItem.size() >= 1);
}

TEST_F(AreaBarragesTest, QuakingEarthGroupsAndEarlyEnd) {
  const engine::Vec3 before = CameraPos();
  auto* m = Cast<skills::DaDiKuangXiao>(540, WarSide::Left, /*passive=*/true);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->shake.IsActive()) << "a passive cast shakes the camera too";
  std::vector<engine::Handle<skills::DaDiKuangXiaoMain>> stones;
  // The search takes inactive children too, so it also finds the template the stones are copied
  // from; it is left out to keep index s equal to the stone's place in the cast.
  for (skills::DaDiKuangXiaoMain* s : m->GetObject().GetBehavioursInChildren<skills::DaDiKuangXiaoMain>(true))
    if (&s->GetObject() != m->GetObject().Find("Pieces/Stone")) stones.emplace_back(s);
  ASSERT_EQ(stones.size(), 50u);
  std::vector<int> shownAt(50, -1), upAt(50, -1);
  auto watch = [&](int f) {
    for (int s = 0; s < 50; ++s) {
      skills::DaDiKuangXiaoMain* st = stones[static_cast<size_t>(s)].Get();
      if (shownAt[static_cast<size_t>(s)] < 0 && st->GetObject().activeSelf()) shownAt[static_cast<size_t>(s)] = f;
      if (upAt[static_cast<size_t>(s)] < 0 && st->isUp) upAt[static_cast<size_t>(s)] = f;
    }
  };
  // The first stone already shows within the cast, before a frame has run, so frame 0 has to be
  // looked at as well.
  watch(0);
  // The enemy's soldiers all fall once the fourth group has begun.
  int f = 0;
  while (!m->isOver && f < 200) {
    Run(1);
    watch(++f);
    // The fourth group begins in frame 69, so the soldiers vanish in frame 70, while its stones
    // are still coming. The effect plays the group out to frame 79 and ends there, before a fifth
    // group would start in frame 92.
    if (f == 23 * 3 + 1)
      for (const auto& h : ui::Misc::Instance()->rightForce)
        if (engine::Object* o = h.Get()) o->SetActive(false);
  }
  EXPECT_EQ(f, 23 * 3 + 10) << "ended after the fourth group";
  for (int s = 0; s < 20; ++s) {
    const int j = s / 5, k = s % 5;
    // Groups start 23 frames apart and the stones within one 2 frames apart. Stone 7 is number 2
    // of group 1: shown in frame 23 + 4 = 27, able to hurt from frame 29.
    EXPECT_EQ(shownAt[static_cast<size_t>(s)], 23 * j + 2 * k) << s;
    EXPECT_EQ(upAt[static_cast<size_t>(s)], 23 * j + 2 * k + 2) << "hurts from its animation on " << s;
    const engine::Vec3 p = stones[static_cast<size_t>(s)]->GetObject().localPosition();
    const engine::Vec3 c = stones[static_cast<size_t>(5 * j)]->GetObject().localPosition();
    EXPECT_LE(std::fabs(p.x - c.x), 4.0f) << s;
    EXPECT_LE(std::fabs(p.z - c.z), 4.0f) << s;
  }
  // The early end leaves the stones of the six later groups unshown.
  for (int s = 20; s < 50; ++s) EXPECT_EQ(shownAt[static_cast<size_t>(s)], -1) << s;
  EXPECT_FALSE(m->shake.IsActive()) << "the shake stops with the effect";
  EXPECT_FALSE(m->GetObject().activeSelf());
  const engine::Vec3 after = CameraPos();
  EXPECT_NEAR(after.x, before.x, 0.2f) << "a passive cast does not move the camera";
  EXPECT_NEAR(after.z, before.z, 0.2f);
}

TEST_F(AreaBarragesTest, QuakingEarthNeverEndsEarlyAfterTheLastGroup) {
  // No enemy soldier is left from the start; a cast of one group plays its stones out all the same.
  for (const auto& h : ui::Misc::Instance()->rightForce)
    if (engine::Object* o = h.Get()) o->SetActive(false);
  // The cast is put together by hand because the Cast helper has no way to pass a stone count to
  // Init.
  SetScript(kSkill, 540);
  engine::Object* go = Skills().InstantiateMagic(*Skills().GetPrefab(kSkill), WarSide::Left, false, kSkill);
  auto* m = dynamic_cast<skills::DaDiKuangXiao*>(Skills().Place(*go, WarSide::Left));
  ASSERT_NE(m, nullptr);
  m->Init(5);
  EXPECT_NEAR(CameraPos().x, ctrl_->GetMagicCenter(WarSide::Right, 1).front().x, 10.0f);
  // With five stones the last shows in frame 8 and can hurt from frame 10, the frame in which a
  // group with others to follow would end early. Frame 11 is just past that point.
  Run(11);
  EXPECT_FALSE(m->isOver) << "the last stone's animation is still playing";
  EXPECT_GT(RunUntil([m] { return m->isOver; }, 200), 0);
  EXPECT_FALSE(m->shake.IsActive());
}

TEST_F(AreaBarragesTest, QuakingEarthSwitchedOffFromOutsideStopsTheShake) {
  auto* m = Cast<skills::DaDiKuangXiao>(540, WarSide::Right);
  ASSERT_NE(m, nullptr);
  Run(30);
  ASSERT_TRUE(m->shake.IsActive());
  // No frame runs between this line and the check, so the shake must stop as the object is
  // switched off, not at the effect's next update.
  m->GetObject().SetActive(false);
  EXPECT_FALSE(m->shake.IsActive());
}

TEST_F(AreaBarragesTest, SwordWheelsPhasesAndSpots) {
  std::vector<std::vector<engine::Vec3>> spots;
  for (WarSide side : {WarSide::Left, WarSide::Right}) {
    auto* m = Cast<skills::JianLunWu>(606, side);
    ASSERT_NE(m, nullptr);
    int beginAt = -1, overAt = -1;
    for (int f = 1; f <= 200 && overAt < 0; ++f) {
      Run(1);
      if (beginAt < 0 && m->isBegin) beginAt = f;
      if (m->isOver) overAt = f;
    }
    // The first phase starts in frame 20 and ends on its tween's last step; the second follows 30
    // frames later with a tween of its own.
    const int inner = 20 + TweenSteps(0.6) - 1;
    EXPECT_EQ(beginAt, inner) << "hits only from the second phase";
    EXPECT_EQ(overAt, inner + 30 + TweenSteps(0.2) - 1) << "wheel 15's arrival";
    std::vector<engine::Vec3> local;
    for (const auto& a : m->mainAnims) local.push_back(a->GetObject().localPosition());
    // Wheels 10 to 12 come to rest on the plus side of the effect and 13 to 15 on the minus side,
    // whichever side casts.
    for (int i = 10; i <= 12; ++i) EXPECT_GT(local[static_cast<size_t>(i)].x, 0) << i;
    for (int i = 13; i <= 15; ++i) EXPECT_LT(local[static_cast<size_t>(i)].x, 0) << i;
    spots.push_back(local);
  }
  ASSERT_EQ(spots.size(), 2u);
  // The layout is not mirrored for the other side: x and z must agree wheel by wheel between the
  // two casts.
  for (size_t i = 0; i < spots[0].size(); ++i) {
    EXPECT_FLOAT_EQ(spots[0][i].x, spots[1][i].x) << i;
    EXPECT_FLOAT_EQ(spots[0][i].z, spots[1][i].z) << i;
  }
}

}  // namespace
}  // namespace skilltest
