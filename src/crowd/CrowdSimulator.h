// The battle scene's one holder of the avoidance simulator: created lazily, stepped by the battle, disposed with the
// scene.
#pragma once

#include <cstdint>
#include <memory>

#include "crowd/Layer.h"
#include "crowd/Simulator.h"
#include "engine/Behaviour.h"
#include "engine/Vec.h"

namespace Crowd {

// A behaviour on one object of the battle scene. Every unit's CrowdController reaches the simulator through
// it. Scene positions (x, height, z) become plane points (x, z); the height never reaches the simulator.
class CrowdSimulator : public engine::Behaviour {
 public:
  // Game settings of the simulator, applied when the holder creates it.
  static constexpr float kTimeStep = 0.04f;
  static constexpr float kNeighborDist = 10.0f;
  static constexpr int32_t kMaxNeighbors = 10;
  static constexpr float kTimeHorizon = 4.0f;
  static constexpr float kTimeHorizonObst = 4.0f;
  static constexpr float kRadius = 0.5f;
  static constexpr float kMaxSpeed = 0.2f;

  CrowdSimulator() = default;
  // A copy (Object::Instantiate) holds no simulator of its own until its first agent operation.
  CrowdSimulator(const CrowdSimulator& other);

  // The holder of the loaded scenes: the one found last time while it lives, else the first on an active
  // object of the scene. nullptr when the scene has none; the units' operations then do nothing.
  static CrowdSimulator* Instance();

  // Creates the simulator on first use (Simulator::Instance, time step 0.04, the game's agent defaults).
  void SetSimulator();
  // The simulator, or nullptr before the first agent operation and after the holder is destroyed.
  Simulator* simulator() const { return simulator_.get(); }

  int32_t AddAgent(engine::Vec3 position);
  int32_t AddAgent(engine::Vec2 point);
  void RemoveAgent(int32_t agentId);
  void SetAgentMaxSpeed(int32_t agentId, float maxSpeed);
  void SetAgentWeight(int32_t agentId, float weight);
  void SetAgentRadius(int32_t agentId, float radius);
  void SetAgentLayer(int32_t agentId, Layer layer);
  void SetAgentAvoidLayer(int32_t agentId, Layer avoidLayer);
  void SetAgentNeighborDist(int32_t agentId, float neighborDist);
  void SetAgentMaxNeighbors(int32_t agentId, int32_t maxNeighbors);
  void SetAgentTimeHorizon(int32_t agentId, float timeHorizon);
  void SetAgentTimeHorizonObst(int32_t agentId, float timeHorizonObst);
  void SetAgentStop(int32_t agentId, bool stop);
  void SetAgentPrefVelocity(int32_t agentId, engine::Vec2 prefVelocity);
  void SetAgentPosition(int32_t agentId, engine::Vec3 position);
  void SetAgentPosition(int32_t agentId, engine::Vec2 point);
  // The agent's plane position (x, z).
  engine::Vec2 GetAgentPosition(int32_t agentId);

  // One fixed step of the simulation. Does nothing while no simulator has been created.
  void DoStep();

 protected:
  // The battle scene closes: the simulator is cleared and disposed, and the next battle starts afresh.
  void OnDestroy() override;

 private:
  std::shared_ptr<Simulator> simulator_;
};

}  // namespace Crowd
