// Agent ids, the id-to-index lookup across swap-back removal, the life cycle and operations on dead ids.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "CrowdTestSupport.h"
#include "crowd/Simulator.h"

namespace {

using Crowd::Layer;
using Crowd::Simulator;
using Crowd::Vector2;

// Checks how the simulator hands out ids, how an id keeps finding its agent while the records
// move, and what each call answers when there is no agent to act on. Ids and indices are separate:
// an id belongs to one agent for good, while an index is a slot that removal may give to another
// agent. The life-cycle tests go through Clear, which empties a simulator for further use,
// Dispose, which ends its use, and ResetInstance, which makes the shared instance start anew.
TEST(SimulatorIds, IssuedInIncreasingOrderAndNeverReused) {
  Simulator sim;
  EXPECT_EQ(sim.AddAgent(Vector2(0, 0)), 1);
  EXPECT_EQ(sim.AddAgent(Vector2(1, 0)), 2);
  EXPECT_TRUE(sim.RemoveAgent(2));
  EXPECT_EQ(sim.AddAgent(Vector2(2, 0)), 3);
  EXPECT_FALSE(sim.RemoveAgent(2));
  EXPECT_FALSE(sim.RemoveAgent(0));
  // GetAgentId uses up an id without adding an agent.
  EXPECT_EQ(sim.GetAgentId(), 4);
  EXPECT_EQ(sim.AddAgent(Vector2(3, 0)), 5);
  // The live agents are 1, 3 and 5; id 2 was removed and id 4 was only drawn.
  EXPECT_EQ(sim.GetNumAgents(), 3);
}

// With ids 1, 2 and 3, removing the first moves the record of id 3 from index 2 to index 0, while
// id 2 stays at index 1. Removing the last agent or the only one moves nothing.
TEST(SimulatorIds, LookupFollowsTheRecordMovedBySwapBackRemoval) {
  struct Case {
    const char* name;
    int count;
    int removeIndex;
  };
  const Case cases[] = {
      {"first of three", 3, 0},
      {"middle of three", 3, 1},
      {"last of three", 3, 2},
      {"the only one", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Simulator sim;
    std::vector<int32_t> ids;
    // Each position encodes the agent's number, (i, 10i), so a lookup that reaches the wrong
    // record shows in the position check below.
    for (int i = 0; i < c.count; ++i) ids.push_back(sim.AddAgent(Vector2(static_cast<float>(i), 10.0f * i)));
    const int32_t removed = ids[static_cast<size_t>(c.removeIndex)];
    ASSERT_TRUE(sim.RemoveAgent(removed));

    EXPECT_EQ(sim.GetNumAgents(), c.count - 1);
    EXPECT_EQ(sim.GetAgentIndex(removed), -1);
    EXPECT_FALSE(sim.RemoveAgent(removed));
    const int last = c.count - 1;
    if (c.removeIndex != last) {
      // The last agent took the freed slot, and its id still reaches it.
      EXPECT_EQ(sim.GetAgentIndex(ids[static_cast<size_t>(last)]), c.removeIndex);
    }
    for (int i = 0; i < c.count; ++i) {
      if (i == c.removeIndex) continue;
      EXPECT_EQ(sim.GetAgentPosition(ids[static_cast<size_t>(i)]), Vector2(static_cast<float>(i), 10.0f * i));
    }
  }
}

TEST(SimulatorIds, AddedAgentsTakeTheDefaultsOrTheGivenSettingsAndStartOutsideEveryLayer) {
  Simulator sim;
  // The six numbers all differ, so two settings stored in each other's place would fail a check.
  // Values are stored unchanged, which is why exact float comparison works.
  sim.SetAgentDefaults(10.0f, 7, 4.0f, 3.0f, 0.5f, 0.2f, Vector2(1, 2));
  const int32_t byDefault = sim.AddAgent(Vector2(5, 6));
  EXPECT_EQ(sim.GetAgentNeighborDist(byDefault), 10.0f);
  EXPECT_EQ(sim.GetAgentMaxNeighbors(byDefault), 7);
  EXPECT_EQ(sim.GetAgentTimeHorizon(byDefault), 4.0f);
  EXPECT_EQ(sim.GetAgentTimeHorizonObst(byDefault), 3.0f);
  EXPECT_EQ(sim.GetAgentRadius(byDefault), 0.5f);
  EXPECT_EQ(sim.GetAgentMaxSpeed(byDefault), 0.2f);
  EXPECT_EQ(sim.GetAgentVelocity(byDefault), Vector2(1, 2));
  EXPECT_EQ(sim.GetAgentPosition(byDefault), Vector2(5, 6));
  EXPECT_EQ(sim.GetAgentLayer(byDefault), Layer{});
  EXPECT_EQ(sim.GetAgentAvoidLayer(byDefault), Layer{});
  EXPECT_EQ(sim.GetAgentWeight(byDefault), 0.0f);
  EXPECT_FALSE(sim.GetAgentStop(byDefault));

  const int32_t given = sim.AddAgent(Vector2(0, 0), 3.0f, 2, 1.5f, 2.5f, 0.7f, 1.1f);
  EXPECT_EQ(sim.GetAgentNeighborDist(given), 3.0f);
  EXPECT_EQ(sim.GetAgentMaxNeighbors(given), 2);
  EXPECT_EQ(sim.GetAgentRadius(given), 0.7f);
  // The overload without a velocity starts the agent at rest; it does not fall back on the default
  // velocity (1, 2).
  EXPECT_EQ(sim.GetAgentVelocity(given), Vector2(0, 0));
}

TEST(SimulatorLifeCycle, ClearEmptiesEverythingButKeepsTheIdCounters) {
  Simulator sim;
  sim.SetAgentDefaults(10.0f, 10, 4.0f, 4.0f, 0.5f, 0.2f);
  sim.AddAgent(Vector2(0, 0));
  sim.AddAgent(Vector2(1, 0));
  const std::vector<Vector2> wall = {Vector2(0, 5), Vector2(5, 5)};
  EXPECT_EQ(sim.AddObstacle(wall), 1);
  // The step length and the clock are moved off their initial values first, since otherwise the
  // resets checked after Clear would prove nothing.
  sim.SetTimeStep(0.04f);
  sim.DoStep();
  ASSERT_GT(sim.GetGlobalTime(), 0.0f);

  sim.Clear();
  EXPECT_EQ(sim.GetNumAgents(), 0);
  EXPECT_EQ(sim.GetNumObstacleVertices(), 0);
  EXPECT_EQ(sim.GetTimeStep(), 0.1f);
  EXPECT_EQ(sim.GetGlobalTime(), 0.0f);
  EXPECT_GE(sim.GetNumWorkers(), 1);
  EXPECT_EQ(sim.GetFirstObstacleVertexId(1), -1);
  // Ids continue; the defaults are zero again.
  const int32_t next = sim.AddAgent(Vector2(0, 0));
  EXPECT_EQ(next, 3);
  EXPECT_EQ(sim.GetAgentRadius(next), 0.0f);
  EXPECT_EQ(sim.GetAgentMaxNeighbors(next), 0);
  // Agents and obstacles have counters of their own: two agents were added before Clear and one
  // obstacle, so the next ids are 3 and 2.
  EXPECT_EQ(sim.AddObstacle(wall), 2);
}

TEST(SimulatorLifeCycle, OperationsOnIdsThatAreNotLiveDoNothing) {
  Simulator sim;
  const int32_t kept = sim.AddAgent(Vector2(1, 1), 5.0f, 3, 2.0f, 2.0f, 0.5f, 1.0f);
  const int32_t gone = sim.AddAgent(Vector2(2, 2), 5.0f, 3, 2.0f, 2.0f, 0.5f, 1.0f);
  sim.RemoveAgent(gone);
  // These cover an id that was removed, the zero that is never issued, a negative number and one
  // far beyond the counter.
  for (int32_t id : {gone, 0, -7, 999}) {
    SCOPED_TRACE(id);
    sim.SetAgentPosition(id, Vector2(9, 9));
    sim.SetAgentPrefVelocity(id, Vector2(1, 0));
    sim.SetAgentVelocity(id, Vector2(1, 0));
    sim.SetAgentMaxSpeed(id, 3.0f);
    sim.SetAgentRadius(id, 3.0f);
    sim.SetAgentWeight(id, 3.0f);
    sim.SetAgentLayer(id, Layer::AllLayer);
    sim.SetAgentAvoidLayer(id, Layer::AllLayer);
    sim.SetAgentStop(id, true);
    sim.SetAgentMaxNeighbors(id, 3);
    sim.SetAgentNeighborDist(id, 3.0f);
    sim.SetAgentTimeHorizon(id, 3.0f);
    sim.SetAgentTimeHorizonObst(id, 3.0f);
    EXPECT_EQ(sim.GetAgentPosition(id), Vector2(0, 0));
    EXPECT_EQ(sim.GetAgentRadius(id), 0.0f);
    EXPECT_EQ(sim.GetAgentMaxNeighbors(id), 0);
    EXPECT_FALSE(sim.GetAgentStop(id));
    EXPECT_EQ(sim.GetAgentIndex(id), -1);
  }
  EXPECT_EQ(sim.GetNumAgents(), 1);
  // The kept agent sits at index 0, so a failed lookup that fell through to index 0 would have
  // moved it to (9, 9) and set its radius to 3.
  EXPECT_EQ(sim.GetAgentPosition(kept), Vector2(1, 1));
  EXPECT_EQ(sim.GetAgentRadius(kept), 0.5f);
}

// Even a live id is refused here with a logic_error, unlike the other getters, which answer a dead
// id with a zero value.
TEST(SimulatorLifeCycle, NeighbourListsAreNotAvailableOutsideAStep) {
  Simulator sim;
  const int32_t id = sim.AddAgent(Vector2(0, 0));
  EXPECT_THROW(sim.GetAgentAgentNeighbor(id, 0), std::logic_error);
  EXPECT_THROW(sim.GetAgentNumAgentNeighbors(id), std::logic_error);
  EXPECT_THROW(sim.GetAgentNumObstacleNeighbors(id), std::logic_error);
  EXPECT_THROW(sim.GetAgentObstacleNeighbor(id, 0), std::logic_error);
}

TEST(SimulatorLifeCycle, AfterDisposeEveryOperationDoesNothing) {
  Simulator sim;
  const int32_t id = crowdtest::AddMutualAgent(sim, Vector2(0, 0));
  sim.Dispose();
  EXPECT_TRUE(sim.IsDisposed());
  EXPECT_EQ(sim.GetNumAgents(), 0);
  // Zero marks failure, because real agent ids start at 1; AddObstacle reports its failure as -1.
  EXPECT_EQ(sim.AddAgent(Vector2(1, 1)), 0);
  EXPECT_EQ(sim.GetAgentId(), 0);
  EXPECT_FALSE(sim.RemoveAgent(id));
  sim.SetAgentPosition(id, Vector2(5, 5));
  const std::vector<Vector2> wall = {Vector2(0, 5), Vector2(5, 5)};
  EXPECT_EQ(sim.AddObstacle(wall), -1);
  // The stale entry shows that a query on a disposed simulator still empties the caller's vector.
  std::vector<int32_t> found = {42};
  EXPECT_EQ(sim.QueryAgent(Vector2(0, 0), 100.0f, found), 0);
  EXPECT_TRUE(found.empty());
  const float time = sim.GetGlobalTime();
  sim.DoStep();
  EXPECT_EQ(sim.GetGlobalTime(), time);
  // Clear does not bring a disposed simulator back to life, and a second Dispose is harmless.
  sim.Clear();
  sim.Dispose();
  EXPECT_TRUE(sim.IsDisposed());
}

TEST(SimulatorLifeCycle, InstanceIsCreatedOnFirstUseAndFreshAfterReset) {
  // Resetting at both ends keeps the shared instance from leaking between tests, in whatever order
  // they run.
  Simulator::ResetInstance();
  EXPECT_FALSE(Simulator::HasInstance());
  Simulator& first = Simulator::Instance();
  EXPECT_TRUE(Simulator::HasInstance());
  EXPECT_EQ(&Simulator::Instance(), &first);
  EXPECT_EQ(first.AddAgent(Vector2(0, 0)), 1);
  Simulator::ResetInstance();
  // Getting id 1 again shows that the counter started over, which Clear would not do. The instance
  // is fetched anew because the earlier reference belongs to the one before the reset.
  EXPECT_EQ(Simulator::Instance().AddAgent(Vector2(0, 0)), 1);
  Simulator::ResetInstance();
}

}  // namespace
