// New velocities and whole steps: free agents, weight priority, head-on pairs, rings, coincident agents, stops.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CrowdTestSupport.h"
#include "crowd/Simulator.h"

namespace {

using Crowd::Layer;
using Crowd::Simulator;
using Crowd::Vector2;
using Crowd::RVOMath::Abs;
using crowdtest::AddMutualAgent;
using crowdtest::Finite;
using crowdtest::MinGap;
using crowdtest::SteerToGoals;

TEST(NewVelocity, WithoutNeighboursIsThePreferredVelocityCutToMaxSpeed) {
  struct Case {
    Vector2 pref;
    float maxSpeed;
    Vector2 expected;
  };
  const Case cases[] = {
      {Vector2(0.1f, -0.05f), 0.2f, Vector2(0.1f, -0.05f)}, {Vector2(3.0f, 0.0f), 0.2f, Vector2(0.2f, 0.0f)},
      {Vector2(0.0f, -3.0f), 0.2f, Vector2(0.0f, -0.2f)},   {Vector2(0.0f, 0.0f), 0.2f, Vector2(0.0f, 0.0f)},
      {Vector2(1.0f, 1.0f), 0.0f, Vector2(0.0f, 0.0f)},
  };
  for (const Case& c : cases) {
    Simulator sim;
    sim.SetTimeStep(0.5f);
    const int32_t id = AddMutualAgent(sim, Vector2(4, 4), 0.5f, c.maxSpeed);
    AddMutualAgent(sim, Vector2(40, 40), 0.5f, c.maxSpeed);  // far outside the neighbour distance
    sim.SetAgentPrefVelocity(id, c.pref);
    sim.DoStep();
    EXPECT_NEAR(sim.GetAgentVelocity(id).x, c.expected.x, 1e-6f);
    EXPECT_NEAR(sim.GetAgentVelocity(id).y, c.expected.y, 1e-6f);
    EXPECT_NEAR(sim.GetAgentPosition(id).x, 4.0f + 0.5f * c.expected.x, 1e-6f);
    EXPECT_NEAR(sim.GetAgentPosition(id).y, 4.0f + 0.5f * c.expected.y, 1e-6f);
  }
}

TEST(NewVelocity, AgentsOutsideEveryLayerPassThroughEachOther) {
  Simulator sim;
  sim.SetAgentDefaults(15.0f, 10, 10.0f, 10.0f, 1.0f, 2.0f);
  const int32_t a = sim.AddAgent(Vector2(-3, 0));
  const int32_t b = sim.AddAgent(Vector2(3, 0));
  sim.SetAgentPrefVelocity(a, Vector2(1, 0));
  sim.SetAgentPrefVelocity(b, Vector2(-1, 0));
  sim.DoStep();
  EXPECT_EQ(sim.GetAgentVelocity(a), Vector2(1, 0));
  EXPECT_EQ(sim.GetAgentVelocity(b), Vector2(-1, 0));
}

TEST(NewVelocity, OnlyTheLighterAgentGivesWay) {
  Simulator sim;
  sim.SetTimeStep(0.1f);
  const int32_t heavy = AddMutualAgent(sim, Vector2(-3, 0), 0.5f, 1.0f);
  const int32_t light = AddMutualAgent(sim, Vector2(3, 0), 0.5f, 1.0f);
  sim.SetAgentWeight(heavy, 1.0f);
  sim.SetAgentWeight(light, 0.5f);
  sim.SetAgentVelocity(heavy, Vector2(1, 0));
  sim.SetAgentVelocity(light, Vector2(-1, 0));
  sim.SetAgentPrefVelocity(heavy, Vector2(1, 0));
  sim.SetAgentPrefVelocity(light, Vector2(-1, 0));
  sim.DoStep();
  EXPECT_EQ(sim.GetAgentVelocity(heavy), Vector2(1, 0));
  EXPECT_NE(sim.GetAgentVelocity(light), Vector2(-1, 0));
  // Head-on, the light agent steps aside.
  EXPECT_GT(std::fabs(sim.GetAgentVelocity(light).y), 0.0f);
}

// Runs the agents toward their goals; returns the smallest gap seen at any step.
float RunToGoals(Simulator& sim, const std::vector<int32_t>& ids, const std::vector<Vector2>& goals, int maxSteps,
                 int& stepsTaken, engine::Rng* jitter = nullptr) {
  float minGap = MinGap(sim, ids);
  stepsTaken = 0;
  while (stepsTaken < maxSteps && !crowdtest::AllAtGoals(sim, ids, goals)) {
    SteerToGoals(sim, ids, goals, jitter);
    sim.DoStep();
    ++stepsTaken;
    minGap = std::min(minGap, MinGap(sim, ids));
  }
  return minGap;
}

TEST(Avoidance, PairsPassEachOtherWithoutOverlapping) {
  struct Case {
    const char* name;
    Vector2 startA, goalA, startB, goalB;
  };
  const Case cases[] = {
      {"head-on", Vector2(-10, 0), Vector2(10, 0), Vector2(10, 0), Vector2(-10, 0)},
      {"head-on, slightly offset", Vector2(-10, 0.1f), Vector2(10, 0.1f), Vector2(10, 0), Vector2(-10, 0)},
      {"crossing at right angles", Vector2(-10, 0), Vector2(10, 0), Vector2(0, -10), Vector2(0, 10)},
      {"overtaking a slower agent", Vector2(-10, 0), Vector2(10, 0), Vector2(-6, 0.3f), Vector2(6, 0.3f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Simulator sim;
    sim.SetTimeStep(0.25f);
    const std::vector<int32_t> ids = {AddMutualAgent(sim, c.startA), AddMutualAgent(sim, c.startB, 1.0f, 0.5f)};
    const std::vector<Vector2> goals = {c.goalA, c.goalB};
    int steps = 0;
    const float gap = RunToGoals(sim, ids, goals, 400, steps);
    EXPECT_LT(steps, 400);
    EXPECT_GE(gap, -1e-3f);
  }
}

TEST(Avoidance, AStoppedAgentHoldsItsPlaceAndIsWalkedAround) {
  Simulator sim;
  sim.SetTimeStep(0.25f);
  const int32_t held = AddMutualAgent(sim, Vector2(0, 0));
  const int32_t walker = AddMutualAgent(sim, Vector2(-10, 0.2f));
  sim.SetAgentStop(held, true);
  sim.SetAgentVelocity(held, Vector2(0.5f, 0.5f));
  const std::vector<int32_t> ids = {held, walker};
  const std::vector<Vector2> goals = {Vector2(0, 0), Vector2(10, 0.2f)};
  float gap = MinGap(sim, ids);
  bool heldComputedAnAnswer = false;
  for (int step = 0; step < 200; ++step) {
    sim.SetAgentPrefVelocity(held, Vector2(0, 1));
    SteerToGoals(sim, {walker}, {goals[1]});
    sim.DoStep();
    gap = std::min(gap, MinGap(sim, ids));
    ASSERT_EQ(sim.GetAgentPosition(held), Vector2(0, 0));
    ASSERT_EQ(sim.GetAgentVelocity(held), Vector2(0.5f, 0.5f));
    heldComputedAnAnswer = heldComputedAnAnswer || sim.GetAgentNewVelocity(held) != Vector2(0, 0);
  }
  EXPECT_TRUE(heldComputedAnAnswer);
  EXPECT_LT(Abs(sim.GetAgentPosition(walker) - goals[1]), 1.0f);
  // The walker, which sees a standing agent moving at (0.5, 0.5), may brush it but not walk through it.
  EXPECT_GT(gap, -0.5f);

  // Released, it moves with the velocity of the last step's answer.
  sim.SetAgentStop(held, false);
  sim.SetAgentPrefVelocity(held, Vector2(0, 1));
  sim.DoStep();
  EXPECT_EQ(sim.GetAgentPosition(held), sim.GetAgentNewVelocity(held) * 0.25f);
  EXPECT_EQ(sim.GetAgentVelocity(held), sim.GetAgentNewVelocity(held));
}

TEST(Avoidance, RingsOfAgentsSwapSides) {
  // A perfectly symmetric ring jams in the middle for good (every agent slows down along its own radius), so
  // the starts are shaken a little and the battle's tiny jitter is added. A sparse ring passes without
  // overlapping; in a crowded centre, where the constraints cannot all be met, overlaps stay small.
  struct Case {
    int count;
    float worstGap;
  };
  const Case cases[] = {{12, -1e-3f}, {40, -0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Simulator sim;
    sim.SetTimeStep(0.25f);
    std::vector<int32_t> ids;
    std::vector<Vector2> goals;
    crowdtest::AddCircle(sim, c.count, 30.0f, 1.0f, 2.0f, ids, goals);
    engine::Rng jitter(7);
    for (int32_t id : ids) sim.SetAgentPosition(id, sim.GetAgentPosition(id) + 0.3f * jitter.InsideUnitCircle());
    int steps = 0;
    const float gap = RunToGoals(sim, ids, goals, 1500, steps, &jitter);
    EXPECT_LT(steps, 1500);
    EXPECT_GE(gap, c.worstGap);
  }
}

TEST(Avoidance, AgentsOnOnePointPartAndStayFinite) {
  struct Case {
    const char* name;
    int count;
    Vector2 prefVelocity;
  };
  const Case cases[] = {
      {"two at rest", 2, Vector2(0, 0)},
      {"two walking together", 2, Vector2(0.1f, 0.05f)},
      {"five at rest", 5, Vector2(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Simulator sim;
    sim.SetTimeStep(0.04f);
    std::vector<int32_t> ids;
    for (int i = 0; i < c.count; ++i) {
      ids.push_back(AddMutualAgent(sim, Vector2(2, 3), 0.4f, 0.2f));
      sim.SetAgentWeight(ids.back(), 0.5f);
    }
    for (int step = 0; step < 150; ++step) {
      for (int32_t id : ids) sim.SetAgentPrefVelocity(id, c.prefVelocity);
      sim.DoStep();
      for (int32_t id : ids) {
        ASSERT_TRUE(Finite(sim.GetAgentPosition(id))) << "step " << step;
        ASSERT_TRUE(Finite(sim.GetAgentVelocity(id))) << "step " << step;
      }
    }
    // They no longer share a point.
    EXPECT_GT(MinGap(sim, ids), -0.8f + 0.05f);
  }
}

TEST(Avoidance, AgentsWithoutHorizonsOrStepStayFinite) {
  // Settings nobody should use, but which must not poison the crowd with NaN.
  Simulator sim;
  sim.SetTimeStep(0.0f);
  const int32_t a = AddMutualAgent(sim, Vector2(0, 0));
  const int32_t b = AddMutualAgent(sim, Vector2(0.5f, 0));
  sim.SetAgentTimeHorizon(a, 0.0f);
  sim.SetAgentTimeHorizonObst(a, 0.0f);
  const std::vector<Vector2> wall = {Vector2(-5, 1), Vector2(5, 1)};
  sim.AddObstacle(wall);
  sim.SetAgentPrefVelocity(a, Vector2(0, 1));
  sim.SetAgentPrefVelocity(b, Vector2(0, 1));
  sim.DoStep();
  EXPECT_TRUE(Finite(sim.GetAgentNewVelocity(a)));
  EXPECT_TRUE(Finite(sim.GetAgentNewVelocity(b)));
}

TEST(Avoidance, ADenseCrowdStaysFiniteAndSpreadsOut) {
  // 100 agents packed far closer than their radii: the programme cannot meet every line and must fall back
  // to the least violation without producing NaN, and the crowd must open up.
  Simulator sim;
  sim.SetTimeStep(0.1f);
  std::vector<int32_t> ids;
  for (int i = 0; i < 100; ++i) {
    ids.push_back(AddMutualAgent(sim, Vector2(0.05f * (i % 10), 0.05f * (i / 10)), 0.5f, 1.0f));
  }
  const float before = MinGap(sim, ids);
  for (int step = 0; step < 200; ++step) {
    for (int32_t id : ids) sim.SetAgentPrefVelocity(id, Vector2(0, 0));
    sim.DoStep();
  }
  for (int32_t id : ids) ASSERT_TRUE(Finite(sim.GetAgentPosition(id)));
  EXPECT_GT(MinGap(sim, ids), before + 0.5f);
}

}  // namespace
