/*
 * Turns vectors about an axis with Rodrigues' formula, and uses that to place an object at a given
 * distance from another.
 */
#include "ui/base/TransformEx.h"

#include <cmath>
#include <numbers>

namespace ui {

engine::Vec3 TransformEx::Rotate(engine::Vec3 v, engine::Vec3 axis, float angle) {
  float length = engine::Length(axis);
  if (length <= 0) return v;
  engine::Vec3 k = axis / length;
  float a = angle * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(a), s = std::sin(a);
  engine::Vec3 cross{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
  // Turning (1,0,0) by 90 degrees about (0,0,1) leaves only the cross term, (0,1,0).
  return v * c + cross * s + k * (engine::Dot(k, v) * (1 - c));
}

void TransformEx::RotateAroundWithDistance(engine::Object& selfTrans, const engine::Object& point, engine::Vec3 axis,
                                           float distance, float angle) {
  engine::Vec3 centre = point.position();
  engine::Vec3 d = selfTrans.position() - centre;
  float length = engine::Length(d);
  // The present offset gives only the bearing, its length is dropped; the zero vector avoids
  // dividing by almost nothing.
  d = length > 0.00001f ? d / length : engine::Vec3{};
  selfTrans.SetPosition(centre + Rotate(d * distance, axis, angle));
}

}  // namespace ui
