// The step as a whole: the clock, and results that do not depend on how many workers share the work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "CrowdTestSupport.h"
#include "crowd/Simulator.h"
#include "engine/Parallel.h"

namespace {

using Crowd::Layer;
using Crowd::Simulator;
using Crowd::Vector2;

// Checks the clock and the worker setting, then runs one scripted crowd with different worker
// counts and compares the outcomes byte for byte. RunMixedCrowd builds the same scene and makes
// the same calls each time, so the worker count is the only input that varies. It changes the
// engine's process-wide worker limit and puts the old one back before returning.
TEST(Step, WithoutAgentsOnlyTheClockAdvances) {
  Simulator sim;
  sim.SetTimeStep(0.04f);
  sim.SetGlobalTime(1.0f);
  sim.DoStep();
  sim.DoStep();
  EXPECT_FLOAT_EQ(sim.GetGlobalTime(), 1.08f);
  EXPECT_EQ(sim.GetNumAgents(), 0);
}

TEST(Step, WorkerCountDefaultsToTheEnginePool) {
  Simulator sim;
  EXPECT_EQ(sim.GetNumWorkers(), engine::Parallel::MaxWorkers());
  sim.SetNumWorkers(4);
  EXPECT_EQ(sim.GetNumWorkers(), 4);
  sim.SetNumWorkers(-3);
  EXPECT_EQ(sim.GetNumWorkers(), engine::Parallel::MaxWorkers());
}

// Entry i of each vector belongs to the same agent, in the order of the final id list.
struct Snapshot {
  std::vector<Vector2> positions, velocities, newVelocities;
};

// A mixed crowd: a ring swapping sides through a box, a block of held agents, light and heavy agents, agents in
// other layers, coincident pairs; removals and additions on the way.
Snapshot RunMixedCrowd(int workers) {
  // The batch size follows `workers`; the pool itself is capped at the machine size.
  const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // With 20 workers on a machine of 8 threads, the pool is limited to 8 while the simulator still
  // divides its work for 20.
  const int previous = engine::Parallel::SetMaxWorkers(std::min(workers, machine));
  Simulator sim;
  sim.SetTimeStep(0.1f);
  sim.SetNumWorkers(workers);
  const std::vector<Vector2> box = {Vector2(-3, -3), Vector2(3, -3), Vector2(3, 3), Vector2(-3, 3)};
  sim.AddObstacle(box);
  std::vector<int32_t> ids;
  std::vector<Vector2> goals;
  crowdtest::AddCircle(sim, 300, 40.0f, 0.5f, 1.5f, ids, goals);
  for (int i = 0; i < 60; ++i) {
    // Integer division makes rows of six: x runs from 10 to 15 and y from -2 to 7.
    const int32_t id = crowdtest::AddMutualAgent(sim, Vector2(10.0f + (i % 6), -2.0f + (i / 6)), 0.4f, 1.0f);
    // The different strides mix the settings. Agent 35, for example, moves freely, has weight
    // 0.75, is in Layer3 and avoids both layers.
    sim.SetAgentStop(id, i % 3 == 0);
    sim.SetAgentWeight(id, (i % 4) * 0.25f);
    if (i % 5 == 0) sim.SetAgentLayer(id, Layer::Layer3);
    if (i % 7 == 0) sim.SetAgentAvoidLayer(id, Layer::DefaultAgent | Layer::Layer3);
    ids.push_back(id);
    goals.push_back(Vector2(-10.0f, 0.0f));
  }
  for (int i = 0; i < 4; ++i) {
    ids.push_back(crowdtest::AddMutualAgent(sim, Vector2(0, 20), 0.5f, 1.0f));
    goals.push_back(Vector2(0, 20));
  }
  for (int step = 0; step < 80; ++step) {
    if (step == 30) {
      sim.RemoveAgent(ids[5]);
      sim.RemoveAgent(ids[200]);
      // The higher index goes first; erasing entry 5 before it would shift entry 200 down to 199.
      // Ids and goals must lose the same entries, as they are matched by index.
      ids.erase(ids.begin() + 200);
      goals.erase(goals.begin() + 200);
      ids.erase(ids.begin() + 5);
      goals.erase(goals.begin() + 5);
      ids.push_back(crowdtest::AddMutualAgent(sim, Vector2(0, -20), 0.5f, 1.0f));
      goals.push_back(Vector2(0, 20));
    }
    crowdtest::SteerToGoals(sim, ids, goals);
    sim.DoStep();
  }
  Snapshot s;
  for (int32_t id : ids) {
    s.positions.push_back(sim.GetAgentPosition(id));
    s.velocities.push_back(sim.GetAgentVelocity(id));
    s.newVelocities.push_back(sim.GetAgentNewVelocity(id));
  }
  engine::Parallel::SetMaxWorkers(previous);
  return s;
}

// Comparing bytes is stricter than comparing floats, since 0.0 and -0.0 count as different. The
// size check comes first so that memcmp stays within both vectors.
bool BitwiseEqual(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector2)) == 0;
}

TEST(Step, ResultsAreBitIdenticalForAnyNumberOfWorkers) {
  const Snapshot one = RunMixedCrowd(1);
  // Two runs that broke down into the same NaN bytes would compare equal, so the baseline must be
  // finite.
  for (const Vector2& p : one.positions) ASSERT_TRUE(crowdtest::Finite(p));
  for (int workers : {4, 20}) {
    SCOPED_TRACE(workers);
    const Snapshot many = RunMixedCrowd(workers);
    EXPECT_TRUE(BitwiseEqual(one.positions, many.positions));
    EXPECT_TRUE(BitwiseEqual(one.velocities, many.velocities));
    EXPECT_TRUE(BitwiseEqual(one.newVelocities, many.newVelocities));
  }
}

}  // namespace
