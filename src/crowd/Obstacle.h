// One vertex of an obstacle polygon; its edge runs from this vertex to the next one of the ring.
#pragma once

#include <cstdint>

#include "crowd/RVOMath.h"

namespace Crowd {

struct Obstacle {
  int32_t id = 0;             // the vertex's index in the simulator's vertex list
  Vector2 point;              // position
  int32_t obstacle = 0;       // id of the polygon it belongs to
  int32_t nextIndex = 0;      // index of the next vertex of the polygon
  int32_t previousIndex = 0;  // index of the previous vertex
  bool convex = false;        // the polygon turns left (or not at all) at this vertex
  Vector2 direction;          // unit vector from this vertex toward the next

  constexpr Obstacle() = default;
  constexpr Obstacle(int32_t id_, Vector2 point_, int32_t obstacle_) : id(id_), point(point_), obstacle(obstacle_) {}
};

}  // namespace Crowd
