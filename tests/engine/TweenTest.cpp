/*
 * Runs tweens on a headless App whose virtual clock moves 1/60 s a frame, so a position can be
 * worked out from the number of frames stepped. A test creates objects, starts tweens through
 * Tweens, steps the App, and then reads the target, the TweenHandle or a counter raised by the
 * completion. Tweens make progress only inside app.Step, so nothing moves between a start and the
 * next step. The easing curves are checked on their own, without an App. Shakes draw on the App's
 * seed, so their helper builds an App of its own for each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace {

using namespace engine;

// Compares each coordinate by itself, so a failure names the one that is off. The tolerance
// absorbs the rounding of progress added up frame by frame; where a tween has ended, several tests
// compare with EXPECT_EQ instead, because the end value must be hit exactly.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// googletest builds a new fixture for each test, so each starts with its own App and a frame count
// from zero; the completion test relies on that when it expects frame 24.
class TweenTest : public ::testing::Test {
 protected:
  App app{engine::AppConfig::Headless()};
};

// Needs no App, since Evaluate depends only on its arguments. Progress outside 0..1 is held at the
// nearer end: -3 gives 0 and 7 gives 1.
TEST(EaseTest, EveryCurveRunsFromZeroToOneAndClampsOutsideIt) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                 Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine}) {
    EXPECT_FLOAT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Evaluate(e, -3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(e, 7.0f), 1.0f);
    // Twenty steps of 0.05 check that no curve ever runs backwards; equal neighbours are allowed.
    float last = 0;
    for (int i = 1; i <= 20; ++i) {
      float v = Evaluate(e, static_cast<float>(i) / 20.0f);
      EXPECT_GE(v, last);
      last = v;
    }
  }
  // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75. The default ease must give the same value, and
  // the panel case below counts on it.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(kDefaultEase, 0.5f), 0.75f);
}

// Where each kind of tween has put its target after a number of 1/60 s frames on the virtual clock. The first
// frame's pass already applies 1/60 s of progress.
TEST_F(TweenTest, TargetsAreWhereTheEasedProgressPutsThemAtGivenTimes) {
  // `start` launches the tween on a fresh target, `frames` is how long it runs, and `read` picks
  // the value to compare: local position, world position or local scale.
  struct Case {
    const char* name;
    std::function<TweenHandle(Object*)> start;
    int frames;
    std::function<Vec3(const Object&)> read;
    Vec3 expected;
  };
  auto local = [](const Object& o) { return o.localPosition(); };
  auto world = [](const Object& o) { return o.position(); };
  auto scale = [](const Object& o) { return o.localScale(); };
  std::vector<Case> cases = {
      {"linear move, first frame",
       [](Object* o) {
         return Tweens::MoveLocal(o, {12, 0, 0}, 1).SetEase(Ease::Linear);
       },
       1,
       local,
       {0.2f, 0, 0}},
      {"linear move, half way",
       [](Object* o) {
         return Tweens::MoveLocal(o, {12, 0, 0}, 1).SetEase(Ease::Linear);
       },
       30,
       local,
       {6, 0, 0}},
      {"linear move, at the end",
       [](Object* o) {
         return Tweens::MoveLocal(o, {12, 0, 0}, 1).SetEase(Ease::Linear);
       },
       60,
       local,
       {12, 0, 0}},
      {"linear move, long after",
       [](Object* o) {
         return Tweens::MoveLocal(o, {12, 0, 0}, 1).SetEase(Ease::Linear);
       },
       200,
       local,
       {12, 0, 0}},
      // A panel 400 wide sliding in from the left edge of the 1260 design width over 0.4 s, default easing.
      {"default easing, half the time",
       [](Object* o) {
         // The target starts at -830. 12 frames are 0.2 s of 0.4 s, which OutQuad turns into 0.75,
         // so a quarter of the way is left: -830 * 0.25 = -207.5.
         return Tweens::MoveLocal(o, {0, 0, 0}, 0.4f);
       },
       12,
       local,
       {-207.5f, 0, 0}},
      {"world move under a moved and scaled parent",
       [](Object* o) {
         // The parent stands at x 5 with scale 2, so the target starts at world x 5 and is half
         // way to 15 at 10. Its local x would then be 2.5, so a tween that mixed up the two spaces
         // would miss.
         return Tweens::Move(o, {15, 0, 0}, 1).SetEase(Ease::Linear);
       },
       30,
       world,
       {10, 0, 0}},
      {"one world coordinate alone",
       [](Object* o) { return Tweens::MoveAxis(o, Axis::Y, 4, 1).SetEase(Ease::Linear); },
       30,
       world,
       {5, 2, 0}},
      {"one local coordinate alone",
       [](Object* o) { return Tweens::MoveAxis(o, Axis::Z, -8.5f, 1, Space::Local).SetEase(Ease::Linear); },
       60,
       local,
       {0, 0, -8.5f}},
      // From (0,0,0) through (3,4,0) (5 long) to (3,4,5) (5 long): half the time is the first corner.
      {"path, at the corner",
       [](Object* o) {
         return Tweens::LocalPath(o, {{3, 4, 0}, {3, 4, 5}}, 1).SetEase(Ease::Linear);
       },
       30,
       local,
       {3, 4, 0}},
      {"path, along the second segment",
       [](Object* o) {
         // Progress is shared out by length, not by corner: 45 frames are 0.75 of a path 10 long,
         // so 7.5, which is 2.5 into the second segment.
         return Tweens::LocalPath(o, {{3, 4, 0}, {3, 4, 5}}, 1).SetEase(Ease::Linear);
       },
       45,
       local,
       {3, 4, 2.5f}},
      {"path, at its end",
       [](Object* o) {
         // Left on the default easing on purpose of the end point: any curve reaches 1 there, so
         // the last corner is hit whatever the ease.
         return Tweens::LocalPath(o, {{3, 4, 0}, {3, 4, 5}}, 1);
       },
       60,
       local,
       {3, 4, 5}},
      {"uniform scale",
       [](Object* o) { return Tweens::Scale(o, 5.0f, 0.5f).SetEase(Ease::Linear); },
       15,
       scale,
       {3, 3, 3}},
      {"x scale alone",
       [](Object* o) { return Tweens::ScaleAxis(o, Axis::X, 0, 0.45f).SetEase(Ease::Linear); },
       27,
       scale,
       {0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* parent = Object::Create("parent");
    Object* o = Object::Create("target", parent);
    // Cases that need a setting are recognised by the start of their name, so renaming one drops
    // its setting and its expected value no longer holds. The setting must be in place before the
    // tween starts, as it decides where the movement begins.
    if (std::string(c.name).starts_with("world move")) {
      parent->SetLocalPosition({5, 0, 0});
      parent->SetLocalScale({2, 2, 2});
    }
    if (std::string(c.name).starts_with("one world")) parent->SetLocalPosition({5, 0, 0});
    if (std::string(c.name).starts_with("default easing")) o->SetLocalPosition({-830, 0, 0});
    TweenHandle h = c.start(o);
    ASSERT_TRUE(h.IsActive());
    app.Step(c.frames);
    ExpectNear(c.read(*o), c.expected);
    // Destroying the parent takes the target along, so the cases can share one App.
    Object::Destroy(parent);
  }
}

// Both tweens run on one object at once. Half way, z is 3 and x is -1.5; if either wrote the whole
// position, it would undo the other's coordinate.
TEST_F(TweenTest, OneCoordinateMovesLeaveTheOthersToOtherTweens) {
  Object* o = Object::Create("stone");
  Tweens::MoveAxis(o, Axis::Z, 6, 1, Space::Local).SetEase(Ease::Linear);
  Tweens::MoveAxis(o, Axis::X, -3, 1, Space::Local).SetEase(Ease::Linear);
  app.Step(30);
  ExpectNear(o->localPosition(), {-1.5f, 0, 3});
}

TEST_F(TweenTest, CompletionRunsOnceInTheFrameTheDurationIsReached) {
  Object* o = Object::Create("panel");
  int calls = 0;
  int64_t frameOfCall = -1;
  TweenHandle h = Tweens::MoveLocal(o, {0, 100, 0}, 0.4f).OnComplete([&] {
    ++calls;
    frameOfCall = Time::frameCount();
  });
  // 0.4 s is 24 frames, so after 23 the tween is still playing and the next step must end it.
  app.Step(23);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(h.IsActive());
  EXPECT_TRUE(h.IsPlaying());
  app.Step(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frameOfCall, 24);
  EXPECT_FALSE(h.IsActive());
  // Exact comparison: the last pass puts the target on the end value itself, not on a rounded
  // neighbour.
  EXPECT_EQ(o->localPosition(), (Vec3{0, 100, 0}));
  app.Step(30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ADurationOfZeroEndsInTheFirstPass) {
  Object* o = Object::Create("o");
  int calls = 0;
  Tweens::Scale(o, {2, 3, 4}, 0).OnComplete([&] { ++calls; });
  app.Step(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(o->localScale(), (Vec3{2, 3, 4}));
}

TEST_F(TweenTest, AKillStopsWhereTheTweenIsAndNeverCompletes) {
  Object* o = Object::Create("o");
  int calls = 0;
  TweenHandle h = Tweens::MoveLocal(o, {60, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
  app.Step(10);
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  app.Step(100);
  EXPECT_EQ(calls, 0);
  ExpectNear(o->localPosition(), {10, 0, 0});
  h.Kill();  // a second kill, and commands on a dead handle, do nothing
  h.Play();
  // A handle that was never given a tween answers as a dead one does.
  EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, PausedTweensHoldTheirPlaceAndGoOnWhenPlayed) {
  Object* o = Object::Create("o");
  TweenHandle h = Tweens::MoveLocal(o, {60, 0, 0}, 1).SetEase(Ease::Linear);
  app.Step(10);
  h.Pause();
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  app.Step(20);
  ExpectNear(o->localPosition(), {10, 0, 0});
  h.Play();
  // The 20 paused frames do not count: 10 + 20 played frames of 60 give x 30, where a tween that
  // caught up would stand at 50.
  app.Step(20);
  ExpectNear(o->localPosition(), {30, 0, 0});
}

TEST_F(TweenTest, TweensFollowTheScaledFrameTime) {
  Object* o = Object::Create("o");
  Time::SetTimeScale(0.5f);
  Tweens::MoveLocal(o, {60, 0, 0}, 1).SetEase(Ease::Linear);
  // 60 frames at half speed are 0.5 s of tween time, so half of the way.
  app.Step(60);
  ExpectNear(o->localPosition(), {30, 0, 0});
  Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenSilently) {
  Object* o = Object::Create("soldier");
  int calls = 0;
  TweenHandle h = Tweens::LocalPath(o, {{1, 1, 0}, {2, 0, 0}}, 0.6f).OnComplete([&] { ++calls; });
  app.Step(10);
  Object::Destroy(o);  // waits for the end of the next frame; the tween ends at once
  EXPECT_FALSE(h.IsActive());
  app.Step(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Switching the target off neither pauses nor ends its tween: 0.1 s is 6 frames, and the scale
// still arrives at 5.
TEST_F(TweenTest, AnInactiveTargetStillCompletesAndCallsBack) {
  Object* o = Object::Create("effect");
  int calls = 0;
  Tweens::Scale(o, 5.0f, 0.1f).OnComplete([&] { ++calls; });
  o->SetActive(false);
  app.Step(6);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(o->localScale(), (Vec3{5, 5, 5}));
}

TEST_F(TweenTest, CompletionsMayStartAndKillTweensSafely) {
  Object* a = Object::Create("a");
  Object* b = Object::Create("b");
  Object* c = Object::Create("c");
  std::vector<std::string> order;
  // Declared ahead because a's completion captures both by reference. `second` is assigned only
  // after that lambda is made, which works because the lambda first runs inside app.Step.
  TweenHandle second, third;
  // a ends first; its completion kills b's tween (later in the same pass) and chains a new tween on c.
  Tweens::MoveLocal(a, {1, 0, 0}, 0.5f).OnComplete([&] {
    order.push_back("a done");
    second.Kill();
    third = Tweens::MoveLocal(c, {0, 6, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { order.push_back("c done"); });
  });
  second = Tweens::MoveLocal(b, {60, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { order.push_back("b done"); });
  app.Step(30);
  EXPECT_EQ(order, (std::vector<std::string>{"a done"}));
  ExpectNear(b->localPosition(), {29, 0, 0});  // killed before its step in the 30th frame
  EXPECT_TRUE(third.IsActive());
  EXPECT_EQ(c->localPosition(), (Vec3{0, 0, 0}));  // made during the pass: first step in the next frame
  app.Step(1);
  ExpectNear(c->localPosition(), {0, 0.1f, 0});
  // With the single step before it, this makes the 60 frames c's tween needs.
  app.Step(59);
  EXPECT_EQ(order, (std::vector<std::string>{"a done", "c done"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ACompletionMayRestartATweenOnTheSameTarget) {
  // The panel slide pattern: slide in, and at its end slide out again.
  Object* panel = Object::Create("panel");
  TweenHandle current;
  int ends = 0;
  // The completion overwrites the very handle that names the tween now ending, so the tween must
  // not depend on its handle while calling back.
  current = Tweens::MoveLocal(panel, {10, 0, 0}, 0.25f).OnComplete([&] {
    ++ends;
    current = Tweens::MoveLocal(panel, {0, 0, 0}, 0.25f).OnComplete([&] { ++ends; });
  });
  app.Step(15);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(current.IsActive());
  // The second slide takes its first step in frame 16, so its 15 frames end in frame 30.
  app.Step(15);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(panel->localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, ACompletionThatThrowsIsLoggedAndTheOthersRunOn) {
  LogCapture log;
  Object* o = Object::Create("o");
  int calls = 0;
  // Both tweens last no time and end in the same pass, the throwing one started first; the
  // exception must not keep the second from its callback. The later round shows that tweens still
  // run in the frames after.
  Tweens::Scale(o, 2.0f, 0).OnComplete([] { throw std::runtime_error("boom"); });
  Tweens::MoveLocal(o, {1, 0, 0}, 0).OnComplete([&] { ++calls; });
  app.Step(1);
  EXPECT_EQ(calls, 1);
  Tweens::MoveLocal(o, {2, 0, 0}, 0).OnComplete([&] { ++calls; });
  app.Step(1);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(log.Contains("boom"));
}

// Records the camera's local position after each frame. The App is local, so two calls share no
// random state and only the seed tells them apart.
std::vector<Vec3> ShakeTrack(uint64_t seed, int frames) {
  AppConfig config = engine::AppConfig::Headless();
  config.seed = seed;
  App app(config);
  Object* camera = Object::Create("camera");
  camera->SetLocalPosition({0, 2.5f, -9});
  Tweens::ShakePosition(camera, 1.0f, 0.5f, 10, 90, true);
  std::vector<Vec3> track;
  for (int i = 0; i < frames; ++i) {
    app.Step(1);
    track.push_back(camera->localPosition());
  }
  return track;
}

TEST(ShakeTest, AShakeStaysWithinItsStrengthFadesAndEndsWhereItBegan) {
  std::vector<Vec3> track = ShakeTrack(7, 70);
  float early = 0, late = 0;
  for (size_t i = 0; i < track.size(); ++i) {
    Vec3 off = track[i] - Vec3{0, 2.5f, -9};
    EXPECT_LE(std::fabs(off.x), 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(off.y), 0.5f + 1e-5f);
    EXPECT_EQ(off.z, 0.0f);  // a float strength shakes x and y only
    // The first quarter of the one-second shake against its last: the largest offset must have
    // shrunk. The early bound of 0.2 keeps a shake that hardly moves from passing.
    if (i < 15) early = std::max(early, Length(off));
    if (i >= 45 && i < 60) late = std::max(late, Length(off));
  }
  EXPECT_GT(early, 0.2f);
  EXPECT_LT(late, early);
  // Index 59 holds the position after the 60th frame, when the second is over; the camera must be
  // back exactly, and stay there for the ten frames that follow.
  EXPECT_EQ(track[59], (Vec3{0, 2.5f, -9}));
  EXPECT_EQ(track.back(), (Vec3{0, 2.5f, -9}));
}

TEST(ShakeTest, TheSameSeedShakesTheSameWay) {
  EXPECT_EQ(ShakeTrack(11, 40), ShakeTrack(11, 40));
  EXPECT_NE(ShakeTrack(11, 40), ShakeTrack(12, 40));
}

TEST_F(TweenTest, AKilledShakeLeavesTheCameraWhereItWas) {
  Object* camera = Object::Create("camera");
  // With 1000 s to run, the shake is far from its end after 7 frames, so the camera is caught off
  // its place.
  TweenHandle shake = Tweens::ShakePosition(camera, 1000.0f, 0.1f, 10, 90, true);
  app.Step(7);
  Vec3 at = camera->localPosition();
  EXPECT_NE(at, (Vec3{0, 0, 0}));
  shake.Kill();
  app.Step(5);
  // A kill freezes the offset of the moment; unlike a shake that runs out, it does not bring the
  // camera back to its start.
  EXPECT_EQ(camera->localPosition(), at);
}

}  // namespace
