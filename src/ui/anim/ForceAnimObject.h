// A soldier figure in every pose: one picture list per animation state.
#pragma once

#include "ui/anim/PoseLists.h"

namespace ui {

struct ForceAnimObject
    : PoseSet<Pose::Wait, Pose::Walk, Pose::Attack, Pose::Win, Pose::Defense, Pose::Death, Pose::Pain> {};

}  // namespace ui
