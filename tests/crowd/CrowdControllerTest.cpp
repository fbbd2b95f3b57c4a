// The unit component and the scene holder: agent life cycle, preferred velocity, field clamp, battles in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "crowd/CrowdController.h"
#include "crowd/CrowdSimulator.h"
#include "crowd/Simulator.h"
#include "engine/App.h"
#include "engine/Object.h"

namespace {

using Crowd::CrowdController;
using Crowd::CrowdSimulator;
using Crowd::Layer;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// Each bound pairs the lower limit in x with the upper limit in y, so kFieldX lets world x run
// from -35 to 35; kFieldZ does the same for world z.
const Vec2 kFieldX(-35.0f, 35.0f);
const Vec2 kFieldZ(-6.5f, 6.5f);

TEST(PreferredVelocity, WholeOffsetNearTheGoalHalfOfItFartherAway) {
  struct Case {
    const char* name;
    Vec2 position, goal, expected;
  };
  // The offset is goal minus position. The cases bracket the switch between 3.4 and 3.5: at 3.4
  // the result is still 3.4 long, at 3.5 it drops to 1.75, so the wanted speed jumps down there
  // and 2 away and 4 away give the same velocity.
  const Case cases[] = {
      {"2 away: the whole offset", Vec2(1, 1), Vec2(3, 1), Vec2(2, 0)},
      {"4 away: half of it", Vec2(1, 1), Vec2(5, 1), Vec2(2, 0)},
      {"3.4 away: still the whole", Vec2(0, 0), Vec2(0, -3.4f), Vec2(0, -3.4f)},
      {"3.5 away: half", Vec2(0, 0), Vec2(0, -3.5f), Vec2(0, -1.75f)},
      {"at the goal", Vec2(7, -2), Vec2(7, -2), Vec2(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 v = CrowdController::PreferredVelocity(c.position, c.goal);
    EXPECT_FLOAT_EQ(v.x, c.expected.x);
    EXPECT_FLOAT_EQ(v.y, c.expected.y);
  }
}

TEST(FieldClamp, HoldsEachCoordinateToItsBoundUnlessTheBoundIsZero) {
  struct Case {
    float value;
    Vec2 bound;
    float expected;
  };
  // A value on the limit stays as it is. The last row shows that a (0, 0) bound means no limit
  // rather than a clamp to zero: 36 stays 36.
  const Case cases[] = {
      {36.0f, kFieldX, 35.0f}, {-40.0f, kFieldX, -35.0f}, {12.5f, kFieldX, 12.5f},    {35.0f, kFieldX, 35.0f},
      {7.0f, kFieldZ, 6.5f},   {-6.6f, kFieldZ, -6.5f},   {36.0f, Vec2(0, 0), 36.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CrowdController::ClampToBound(c.value, c.bound), c.expected) << c.value;
  }
}

// Units reach the simulator through the static holder instance, not through a pointer handed to
// them. The simulator is static as well, so it is reset before and after each test; the expected
// agent ids start at 1 and would be off if agents from an earlier test remained.
class CrowdComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Crowd::Simulator::ResetInstance();
    holderObject = Object::Create("Crowd");
    holder = holderObject->AddBehaviour<CrowdSimulator>();
  }
  void TearDown() override { Crowd::Simulator::ResetInstance(); }

  // The unit returned has no agent yet. Init takes the agent's position from the object, so the
  // object must stand in its place before the caller runs Init.
  CrowdController* AddUnit(Vec3 position, const char* name = "unit") {
    Object* o = Object::Create(name);
    o->SetPosition(position);
    return o->AddBehaviour<CrowdController>();
  }
  // Valid only after some unit's Init: until then simulator() is null, and this would dereference
  // it.
  Crowd::Simulator& Sim() { return *holder->simulator(); }

  engine::App app{engine::AppConfig{.headless = true}};
  Object* holderObject = nullptr;
  CrowdSimulator* holder = nullptr;
};

TEST_F(CrowdComponentTest, InitCreatesTheSimulatorAndPassesTheComponentSettings) {
  EXPECT_EQ(CrowdSimulator::Instance(), holder);
  // The holder alone makes no simulator; the first unit's Init brings it into being.
  EXPECT_EQ(holder->simulator(), nullptr);
  CrowdController* unit = AddUnit(Vec3(3, 1.5f, -2));
  unit->Init(0.25f);

  ASSERT_NE(holder->simulator(), nullptr);
  EXPECT_EQ(Sim().GetTimeStep(), 0.04f);
  EXPECT_EQ(unit->agentId, 1);
  // The component's stop flag and the agent's are separate. After Init the unit is held while its
  // agent is not, and the unit stays held until Move or SetTarget.
  EXPECT_TRUE(unit->stop);
  EXPECT_FALSE(Sim().GetAgentStop(unit->agentId));
  // The ground plane maps world x and z to the agent's x and y; the height 1.5 is dropped.
  EXPECT_EQ(Sim().GetAgentPosition(unit->agentId), Vec2(3, -2));
  EXPECT_EQ(Sim().GetAgentMaxSpeed(unit->agentId), 0.25f);
  EXPECT_EQ(Sim().GetAgentWeight(unit->agentId), CrowdController::kSoldierWeight);
  EXPECT_EQ(Sim().GetAgentRadius(unit->agentId), CrowdController::kSoldierRadius);
  EXPECT_EQ(Sim().GetAgentLayer(unit->agentId), Layer::DefaultAgent);
  EXPECT_EQ(Sim().GetAgentAvoidLayer(unit->agentId), Layer::DefaultAgent);
  EXPECT_EQ(Sim().GetAgentNeighborDist(unit->agentId), 10.0f);
  EXPECT_EQ(Sim().GetAgentMaxNeighbors(unit->agentId), 10);
  EXPECT_EQ(Sim().GetAgentTimeHorizon(unit->agentId), 4.0f);
  EXPECT_EQ(Sim().GetAgentTimeHorizonObst(unit->agentId), 4.0f);

  // Settings changed after Init stay with the component.
  unit->weight = 0.6f;
  unit->Move();
  // The agent keeps the 0.5 it received in Init although the component now says 0.6, so Move does
  // not pass the weight on.
  EXPECT_EQ(Sim().GetAgentWeight(unit->agentId), 0.5f);

  CrowdController* general = AddUnit(Vec3(-3, 1.5f, 0), "general");
  // This has to come before Init, which copies the settings into the agent. The general's avoid
  // layer is empty, so he yields to nobody and the soldiers must go round him.
  general->UseGeneralSettings();
  general->Init(0.4f);
  EXPECT_EQ(general->agentId, 2);
  EXPECT_EQ(Sim().GetAgentWeight(general->agentId), CrowdController::kGeneralWeight);
  EXPECT_EQ(Sim().GetAgentAvoidLayer(general->agentId), Layer{});
}

TEST_F(CrowdComponentTest, AMovingUnitFollowsItsAgentOneStepBehind) {
  CrowdController* unit = AddUnit(Vec3(0, 1.5f, 0));
  unit->Init(0.2f);
  unit->SetTarget(Vec3(10, 1.5f, 0), 0.2f, 0.2f);
  EXPECT_FALSE(unit->stop);
  EXPECT_EQ(unit->GetGoal(), Vec2(10, 0));

  unit->DoUpdate(kFieldX, kFieldZ);  // sets the preferred velocity; the agent has not moved yet
  const Vec2 pref = Sim().GetAgentPrefVelocity(unit->agentId);
  // The goal is 10 away, past the switch, so half the offset is wanted. The preferred velocity is
  // not cut to the maximum speed of 0.2 here.
  EXPECT_NEAR(pref.x, 5.0f, 0.001f);
  EXPECT_NEAR(pref.y, 0.0f, 0.001f);
  EXPECT_EQ(unit->GetObject().position(), Vec3(0, 1.5f, 0));

  // The step moves only the agent; the object catches up in the DoUpdate that follows.
  holder->DoStep();
  unit->DoUpdate(kFieldX, kFieldZ);
  const Vec3 moved = unit->GetObject().position();
  // The wanted speed of 5 is held to the maximum of 0.2, which gives 0.2 * 0.04 = 0.008 along x.
  EXPECT_NEAR(moved.x, 0.2f * 0.04f, 1e-6f);  // full speed for one fixed step
  EXPECT_EQ(moved.y, 1.5f);                   // the height is the unit's own
  EXPECT_EQ(unit->currentPos, moved);
}

TEST_F(CrowdComponentTest, DoUpdateHoldsTheUnitAndItsAgentInsideTheField) {
  CrowdController* unit = AddUnit(Vec3(30, 0, 0));
  unit->Init(0.2f);
  // Init leaves the unit held, and a held unit ignores its agent in DoUpdate, so it must be
  // released first.
  unit->Move();
  struct Case {
    const char* name;
    Vec2 agentAt, xBound, zBound, unitAt;
  };
  const Case cases[] = {
      {"pushed past the right edge", Vec2(36, 0), kFieldX, kFieldZ, Vec2(35, 0)},
      {"pushed past both edges", Vec2(-36, 7), kFieldX, kFieldZ, Vec2(-35, 6.5f)},
      {"inside", Vec2(12, -3), kFieldX, kFieldZ, Vec2(12, -3)},
      {"no bounds", Vec2(36, 8), Vec2(0, 0), Vec2(0, 0), Vec2(36, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Placing the agent directly stands for a push by the crowd. DoUpdate then clamps the position
    // for the object and writes it back to the agent: (-36, 7) becomes (-35, 6.5) in both. Without
    // the write-back the agent would go on from outside the field.
    holder->SetAgentPosition(unit->agentId, c.agentAt);
    unit->DoUpdate(c.xBound, c.zBound);
    EXPECT_EQ(unit->GetObject().position(), Vec3(c.unitAt.x, 0, c.unitAt.y));
    EXPECT_EQ(holder->GetAgentPosition(unit->agentId), c.unitAt);
  }
  // Without bounds nothing is written back into the agent.
  holder->SetAgentPosition(unit->agentId, Vec2(40, 0));
  unit->DoUpdate();
  EXPECT_EQ(unit->GetObject().position(), Vec3(40, 0, 0));
}

TEST_F(CrowdComponentTest, AHeldUnitNeitherMovesNorSteers) {
  CrowdController* unit = AddUnit(Vec3(1, 0, 1));
  unit->Init(0.2f);
  unit->SetTarget(Vec3(8, 0, 1), 0.2f, 0.2f);
  unit->Stop();
  EXPECT_TRUE(Sim().GetAgentStop(unit->agentId));
  // Agent and object are set apart on purpose, so that a DoUpdate that still followed the agent
  // would show.
  holder->SetAgentPosition(unit->agentId, Vec2(5, 5));
  unit->DoUpdate(kFieldX, kFieldZ);
  EXPECT_EQ(unit->GetObject().position(), Vec3(1, 0, 1));
  EXPECT_EQ(Sim().GetAgentPosition(unit->agentId), Vec2(5, 5));
  // An unheld unit at (1, 1) with its goal at (8, 1) would want 3.5 along x; zero shows that no
  // steering was set.
  EXPECT_EQ(Sim().GetAgentPrefVelocity(unit->agentId), Vec2(0, 0));
  // The hold also applies inside the simulator: a step leaves the stopped agent in place.
  holder->DoStep();
  EXPECT_EQ(Sim().GetAgentPosition(unit->agentId), Vec2(5, 5));
}

TEST_F(CrowdComponentTest, RemoveForgetsTheAgentAndAGeneralWritesHisPosition) {
  CrowdController* soldier = AddUnit(Vec3(0, 0, 0));
  CrowdController* general = AddUnit(Vec3(4, 0, 2), "general");
  soldier->Init(0.2f);
  general->UseGeneralSettings();
  general->Init(0.3f);
  soldier->Remove();
  EXPECT_EQ(soldier->agentId, 0);
  EXPECT_EQ(Sim().GetNumAgents(), 1);
  soldier->Remove();  // a second removal does nothing
  EXPECT_EQ(Sim().GetNumAgents(), 1);

  general->GetObject().SetPosition(Vec3(-2, 1, 3));
  // This copies in the opposite direction to DoUpdate, from object to agent. The general's id
  // still works after the soldier's agent was removed.
  general->SetPosition();
  EXPECT_EQ(Sim().GetAgentPosition(general->agentId), Vec2(-2, 3));
}

TEST_F(CrowdComponentTest, ClosingTheBattleDisposesTheSimulatorAndTheNextBattleStartsAtId1) {
  CrowdController* veteran = AddUnit(Vec3(0, 0, 0), "pooled soldier");
  veteran->GetObject().SetKeepAcrossLoads(true);
  veteran->Init(0.2f);
  AddUnit(Vec3(3, 0, 0))->Init(0.2f);
  ASSERT_EQ(veteran->agentId, 1);

  // The holder takes the simulator and its agents with it, but the veteran lives on with agentId
  // still 1. The fixture's holder pointers dangle from here, so Sim() must not be used below.
  Object::DestroyImmediate(holderObject);  // the battle scene closes
  EXPECT_FALSE(Crowd::Simulator::HasInstance());
  EXPECT_EQ(CrowdSimulator::Instance(), nullptr);
  veteran->Stop();  // no holder: nothing happens
  veteran->DoUpdate(kFieldX, kFieldZ);

  // The next battle.
  Object* nextHolderObject = Object::Create("Crowd");
  CrowdSimulator* next = nextHolderObject->AddBehaviour<CrowdSimulator>();
  EXPECT_EQ(CrowdSimulator::Instance(), next);
  CrowdController* recruit = AddUnit(Vec3(5, 0, 0));
  recruit->Init(0.2f);
  recruit->Move();
  EXPECT_EQ(recruit->agentId, 1);

  // The pooled soldier's old id 1 belongs to the finished battle: it must not reach the recruit's agent.
  veteran->Stop();
  veteran->Remove();
  // Remove clears the outdated id yet takes no agent out of the new simulator, whose count stays
  // at 1.
  EXPECT_EQ(veteran->agentId, 0);
  EXPECT_EQ(next->simulator()->GetNumAgents(), 1);
  EXPECT_FALSE(next->simulator()->GetAgentStop(recruit->agentId));

  // Placed again, it gets an agent of the new battle.
  veteran->Init(0.2f);
  EXPECT_EQ(veteran->agentId, 2);
  // Initialised twice, a unit keeps only one agent.
  veteran->Init(0.2f);
  // The second Init drops agent 2 and adds a new one. Ids are not reused, so it gets 3, and the
  // count of 2 is the recruit plus the veteran.
  EXPECT_EQ(veteran->agentId, 3);
  EXPECT_EQ(next->simulator()->GetNumAgents(), 2);
}

TEST_F(CrowdComponentTest, WithoutAHolderEveryOperationDoesNothing) {
  Object::DestroyImmediate(holderObject);
  CrowdController* unit = AddUnit(Vec3(1, 0, 1));
  unit->Init(0.2f);
  // Id 0 means the unit has no agent; Init does not create a simulator when there is no holder.
  EXPECT_EQ(unit->agentId, 0);
  unit->SetTarget(Vec3(5, 0, 5), 0.2f, 0.2f);
  unit->DoUpdate(kFieldX, kFieldZ);
  unit->SetPosition();
  unit->Remove();
  EXPECT_EQ(unit->GetObject().position(), Vec3(1, 0, 1));
  EXPECT_FALSE(Crowd::Simulator::HasInstance());
}

TEST_F(CrowdComponentTest, ACopiedUnitOwnsNoAgent) {
  CrowdController* unit = AddUnit(Vec3(1, 0, 1));
  unit->weight = 0.7f;
  unit->Init(0.2f);
  // The copy is taken while the original owns an agent. Settings such as the weight carry over but
  // the id does not, since two units with one id would steer and remove the same agent.
  Object* copy = Object::Instantiate(unit->GetObject());
  CrowdController* copied = copy->GetBehaviour<CrowdController>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->agentId, 0);
  EXPECT_EQ(copied->weight, 0.7f);
}

TEST_F(CrowdComponentTest, MarchingSoldiersAvoidEachOtherAndTheGeneral) {
  // A general stands in the middle; two files of soldiers march through each other and past him, frame by frame
  // as the battle drives them.
  CrowdController* general = AddUnit(Vec3(0, 0, 0), "general");
  general->UseGeneralSettings();
  general->Init(0.3f);
  std::vector<CrowdController*> soldiers;
  // Soldiers 0 to 4 start at x = -6 and 5 to 9 at x = 6, with z from -2 to 2 in both files. Each
  // target mirrors x and keeps z, so the files meet head on; soldiers 2 and 7, at z = 0, aim
  // straight through the general.
  for (int i = 0; i < 10; ++i) {
    const float z = -2.0f + 1.0f * (i % 5);  // one slot apart
    const float x = i < 5 ? -6.0f : 6.0f;
    CrowdController* s = AddUnit(Vec3(x, 0, z));
    s->Init(0.2f);
    s->SetTarget(Vec3(-x, 0, z), 0.2f, 0.2f);
    soldiers.push_back(s);
  }
  float soldierGap = 1e9f;
  float generalGap = 1e9f;
  // At 0.04 a step, 4000 frames make 160 units of time, enough for 32 units of travel at speed
  // 0.2. The march is 12 long, which leaves ample room for detours.
  for (int frame = 0; frame < 4000; ++frame) {
    holder->DoStep();
    // Writing his fixed position back after each step keeps the general's agent at the origin,
    // whatever the step did to it.
    general->SetPosition();
    for (CrowdController* s : soldiers) s->DoUpdate(kFieldX, kFieldZ);
    for (size_t i = 0; i < soldiers.size(); ++i) {
      const Vec3 p = soldiers[i]->GetObject().position();
      // The general stands at the origin, so the soldier's distance from it is the distance
      // between centres; taking off both radii leaves the gap, negative on overlap.
      generalGap = std::min(generalGap,
                            std::hypot(p.x, p.z) - CrowdController::kSoldierRadius - CrowdController::kGeneralRadius);
      for (size_t j = i + 1; j < soldiers.size(); ++j) {
        const Vec3 q = soldiers[j]->GetObject().position();
        soldierGap = std::min(soldierGap, std::hypot(p.x - q.x, p.z - q.z) - 2 * CrowdController::kSoldierRadius);
      }
    }
  }
  // Both gaps are the smallest over all frames, so a brief overlap on the way fails too; up to
  // 0.01 is tolerated.
  EXPECT_GE(soldierGap, -0.01f);
  EXPECT_GE(generalGap, -0.01f);
  for (CrowdController* s : soldiers) {
    const Vec3 p = s->GetObject().position();
    EXPECT_NEAR(p.x, s->targetPos.x, 0.5f);
    EXPECT_NEAR(p.z, s->targetPos.z, 0.5f);
  }
}

}  // namespace
