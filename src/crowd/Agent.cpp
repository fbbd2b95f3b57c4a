#include "crowd/Agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "crowd/KdTree.h"

namespace Crowd {

using namespace RVOMath;

namespace {

// Perpendicular of v, turned a quarter to the left.
constexpr Vector2 LeftNormal(Vector2 v) { return {-v.y, v.x}; }

// The best point on line lineNo that satisfies lines 0 to lineNo - 1 inside the disc of the given radius.
// Returns false when there is none.
bool LinearProgram1(const std::vector<Line>& lines, size_t lineNo, float radius, Vector2 optVelocity, bool directionOpt,
                    Vector2& result) {
  const Line& line = lines[lineNo];
  const float dotProduct = Dot(line.point, line.direction);
  const float discriminant = Square(dotProduct) + Square(radius) - AbsSq(line.point);
  if (discriminant < 0.0f) return false;  // the disc lies wholly outside the line

  const float sqrtDiscriminant = std::sqrt(discriminant);
  float tLeft = -dotProduct - sqrtDiscriminant;
  float tRight = -dotProduct + sqrtDiscriminant;

  for (size_t i = 0; i < lineNo; ++i) {
    const float denominator = Det(line.direction, lines[i].direction);
    const float numerator = Det(lines[i].direction, line.point - lines[i].point);
    if (std::fabs(denominator) <= RVO_EPSILON) {
      // Lines are almost parallel.
      if (numerator < 0.0f) return false;
      continue;
    }
    const float t = numerator / denominator;
    if (denominator >= 0.0f) {
      tRight = std::min(tRight, t);  // line i bounds line lineNo on the right
    } else {
      tLeft = std::max(tLeft, t);  // line i bounds line lineNo on the left
    }
    if (tLeft > tRight) return false;
  }

  if (directionOpt) {
    // Optimise a direction: take the extreme point that lies furthest along it.
    result = Dot(optVelocity, line.direction) > 0.0f ? line.point + tRight * line.direction
                                                     : line.point + tLeft * line.direction;
  } else {
    // Optimise the nearest point to optVelocity.
    float t = Dot(line.direction, optVelocity - line.point);
    if (t < tLeft) {
      t = tLeft;
    } else if (t > tRight) {
      t = tRight;
    }
    result = line.point + t * line.direction;
  }
  return true;
}

// The velocity nearest optVelocity (or furthest along it, with directionOpt) inside the disc that
// satisfies every line. Returns the number of lines when it succeeds, else the index of the line that failed.
size_t LinearProgram2(const std::vector<Line>& lines, float radius, Vector2 optVelocity, bool directionOpt,
                      Vector2& result) {
  if (directionOpt) {
    result = optVelocity * radius;  // optVelocity is a unit vector here
  } else if (AbsSq(optVelocity) > Square(radius)) {
    result = Normalize(optVelocity) * radius;
  } else {
    result = optVelocity;
  }

  for (size_t i = 0; i < lines.size(); ++i) {
    if (Det(lines[i].direction, lines[i].point - result) > 0.0f) {
      // The result violates line i: move it onto the line.
      const Vector2 tempResult = result;
      if (!LinearProgram1(lines, i, radius, optVelocity, directionOpt, result)) {
        result = tempResult;
        return i;
      }
    }
  }
  return lines.size();
}

// When the lines from beginLine on cannot all be met: the velocity that violates them least, keeping the
// first numObstLines (obstacle) lines as hard constraints.
void LinearProgram3(const std::vector<Line>& lines, size_t numObstLines, size_t beginLine, float radius,
                    Vector2& result, std::vector<Line>& projLines) {
  float distance = 0.0f;
  for (size_t i = beginLine; i < lines.size(); ++i) {
    if (Det(lines[i].direction, lines[i].point - result) <= distance) continue;

    // The result violates line i by more than the current distance.
    projLines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(numObstLines));
    for (size_t j = numObstLines; j < i; ++j) {
      Line line;
      const float determinant = Det(lines[i].direction, lines[j].direction);
      if (std::fabs(determinant) <= RVO_EPSILON) {
        // Lines i and j are parallel.
        if (Dot(lines[i].direction, lines[j].direction) > 0.0f) continue;  // same direction
        line.point = 0.5f * (lines[i].point + lines[j].point);             // opposite directions
      } else {
        line.point = lines[i].point +
                     (Det(lines[j].direction, lines[i].point - lines[j].point) / determinant) * lines[i].direction;
      }
      line.direction = Normalize(lines[j].direction - lines[i].direction);
      projLines.push_back(line);
    }

    const Vector2 tempResult = result;
    if (LinearProgram2(projLines, radius, LeftNormal(lines[i].direction), true, result) < projLines.size()) {
      // Can only fail through rounding: the result was already in the feasible region of the projection.
      result = tempResult;
    }
    distance = Det(lines[i].direction, lines[i].point - result);
  }
}

}  // namespace

void Agent::Workspace::Clear() {
  agentNeighbors.clear();
  obstacleNeighbors.clear();
  lines.clear();
  projLines.clear();
}

void Agent::ComputeNeighbors(const KdTree& tree, std::span<const Obstacle> obstacles,
                             std::vector<Pair>& agentNeighbors, std::vector<Pair>& obstacleNeighbors) const {
  float rangeSq = Square(timeHorizonObst * maxSpeed + radius);
  tree.ComputeObstacleNeighbors(*this, rangeSq, obstacles, obstacleNeighbors);

  if (maxNeighbors >= 1) {
    rangeSq = Square(neighborDist);
    tree.ComputeAgentNeighbors(*this, rangeSq, agentNeighbors);
  }
}

void Agent::InsertObstacleNeighbor(int32_t obstacleIndex, float rangeSq, std::span<const Obstacle> obstacles,
                                   std::vector<Pair>& obstacleNeighbors) const {
  const Obstacle& obstacle1 = obstacles[static_cast<size_t>(obstacleIndex)];
  const Obstacle& obstacle2 = obstacles[static_cast<size_t>(obstacle1.nextIndex)];
  const float distSq = DistSqPointLineSegment(obstacle1.point, obstacle2.point, position);
  if (!(distSq < rangeSq)) return;

  obstacleNeighbors.push_back({distSq, obstacleIndex});
  size_t i = obstacleNeighbors.size() - 1;
  while (i != 0 && distSq < obstacleNeighbors[i - 1].dist) {
    obstacleNeighbors[i] = obstacleNeighbors[i - 1];
    --i;
  }
  obstacleNeighbors[i] = {distSq, obstacleIndex};
}

void Agent::AddObstacleLines(std::span<const Obstacle> obstacles, const std::vector<Pair>& obstacleNeighbors,
                             std::vector<Line>& lines) const {
  if (obstacleNeighbors.empty() || !(timeHorizonObst > 0.0f)) return;

  const float invTimeHorizonObst = 1.0f / timeHorizonObst;
  const float radiusSq = Square(radius);

  for (const Pair& neighbor : obstacleNeighbors) {
    const Obstacle* obstacle1 = &obstacles[static_cast<size_t>(neighbor.index)];
    const Obstacle* obstacle2 = &obstacles[static_cast<size_t>(obstacle1->nextIndex)];

    // An edge of zero length (two vertices on one point) bounds nothing its neighbouring edges do not.
    const Vector2 obstacleVector = obstacle2->point - obstacle1->point;
    const float obstacleLengthSq = AbsSq(obstacleVector);
    if (!(obstacleLengthSq > 0.0f)) continue;

    const Vector2 relativePosition1 = obstacle1->point - position;
    const Vector2 relativePosition2 = obstacle2->point - position;

    // Skip the obstacle when the velocity obstacle of an earlier line already covers it.
    bool alreadyCovered = false;
    for (const Line& line : lines) {
      if (Det(invTimeHorizonObst * relativePosition1 - line.point, line.direction) - invTimeHorizonObst * radius >=
              -RVO_EPSILON &&
          Det(invTimeHorizonObst * relativePosition2 - line.point, line.direction) - invTimeHorizonObst * radius >=
              -RVO_EPSILON) {
        alreadyCovered = true;
        break;
      }
    }
    if (alreadyCovered) continue;

    const float distSq1 = AbsSq(relativePosition1);
    const float distSq2 = AbsSq(relativePosition2);
    const float s = Dot(-relativePosition1, obstacleVector) / obstacleLengthSq;
    const float distSqLine = AbsSq(-relativePosition1 - s * obstacleVector);

    // Collisions with the obstacle.
    if (s < 0.0f && distSq1 <= radiusSq) {
      // With the left vertex: ignore it when non-convex.
      if (obstacle1->convex) {
        lines.emplace_back(Vector2{}, NormalizeOr(LeftNormal(relativePosition1), -obstacle1->direction));
      }
      continue;
    }
    if (s > 1.0f && distSq2 <= radiusSq) {
      // With the right vertex: ignore it when non-convex or when it is handled by the neighbouring edge.
      if (obstacle2->convex && Det(relativePosition2, obstacle2->direction) >= 0.0f) {
        lines.emplace_back(Vector2{}, NormalizeOr(LeftNormal(relativePosition2), -obstacle1->direction));
      }
      continue;
    }
    if (s >= 0.0f && s <= 1.0f && distSqLine <= radiusSq) {
      // With the segment.
      lines.emplace_back(Vector2{}, -obstacle1->direction);
      continue;
    }

    // No collision: compute the legs. When obliquely viewed, both legs can come from a single vertex.
    Vector2 leftLegDirection;
    Vector2 rightLegDirection;
    if (s < 0.0f && distSqLine <= radiusSq) {
      // The obstacle is viewed obliquely, so the left vertex defines the velocity obstacle.
      if (!obstacle1->convex) continue;
      obstacle2 = obstacle1;
      const float leg1 = std::sqrt(distSq1 - radiusSq);
      leftLegDirection = Vector2(relativePosition1.x * leg1 - relativePosition1.y * radius,
                                 relativePosition1.x * radius + relativePosition1.y * leg1) /
                         distSq1;
      rightLegDirection = Vector2(relativePosition1.x * leg1 + relativePosition1.y * radius,
                                  -relativePosition1.x * radius + relativePosition1.y * leg1) /
                          distSq1;
    } else if (s > 1.0f && distSqLine <= radiusSq) {
      // The right vertex defines the velocity obstacle.
      if (!obstacle2->convex) continue;
      obstacle1 = obstacle2;
      const float leg2 = std::sqrt(distSq2 - radiusSq);
      leftLegDirection = Vector2(relativePosition2.x * leg2 - relativePosition2.y * radius,
                                 relativePosition2.x * radius + relativePosition2.y * leg2) /
                         distSq2;
      rightLegDirection = Vector2(relativePosition2.x * leg2 + relativePosition2.y * radius,
                                  -relativePosition2.x * radius + relativePosition2.y * leg2) /
                          distSq2;
    } else {
      // The usual situation.
      if (obstacle1->convex) {
        const float leg1 = std::sqrt(distSq1 - radiusSq);
        leftLegDirection = Vector2(relativePosition1.x * leg1 - relativePosition1.y * radius,
                                   relativePosition1.x * radius + relativePosition1.y * leg1) /
                           distSq1;
      } else {
        leftLegDirection = -obstacle1->direction;  // left vertex non-convex: the left leg extends the cut-off line
      }
      if (obstacle2->convex) {
        const float leg2 = std::sqrt(distSq2 - radiusSq);
        rightLegDirection = Vector2(relativePosition2.x * leg2 + relativePosition2.y * radius,
                                    -relativePosition2.x * radius + relativePosition2.y * leg2) /
                            distSq2;
      } else {
        rightLegDirection = obstacle1->direction;  // right vertex non-convex: the right leg extends the cut-off line
      }
    }

    // Legs can never point into neighbouring edges when the vertex is convex: such a leg is "foreign"
    // and takes the direction of the neighbouring edge instead.
    const Obstacle& leftNeighbor = obstacles[static_cast<size_t>(obstacle1->previousIndex)];
    bool isLeftLegForeign = false;
    bool isRightLegForeign = false;
    if (obstacle1->convex && Det(leftLegDirection, -leftNeighbor.direction) >= 0.0f) {
      leftLegDirection = -leftNeighbor.direction;
      isLeftLegForeign = true;
    }
    if (obstacle2->convex && Det(rightLegDirection, obstacle2->direction) <= 0.0f) {
      rightLegDirection = obstacle2->direction;
      isRightLegForeign = true;
    }

    // The cut-off centres.
    const Vector2 leftCutOff = invTimeHorizonObst * (obstacle1->point - position);
    const Vector2 rightCutOff = invTimeHorizonObst * (obstacle2->point - position);
    const Vector2 cutOffVector = rightCutOff - leftCutOff;
    const bool sameVertex = obstacle1->id == obstacle2->id;

    // Project the current velocity on the velocity obstacle.
    const float t = sameVertex ? 0.5f : Dot(velocity - leftCutOff, cutOffVector) / AbsSq(cutOffVector);
    const float tLeft = Dot(velocity - leftCutOff, leftLegDirection);
    const float tRight = Dot(velocity - rightCutOff, rightLegDirection);

    if ((t < 0.0f && tLeft < 0.0f) || (sameVertex && tLeft < 0.0f && tRight < 0.0f)) {
      // Project on the left cut-off circle. A velocity right at its centre is pushed away from the vertex.
      const Vector2 unitW = NormalizeOr(velocity - leftCutOff, NormalizeOr(-leftCutOff, Vector2(1.0f, 0.0f)));
      lines.emplace_back(leftCutOff + radius * invTimeHorizonObst * unitW, Vector2(unitW.y, -unitW.x));
      continue;
    }
    if (t > 1.0f && tRight < 0.0f) {
      // Project on the right cut-off circle.
      const Vector2 unitW = NormalizeOr(velocity - rightCutOff, NormalizeOr(-rightCutOff, Vector2(1.0f, 0.0f)));
      lines.emplace_back(rightCutOff + radius * invTimeHorizonObst * unitW, Vector2(unitW.y, -unitW.x));
      continue;
    }

    // Project on the left leg, the right leg or the cut-off line, whichever is closest to the velocity.
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const float distSqCutoff =
        (t < 0.0f || t > 1.0f || sameVertex) ? kInfinity : AbsSq(velocity - (leftCutOff + t * cutOffVector));
    const float distSqLeft = tLeft < 0.0f ? kInfinity : AbsSq(velocity - (leftCutOff + tLeft * leftLegDirection));
    const float distSqRight = tRight < 0.0f ? kInfinity : AbsSq(velocity - (rightCutOff + tRight * rightLegDirection));

    if (distSqCutoff <= distSqLeft && distSqCutoff <= distSqRight) {
      // Project on the cut-off line.
      const Vector2 direction = -obstacle1->direction;
      lines.emplace_back(leftCutOff + radius * invTimeHorizonObst * LeftNormal(direction), direction);
      continue;
    }
    if (distSqLeft <= distSqRight) {
      // Project on the left leg.
      if (isLeftLegForeign) continue;
      const Vector2 direction = leftLegDirection;
      lines.emplace_back(leftCutOff + radius * invTimeHorizonObst * LeftNormal(direction), direction);
      continue;
    }
    // Project on the right leg.
    if (isRightLegForeign) continue;
    const Vector2 direction = -rightLegDirection;
    lines.emplace_back(rightCutOff + radius * invTimeHorizonObst * LeftNormal(direction), direction);
  }
}

void Agent::AddAgentLines(float timeStep, std::span<const State> others, const std::vector<Pair>& agentNeighbors,
                          std::vector<Line>& lines) const {
  if (agentNeighbors.empty() || !(timeHorizon > 0.0f)) return;

  const float invTimeHorizon = 1.0f / timeHorizon;
  // Overlapping agents resolve the overlap within one step; without a usable step, within the horizon.
  const float invTimeStep = timeStep > 0.0f ? 1.0f / timeStep : invTimeHorizon;

  for (const Pair& neighbor : agentNeighbors) {
    const State& other = others[static_cast<size_t>(neighbor.index)];
    const Vector2 relativePosition = other.position - position;
    const Vector2 relativeVelocity = velocity - other.velocity;
    const float distSq = AbsSq(relativePosition);
    const float combinedRadius = radius + other.radius;
    const float combinedRadiusSq = Square(combinedRadius);

    Vector2 direction;
    Vector2 u;
    if (distSq > combinedRadiusSq) {
      // No collision. w: vector from the cut-off centre to the relative velocity.
      const Vector2 w = relativeVelocity - invTimeHorizon * relativePosition;
      const float wLengthSq = AbsSq(w);
      const float dotProduct1 = Dot(w, relativePosition);

      if (dotProduct1 < 0.0f && Square(dotProduct1) > combinedRadiusSq * wLengthSq) {
        // Project on the cut-off circle.
        const float wLength = std::sqrt(wLengthSq);
        const Vector2 unitW = w / wLength;
        direction = Vector2(unitW.y, -unitW.x);
        u = (combinedRadius * invTimeHorizon - wLength) * unitW;
      } else {
        // Project on the legs.
        const float leg = std::sqrt(distSq - combinedRadiusSq);
        if (Det(relativePosition, w) > 0.0f) {
          // Project on the left leg.
          direction = Vector2(relativePosition.x * leg - relativePosition.y * combinedRadius,
                              relativePosition.x * combinedRadius + relativePosition.y * leg) /
                      distSq;
        } else {
          // Project on the right leg.
          direction = -Vector2(relativePosition.x * leg + relativePosition.y * combinedRadius,
                               -relativePosition.x * combinedRadius + relativePosition.y * leg) /
                      distSq;
        }
        u = Dot(relativeVelocity, direction) * direction - relativeVelocity;
      }
    } else {
      // Collision: project on the cut-off circle of the time step.
      const Vector2 w = relativeVelocity - invTimeStep * relativePosition;
      const float wLengthSq = AbsSq(w);
      Vector2 unitW;
      float wLength;
      if (wLengthSq > 0.0f) {
        wLength = std::sqrt(wLengthSq);
        unitW = w / wLength;
      } else {
        // The relative velocity sits on the cut-off centre: most often two agents on one point with equal
        // velocities. Part away from the other agent, or, on one point, along x by id order, so the two
        // agents of a pair pick opposite directions.
        wLength = 0.0f;
        unitW = NormalizeOr(-relativePosition, Vector2(id < other.id ? -1.0f : 1.0f, 0.0f));
      }
      direction = Vector2(unitW.y, -unitW.x);
      u = (combinedRadius * invTimeStep - wLength) * unitW;
    }

    // Each agent of the pair takes half of the effort.
    lines.emplace_back(velocity + 0.5f * u, direction);
  }
}

Vector2 Agent::ComputeNewVelocity(float timeStep, std::span<const State> others, std::span<const Obstacle> obstacles,
                                  const std::vector<Pair>& agentNeighbors, const std::vector<Pair>& obstacleNeighbors,
                                  std::vector<Line>& lines, std::vector<Line>& projLines) const {
  lines.clear();
  AddObstacleLines(obstacles, obstacleNeighbors, lines);
  const size_t numObstLines = lines.size();
  AddAgentLines(timeStep, others, agentNeighbors, lines);

  Vector2 result;
  const size_t lineFail = LinearProgram2(lines, maxSpeed, prefVelocity, false, result);
  if (lineFail < lines.size()) LinearProgram3(lines, numObstLines, lineFail, maxSpeed, result, projLines);
  return result;
}

}  // namespace Crowd
