#include "ui/anim/HorseAnimator.h"

#include "ui/assets/Sound.h"

namespace ui {

float HorseAnimator::Rate(HorseState state) {
  switch (state) {
    case HorseState::Begin: return 0;
    case HorseState::Wait: return 15;
    case HorseState::Walk: return 25;
    case HorseState::Death: return 15;
    default: return 35;
  }
}

void HorseAnimator::OnWrap() {
  if (state() == HorseState::Walk) Sound::Instance().SetWalk();
}

void HorseAnimator::OneShot(HorseState state, FrameList HorseAnimObject::*list) {
  Begin(state, List(list), false, nullptr);
}

void HorseAnimator::SetWalk() {
  Sound::Instance().SetWalk();
  Begin(HorseState::Walk, List(&HorseAnimObject::Walk), true, nullptr);
}

void HorseAnimator::SetAttack() { OneShot(HorseState::Attack, &HorseAnimObject::Attack); }
void HorseAnimator::SetAttack2() { OneShot(HorseState::Attack2, &HorseAnimObject::Attack2); }
void HorseAnimator::SetAttack3() { OneShot(HorseState::Attack3, &HorseAnimObject::Attack3); }
void HorseAnimator::SetAttack4() { OneShot(HorseState::Attack4, &HorseAnimObject::Attack4); }
void HorseAnimator::SetAttack5() { OneShot(HorseState::Attack5, &HorseAnimObject::Attack5); }
void HorseAnimator::SetAttack6() { OneShot(HorseState::Attack6, &HorseAnimObject::Attack6); }
void HorseAnimator::SetAttack7() { OneShot(HorseState::Attack7, &HorseAnimObject::Attack7); }
void HorseAnimator::SetAttack8() { OneShot(HorseState::Attack8, &HorseAnimObject::Attack8); }
void HorseAnimator::SetAttack9() { OneShot(HorseState::Attack9, &HorseAnimObject::Attack9); }
void HorseAnimator::SetSpell1() { Begin(HorseState::Spell1, HeldPose(&HorseAnimObject::Spell1, 5), false, nullptr); }
void HorseAnimator::SetSpell2() { Begin(HorseState::Spell2, HeldPose(&HorseAnimObject::Spell2, 5), false, nullptr); }
void HorseAnimator::SetShot1() { OneShot(HorseState::Shot1, &HorseAnimObject::Shot1); }
void HorseAnimator::SetShot2() { OneShot(HorseState::Shot2, &HorseAnimObject::Shot2); }
void HorseAnimator::SetShot3() { OneShot(HorseState::Shot3, &HorseAnimObject::Shot3); }
void HorseAnimator::SetDefense() { Begin(HorseState::Defense, HeldPose(&HorseAnimObject::Defense, 3), false, nullptr); }
void HorseAnimator::SetPain() { OneShot(HorseState::Pain, &HorseAnimObject::Pain); }
void HorseAnimator::SetDeath() { OneShot(HorseState::Death, &HorseAnimObject::Death); }

}  // namespace ui
