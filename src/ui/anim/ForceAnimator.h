// The animator of one soldier on the battlefield.
#pragma once

#include "ui/anim/FigureAnimator.h"
#include "ui/anim/ForceAnimObject.h"

namespace ui {

enum class ForceState { Begin, Wait, Walk, Attack, Defense, Death, Pain };

// Rates: Begin 0, Wait 10, Walk 15, Attack 15, Defense 15, Death 10, Pain 15. Wait and Walk loop; the other
// poses play once, and only Attack and Death take an end callback. A one-picture clip reports its end 5 frames
// after it stopped (so a one-picture death still lies there a moment), and only while the soldier exists. The
// frame set's Win list is never played. See FigureAnimator for the shared rules.
class ForceAnimator final : public FigureAnimator<ForceAnimObject, ForceState, kSoldierRules> {
 public:
  using ForceState = ui::ForceState;

  const std::shared_ptr<const ForceAnimObject>& forceAnim() const { return frameSet(); }
  void SetForceAnim(std::shared_ptr<const ForceAnimObject> set) { SetFrameSet(std::move(set)); }

  void SetWalk() { Begin(ForceState::Walk, List(&ForceAnimObject::Walk), true, nullptr); }
  void SetAttack(Callback over) { Begin(ForceState::Attack, List(&ForceAnimObject::Attack), false, std::move(over)); }
  void SetDefense() { Begin(ForceState::Defense, List(&ForceAnimObject::Defense), false, nullptr); }
  void SetDeath(Callback over) { Begin(ForceState::Death, List(&ForceAnimObject::Death), false, std::move(over)); }
  void SetPain() { Begin(ForceState::Pain, List(&ForceAnimObject::Pain), false, nullptr); }

  static float Rate(ForceState state);

 protected:
  float BaseRate() const override { return Rate(state()); }
};

}  // namespace ui
