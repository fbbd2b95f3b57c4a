// The horse's layer of a general on the battlefield: it follows the body's poses and sounds its hooves.
#pragma once

#include "ui/anim/FigureAnimator.h"
#include "ui/anim/HorseAnimObject.h"

namespace ui {

enum class HorseState {
  Begin, Wait, Walk, Attack, Attack2, Attack3, Attack4, Attack5, Attack6, Attack7, Attack8, Attack9,
  Spell1, Spell2, Shot1, Shot2, Shot3, Defense, Pain, Death,
};

// Rates by state name as the body's (Begin 0, Wait 15, Walk 25, Death 15, every other state 35), never sped up.
// The walk cue (Sound::SetWalk) sounds when SetWalk starts the walk and again at every wrap of the walk clip.
// See FigureAnimator for the shared rules.
class HorseAnimator final : public FigureAnimator<HorseAnimObject, HorseState, kGeneralLayerRules> {
 public:
  using HorseState = ui::HorseState;

  const std::shared_ptr<const HorseAnimObject>& horseAnim() const { return frameSet(); }
  void SetHorseAnim(std::shared_ptr<const HorseAnimObject> set) { SetFrameSet(std::move(set)); }

  void SetWalk();
  void SetAttack();
  void SetAttack2();
  void SetAttack3();
  void SetAttack4();
  void SetAttack5();
  void SetAttack6();
  void SetAttack7();
  void SetAttack8();
  void SetAttack9();
  // A one-picture spell list is held for 5 advances, a one-picture Defense list for 3.
  void SetSpell1();
  void SetSpell2();
  void SetShot1();
  void SetShot2();
  void SetShot3();
  void SetDefense();
  void SetPain();
  void SetDeath();

  static float Rate(HorseState state);

 protected:
  float BaseRate() const override { return Rate(state()); }
  void OnWrap() override;

 private:
  void OneShot(HorseState state, FrameList HorseAnimObject::*list);
};

}  // namespace ui
