// The frame-step rule as the strategy map's FrameAnimator follows it.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Time.h"
#include "ui/anim/FrameAnimator.h"

namespace {

using ui::FrameAnimator;
using uitest::Pictures;

class FrameAnimatorTest : public uitest::AppTest {
 protected:
  // An animator on its own object with a sprite renderer, playing `frames` from creation.
  FrameAnimator* Make(int pictures, bool loop, float rate = 12) {
    engine::Object* o = engine::Object::Create("marker");
    renderer = o->AddBehaviour<engine::SpriteRenderer>();
    FrameAnimator* a = o->AddBehaviour<FrameAnimator>();
    a->SetFrames(Pictures(pictures));
    a->SetLoop(loop);
    a->SetFramerate(rate);
    return a;
  }
  uitest::Trace TraceOf(FrameAnimator* a) {
    uitest::Trace trace(app, [this] { return uitest::Shown(renderer); });
    a->FinishEvent().AddListener(trace.End());
    return trace;
  }
  engine::SpriteRenderer* renderer = nullptr;
};

// At 12 pictures a second a clip advances every 5 frames of 1/60 s; starting at picture 0 it shows picture 1
// first, and picture 0 only when it wraps.
TEST_F(FrameAnimatorTest, ClipsAdvanceEndAndWrapByTheRule) {
  struct Case {
    const char* name;
    int pictures;
    bool loop;
    float rate;
    int frames;
    const char* trace;
  };
  const Case cases[] = {
      {"loop of three", 3, true, 12, 30, "5:1 10:2 15:end 15:0 20:1 25:2 30:end 30:0"},
      {"one-shot of two", 2, false, 12, 30, "5:1 10:end"},
      {"one-shot of four", 4, false, 12, 40, "5:1 10:2 15:3 20:end"},
      {"one picture: not shown, reported at once", 1, true, 12, 20, "1:end"},
      {"no pictures: nothing ever", 0, true, 12, 20, ""},
      {"rate 0 freezes the clip", 3, true, 0, 20, ""},
      {"never more than one advance a frame", 3, true, 1000, 4, "1:1 2:2 3:end 3:0 4:1"},
      {"rate 35: every second frame", 3, false, 35, 8, "2:1 4:2 6:end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameAnimator* a = Make(c.pictures, c.loop, c.rate);
    uitest::Trace trace = TraceOf(a);
    EXPECT_EQ(trace.Run(c.frames).text(), c.trace);
    engine::Object::Destroy(&a->GetObject());
    app.Step(1);
    engine::Time::Reset();
  }
}

TEST_F(FrameAnimatorTest, AOneShotStopsOnItsLastPictureAndForgetsItsHandlers) {
  FrameAnimator* a = Make(3, false);
  uitest::Trace trace = TraceOf(a);
  trace.Run(30);
  EXPECT_EQ(trace.text(), "5:1 10:2 15:end");
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(a->currentFrameIndex(), 2);
  EXPECT_EQ(a->FinishEvent().listenerCount(), 0);
  // A loop keeps its handlers from pass to pass.
  FrameAnimator* looping = Make(2, true);
  int passes = 0;
  looping->FinishEvent().AddListener([&] { ++passes; });
  app.Step(40);
  EXPECT_EQ(passes, 4);
  EXPECT_EQ(looping->FinishEvent().listenerCount(), 1);
}

TEST_F(FrameAnimatorTest, AHandlerThatRestartsAOneShotIsStoppedByTheRestOfTheStep) {
  FrameAnimator* a = Make(2, false);
  int ends = 0;
  a->FinishEvent().AddListener([&] {
    ++ends;
    a->Play();
  });
  app.Step(30);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(FrameAnimatorTest, PlayAfterALongPauseAdvancesAtOnceFromTheKeptPicture) {
  FrameAnimator* a = Make(4, true);
  uitest::Trace trace = TraceOf(a);
  trace.Run(10);  // pictures 1 and 2
  a->Pause();
  trace.Run(100);
  EXPECT_EQ(a->currentFrameIndex(), 2);
  a->Play();
  trace.Run(1);
  EXPECT_EQ(trace.text(), "5:1 10:2 111:3");
}

TEST_F(FrameAnimatorTest, AShorterClipWrittenPastTheIndexEndsThePassAndWraps) {
  FrameAnimator* a = Make(6, true);
  uitest::Trace trace = TraceOf(a);
  trace.Run(25);  // index 5
  ASSERT_EQ(a->currentFrameIndex(), 5);
  a->SetFrames(Pictures(4, "short"));
  trace.Run(5);
  // next = 6 is past the new end: the pass ends and 6 mod 4 = 2 is shown.
  EXPECT_EQ(trace.text(), "5:1 10:2 15:3 20:4 25:5 30:end 30:short2");
}

TEST_F(FrameAnimatorTest, RealTimeClipsIgnoreTheTimeScaleAndGameTimeClipsFollowIt) {
  FrameAnimator* real = Make(3, true);
  engine::SpriteRenderer* realRenderer = renderer;
  FrameAnimator* game = Make(3, true);
  game->SetIgnoreTimeScale(false);
  engine::Time::SetTimeScale(0);
  app.Step(10);
  EXPECT_EQ(real->currentFrameIndex(), 2);
  EXPECT_EQ(uitest::Shown(realRenderer), "2");
  EXPECT_EQ(game->currentFrameIndex(), 0);
  engine::Time::SetTimeScale(1);
}

TEST_F(FrameAnimatorTest, TheInterfaceImageWinsOverTheSpriteRenderer) {
  engine::Object* o = engine::Object::Create("flag");
  auto* r = o->AddBehaviour<engine::SpriteRenderer>();
  auto* image = o->AddBehaviour<engine::ui::Image>();
  FrameAnimator* a = o->AddBehaviour<FrameAnimator>();
  a->SetFrames(Pictures(2));
  app.Step(5);
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->name(), "1");
  EXPECT_EQ(r->sprite(), nullptr);
}

}  // namespace
