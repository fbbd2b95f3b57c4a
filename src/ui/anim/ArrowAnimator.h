// The animator of one flying arrow: its flight loop and the clip of its end.
#pragma once

#include "ui/anim/ArrowAnimObject.h"
#include "ui/anim/FigureAnimator.h"

namespace ui {

enum class ArrowAnimState { Begin, Wait, Death };

// 12 pictures a second in every state. A one-picture clip reports its end 5 frames after it stopped, while the
// arrow exists; the end event stays set after it ran. See FigureAnimator for the shared rules.
//
// A troop type without an arrow picture (AttriButes7 of -1) leaves the animator without a frame set: nothing is
// shown, and SetDeath then reports its end 5 frames later as a one-picture clip would, so the arrow still goes.
class ArrowAnimator final : public FigureAnimator<ArrowAnimObject, ArrowAnimState, kArrowRules> {
 public:
  using ForceState = ArrowAnimState;
  static constexpr float kFramerate = 12;

  const std::shared_ptr<const ArrowAnimObject>& arrowAnim() const { return frameSet(); }
  void SetArrowAnim(std::shared_ptr<const ArrowAnimObject> set) { SetFrameSet(std::move(set)); }

  // Loads the arrow set of the troop type at table position forceIdx (Bundle::LoadArrow of its AttriButes7),
  // shows its first Wait picture and starts the Wait loop; an id of -1 loads nothing and starts nothing.
  void Init(int forceIdx);
  // The same with the arrow set given.
  void Init(std::shared_ptr<const ArrowAnimObject> set);
  void SetDeath(Callback over);

 protected:
  float BaseRate() const override { return kFramerate; }
};

}  // namespace ui
