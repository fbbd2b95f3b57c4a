// The horse's layer of a general on the battlefield: it follows the body's poses and sounds its hooves.
#pragma once

#include "ui/anim/GeneralLayer.h"
#include "ui/anim/HorseAnimObject.h"

namespace ui {

enum class HorseState {
  Begin,
  Wait,
  Walk,
  Attack,
  Attack2,
  Attack3,
  Attack4,
  Attack5,
  Attack6,
  Attack7,
  Attack8,
  Attack9,
  Spell1,
  Spell2,
  Shot1,
  Shot2,
  Shot3,
  Defense,
  Pain,
  Death,
};

// Rates by state name as the body's, never sped up. A one-picture Defense list is held for 3 advances. The walk
// cue (Sound::SetWalk) sounds when SetWalk starts the walk and again at every wrap of the walk clip. See
// GeneralLayer and FigureAnimator for the shared rules.
class HorseAnimator final : public FollowerLayer<HorseAnimObject, HorseState, /*kSpeedsUp=*/false, /*kDefenseHold=*/3> {
 public:
  using HorseState = ui::HorseState;

  const std::shared_ptr<const HorseAnimObject>& horseAnim() const { return frameSet(); }
  void SetHorseAnim(std::shared_ptr<const HorseAnimObject> set) { SetFrameSet(std::move(set)); }

  void SetAttack9() { OneShot(HorseState::Attack9, &HorseAnimObject::Attack9); }

 protected:
  void Cue(HorseState state) override;
  void OnWrap() override;
};

}  // namespace ui
