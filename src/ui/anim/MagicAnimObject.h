// A skill effect's pictures: one list per phase of the effect.
#pragma once

#include <string>

#include "ui/anim/PoseLists.h"

namespace ui {

struct MagicAnimObject : PoseSet<Pose::Wait, Pose::Walk, Pose::Attack, Pose::Death> {
  std::string path;  // the effect number as text
};

}  // namespace ui
