// The animator of skill effects and of the burning on a unit hit by fire.
#pragma once

#include <functional>

#include "ui/anim/FramePlayer.h"

namespace ui {

// An effect writes its clip (Frames, usually the Wait list of a MagicAnimObject) and starts it with Show and an
// end handler, which runs at the end of every pass, looping or not, and stays set: the effects chain their
// phases through it. 12 pictures a second (raised by SpeedUp), in unpaused real time. Within the frame step: a
// one-picture clip is shown, stops and reports 5 frames later, also when the object was switched off meanwhile
// (but not once it is destroyed); the end of a pass reports first, and then, when the loop flag is off (read
// after the handler ran), stops on the last picture. Switching the object off or on changes nothing else.
// It draws on the UI image of its object, else on its sprite renderer (both looked up when it wakes).
class MagicAnimator final : public FramePlayer {
 public:
  using Handler = std::function<void()>;

  MagicAnimator();

  // handle becomes the only end handler (none clears it); picture 0, loop flag, playing.
  void Show(Handler handle, bool isLoop);
  // Adds to the rate; calls add up and nothing lowers it.
  void SpeedUp(float add) { framerate_ += add; }

 protected:
  void Update() override;

 private:
  friend class FrameStep;
  static constexpr FrameStepRules kStepRules{
      .showSinglePicture = true, .delaySinglePicture = true, .fireBeforeStop = true, .clearAfterOneShot = false};
};

}  // namespace ui
