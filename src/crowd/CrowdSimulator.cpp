/*
 * Gives the scene one access point to the shared Simulator and forwards agent calls to it.
 * Instance finds the holder and remembers it in a handle. The forwarding methods call SetSimulator
 * first, so the simulator is attached and configured on first use, whichever call comes first.
 * DoStep advances it only once attached, and OnDestroy empties and releases it.
 */
#include "crowd/CrowdSimulator.h"

#include "engine/Handle.h"
#include "engine/Scene.h"

namespace Crowd {

namespace {

// The handle is built on the first call, so it does not depend on the initialization order of
// statics in other files.
engine::Handle<CrowdSimulator>& InstanceHandle() {
  static engine::Handle<CrowdSimulator> instance;
  return instance;
}

}  // namespace

// Only the base part is copied; simulator_ is not taken over from the other holder.
CrowdSimulator::CrowdSimulator(const CrowdSimulator& other) : engine::Behaviour(other) {}

// The scene is searched only while the handle yields nothing. A failed search stores null, so the
// next call searches again and can find a holder added later.
CrowdSimulator* CrowdSimulator::Instance() {
  engine::Handle<CrowdSimulator>& handle = InstanceHandle();
  if (CrowdSimulator* holder = handle.Get()) return holder;
  CrowdSimulator* found = engine::World::Instance().FindFirst<CrowdSimulator>();
  handle = found;
  return found;
}

void CrowdSimulator::SetSimulator() {
  // Later calls stop here, so the time step and defaults are set once per attachment, before this
  // holder adds its first agent.
  if (simulator_ != nullptr) return;
  simulator_ = Simulator::SharedInstance();
  simulator_->SetTimeStep(kTimeStep);
  simulator_->SetAgentDefaults(kNeighborDist, kMaxNeighbors, kTimeHorizon, kTimeHorizonObst, kRadius, kMaxSpeed,
                               engine::Vec2{0.0f, 0.0f});
}

// Drops the height: (3, 7, 5) becomes the plane point (3, 5).
int32_t CrowdSimulator::AddAgent(engine::Vec3 position) { return AddAgent(engine::Vec2{position.x, position.z}); }

int32_t CrowdSimulator::AddAgent(engine::Vec2 point) {
  SetSimulator();
  return simulator_->AddAgent(point);
}

void CrowdSimulator::RemoveAgent(int32_t agentId) {
  SetSimulator();
  simulator_->RemoveAgent(agentId);
}

void CrowdSimulator::SetAgentMaxSpeed(int32_t agentId, float maxSpeed) {
  SetSimulator();
  simulator_->SetAgentMaxSpeed(agentId, maxSpeed);
}

void CrowdSimulator::SetAgentWeight(int32_t agentId, float weight) {
  SetSimulator();
  simulator_->SetAgentWeight(agentId, weight);
}

void CrowdSimulator::SetAgentRadius(int32_t agentId, float radius) {
  SetSimulator();
  simulator_->SetAgentRadius(agentId, radius);
}

void CrowdSimulator::SetAgentLayer(int32_t agentId, Layer layer) {
  SetSimulator();
  simulator_->SetAgentLayer(agentId, layer);
}

void CrowdSimulator::SetAgentAvoidLayer(int32_t agentId, Layer avoidLayer) {
  SetSimulator();
  simulator_->SetAgentAvoidLayer(agentId, avoidLayer);
}

void CrowdSimulator::SetAgentNeighborDist(int32_t agentId, float neighborDist) {
  SetSimulator();
  simulator_->SetAgentNeighborDist(agentId, neighborDist);
}

void CrowdSimulator::SetAgentMaxNeighbors(int32_t agentId, int32_t maxNeighbors) {
  SetSimulator();
  simulator_->SetAgentMaxNeighbors(agentId, maxNeighbors);
}

void CrowdSimulator::SetAgentTimeHorizon(int32_t agentId, float timeHorizon) {
  SetSimulator();
  simulator_->SetAgentTimeHorizon(agentId, timeHorizon);
}

void CrowdSimulator::SetAgentTimeHorizonObst(int32_t agentId, float timeHorizonObst) {
  SetSimulator();
  simulator_->SetAgentTimeHorizonObst(agentId, timeHorizonObst);
}

void CrowdSimulator::SetAgentStop(int32_t agentId, bool stop) {
  SetSimulator();
  simulator_->SetAgentStop(agentId, stop);
}

void CrowdSimulator::SetAgentPrefVelocity(int32_t agentId, engine::Vec2 prefVelocity) {
  SetSimulator();
  simulator_->SetAgentPrefVelocity(agentId, prefVelocity);
}

void CrowdSimulator::SetAgentPosition(int32_t agentId, engine::Vec3 position) {
  SetAgentPosition(agentId, engine::Vec2{position.x, position.z});
}

void CrowdSimulator::SetAgentPosition(int32_t agentId, engine::Vec2 point) {
  SetSimulator();
  simulator_->SetAgentPosition(agentId, point);
}

// The returned y is the world z, matching the mapping in AddAgent.
engine::Vec2 CrowdSimulator::GetAgentPosition(int32_t agentId) {
  SetSimulator();
  return simulator_->GetAgentPosition(agentId);
}

void CrowdSimulator::DoStep() {
  // Unlike the forwarding methods, this does not attach a simulator: with none in use there is
  // nothing to advance.
  if (simulator_ != nullptr) simulator_->DoStep();
}

void CrowdSimulator::OnDestroy() {
  if (simulator_ != nullptr) {
    // Clear and Dispose need the pointer, so they come before the shared instance is reset and the
    // pointer dropped. With simulator_ null, a later forwarding call would attach and configure
    // again.
    simulator_->Clear();
    simulator_->Dispose();
  }
  Simulator::ResetInstance();
  simulator_ = nullptr;
  engine::Handle<CrowdSimulator>& handle = InstanceHandle();
  // A handle that already refers to another live holder is kept, so destroying this one does not
  // make Instance forget its successor.
  if (handle.Get() == this || !handle.Get()) handle.Reset();
}

}  // namespace Crowd
