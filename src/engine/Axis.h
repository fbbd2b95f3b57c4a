// The three axes of the scene's space, and reading or writing one component of a vector by axis.
#pragma once

#include "engine/Vec.h"

namespace engine {

enum class Axis { X, Y, Z };

constexpr float Component(Vec3 v, Axis axis) { return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z; }

constexpr Vec3 WithComponent(Vec3 v, Axis axis, float value) {
  if (axis == Axis::X)
    v.x = value;
  else if (axis == Axis::Y)
    v.y = value;
  else
    v.z = value;
  return v;
}

}  // namespace engine
