// The crowd-avoidance simulator: circular agents kept apart by optimal reciprocal collision avoidance.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "crowd/Agent.h"
#include "crowd/KdTree.h"
#include "crowd/Layer.h"
#include "crowd/Obstacle.h"
#include "crowd/RVOMath.h"

namespace Crowd {

// Agents and obstacles are reached by id. Positions and velocities are in field units and field units per
// second of simulated time; one DoStep advances by the time step, whatever real time has passed.
//
// Whom an agent avoids: another agent B is a neighbour of agent A when B's layer shares a bit with A's
// avoidLayer and A's weight is not above B's. The test is one-sided; once taken, each neighbour pair shares
// the avoidance half and half. A stopped agent keeps its position and velocity through a step but still
// counts as a neighbour of the others.
//
// All operations run on the caller's thread and return when their work is done. Per-agent operations on an
// id that is not live do nothing (getters return zero, RemoveAgent false). After Dispose every operation does
// nothing.
class Simulator {
 public:
  Simulator();
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // The process-wide simulator, created on first use. ResetInstance lets go of it (it lives on while a
  // holder still shares it); the next Instance() call creates a fresh one.
  static Simulator& Instance();
  static std::shared_ptr<Simulator> SharedInstance();
  static bool HasInstance();
  static void ResetInstance();

  // Empties agents and obstacles, zeroes the agent defaults and the clock, and resets the time step to 0.1 and
  // the worker count to the default. Agent and obstacle ids keep counting from where they were.
  void Clear();
  // Clear(), then releases all storage. The simulator does nothing from then on; a second call does nothing.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

  // --- Agents -------------------------------------------------------------------------------------------

  // Adds an agent at position with the defaults of SetAgentDefaults. Returns its id (1 or more, never reused),
  // or 0 once disposed.
  int32_t AddAgent(Vector2 position);
  // Adds an agent with the given settings; see the setters for their meaning. Its layer, avoid layer and
  // weight start at 0: it avoids no one and no one avoids it until they are set.
  int32_t AddAgent(Vector2 position, float neighborDist, int32_t maxNeighbors, float timeHorizon, float timeHorizonObst,
                   float radius, float maxSpeed, Vector2 velocity = {});
  // Removes a live agent (the last agent in the list takes its place). False when the id is not live.
  bool RemoveAgent(int32_t agentId);
  // Issues the next agent id without adding an agent (0 once disposed).
  int32_t GetAgentId();
  // Index of a live agent in the agent list, -1 for any other id. The list order carries no other meaning.
  int32_t GetAgentIndex(int32_t agentId) const;

  // The settings that AddAgent(position) gives; layer, avoid layer, weight and stop become 0.
  void SetAgentDefaults(float neighborDist, int32_t maxNeighbors, float timeHorizon, float timeHorizonObst,
                        float radius, float maxSpeed, Vector2 velocity = {});

  // Length limit of the new velocity, field units per second. Non-negative.
  void SetAgentMaxSpeed(int32_t agentId, float maxSpeed);
  // Priority: an agent avoids only neighbours whose weight is at least its own.
  void SetAgentWeight(int32_t agentId, float weight);
  // The agent's radius, field units. Non-negative.
  void SetAgentRadius(int32_t agentId, float radius);
  // The layers the agent belongs to.
  void SetAgentLayer(int32_t agentId, Layer layer);
  // The layers the agent steers around.
  void SetAgentAvoidLayer(int32_t agentId, Layer avoidLayer);
  // A stopped agent keeps its position and velocity through each step.
  void SetAgentStop(int32_t agentId, bool stop);
  // The velocity the agent would take without neighbours; shortened to the max speed by the step.
  void SetAgentPrefVelocity(int32_t agentId, Vector2 prefVelocity);
  // Most agent neighbours taken into account; 0 or less takes none. More costs time, fewer risks overlap.
  void SetAgentMaxNeighbors(int32_t agentId, int32_t maxNeighbors);
  // Search distance for agent neighbours, field units (centre to centre). Non-negative.
  void SetAgentNeighborDist(int32_t agentId, float neighborDist);
  // How far ahead, in seconds, the agent keeps clear of other agents. Positive; 0 or less avoids no agent.
  void SetAgentTimeHorizon(int32_t agentId, float timeHorizon);
  // How far ahead, in seconds, the agent keeps clear of obstacles. Positive; 0 or less avoids no obstacle.
  void SetAgentTimeHorizonObst(int32_t agentId, float timeHorizonObst);
  void SetAgentPosition(int32_t agentId, Vector2 position);
  void SetAgentVelocity(int32_t agentId, Vector2 velocity);

  Vector2 GetAgentPosition(int32_t agentId) const;
  Vector2 GetAgentPrefVelocity(int32_t agentId) const;
  Vector2 GetAgentVelocity(int32_t agentId) const;
  // The velocity the last step computed (also for a stopped agent, which did not take it).
  Vector2 GetAgentNewVelocity(int32_t agentId) const;
  int32_t GetAgentMaxNeighbors(int32_t agentId) const;
  float GetAgentMaxSpeed(int32_t agentId) const;
  float GetAgentNeighborDist(int32_t agentId) const;
  float GetAgentRadius(int32_t agentId) const;
  float GetAgentTimeHorizon(int32_t agentId) const;
  float GetAgentTimeHorizonObst(int32_t agentId) const;
  float GetAgentWeight(int32_t agentId) const;
  Layer GetAgentLayer(int32_t agentId) const;
  Layer GetAgentAvoidLayer(int32_t agentId) const;
  bool GetAgentStop(int32_t agentId) const;

  // Neighbour lists exist only inside a step: these throw std::logic_error.
  int32_t GetAgentAgentNeighbor(int32_t agentId, int32_t neighborNo) const;
  int32_t GetAgentNumAgentNeighbors(int32_t agentId) const;
  int32_t GetAgentNumObstacleNeighbors(int32_t agentId) const;
  int32_t GetAgentObstacleNeighbor(int32_t agentId, int32_t neighborNo) const;

  // --- Simulation -----------------------------------------------------------------------------------------

  // Seconds of simulated time per step. Positive.
  void SetTimeStep(float timeStep);
  float GetTimeStep() const { return timeStep_; }
  void SetGlobalTime(float globalTime);
  float GetGlobalTime() const { return globalTime_; }
  int32_t GetNumAgents() const { return static_cast<int32_t>(agents_.size()); }

  // The number of workers the per-agent work of a step is shared among: a few batches per worker, so that an
  // idle worker takes over the batches of a busy one. 0 or less means the number of worker threads of the
  // engine's job pool. Never changes the results.
  void SetNumWorkers(int32_t numWorkers);
  int32_t GetNumWorkers() const { return numWorkers_; }

  // One step: every agent gets its new velocity from the positions and velocities at the start of the step,
  // then every agent that is not stopped moves by it. Runs on the engine's worker threads and returns when
  // all is done; allocates nothing once the agent count stays the same.
  void DoStep();

  // --- Obstacles and queries --------------------------------------------------------------------------------

  // Adds a polygon (counter-clockwise, y up; two points make a wall segment). Repeated consecutive points
  // are dropped. Returns the obstacle id (1 or more), or -1 when fewer than 2 distinct points remain.
  int32_t AddObstacle(std::span<const Vector2> vertices);
  // Removes every vertex of the obstacle. True also for an id without vertices.
  bool RemoveObstacle(int32_t obstacleId);
  int32_t GetNumObstacleVertices() const { return static_cast<int32_t>(obstacles_.size()); }
  // Position, next and previous vertex of a vertex index; (0, 0) and -1 for an index out of range.
  Vector2 GetObstacleVertex(int32_t vertexId) const;
  int32_t GetNextObstacleVertexId(int32_t vertexId) const;
  int32_t GetPrevObstacleVertexId(int32_t vertexId) const;
  // The first vertex index of an obstacle, -1 when it has none.
  int32_t GetFirstObstacleVertexId(int32_t obstacleId) const;

  // Fills result with the ids of the agents within radius of point (the edge counts as inside) and returns
  // their count. Uses the agent positions of the last step, or of now when agents were added or removed since.
  int32_t QueryAgent(Vector2 point, float radius, std::vector<int32_t>& result);
  // True when a disc of the given radius can travel from point1 to point2 without touching an obstacle.
  bool QueryVisibility(Vector2 point1, Vector2 point2, float radius);

 private:
  Agent* FindAgent(int32_t agentId);
  const Agent* FindAgent(int32_t agentId) const;
  template <class F>
  void ChangeAgent(int32_t agentId, F change);

  void EnsureAgentTree();
  void EnsureObstacleTree();
  void BuildObstacleTree();
  int32_t BuildObstacleTreeRecursive(const std::vector<int32_t>& vertexIds);
  int32_t NewObstacleVert(Vector2 point, int32_t obstacleId);
  void PrepareWorkspaces(int32_t batches);
  void ComputeBatch(int32_t batch);

  std::vector<Agent> agents_;
  std::vector<Obstacle> obstacles_;
  KdTree kdTree_;
  float timeStep_ = 0.1f;
  // The index in agents_ of each agent id that was ever added, -1 once removed (ids are issued in order from 1
  // and never reused, so the table is dense); ids past its end have no agent.
  std::vector<int32_t> agentIndexById_;
  std::unordered_map<int32_t, std::vector<int32_t>> obstacleIndexLookup_;
  Agent defaultAgent_;
  int32_t numWorkers_ = 1;
  float globalTime_ = 0.0f;
  bool disposed_ = false;
  bool agentTreeDirty_ = false;
  bool obstacleTreeDirty_ = false;
  int32_t agentBaseId_ = 1;
  int32_t obstacleBaseId_ = 0;

  // Per-step work: the batch size of the last step (a batch is a range of the agent tree's order), one set of
  // scratch lists per batch, and the agents' states as the step started, in the list's order (the batches read
  // the others there, so that they can move their own agents), all kept between steps.
  int32_t batchSize_ = 1;
  std::vector<Agent::Workspace> workspaces_;
  std::vector<Agent::State> states_;
  // What the workspaces were last given room for; a change of any agent's maxNeighbors clears the flag.
  bool workspacesReady_ = false;
  int32_t preparedBatches_ = 0;
  size_t preparedAgents_ = 0;
  size_t preparedObstacles_ = 0;
};

}  // namespace Crowd
