// The frame arithmetic of the skill timeline tables: how long a frame-set pass of an effect's animator lasts,
// and in which frame a tween completes. The tables compute their expected frames from these rules instead of
// writing the results down, so a change of the placeholder art or of a rate moves them all at once.
//
// Frames are counted as the headless app counts them: one step is exactly 1/60 s.
#pragma once

namespace testsupport {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The frames between two pictures of an animator playing at `rate` pictures a second: it advances when more
// than 1 / rate seconds (less a microsecond of clock rounding) have passed since its last advance, so a period
// of a whole number of frames is due on that frame. A rate of 30 gives 2, 12 gives 5, 18 gives 4.
constexpr int FramesPerPicture(double rate) {
  const double period = 1.0 / (rate < 0 ? -rate : rate) - 1e-6;
  int n = 1;
  while (!(n * kFrameSeconds > period)) ++n;
  return n;
}

// The frames one pass over `pictures` pictures lasts at `rate` pictures a second: one period per picture, the
// last one ending the pass (for 8 pictures at 12 + 18 a second, 16 frames).
constexpr int PassFrames(int pictures, double rate) { return pictures * FramesPerPicture(rate); }

// The frames from an animator's first advance to the report of its pass: when a pass starts on an animator
// that has not advanced for a full period (a fresh copy, or one that was paused), its first advance comes at
// its first step, so the report follows (pictures - 1) periods later. One picture reports after 5 frames.
constexpr int PassReportAfterFirstStep(int pictures, double rate) {
  return pictures <= 1 ? 5 : (pictures - 1) * FramesPerPicture(rate);
}

// The steps a tween of `seconds` takes: the frame times (single precision, summed in double) reach the
// duration less a microsecond. A tween of 0 seconds or less completes at its first step.
constexpr int TweenSteps(double seconds) {
  const float dt = static_cast<float>(kFrameSeconds);
  double elapsed = 0;
  int steps = 0;
  do {
    elapsed += dt;
    ++steps;
  } while (seconds > 0 && elapsed < seconds - 1e-6);
  return steps;
}

// The frame in which a tween of `seconds` started in frame `frame` completes (and calls its end step). Tweens
// advance after the frame's updates, so one started by a routine or an update in frame f takes its first step
// in frame f; one started from another tween's end step, or between two frames, counts from the next frame.
constexpr int TweenDoneFrame(int frame, double seconds) { return frame + TweenSteps(seconds) - 1; }

static_assert(FramesPerPicture(30) == 2 && FramesPerPicture(12) == 5 && FramesPerPicture(18) == 4);
static_assert(PassFrames(8, 12 + 18) == 16);
static_assert(TweenSteps(0.1) == 6 && TweenSteps(0.45) == 27 && TweenSteps(0) == 1);
static_assert(TweenDoneFrame(20, 0.1) == 25);

}  // namespace testsupport
