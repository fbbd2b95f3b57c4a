// The move step of the flying effects: exact landing, and no movement while the battle holds.
#include "skills/MoveStep.h"

#include <gtest/gtest.h>

#include <vector>

#include "SkillsTestSupport.h"
#include "engine/Behaviour.h"
#include "skills/SkillItem.h"

namespace skilltest {
namespace {

using engine::Vec3;

// GoogleTest builds a new fixture for each test, so each one here runs with its own headless app.
class MoveStepTest : public ::testing::Test {
 protected:
  engine::App app{engine::AppConfig::Headless()};
};

TEST_F(MoveStepTest, LandsExactlyOnTheGoal) {
  constexpr float kDt = 1.0f / 60;
  struct Case {
    const char* name;
    Vec3 from, goal;
    float speed;
    // Counted from 1, so 1 means the first call already reports arrival; -1 means it never does.
    int frames;  // frames until the goal is reached
  };
  // At 60 frames a second, speed 13 moves about 0.2167 a frame: 59 steps cover 12.78 of the 12.9,
  // so the 60th lands. Speed 30 moves 0.5, leaving 0.05 for the third step. The diagonal is 5 long
  // and takes 30 steps of 1/6.
  const std::vector<Case> cases = {
      {"13 units a second over 12.9 units: 60 frames", {0, 0, 0}, {12.9f, 0, 0}, 13, 60},
      {"a rest shorter than a step lands on the goal", {0, 0, 0}, {1.05f, 0, 0}, 30, 3},
      {"diagonal in x and z", {-10, 1, 3}, {-13, 1, -1}, 10, 30},
      {"already there: reached in the first frame", {5, 1, 5}, {5, 1, 5}, 13, 1},
      {"speed 0 never leaves", {0, 0, 0}, {1, 0, 0}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Object* o = engine::Object::Create("flier");
    o->SetLocalPosition(c.from);
    int reachedAt = -1;
    float lastDist = engine::Distance(c.from, c.goal);
    // The cap of 200 frames ends the case with speed 0, where reachedAt stays -1.
    for (int f = 1; f <= 200 && reachedAt < 0; ++f) {
      if (skills::MoveStep(*o, c.goal, c.speed, kDt)) reachedAt = f;
      float dist = engine::Distance(o->localPosition(), c.goal);
      // The distance may stay equal but must not grow, which would show an overshoot; the slack
      // covers float rounding.
      EXPECT_LE(dist, lastDist + 1e-6f);
      lastDist = dist;
    }
    EXPECT_EQ(reachedAt, c.frames);
    if (c.frames > 0) {
      EXPECT_EQ(o->localPosition(), c.goal);  // exactly, not within a rounding error
    }
    engine::Object::DestroyImmediate(o);
  }
}

TEST_F(MoveStepTest, StepsAlongTheStraightLine) {
  // The way is 5 long (3-4-5), so a step of 1 covers a fifth of each axis: 0.6 in x and 0.8 in z.
  Vec3 p = skills::StepTowards({0, 0, 0}, {3, 0, 4}, 1);
  EXPECT_FLOAT_EQ(p.x, 0.6f);
  EXPECT_FLOAT_EQ(p.y, 0);
  EXPECT_FLOAT_EQ(p.z, 0.8f);
  // Arrival has a small tolerance: a gap of about 0.000001 counts as reached, one of 0.0001 does
  // not.
  EXPECT_TRUE(skills::HasReached({1, 2, 3}, {1, 2, 3.000001f}));
  EXPECT_FALSE(skills::HasReached({1, 2, 3}, {1, 2, 3.0001f}));
}

TEST_F(MoveStepTest, StandsStillWithoutABattle) { EXPECT_FALSE(skills::CanMove(nullptr)); }

// A flier as the effects move: every frame while it may, towards a fixed goal.
class Flier final : public skills::SkillItem {
 public:
  Vec3 goal{};
  float speed = 6;
  int moves = 0;
  bool reached = false;

 protected:
  void Update() override {
    // Held frames return before the counter, so moves counts only the frames in which a step was
    // taken.
    if (reached || !skills::CanMove(*this)) return;
    ++moves;
    reached = skills::MoveStep(GetObject(), goal, speed);
  }
};

class MoveStepBattleTest : public SkillBattleTest {};

TEST_F(MoveStepBattleTest, HoldsWhilePausedAndGoesOnAfterTheResume) {
  WarScene::WarSceneController& ctrl = Open();
  engine::Object* o = engine::Object::Create("flier");
  Flier* f = o->AddBehaviour<Flier>();
  f->InitSkill(ctrl_, campaign::WarSide::Right, false, 1);
  o->SetLocalPosition({0, 1, 0});
  f->goal = {-2, 1, 0};  // 20 frames at 6 units a second
  Run(5);
  EXPECT_EQ(f->moves, 5);
  Vec3 held = o->localPosition();
  // Five frames of 6/60 = 0.1 each, towards negative x.
  EXPECT_FLOAT_EQ(held.x, -0.5f);

  ctrl.SetPause();
  Run(30);
  EXPECT_EQ(o->localPosition(), held);
  ctrl.SetResume();
  // With 5 moves made, 15 remain of the 20; the 30 paused frames must not count.
  Run(15);
  EXPECT_TRUE(f->reached);
  EXPECT_EQ(f->moves, 20);
  EXPECT_EQ(o->localPosition(), f->goal);

  // Over stops it as well, and so does an unbound effect.
  f->reached = false;
  // The flag is cleared and a new goal set so that Update would move again; otherwise its own
  // early return would keep moves at 20 and prove nothing.
  f->goal = {0, 1, 0};
  ctrl.isOver = true;
  Run(3);
  EXPECT_EQ(f->moves, 20);
  ctrl.isOver = false;
  // isOver is cleared first, so only the missing controller can hold the flier now.
  f->sceneCtrl = {};
  Run(3);
  EXPECT_EQ(f->moves, 20);
}

}  // namespace
}  // namespace skilltest
