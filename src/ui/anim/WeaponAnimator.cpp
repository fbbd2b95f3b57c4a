#include "ui/anim/WeaponAnimator.h"

#include "ui/assets/Sound.h"

namespace ui {

float WeaponAnimator::Rate(WeaponState state, bool spedUp) {
  if (spedUp) return 80;
  switch (state) {
    case WeaponState::Begin: return 0;
    case WeaponState::Wait: return 15;
    case WeaponState::Walk: return 25;
    case WeaponState::Death: return 15;
    default: return 35;
  }
}

void WeaponAnimator::OneShot(WeaponState state, FrameList WeaponAnimObject::*list) {
  Begin(state, List(list), false, nullptr);
}

void WeaponAnimator::SetWalk() { Begin(WeaponState::Walk, List(&WeaponAnimObject::Walk), true, nullptr); }
void WeaponAnimator::SetAttack() { OneShot(WeaponState::Attack, &WeaponAnimObject::Attack); }
void WeaponAnimator::SetAttack2() { OneShot(WeaponState::Attack2, &WeaponAnimObject::Attack2); }
void WeaponAnimator::SetAttack3() { OneShot(WeaponState::Attack3, &WeaponAnimObject::Attack3); }
void WeaponAnimator::SetAttack4() { OneShot(WeaponState::Attack4, &WeaponAnimObject::Attack4); }
void WeaponAnimator::SetAttack5() { OneShot(WeaponState::Attack5, &WeaponAnimObject::Attack5); }
void WeaponAnimator::SetAttack6() { OneShot(WeaponState::Attack6, &WeaponAnimObject::Attack6); }
void WeaponAnimator::SetAttack7() { OneShot(WeaponState::Attack7, &WeaponAnimObject::Attack7); }
void WeaponAnimator::SetAttack8() { OneShot(WeaponState::Attack8, &WeaponAnimObject::Attack8); }
void WeaponAnimator::SetSpell1() { Begin(WeaponState::Spell1, HeldPose(&WeaponAnimObject::Spell1, 5), false, nullptr); }
void WeaponAnimator::SetSpell2() { Begin(WeaponState::Spell2, HeldPose(&WeaponAnimObject::Spell2, 5), false, nullptr); }
void WeaponAnimator::SetShot1() { OneShot(WeaponState::Shot1, &WeaponAnimObject::Shot1); }
void WeaponAnimator::SetShot2() { OneShot(WeaponState::Shot2, &WeaponAnimObject::Shot2); }
void WeaponAnimator::SetShot3() { OneShot(WeaponState::Shot3, &WeaponAnimObject::Shot3); }

void WeaponAnimator::SetDefense() {
  Sound::Instance().SetDefense();
  Begin(WeaponState::Defense, HeldPose(&WeaponAnimObject::Defense, 2), false, nullptr);
}

void WeaponAnimator::SetPain() {
  Sound::Instance().SetPain();
  OneShot(WeaponState::Pain, &WeaponAnimObject::Pain);
}

void WeaponAnimator::SetDeath() { OneShot(WeaponState::Death, &WeaponAnimObject::Death); }

}  // namespace ui
