// Helpers shared by the crowd tests: scenario set-up, steering toward goals and overlap measurement.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "crowd/Simulator.h"
#include "engine/Random.h"

namespace crowdtest {

using Crowd::Layer;
using Crowd::Simulator;
using Crowd::Vector2;

// An agent in the DefaultAgent layer that avoids that layer, at weight 0.
inline int32_t AddMutualAgent(Simulator& sim, Vector2 position, float radius = 1.0f, float maxSpeed = 2.0f) {
  const int32_t id = sim.AddAgent(position, 15.0f, 10, 10.0f, 10.0f, radius, maxSpeed);
  sim.SetAgentLayer(id, Layer::DefaultAgent);
  sim.SetAgentAvoidLayer(id, Layer::DefaultAgent);
  return id;
}

// Preferred velocity toward the goal: the unit vector, or the raw offset when closer than 1. With a random
// source, plus a jitter of at most 0.001 (as the battle's units add) that breaks perfect symmetries.
inline void SteerToGoals(Simulator& sim, const std::vector<int32_t>& ids, const std::vector<Vector2>& goals,
                         engine::Rng* jitter = nullptr) {
  for (size_t i = 0; i < ids.size(); ++i) {
    Vector2 v = goals[i] - sim.GetAgentPosition(ids[i]);
    if (Crowd::RVOMath::AbsSq(v) > 1.0f) v = Crowd::RVOMath::Normalize(v);
    if (jitter != nullptr) v += 0.001f * jitter->InsideUnitCircle();
    sim.SetAgentPrefVelocity(ids[i], v);
  }
}

inline bool AllAtGoals(const Simulator& sim, const std::vector<int32_t>& ids, const std::vector<Vector2>& goals) {
  for (size_t i = 0; i < ids.size(); ++i) {
    const float r = sim.GetAgentRadius(ids[i]);
    if (Crowd::RVOMath::AbsSq(sim.GetAgentPosition(ids[i]) - goals[i]) > r * r) return false;
  }
  return true;
}

// The smallest gap between two agents: centre distance minus both radii (negative when they overlap).
inline float MinGap(const Simulator& sim, const std::vector<int32_t>& ids) {
  float gap = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < ids.size(); ++i) {
    for (size_t j = i + 1; j < ids.size(); ++j) {
      const float d = Crowd::RVOMath::Abs(sim.GetAgentPosition(ids[i]) - sim.GetAgentPosition(ids[j]));
      gap = std::min(gap, d - sim.GetAgentRadius(ids[i]) - sim.GetAgentRadius(ids[j]));
    }
  }
  return gap;
}

inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// count agents evenly spaced on a circle, each heading for the antipodal point.
inline void AddCircle(Simulator& sim, int count, float circleRadius, float agentRadius, float maxSpeed,
                      std::vector<int32_t>& ids, std::vector<Vector2>& goals) {
  for (int i = 0; i < count; ++i) {
    const float angle = static_cast<float>(i) * 2.0f * 3.14159265358979f / static_cast<float>(count);
    const Vector2 p(circleRadius * std::cos(angle), circleRadius * std::sin(angle));
    ids.push_back(AddMutualAgent(sim, p, agentRadius, maxSpeed));
    goals.push_back(-p);
  }
}

}  // namespace crowdtest
