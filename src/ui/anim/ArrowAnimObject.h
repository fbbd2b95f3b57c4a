// An arrow in flight and spent: one picture list per animation state.
#pragma once

#include "ui/anim/PoseLists.h"

namespace ui {

struct ArrowAnimObject : PoseSet<Pose::Wait, Pose::Death> {};

}  // namespace ui
