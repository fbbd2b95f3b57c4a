// A battle-sized crowd over a long run: the positions must come out byte for byte as they always have, on any
// number of workers. The digest below was taken from the step as it was before its threading was reworked;
// a change that moves any agent by one bit fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "crowd/CrowdController.h"
#include "crowd/CrowdSimulator.h"
#include "crowd/Simulator.h"
#include "engine/Parallel.h"
#include "engine/Random.h"

namespace {

using Crowd::CrowdController;
using Crowd::CrowdSimulator;
using Crowd::Layer;
using Crowd::Simulator;
using Crowd::Vector2;

// FNV-1a over the bytes of every position, in the order the agents were added.
uint64_t PositionDigest(const Simulator& sim, const std::vector<int32_t>& ids) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (int32_t id : ids) {
    const Vector2 p = sim.GetAgentPosition(id);
    unsigned char bytes[2 * sizeof(float)];
    std::memcpy(bytes, &p.x, sizeof(float));
    std::memcpy(bytes + sizeof(float), &p.y, sizeof(float));
    for (unsigned char b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
  }
  return hash;
}

struct Soldier {
  int32_t id;
  Vector2 goal;
  bool marching;
};

// Two blocks of 200 soldiers with their generals marching into each other with the battle's settings, the
// units steering and holding their agents to the field around every step (as crowd_bench --scenario battle).
uint64_t RunBattle(int workers, int steps) {
  const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int previous = engine::Parallel::SetMaxWorkers(std::min(workers, machine));
  Simulator sim;
  sim.SetNumWorkers(workers);
  sim.SetTimeStep(CrowdSimulator::kTimeStep);
  sim.SetAgentDefaults(CrowdSimulator::kNeighborDist, CrowdSimulator::kMaxNeighbors, CrowdSimulator::kTimeHorizon,
                       CrowdSimulator::kTimeHorizonObst, CrowdSimulator::kRadius, CrowdSimulator::kMaxSpeed);
  const float soldierSpeed = 1.5f;
  const float generalSpeed = 1.0f;
  std::vector<int32_t> ids;
  std::vector<Soldier> soldiers;
  std::vector<int32_t> generals;
  for (int side = 0; side < 2; ++side) {
    const float facing = side == 0 ? 1.0f : -1.0f;
    const int32_t general = sim.AddAgent(Vector2(-34.0f * facing, -0.5f));
    sim.SetAgentMaxSpeed(general, generalSpeed);
    sim.SetAgentWeight(general, CrowdController::kGeneralWeight);
    sim.SetAgentRadius(general, CrowdController::kGeneralRadius);
    sim.SetAgentLayer(general, Layer::DefaultAgent);
    sim.SetAgentAvoidLayer(general, Layer{});
    generals.push_back(general);
    ids.push_back(general);
    for (int k = 0; k < 200; ++k) {
      const float x = (-32.0f + static_cast<float>(k / 14)) * facing;
      const float z = -6.5f + static_cast<float>(k % 14);
      const int32_t id = sim.AddAgent(Vector2(x, z));
      sim.SetAgentMaxSpeed(id, soldierSpeed);
      sim.SetAgentWeight(id, CrowdController::kSoldierWeight);
      sim.SetAgentRadius(id, CrowdController::kSoldierRadius);
      sim.SetAgentLayer(id, Layer::DefaultAgent);
      sim.SetAgentAvoidLayer(id, Layer::DefaultAgent);
      const bool marching = k % 4 != 3;
      sim.SetAgentStop(id, !marching);
      soldiers.push_back({id, Vector2(-x, z), marching});
      ids.push_back(id);
    }
  }
  engine::Rng jitter(0x5eed);
  for (int step = 0; step < steps; ++step) {
    for (const Soldier& s : soldiers) {
      if (!s.marching) continue;
      const Vector2 p = sim.GetAgentPosition(s.id);
      const Vector2 held(CrowdController::ClampToBound(p.x, Vector2(-35.0f, 35.0f)),
                         CrowdController::ClampToBound(p.y, Vector2(-6.5f, 6.5f)));
      sim.SetAgentPosition(s.id, held);
      sim.SetAgentPrefVelocity(s.id,
                               CrowdController::PreferredVelocity(held, s.goal) + 0.001f * jitter.InsideUnitCircle());
    }
    for (size_t g = 0; g < generals.size(); ++g) {
      const Vector2 p = sim.GetAgentPosition(generals[g]);
      const float dx = (g == 0 ? 1.0f : -1.0f) * generalSpeed * CrowdSimulator::kTimeStep;
      sim.SetAgentPosition(generals[g], Vector2(std::clamp(p.x + dx, -35.0f, 35.0f), p.y));
    }
    sim.DoStep();
  }
  engine::Parallel::SetMaxWorkers(previous);
  return PositionDigest(sim, ids);
}

constexpr uint64_t kBattleDigestAfter2000Steps = 0x5cbd08b479962492ull;

TEST(BattleStep, PositionsAfter2000StepsAreUnchangedOnAnyNumberOfWorkers) {
  for (int workers : {1, 4, 8, 15}) {
    SCOPED_TRACE(workers);
    const uint64_t digest = RunBattle(workers, 2000);
    EXPECT_EQ(digest, kBattleDigestAfter2000Steps) << std::hex << "digest 0x" << digest;
  }
}

}  // namespace
