// The avoidance agent of one battle unit: adds it, steers it toward the unit's goal and moves the unit after it.
#pragma once

#include <cstdint>

#include "crowd/CrowdSimulator.h"
#include "crowd/Layer.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vec.h"

namespace Crowd {

// A behaviour on each soldier and general. Reaches the simulator through CrowdSimulator::Instance(); with
// no holder in the scene every operation does nothing. The start values are the soldiers' settings;
// UseGeneralSettings gives a general's.
//
// A unit follows its agent one step behind: DoUpdate sets the preferred velocity for the next step and moves
// the unit to where the last step put the agent.
class CrowdController : public engine::Behaviour {
 public:
  // Soldier settings: radius 0.4 keeps the slots of a formation, one unit apart, clear of one another;
  // all units share the DefaultAgent layer, and soldiers avoid every unit of it that is at least as heavy.
  static constexpr float kSoldierWeight = 0.5f;
  static constexpr float kSoldierRadius = 0.4f;
  // General settings: heavier than any soldier, so soldiers give way to him; he avoids no one, since he
  // moves by his own code and only writes his position into the agent.
  static constexpr float kGeneralWeight = 1.0f;
  static constexpr float kGeneralRadius = 0.55f;

  // A bound pair (lowest, highest) whose squared length is below this means "no bound on that axis".
  static constexpr float kNoBoundSq = 1e-10f;

  int32_t agentId = 0;  // 0 = no agent
  float weight = kSoldierWeight;
  float radius = kSoldierRadius;
  Layer layer = Layer::DefaultAgent;
  Layer avoidLayer = Layer::DefaultAgent;
  float neighborDist = 10.0f;
  int32_t maxNeighbors = 10;
  float timeHorizon = 4.0f;
  float timeHorizonObst = 4.0f;
  bool stop = false;          // held: DoUpdate does nothing
  engine::Vec3 currentPos{};  // the position last given to the unit
  engine::Vec3 targetPos{};   // the unit's goal

  CrowdController() = default;
  // A copy (Object::Instantiate of a unit template) keeps the settings but owns no agent.
  CrowdController(const CrowdController& other);

  // Switches the settings to a general's (weight, radius, no avoided layers). Call before Init.
  void UseGeneralSettings();

  // Adds the unit's agent at its (x, z) with max speed `speed` and this component's settings, and holds the
  // component (stop = true; the agent itself is not stopped). The settings reach the agent only here.
  // A unit whose previous agent is still in this battle's simulator gives that one up first.
  void Init(float speed);
  // New goal; the agent's max speed becomes maxSpeed (`speed` is not used). Then Move().
  void SetTarget(engine::Vec3 target, float speed, float maxSpeed);
  // Clears the stop flag in the component and in the agent.
  void Move();
  // Sets the stop flag in the component and in the agent: the agent keeps its place while others avoid it.
  void Stop();
  // Removes the agent; agentId becomes 0.
  void Remove();
  // Sets the agent's preferred velocity toward goal (a plane point (x, z)) by PreferredVelocity, plus a
  // jitter of at most 0.001 from the engine's random source.
  void SetPreferredVelocities(engine::Vec2 goal);
  // The goal as a plane point (x, z).
  engine::Vec2 GetGoal() const { return {targetPos.x, targetPos.z}; }
  // Per-frame movement: unless held, steers toward the goal and moves the unit to its agent's position with
  // x held to xMax and z to zMax (each (lowest, highest); (0, 0) for no bound), writing the held position
  // back into the agent.
  void DoUpdate(engine::Vec2 xMax, engine::Vec2 zMax);
  // The same without bounds and without writing the position back.
  void DoUpdate();
  // Writes the unit's (x, z) into its agent: for units that move by their own code.
  void SetPosition();

  // Half the offset from position to goal, or the whole offset when that half is shorter than sqrt(3).
  static engine::Vec2 PreferredVelocity(engine::Vec2 position, engine::Vec2 goal);
  // Holds value to (lowest, highest) = bound, unless bound is (0, 0).
  static float ClampToBound(float value, engine::Vec2 bound);

 private:
  // The holder that owns this unit's agent, when it is still the scene's holder; otherwise forgets the
  // agent (agentId 0) and returns nullptr.
  CrowdSimulator* AgentHolder();
  // SetPreferredVelocities for an agent known to be at position in holder.
  void Steer(CrowdSimulator& holder, engine::Vec2 position, engine::Vec2 goal);
  void MoveUnit(bool bounded, engine::Vec2 xMax, engine::Vec2 zMax);

  engine::Handle<CrowdSimulator> owner_;
};

}  // namespace Crowd
