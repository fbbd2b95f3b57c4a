/*
 * Ties a unit to an agent in the scene's simulator and carries positions between the two. Init
 * adds the agent and hands it the settings, SetTarget and Move release the hold, and MoveUnit then
 * steers the agent and copies its position to the unit. Calls that touch the agent first go
 * through AgentHolder, which checks that agentId still belongs to the current simulator, so a
 * stale id is dropped before use.
 */
#include "crowd/CrowdController.h"

#include "engine/Object.h"
#include "engine/Random.h"

namespace Crowd {

// agentId and owner_ are left out on purpose, so they take their defaults (0 and empty). Copying
// them would leave two units steering and removing one agent.
CrowdController::CrowdController(const CrowdController& other)
    : engine::Behaviour(other),
      weight(other.weight),
      radius(other.radius),
      layer(other.layer),
      avoidLayer(other.avoidLayer),
      neighborDist(other.neighborDist),
      maxNeighbors(other.maxNeighbors),
      timeHorizon(other.timeHorizon),
      timeHorizonObst(other.timeHorizonObst),
      stop(other.stop),
      currentPos(other.currentPos),
      targetPos(other.targetPos) {}

void CrowdController::UseGeneralSettings() {
  weight = kGeneralWeight;
  radius = kGeneralRadius;
  layer = Layer::DefaultAgent;
  avoidLayer = Layer{};
}

CrowdSimulator* CrowdController::AgentHolder() {
  if (agentId == 0) return nullptr;
  CrowdSimulator* holder = owner_.Get();
  // An id means something only to the holder that issued it. Without the comparison, an old id
  // could address another unit's agent in a new holder.
  if (holder == nullptr || holder != CrowdSimulator::Instance()) {
    // The agent belonged to a simulator that is gone (an earlier battle): the unit has none now.
    agentId = 0;
    owner_.Reset();
    return nullptr;
  }
  return holder;
}

void CrowdController::Init(float speed) {
  CrowdSimulator* holder = CrowdSimulator::Instance();
  if (holder == nullptr) return;
  // Must run before agentId is overwritten below, since the old id is the only way to reach the
  // previous agent.
  if (CrowdSimulator* previous = AgentHolder()) previous->RemoveAgent(agentId);

  agentId = holder->AddAgent(GetObject().position());
  owner_ = holder;
  holder->SetAgentMaxSpeed(agentId, speed);
  holder->SetAgentWeight(agentId, weight);
  holder->SetAgentRadius(agentId, radius);
  holder->SetAgentLayer(agentId, layer);
  holder->SetAgentAvoidLayer(agentId, avoidLayer);
  holder->SetAgentNeighborDist(agentId, neighborDist);
  holder->SetAgentMaxNeighbors(agentId, maxNeighbors);
  holder->SetAgentTimeHorizon(agentId, timeHorizon);
  holder->SetAgentTimeHorizonObst(agentId, timeHorizonObst);
  // MoveUnit returns at once until Move or SetTarget clears this.
  stop = true;
}

void CrowdController::SetTarget(engine::Vec3 target, float /*speed*/, float maxSpeed) {
  targetPos = target;
  if (CrowdSimulator* holder = AgentHolder()) holder->SetAgentMaxSpeed(agentId, maxSpeed);
  Move();
}

void CrowdController::Move() {
  stop = false;
  if (CrowdSimulator* holder = AgentHolder()) holder->SetAgentStop(agentId, false);
}

void CrowdController::Stop() {
  stop = true;
  if (CrowdSimulator* holder = AgentHolder()) holder->SetAgentStop(agentId, true);
}

// The fields are cleared even when no holder is found, so a second call finds id 0 and does
// nothing.
void CrowdController::Remove() {
  if (CrowdSimulator* holder = AgentHolder()) holder->RemoveAgent(agentId);
  agentId = 0;
  owner_.Reset();
}

engine::Vec2 CrowdController::PreferredVelocity(engine::Vec2 position, engine::Vec2 goal) {
  // Offset 4 gives 2, whose square 4 is not below 3, so the result is 2. Offset 3 gives 1.5,
  // square 2.25, which is doubled back to 3.
  engine::Vec2 v = 0.5f * (goal - position);
  // Near the goal (within 2 x sqrt(3)) ask for the whole offset, farther away for half of it.
  if (engine::LengthSq(v) < 3.0f) v = 2.0f * v;
  return v;
}

void CrowdController::SetPreferredVelocities(engine::Vec2 goal) {
  CrowdSimulator* holder = AgentHolder();
  if (holder == nullptr) return;
  Steer(*holder, holder->GetAgentPosition(agentId), goal);
}

void CrowdController::Steer(CrowdSimulator& holder, engine::Vec2 position, engine::Vec2 goal) {
  engine::Vec2 v = PreferredVelocity(position, goal);
  // A little noise breaks the perfect symmetries in which two units would push head-on for ever.
  v += 0.001f * engine::Random::InsideUnitCircle();
  holder.SetAgentPrefVelocity(agentId, v);
}

float CrowdController::ClampToBound(float value, engine::Vec2 bound) {
  // A (0, 0) pair therefore cannot pin a value to zero. With (-5, 5), 7 becomes 5 and -6 becomes
  // -5.
  if (engine::LengthSq(bound) < kNoBoundSq) return value;
  if (value < bound.x) return bound.x;
  if (value > bound.y) return bound.y;
  return value;
}

void CrowdController::MoveUnit(bool bounded, engine::Vec2 xMax, engine::Vec2 zMax) {
  if (stop) return;
  CrowdSimulator* holder = AgentHolder();
  if (holder == nullptr) return;

  // The agent's position is read once: steering does not move it.
  const engine::Vec2 agentPos = holder->GetAgentPosition(agentId);
  Steer(*holder, agentPos, GetGoal());
  engine::Object& unit = GetObject();
  // The agent lives on a plane: its y is the unit's z, and the unit keeps its own height.
  currentPos = engine::Vec3(agentPos.x, unit.position().y, agentPos.y);
  if (bounded) {
    currentPos.x = ClampToBound(currentPos.x, xMax);
    currentPos.z = ClampToBound(currentPos.z, zMax);
  }
  unit.SetPosition(currentPos);
  // Without this the agent would go on from outside the bound, and the unit would lag behind it at
  // the edge.
  if (bounded) holder->SetAgentPosition(agentId, currentPos);
}

void CrowdController::DoUpdate(engine::Vec2 xMax, engine::Vec2 zMax) { MoveUnit(true, xMax, zMax); }

void CrowdController::DoUpdate() { MoveUnit(false, {}, {}); }

void CrowdController::SetPosition() {
  if (CrowdSimulator* holder = AgentHolder()) holder->SetAgentPosition(agentId, GetObject().position());
}

}  // namespace Crowd
