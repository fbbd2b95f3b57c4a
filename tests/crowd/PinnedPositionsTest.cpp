// Circle crossings of several sizes, some with walls in the way: after a fixed number of steps every agent must
// stand exactly where the step has always put it, bit for bit, on one worker and on many. The digests were taken
// from the step before it was tuned for speed; any change to the order of the float work shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "crowd/Simulator.h"
#include "engine/Parallel.h"

namespace {

using Crowd::Layer;
using Crowd::Simulator;
using Crowd::Vector2;

// FNV-1a over the bytes of every position and velocity, in the order the agents were added.
uint64_t StateDigest(const Simulator& sim, const std::vector<int32_t>& ids) {
  uint64_t hash = 0xcbf29ce484222325ull;
  auto add = [&hash](float f) {
    unsigned char bytes[sizeof(float)];
    std::memcpy(bytes, &f, sizeof(float));
    for (unsigned char b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
  };
  for (int32_t id : ids) {
    const Vector2 p = sim.GetAgentPosition(id);
    const Vector2 v = sim.GetAgentVelocity(id);
    add(p.x);
    add(p.y);
    add(v.x);
    add(v.y);
  }
  return hash;
}

struct Crossing {
  const char* name;
  int agents;
  int steps;
  bool walls;  // four boxes across the paths of the diagonals
  uint64_t digest;
};

// The crowd bench's circle (radius 200, the same agent settings), every agent heading for the far side; the
// preferred velocity is the unit vector to the goal, or the offset once nearer than 1.
uint64_t RunCrossing(const Crossing& c, int workers) {
  const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int previous = engine::Parallel::SetMaxWorkers(std::min(workers, machine));
  Simulator sim;
  sim.SetNumWorkers(workers);
  sim.SetTimeStep(0.25f);
  sim.SetAgentDefaults(15.0f, 10, 10.0f, 10.0f, 1.5f, 2.0f);
  std::vector<int32_t> ids;
  std::vector<Vector2> goals;
  for (int i = 0; i < c.agents; ++i) {
    const float angle = static_cast<float>(i) * 2.0f * 3.14159265358979f / static_cast<float>(c.agents);
    const Vector2 p(200.0f * std::cos(angle), 200.0f * std::sin(angle));
    const int32_t id = sim.AddAgent(p);
    sim.SetAgentLayer(id, Layer::DefaultAgent);
    sim.SetAgentAvoidLayer(id, Layer::DefaultAgent);
    ids.push_back(id);
    goals.push_back(-p);
  }
  if (c.walls) {
    for (Vector2 centre : {Vector2(-100, 100), Vector2(100, 100), Vector2(100, -100), Vector2(-100, -100)}) {
      const std::array<Vector2, 4> box{centre + Vector2(-15, -15), centre + Vector2(15, -15),
                                       centre + Vector2(15, 15), centre + Vector2(-15, 15)};
      sim.AddObstacle(box);
    }
  }
  for (int step = 0; step < c.steps; ++step) {
    for (size_t i = 0; i < ids.size(); ++i) {
      Vector2 v = goals[i] - sim.GetAgentPosition(ids[i]);
      if (Crowd::RVOMath::AbsSq(v) > 1.0f) v = Crowd::RVOMath::Normalize(v);
      sim.SetAgentPrefVelocity(ids[i], v);
    }
    sim.DoStep();
  }
  engine::Parallel::SetMaxWorkers(previous);
  return StateDigest(sim, ids);
}

// Sizes on both sides of the counts where the tree build and the moves go over to the workers.
constexpr Crossing kCrossings[] = {
    {"250 agents", 250, 400, false, 0x154502a4857d0f57ull},
    {"250 agents among walls", 250, 400, true, 0xa1f4c4bb0edb2d66ull},
    {"1000 agents", 1000, 300, false, 0x0288e7778d66bc40ull},
    {"3000 agents among walls", 3000, 120, true, 0x9a4e82875ea27b21ull},
};

TEST(PinnedPositions, CircleCrossingsEndWhereTheyAlwaysHaveOnAnyNumberOfWorkers) {
  for (const Crossing& c : kCrossings) {
    for (int workers : {1, 8}) {
      SCOPED_TRACE(testing::Message() << c.name << " on " << workers << " workers");
      const uint64_t digest = RunCrossing(c, workers);
      EXPECT_EQ(digest, c.digest) << std::hex << "digest 0x" << digest;
    }
  }
}

}  // namespace
