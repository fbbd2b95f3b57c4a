/*
 * Gives the soldier's rate by state; 0 in Begin freezes the clip.
 */
#include "ui/anim/ForceAnimator.h"

namespace ui {

float ForceAnimator::Rate(ForceState state) {
  switch (state) {
    case ForceState::Begin: return 0;
    case ForceState::Wait: return 10;
    case ForceState::Death: return 10;
    default: return 15;
  }
}

}  // namespace ui
