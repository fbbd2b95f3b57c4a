// An ORCA line: one half-plane constraint on an agent's new velocity.
#pragma once

#include "crowd/RVOMath.h"

namespace Crowd {

// A velocity v satisfies the line when Det(direction, point - v) <= 0: when v lies on it or to its left,
// looking along direction.
struct Line {
  Vector2 direction;  // unit length
  Vector2 point;      // a point on the line

  constexpr Line() = default;
  constexpr Line(Vector2 point_, Vector2 direction_) : direction(direction_), point(point_) {}
  constexpr bool operator==(const Line&) const = default;
};

}  // namespace Crowd
