/*
 * Plays the walk sound from two hooks; both check the state, since Wait loops too but stays
 * silent.
 */
#include "ui/anim/HorseAnimator.h"

#include "ui/assets/Sound.h"

namespace ui {

void HorseAnimator::Cue(HorseState state) {
  if (state == HorseState::Walk) Sound::Instance().SetWalk();
}

void HorseAnimator::OnWrap() {
  if (state() == HorseState::Walk) Sound::Instance().SetWalk();
}

}  // namespace ui
