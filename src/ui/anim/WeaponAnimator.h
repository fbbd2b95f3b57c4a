// The weapon's layer of a general on the battlefield: it follows the body's poses without reporting their end.
#pragma once

#include "ui/anim/FigureAnimator.h"
#include "ui/anim/WeaponAnimObject.h"

namespace ui {

enum class WeaponState {
  Begin, Wait, Walk, Attack, Attack2, Attack3, Attack4, Attack5, Attack6, Attack7, Attack8,
  Spell1, Spell2, Shot1, Shot2, Shot3, Defense, Pain, Death,
};

// Rates as the body's (Begin 0, Wait 15, Walk 25, Death 15, every other state 35, 80 while sped up). The parry
// (SetDefense) and the pain (SetPain) sound their cues. See FigureAnimator for the shared rules.
class WeaponAnimator final : public FigureAnimator<WeaponAnimObject, WeaponState, kGeneralLayerRules> {
 public:
  using WeaponState = ui::WeaponState;

  const std::shared_ptr<const WeaponAnimObject>& weaponAnim() const { return frameSet(); }
  void SetWeaponAnim(std::shared_ptr<const WeaponAnimObject> set) { SetFrameSet(std::move(set)); }

  void SpeedUp() { isSpeedUp_ = true; }
  void SpeedDown() { isSpeedUp_ = false; }
  bool isSpeedUp() const { return isSpeedUp_; }

  void SetWalk();
  void SetAttack();
  void SetAttack2();
  void SetAttack3();
  void SetAttack4();
  void SetAttack5();
  void SetAttack6();
  void SetAttack7();
  void SetAttack8();
  // A one-picture spell list is held for 5 advances, a one-picture Defense list for 2.
  void SetSpell1();
  void SetSpell2();
  void SetShot1();
  void SetShot2();
  void SetShot3();
  void SetDefense();
  void SetPain();
  void SetDeath();

  static float Rate(WeaponState state, bool spedUp);

 protected:
  float BaseRate() const override { return Rate(state(), isSpeedUp_); }
  void InitExtra() override { isSpeedUp_ = false; }

 private:
  void OneShot(WeaponState state, FrameList WeaponAnimObject::*list);
  bool isSpeedUp_ = false;
};

}  // namespace ui
