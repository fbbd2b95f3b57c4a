// The battle-sized crowd of crowd_bench --scenario battle: two blocks of 200 soldiers with their generals
// marching into each other with the battle's settings. The crowd tests run the same scenario to pin its
// positions, so both read it from here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "crowd/CrowdController.h"
#include "crowd/CrowdSimulator.h"
#include "crowd/Simulator.h"
#include "engine/Random.h"

namespace crowdbench {

class BattleScenario {
 public:
  // Sets the holder's settings on the simulator and adds both sides: per side the general behind his block,
  // then 200 soldiers on slots one unit apart (14 rows from z -6.5 to 6.5, columns from x -32 forward). Three
  // in four soldiers march on the enemy's slot across the field; the rest hold their place.
  explicit BattleScenario(Crowd::Simulator& sim) : sim_(sim) {
    using Crowd::CrowdController;
    using Crowd::CrowdSimulator;
    using Crowd::Layer;
    using Crowd::Vector2;
    sim.SetTimeStep(CrowdSimulator::kTimeStep);
    sim.SetAgentDefaults(CrowdSimulator::kNeighborDist, CrowdSimulator::kMaxNeighbors, CrowdSimulator::kTimeHorizon,
                         CrowdSimulator::kTimeHorizonObst, CrowdSimulator::kRadius, CrowdSimulator::kMaxSpeed);
    for (int side = 0; side < 2; ++side) {
      const float facing = side == 0 ? 1.0f : -1.0f;  // the left side faces +x
      const int32_t general = sim.AddAgent(Vector2(-34.0f * facing, -0.5f));
      sim.SetAgentMaxSpeed(general, kGeneralSpeed);
      sim.SetAgentWeight(general, CrowdController::kGeneralWeight);
      sim.SetAgentRadius(general, CrowdController::kGeneralRadius);
      sim.SetAgentLayer(general, Layer::DefaultAgent);
      sim.SetAgentAvoidLayer(general, Layer{});
      generals_.push_back(general);
      ids_.push_back(general);
      for (int k = 0; k < 200; ++k) {
        const float x = (-32.0f + static_cast<float>(k / 14)) * facing;
        const float z = -6.5f + static_cast<float>(k % 14);
        const int32_t id = sim.AddAgent(Vector2(x, z));
        sim.SetAgentMaxSpeed(id, kSoldierSpeed);
        sim.SetAgentWeight(id, CrowdController::kSoldierWeight);
        sim.SetAgentRadius(id, CrowdController::kSoldierRadius);
        sim.SetAgentLayer(id, Layer::DefaultAgent);
        sim.SetAgentAvoidLayer(id, Layer::DefaultAgent);
        const bool marching = k % 4 != 3;
        sim.SetAgentStop(id, !marching);
        soldiers_.push_back({id, Vector2(-x, z), marching});
        ids_.push_back(id);
      }
    }
  }

  // What the units do every frame around the step: soldiers steer (the component's rule plus its jitter) and
  // are held to the field; generals walk by themselves and write their positions into their agents.
  void Frame() {
    using Crowd::CrowdController;
    using Crowd::Vector2;
    for (const Soldier& s : soldiers_) {
      if (!s.marching) continue;
      const Vector2 p = sim_.GetAgentPosition(s.id);
      const Vector2 held(CrowdController::ClampToBound(p.x, Vector2(-35.0f, 35.0f)),
                         CrowdController::ClampToBound(p.y, Vector2(-6.5f, 6.5f)));
      sim_.SetAgentPosition(s.id, held);
      sim_.SetAgentPrefVelocity(s.id,
                                CrowdController::PreferredVelocity(held, s.goal) + 0.001f * jitter_.InsideUnitCircle());
    }
    for (size_t g = 0; g < generals_.size(); ++g) {
      const Vector2 p = sim_.GetAgentPosition(generals_[g]);
      const float dx = (g == 0 ? 1.0f : -1.0f) * kGeneralSpeed * Crowd::CrowdSimulator::kTimeStep;
      sim_.SetAgentPosition(generals_[g], Vector2(std::clamp(p.x + dx, -35.0f, 35.0f), p.y));
    }
  }

  // Every agent in the order it was added.
  const std::vector<int32_t>& ids() const { return ids_; }

 private:
  static constexpr float kSoldierSpeed = 1.5f;
  static constexpr float kGeneralSpeed = 1.0f;
  struct Soldier {
    int32_t id;
    Crowd::Vector2 goal;
    bool marching;
  };

  Crowd::Simulator& sim_;
  std::vector<int32_t> ids_;
  std::vector<Soldier> soldiers_;
  std::vector<int32_t> generals_;
  engine::Rng jitter_{0x5eed};
};

}  // namespace crowdbench
