// Clocks of the frame loop: scaled frame and game time, unpaused real time, and the frame count.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled time of the current frame, in seconds (1/60 exactly on the virtual clock).
  static float deltaTime() { return static_cast<float>(state().delta * state().timeScale); }
  static float unscaledDeltaTime() { return static_cast<float>(state().delta); }
  // Scaled game time since the app started, in seconds.
  static double time() { return state().time; }
  static double unscaledTime() { return state().unscaledTime; }
  // Real time since start that does not run while the app is suspended, in seconds.
  static double realtimeSinceStartup() { return state().realtime; }
  static int64_t realtimeMilliseconds() { return static_cast<int64_t>(state().realtime * 1000.0 + 1e-6); }
  static int64_t frameCount() { return state().frames; }
  static float timeScale() { return static_cast<float>(state().timeScale); }
  static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }

  // Advances every clock by one frame of dt seconds (called by the app once per frame).
  static void AdvanceFrame(double dt);
  // Back to zero: a new app starts a new clock.
  static void Reset();

 private:
  struct State {
    double delta = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double timeScale = 1;
    int64_t frames = 0;
  };
  static State& state();
};

}  // namespace engine
