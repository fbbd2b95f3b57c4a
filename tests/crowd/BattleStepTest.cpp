// A battle-sized crowd over a long run: the positions must come out byte for byte as they always have, on any
// number of workers. The digest below was taken from the step as it was before its threading was reworked;
// a change that moves any agent by one bit fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "BattleScenario.h"
#include "crowd/Simulator.h"
#include "engine/Parallel.h"

namespace {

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

// The battle of crowd_bench --scenario battle, run on the given number of workers.
uint64_t RunBattle(int workers, int steps) {
  const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int previous = engine::Parallel::SetMaxWorkers(std::min(workers, machine));
  Simulator sim;
  sim.SetNumWorkers(workers);
  crowdbench::BattleScenario battle(sim);
  for (int step = 0; step < steps; ++step) {
    battle.Frame();
    sim.DoStep();
  }
  engine::Parallel::SetMaxWorkers(previous);
  return PositionDigest(sim, battle.ids());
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
