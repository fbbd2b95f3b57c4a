// The general-purpose flip-book animator: the strategy map's army markers and ruler flags.
#pragma once

#include "ui/anim/FramePlayer.h"

namespace ui {

// Plays from creation: a clip preset by the object's template starts at once, otherwise the first Frames
// written. 12 pictures a second, in unpaused real time, looping, unless the template says otherwise. It draws
// on the UI image of its object, else on its sprite renderer (both looked up when it wakes).
//
// Rules of its own within the frame step: a one-picture clip is not shown (the picture stays as it is), stops
// and reports at once; the end of a pass reports first and then, for a one-shot, stops; after a one-shot has
// reported, every handler is removed.
class FrameAnimator final : public FramePlayer {
 public:
  FrameAnimator();

 protected:
  void Update() override;

 private:
  friend class FrameStep;
  static constexpr FrameStepRules kStepRules{
      .showSinglePicture = false, .delaySinglePicture = false, .fireBeforeStop = true, .clearAfterOneShot = true};
};

}  // namespace ui
