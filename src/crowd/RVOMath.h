// Plane geometry for the avoidance code: the 2D vector type, its free functions and the shared epsilon.
#pragma once

#include <cmath>

#include "engine/Vec.h"

namespace Crowd {

// Positions and velocities in the plane: the battlefield's x and depth (z) as x and y.
using Vector2 = engine::Vec2;

namespace RVOMath {

inline constexpr float RVO_EPSILON = 0.00001f;

constexpr float Square(float s) { return s * s; }

// The 2D cross product a.x * b.y - a.y * b.x.
constexpr float Det(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

constexpr float AbsSq(Vector2 v) { return v.x * v.x + v.y * v.y; }
inline float Abs(Vector2 v) { return std::sqrt(AbsSq(v)); }

// v / |v|. A zero vector has no direction; callers that can meet one use NormalizeOr.
inline Vector2 Normalize(Vector2 v) { return v / Abs(v); }

// v / |v|, or the fallback when v has zero length.
inline Vector2 NormalizeOr(Vector2 v, Vector2 fallback) {
  const float lengthSq = AbsSq(v);
  return lengthSq > 0.0f ? v / std::sqrt(lengthSq) : fallback;
}

// Positive when c lies to the left of the directed line from a to b, negative to its right.
constexpr float LeftOf(Vector2 a, Vector2 b, Vector2 c) {
  return (b.y - a.y) * (a.x - c.x) - (b.x - a.x) * (a.y - c.y);
}

// Squared distance from c to the segment a-b. A segment of zero length is its one point.
inline float DistSqPointLineSegment(Vector2 a, Vector2 b, Vector2 c) {
  const float lengthSq = AbsSq(b - a);
  if (lengthSq <= 0.0f) return AbsSq(c - a);
  const float r = Dot(c - a, b - a) / lengthSq;
  if (r < 0.0f) return AbsSq(c - a);
  if (r > 1.0f) return AbsSq(c - b);
  return AbsSq(c - (a + r * (b - a)));
}

// Order by x, then by y.
constexpr bool Less(Vector2 a, Vector2 b) { return a.x < b.x || (a.y < b.y && !(a.x > b.x)); }
constexpr bool LessEqual(Vector2 a, Vector2 b) { return (a.x == b.x && a.y == b.y) || Less(a, b); }
constexpr bool Greater(Vector2 a, Vector2 b) { return !LessEqual(a, b); }
constexpr bool GreaterEqual(Vector2 a, Vector2 b) { return !Less(a, b); }

}  // namespace RVOMath
}  // namespace Crowd
