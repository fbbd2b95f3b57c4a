/*
 * Turns each pose of the rider into a clip, a loop flag and an end callback for the shared frame
 * step. Most poses play their list once as it is; the casting poses and a one-picture defense are
 * stretched with copies. Starting a pose replaces the callback of the one before, so an
 * interrupted pose does not report its end.
 */
#include "ui/anim/BodyAnimator.h"

#include "ui/assets/Sound.h"

namespace ui {

void BodyAnimator::OneShot(BodyState state, FrameList BodyAnimObject::*list, Callback over) {
  // The clip shares ownership of the frame set, so its pictures outlive a change of set. An empty
  // list never reports.
  Begin(state, List(list), false, std::move(over));
}

void BodyAnimator::SetWalk() { Begin(BodyState::Walk, List(&BodyAnimObject::Walk), true, nullptr); }
void BodyAnimator::SetAttack(Callback over) { OneShot(BodyState::Attack, &BodyAnimObject::Attack, std::move(over)); }
void BodyAnimator::SetAttack2(Callback over) { OneShot(BodyState::Attack2, &BodyAnimObject::Attack2, std::move(over)); }
void BodyAnimator::SetAttack3(Callback over) { OneShot(BodyState::Attack3, &BodyAnimObject::Attack3, std::move(over)); }
void BodyAnimator::SetAttack4(Callback over) { OneShot(BodyState::Attack4, &BodyAnimObject::Attack4, std::move(over)); }
void BodyAnimator::SetAttack5(Callback over) { OneShot(BodyState::Attack5, &BodyAnimObject::Attack5, std::move(over)); }
void BodyAnimator::SetAttack6(Callback over) { OneShot(BodyState::Attack6, &BodyAnimObject::Attack6, std::move(over)); }
void BodyAnimator::SetAttack7(Callback over) { OneShot(BodyState::Attack7, &BodyAnimObject::Attack7, std::move(over)); }

void BodyAnimator::SetAttack8(bool isMan, Callback over) {
  Sound::Instance().SetGeneralAttack8(isMan);
  OneShot(BodyState::Attack8, &BodyAnimObject::Attack8, std::move(over));
}

void BodyAnimator::SetSpell1(Callback over) {
  // Five copies keep the clip out of the one-picture rule, which would report at once: advances 1
  // to 4 show indexes 1 to 4, and the fifth ends the pass.
  Begin(BodyState::Spell1, CopiesOfFirst(&BodyAnimObject::Spell1, 5), false, std::move(over));
}

void BodyAnimator::SetSpell2(int idx, Callback over) {
  Sound::Instance().SetGeneralSpell2(idx);
  Begin(BodyState::Spell2, CopiesOfFirst(&BodyAnimObject::Spell2, 5), false, std::move(over));
}

void BodyAnimator::SetShot1(Callback over) { OneShot(BodyState::Shot1, &BodyAnimObject::Shot1, std::move(over)); }
// The null callback also drops one left by an earlier pose.
void BodyAnimator::SetShot2() { OneShot(BodyState::Shot2, &BodyAnimObject::Shot2, nullptr); }
void BodyAnimator::SetShot3() { OneShot(BodyState::Shot3, &BodyAnimObject::Shot3, nullptr); }

void BodyAnimator::SetDefense(Callback over) {
  // With two copies the first advance shows index 1 and the second ends the pose.
  Begin(BodyState::Defense, HeldPose(&BodyAnimObject::Defense, 2), false, std::move(over));
}

void BodyAnimator::SetPain(Callback over) { OneShot(BodyState::Pain, &BodyAnimObject::Pain, std::move(over)); }
void BodyAnimator::SetDeath(Callback over) { OneShot(BodyState::Death, &BodyAnimObject::Death, std::move(over)); }
void BodyAnimator::SetWin(Callback over) { OneShot(BodyState::Win, &BodyAnimObject::Win, std::move(over)); }

}  // namespace ui
