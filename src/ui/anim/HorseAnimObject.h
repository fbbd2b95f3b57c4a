// A general's horse in every pose: one picture list per animation state.
#pragma once

#include "ui/anim/PoseLists.h"

namespace ui {

// The weapon's poses and a ninth attack.
struct HorseAnimObject
    : PoseSet<Pose::Wait, Pose::Walk, Pose::Attack, Pose::Attack2, Pose::Attack3, Pose::Attack4, Pose::Attack5,
              Pose::Attack6, Pose::Attack7, Pose::Attack8, Pose::Attack9, Pose::Spell1, Pose::Spell2, Pose::Shot1,
              Pose::Shot2, Pose::Shot3, Pose::Defense, Pose::Pain, Pose::Death> {};

}  // namespace ui
