/*
 * Keeps the clocks in one static State that AdvanceFrame moves and Reset replaces, time scale
 * included.
 */
#include "engine/Time.h"

namespace engine {

Time::State& Time::state() {
  static State s;
  return s;
}

void Time::AdvanceFrame(double dt) {
  State& s = state();
  s.delta = dt;
  s.time += dt * s.timeScale;
  s.unscaledTime += dt;
  s.realtime += dt;
  ++s.frames;
}

void Time::Reset() { state() = State{}; }

}  // namespace engine
