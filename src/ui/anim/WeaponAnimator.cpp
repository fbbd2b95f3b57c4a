/*
 * Sounds the parry and the pain as their poses start; other poses add no sound.
 */
#include "ui/anim/WeaponAnimator.h"

#include "ui/assets/Sound.h"

namespace ui {

void WeaponAnimator::Cue(WeaponState state) {
  if (state == WeaponState::Defense) Sound::Instance().SetDefense();
  if (state == WeaponState::Pain) Sound::Instance().SetPain();
}

}  // namespace ui
