// The frame-step rule: how every animator of the game advances its clip, ends a pass and reports the end.
#pragma once

#include <cmath>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "ui/anim/FrameList.h"
#include "ui/anim/FramePlayback.h"

namespace ui {

// How one animator differs from the others in the shared rule.
struct FrameStepRules {
  bool showSinglePicture;   // a one-picture clip shows its picture before it stops
  bool delaySinglePicture;  // a one-picture clip reports its end 5 frames later instead of at once
  bool fireBeforeStop;      // a one-shot reports its end first and stops afterwards (else: stops, then reports)
  bool clearAfterOneShot;   // the end event is emptied once a clip that does not loop has reported its end
};

// One step per rendered frame, while the animator's object is active:
//  1. Not playing, or no pictures: nothing.
//  2. One picture: (shown,) the animator stops and reports its end, at once or 5 frames later. Having stopped,
//     it reports nothing more until something restarts it.
//  3. Else the rate is curve(index / count) x the animator's base rate; a rate of 0 freezes the clip. The clip
//     advances once when more than 1 / |rate| seconds have passed since its last advance, so never more than
//     once a frame. A period that is a whole number of frames is due on that frame (a microsecond of rounding
//     in the clocks does not push it to the next one).
//  4. Past the last picture the pass has ended: a one-shot stays on its last picture, stops and reports; a loop
//     reports and wraps to picture 0. The loop flag is read after the handler ran, so a handler that restarts
//     the clip decides what happens next.
//  5. The picture at the new index is shown and the time noted.
// Starting a clip sets the index to 0 but neither shows picture 0 nor resets the time: the first advance,
// normally at the next step, shows picture 1.
//
// An animator A provides, for this class only (it befriends FrameStep):
//   static constexpr FrameStepRules kStepRules;
//   FramePlayback& playback();  const FrameList* clip();  float BaseRate();  double Now();
//   void ShowPicture(const engine::SpriteRef&);  void FireFinish();  void ClearFinish();
//   void FinishLater();  (the 5-frame report)   void OnWrap();  (before a loop reports its pass)
class FrameStep {
 public:
  static constexpr double kDueTolerance = 1e-6;

  template <class A>
  static void Run(A& a) {
    FramePlayback& p = a.playback();
    const FrameList* clip = a.clip();
    if (!p.isPlaying || !clip || clip->empty()) return;
    constexpr FrameStepRules rules = A::kStepRules;

    if (clip->size() == 1) {
      if (rules.showSinglePicture) a.ShowPicture((*clip)[0]);
      p.isPlaying = false;
      if (rules.delaySinglePicture) {
        a.FinishLater();
      } else {
        a.FireFinish();
        if (rules.clearAfterOneShot && !p.loop) a.ClearFinish();
      }
      return;
    }

    const int count = static_cast<int>(clip->size());
    const float rate = p.curve.Evaluate(static_cast<float>(p.currentFrameIndex) / count) * a.BaseRate();
    if (rate == 0) return;
    const double now = a.Now();
    if (!(now - p.timer > std::abs(1.0 / rate) - kDueTolerance)) return;

    const int next = p.currentFrameIndex + 1;
    if (next >= count) {
      if constexpr (rules.fireBeforeStop) {
        if (p.loop) a.OnWrap();
        a.FireFinish();
        if (!p.loop) {
          p.isPlaying = false;
          if (rules.clearAfterOneShot) a.ClearFinish();
          return;
        }
      } else {
        if (!p.loop) {
          p.isPlaying = false;
          a.FireFinish();
          if (rules.clearAfterOneShot) a.ClearFinish();
          return;
        }
        a.OnWrap();
        a.FireFinish();
      }
      // The handler may have put another clip in place.
      clip = a.clip();
      if (!clip || clip->empty()) return;
    }
    p.currentFrameIndex = next % static_cast<int>(clip->size());
    a.ShowPicture((*clip)[static_cast<size_t>(p.currentFrameIndex)]);
    p.timer = now;
  }

  // Run, for the animators whose step, like a routine, ends on an error with a log line opened by `failed`.
  template <class A>
  static void RunLogged(A& a, std::string_view failed) {
    try {
      Run(a);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string(failed) + e.what());
    }
  }
};

}  // namespace ui
