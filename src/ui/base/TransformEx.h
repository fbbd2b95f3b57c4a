// Placing objects on circles around others: the orbits of the lamp-circle skill effects.
#pragma once

#include "engine/Object.h"
#include "engine/Vec.h"

namespace ui {

class TransformEx {
 public:
  // Puts selfTrans on the circle of radius `distance` around `point`, turned by `angle` degrees about the
  // direction `axis` (right-handed, as object rotations turn) from its present bearing. An object standing on
  // `point` (within 0.00001) stays there; a zero axis does not turn it.
  static void RotateAroundWithDistance(engine::Object& selfTrans, const engine::Object& point, engine::Vec3 axis,
                                       float distance, float angle);
  // The same rotation applied to a vector.
  static engine::Vec3 Rotate(engine::Vec3 v, engine::Vec3 axis, float angle);
};

}  // namespace ui
