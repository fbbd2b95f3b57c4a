/*
 * Holds moving agents and fixed obstacle polygons in the plane and advances them with ORCA
 * velocity avoidance, one time step per call. Agents and obstacle vertices sit in flat vectors and
 * are linked by index; callers hold ids, which lookup tables turn into the current index. Adding
 * or removing something edits these vectors and sets dirty flags, and the next step or query
 * rebuilds the tree it needs. A step runs in a strict order: obstacle tree, agent tree with a
 * snapshot of the agents, workspaces, then parallel batches. Dispose is final: afterwards nothing
 * can be added and a step does nothing.
 */
#include "crowd/Simulator.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/Parallel.h"

namespace Crowd {

using namespace RVOMath;

namespace {

// A function-local static is built on first use, so the slot is ready even when another file's
// static initialiser asks for it.
std::shared_ptr<Simulator>& InstanceSlot() {
  static std::shared_ptr<Simulator> instance;
  return instance;
}

// A step divides its agents into about this many batches per worker, each of at least kMinBatchSize agents.
constexpr int32_t kBatchesPerWorker = 16;
constexpr int32_t kMinBatchSize = 4;

// Pairs (larger, smaller) ordered by the first member, then by the second.
std::pair<size_t, size_t> SplitCost(size_t leftSize, size_t rightSize) {
  // Pairs compare member by member, so the larger side decides and the smaller breaks ties: sizes
  // 2 and 2 beat 3 and 1, and 3 and 1 beat 3 and 3.
  return {std::max(leftSize, rightSize), std::min(leftSize, rightSize)};
}

}  // namespace

// Clear also supplies the starting values, so a new simulator and a cleared one begin with the
// same clock, time step, agent defaults and worker count.
Simulator::Simulator() {
  agents_.reserve(8);
  obstacles_.reserve(8);
  agentIndexById_.reserve(8);
  obstacleIndexLookup_.reserve(8);
  Clear();
}

Simulator::~Simulator() = default;

// The reference does not keep the simulator alive: after ResetInstance it is valid only while
// somebody still holds a pointer from SharedInstance.
Simulator& Simulator::Instance() { return *SharedInstance(); }

std::shared_ptr<Simulator> Simulator::SharedInstance() {
  std::shared_ptr<Simulator>& slot = InstanceSlot();
  if (!slot) slot = std::make_shared<Simulator>();
  return slot;
}

// Only looks at the slot; unlike Instance and SharedInstance it does not create a simulator.
bool Simulator::HasInstance() { return InstanceSlot() != nullptr; }

// Drops the slot's share only. Holders of a SharedInstance pointer keep the old simulator, while
// the next call to Instance makes a new one.
void Simulator::ResetInstance() { InstanceSlot().reset(); }

// Empties the world but leaves agentBaseId_ and obstacleBaseId_ running, so an id kept from before
// does not match something added later.
void Simulator::Clear() {
  if (disposed_) return;
  agents_.clear();
  obstacles_.clear();
  defaultAgent_ = Agent{};
  kdTree_.Clear();
  agentIndexById_.clear();
  obstacleIndexLookup_.clear();
  globalTime_ = 0.0f;
  timeStep_ = 0.1f;
  SetNumWorkers(0);
  agentTreeDirty_ = false;
  obstacleTreeDirty_ = false;
  workspacesReady_ = false;
}

// disposed_ is set last because Clear, and SetNumWorkers inside it, return at once when it is
// already true.
void Simulator::Dispose() {
  if (disposed_) return;
  Clear();
  // Swapping with an empty temporary gives the memory back; clear() alone would keep the vector's
  // capacity.
  std::vector<Agent>().swap(agents_);
  std::vector<Obstacle>().swap(obstacles_);
  kdTree_.Dispose();
  std::vector<Agent::Workspace>().swap(workspaces_);
  std::vector<Agent::State>().swap(states_);
  std::vector<int32_t>().swap(agentIndexById_);
  std::unordered_map<int32_t, std::vector<int32_t>>().swap(obstacleIndexLookup_);
  disposed_ = true;
}

// --- Agents -----------------------------------------------------------------------------------------------

Agent* Simulator::FindAgent(int32_t agentId) {
  const int32_t index = GetAgentIndex(agentId);
  // The pointer is good only until agents_ next changes: AddAgent may move the whole storage and
  // RemoveAgent may put another agent in this slot.
  return index < 0 ? nullptr : &agents_[static_cast<size_t>(index)];
}

const Agent* Simulator::FindAgent(int32_t agentId) const {
  const int32_t index = GetAgentIndex(agentId);
  return index < 0 ? nullptr : &agents_[static_cast<size_t>(index)];
}

// Changes the stored record in place.
template <class F>
void Simulator::ChangeAgent(int32_t agentId, F change) {
  // An unknown id leaves everything as it was. Clear and Dispose empty the id table, so ids from
  // before them end here too and the setters need no check of disposed_.
  Agent* stored = FindAgent(agentId);
  if (stored != nullptr) change(*stored);
}

int32_t Simulator::AddAgent(Vector2 position) {
  // Only these seven values come from the defaults; weight, layers, stop and preferred velocity
  // start as a fresh Agent has them.
  return AddAgent(position, defaultAgent_.neighborDist, defaultAgent_.maxNeighbors, defaultAgent_.timeHorizon,
                  defaultAgent_.timeHorizonObst, defaultAgent_.radius, defaultAgent_.maxSpeed, defaultAgent_.velocity);
}

int32_t Simulator::AddAgent(Vector2 position, float neighborDist, int32_t maxNeighbors, float timeHorizon,
                            float timeHorizonObst, float radius, float maxSpeed, Vector2 velocity) {
  // 0 can serve as the failure value because GetAgentIndex treats every id of 0 or below as
  // unknown.
  if (disposed_) return 0;
  Agent agent;
  agent.id = agentBaseId_++;
  agent.position = position;
  agent.velocity = velocity;
  agent.maxNeighbors = maxNeighbors;
  agent.maxSpeed = maxSpeed;
  agent.neighborDist = neighborDist;
  agent.radius = radius;
  agent.timeHorizon = timeHorizon;
  agent.timeHorizonObst = timeHorizonObst;
  // The table is indexed by id and grows to fit it, with -1 in the gaps. With 3 entries and id 5
  // it grows to 6: slots 3 and 4 hold -1, and slot 5 is filled by the next statement.
  if (static_cast<size_t>(agent.id) >= agentIndexById_.size()) agentIndexById_.resize(static_cast<size_t>(agent.id) + 1, -1);
  // Read before the push_back, the size is the index the new record is about to get.
  agentIndexById_[static_cast<size_t>(agent.id)] = static_cast<int32_t>(agents_.size());
  agents_.push_back(agent);
  agentTreeDirty_ = true;
  workspacesReady_ = false;
  return agent.id;
}

// Removes in constant time by moving the last agent into the gap, so agent order is not kept and
// another agent's index may change. With 4 agents, removing index 1 moves the record at 3 to 1 and
// points its id there.
bool Simulator::RemoveAgent(int32_t agentId) {
  const int32_t found = GetAgentIndex(agentId);
  if (found < 0) return false;
  const size_t index = static_cast<size_t>(found);
  agentIndexById_[static_cast<size_t>(agentId)] = -1;
  const size_t last = agents_.size() - 1;
  if (index != last) {
    agents_[index] = agents_[last];
    agentIndexById_[static_cast<size_t>(agents_[index].id)] = static_cast<int32_t>(index);
  }
  agents_.pop_back();
  agentTreeDirty_ = true;
  workspacesReady_ = false;
  return true;
}

// Uses up an id without making an agent. If the counter stands at 5 this returns 5 and the next
// AddAgent returns 6; id 5 stays unknown to the lookups.
int32_t Simulator::GetAgentId() { return disposed_ ? 0 : agentBaseId_++; }

// Returns -1 for ids that were not handed out, were removed, or date from before a Clear. The
// index holds only until the next removal, so keep the id and look it up again.
int32_t Simulator::GetAgentIndex(int32_t agentId) const {
  if (agentId <= 0 || static_cast<size_t>(agentId) >= agentIndexById_.size()) return -1;
  return agentIndexById_[static_cast<size_t>(agentId)];
}

void Simulator::SetAgentDefaults(float neighborDist, int32_t maxNeighbors, float timeHorizon, float timeHorizonObst,
                                 float radius, float maxSpeed, Vector2 velocity) {
  if (disposed_) return;
  // Starting from a fresh Agent means nothing from an earlier set of defaults survives. Agents
  // that already exist keep their values.
  defaultAgent_ = Agent{};
  defaultAgent_.neighborDist = neighborDist;
  defaultAgent_.maxNeighbors = maxNeighbors;
  defaultAgent_.timeHorizon = timeHorizon;
  defaultAgent_.timeHorizonObst = timeHorizonObst;
  defaultAgent_.radius = radius;
  defaultAgent_.maxSpeed = maxSpeed;
  defaultAgent_.velocity = velocity;
}

void Simulator::SetAgentMaxSpeed(int32_t agentId, float maxSpeed) {
  ChangeAgent(agentId, [&](Agent& a) { a.maxSpeed = maxSpeed; });
}
void Simulator::SetAgentWeight(int32_t agentId, float weight) {
  ChangeAgent(agentId, [&](Agent& a) { a.weight = weight; });
}
void Simulator::SetAgentRadius(int32_t agentId, float radius) {
  ChangeAgent(agentId, [&](Agent& a) { a.radius = radius; });
}
void Simulator::SetAgentLayer(int32_t agentId, Layer layer) {
  ChangeAgent(agentId, [&](Agent& a) { a.layer = layer; });
}
void Simulator::SetAgentAvoidLayer(int32_t agentId, Layer avoidLayer) {
  ChangeAgent(agentId, [&](Agent& a) { a.avoidLayer = avoidLayer; });
}
void Simulator::SetAgentStop(int32_t agentId, bool stop) {
  ChangeAgent(agentId, [&](Agent& a) { a.stop = stop; });
}
void Simulator::SetAgentPrefVelocity(int32_t agentId, Vector2 prefVelocity) {
  ChangeAgent(agentId, [&](Agent& a) { a.prefVelocity = prefVelocity; });
}
void Simulator::SetAgentMaxNeighbors(int32_t agentId, int32_t maxNeighbors) {
  ChangeAgent(agentId, [&](Agent& a) { a.maxNeighbors = maxNeighbors; });
  workspacesReady_ = false;
}
void Simulator::SetAgentNeighborDist(int32_t agentId, float neighborDist) {
  ChangeAgent(agentId, [&](Agent& a) { a.neighborDist = neighborDist; });
}
void Simulator::SetAgentTimeHorizon(int32_t agentId, float timeHorizon) {
  ChangeAgent(agentId, [&](Agent& a) { a.timeHorizon = timeHorizon; });
}
void Simulator::SetAgentTimeHorizonObst(int32_t agentId, float timeHorizonObst) {
  ChangeAgent(agentId, [&](Agent& a) { a.timeHorizonObst = timeHorizonObst; });
}
void Simulator::SetAgentPosition(int32_t agentId, Vector2 position) {
  ChangeAgent(agentId, [&](Agent& a) { a.position = position; });
}
void Simulator::SetAgentVelocity(int32_t agentId, Vector2 velocity) {
  // Lasts until the next step, which overwrites it with the computed velocity unless the agent is
  // stopped.
  ChangeAgent(agentId, [&](Agent& a) { a.velocity = velocity; });
}

// This getter and those after it answer an unknown id with zero, false or an empty layer set, so a
// zero result does not prove that the agent exists.
Vector2 Simulator::GetAgentPosition(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->position : Vector2{};
}
Vector2 Simulator::GetAgentPrefVelocity(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->prefVelocity : Vector2{};
}
Vector2 Simulator::GetAgentVelocity(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->velocity : Vector2{};
}
// After a step this equals the velocity of an agent that moved. For a stopped one it is the
// velocity it would have taken.
Vector2 Simulator::GetAgentNewVelocity(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->newVelocity : Vector2{};
}
int32_t Simulator::GetAgentMaxNeighbors(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->maxNeighbors : 0;
}
float Simulator::GetAgentMaxSpeed(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->maxSpeed : 0.0f;
}
float Simulator::GetAgentNeighborDist(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->neighborDist : 0.0f;
}
float Simulator::GetAgentRadius(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->radius : 0.0f;
}
float Simulator::GetAgentTimeHorizon(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->timeHorizon : 0.0f;
}
float Simulator::GetAgentTimeHorizonObst(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->timeHorizonObst : 0.0f;
}
float Simulator::GetAgentWeight(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->weight : 0.0f;
}
Layer Simulator::GetAgentLayer(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  // Layer{} has no bit set, so Overlaps is false for it against any other set.
  return a ? a->layer : Layer{};
}
Layer Simulator::GetAgentAvoidLayer(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->avoidLayer : Layer{};
}
bool Simulator::GetAgentStop(int32_t agentId) const {
  const Agent* a = FindAgent(agentId);
  return a ? a->stop : false;
}

// The lists live in a batch's workspace and are cleared for each agent, so after a step nothing is
// left that belongs to a given agent. The calls throw for every id rather than return an empty
// answer.
int32_t Simulator::GetAgentAgentNeighbor(int32_t, int32_t) const {
  throw std::logic_error("agent neighbour lists exist only inside a step");
}
int32_t Simulator::GetAgentNumAgentNeighbors(int32_t) const {
  throw std::logic_error("agent neighbour lists exist only inside a step");
}
int32_t Simulator::GetAgentNumObstacleNeighbors(int32_t) const {
  throw std::logic_error("obstacle neighbour lists exist only inside a step");
}
int32_t Simulator::GetAgentObstacleNeighbor(int32_t, int32_t) const {
  throw std::logic_error("obstacle neighbour lists exist only inside a step");
}

// --- Simulation -------------------------------------------------------------------------------------------

void Simulator::SetTimeStep(float timeStep) {
  // Takes effect at the next step, where it feeds the velocity computation, the distance moved and
  // the clock alike.
  if (!disposed_) timeStep_ = timeStep;
}

void Simulator::SetGlobalTime(float globalTime) {
  if (!disposed_) globalTime_ = globalTime;
}

void Simulator::SetNumWorkers(int32_t numWorkers) {
  if (disposed_) return;
  // Zero or a negative number asks for as many workers as the engine offers; Clear relies on this.
  numWorkers_ = numWorkers > 0 ? numWorkers : engine::Parallel::MaxWorkers();
}

void Simulator::DoStep() {
  if (disposed_) return;
  // Must come first: building this tree can split edges and so append to obstacles_, whose size
  // PrepareWorkspaces reads and whose storage the batches view through spans.
  EnsureObstacleTree();

  const int32_t n = static_cast<int32_t>(agents_.size());
  kdTree_.EnsureTreeCapacity(n);
  // With the tree, what the neighbours read as the step starts; the agents' own records are read only by their
  // own batch.
  states_.resize(static_cast<size_t>(n));
  // Built on every step whatever the dirty flag says, since the step before moved the agents.
  kdTree_.BuildAgentTree(agents_, states_);
  agentTreeDirty_ = false;  // the tree now matches the positions the step starts from

  // Every agent computes from the state at the start of the step: the result does not depend on how the
  // agents are grouped into batches or spread over threads, nor on when each one moves. The batches follow
  // the tree's order, so that a batch's agents are neighbours and a worker reads few records besides its own;
  // there are many small ones, so that a worker that finishes early takes over those of the others. Each batch
  // moves its agents as soon as their new velocities are done.
  const int32_t workers = std::max(numWorkers_, 1);
  // With 4 workers and 1000 agents a batch has 1000 / 64 = 15 agents; with 100 agents the quotient
  // is 1 and the minimum of 4 applies. A single worker takes all agents in one batch, and the
  // floor of 1 keeps the division below valid when there are none.
  batchSize_ = workers == 1 ? std::max(1, n) : std::max(kMinBatchSize, n / (workers * kBatchesPerWorker));
  // Rounds up so that the remainder gets a batch: 1000 agents in batches of 15 make 1014 / 15 =
  // 67.
  const int32_t batches = n == 0 ? 0 : (n + batchSize_ - 1) / batchSize_;
  // Has to finish before the batches start, because resizing workspaces_ while a batch holds a
  // reference into it would leave that reference dangling.
  PrepareWorkspaces(batches);
  engine::Parallel::For(batches, 1, [this](int first, int last) {
    for (int32_t b = first; b < last; ++b) ComputeBatch(b);
  });

  globalTime_ += timeStep_;
}

void Simulator::PrepareWorkspaces(int32_t batches) {
  // An agent lists at most maxNeighbors agents and each obstacle edge once, and makes one line per neighbour:
  // with that much room in every batch's lists, no list grows inside the step. The room is looked at again only
  // when the batches, the agents or the obstacles are not those of the last step (a setter of maxNeighbors
  // marks it too).
  if (workspacesReady_ && preparedBatches_ == batches && preparedAgents_ == agents_.size() &&
      preparedObstacles_ == obstacles_.size()) {
    return;
  }
  // Starting at 0 matters: a negative maxNeighbors cast to size_t below would become a huge
  // number.
  int32_t maxNeighbors = 0;
  for (const Agent& agent : agents_) maxNeighbors = std::max(maxNeighbors, agent.maxNeighbors);
  // An agent cannot list more agents than exist: a limit of 10 gives room for 10 among 500 agents
  // but only 6 among 6.
  const size_t agentRoom = std::min(static_cast<size_t>(maxNeighbors), agents_.size());
  const size_t obstacleRoom = obstacles_.size();
  // Grows but does not shrink, so a step with fewer batches leaves the extra workspaces and their
  // memory for later.
  if (workspaces_.size() < static_cast<size_t>(batches)) workspaces_.resize(static_cast<size_t>(batches));
  for (Agent::Workspace& workspace : workspaces_) {
    workspace.agentNeighbors.reserve(agentRoom);
    workspace.obstacleNeighbors.reserve(obstacleRoom);
    workspace.lines.reserve(agentRoom + obstacleRoom);
    workspace.projLines.reserve(agentRoom + obstacleRoom);
  }
  workspacesReady_ = true;
  preparedBatches_ = batches;
  preparedAgents_ = agents_.size();
  preparedObstacles_ = obstacles_.size();
}

// Handles one run of slots in the tree's order. With 1000 agents in batches of 15, batch 66 covers
// slots 990 to 999, cut short by the agent count. Batches can write to agents_ without locks
// because agentIds must name each agent once, so no record falls into two batches.
void Simulator::ComputeBatch(int32_t batch) {
  const int32_t begin = batch * batchSize_;
  const int32_t end = std::min(begin + batchSize_, static_cast<int32_t>(agents_.size()));
  // Chosen by batch and not by thread, so two batches running at once do not share lists.
  Agent::Workspace& workspace = workspaces_[static_cast<size_t>(batch)];
  // Neighbours are read from this snapshot. Reading them from agents_ would mix old and new
  // positions, since other batches may already have moved theirs.
  const std::span<const Agent::State> states(states_);
  const std::span<const Obstacle> obstacles(obstacles_);
  const int32_t* const order = kdTree_.agentIds.data();
  for (int32_t slot = begin; slot < end; ++slot) {
    Agent& agent = agents_[static_cast<size_t>(order[slot])];
    // The next agent's record lies anywhere in the list, last written by another thread: ask for it now.
    if (slot + 1 < end) {
      const char* next = reinterpret_cast<const char*>(&agents_[static_cast<size_t>(order[slot + 1])]);
      __builtin_prefetch(next);
      // The record can span several cache lines, so its last byte is asked for as well as its
      // first. A prefetch is only a hint and does not affect the result.
      __builtin_prefetch(next + sizeof(Agent) - 1);
    }
    // The lists still hold the previous agent's neighbours and lines, which would otherwise
    // constrain this one.
    workspace.Clear();
    agent.ComputeNeighbors(kdTree_, obstacles, workspace.agentNeighbors, workspace.obstacleNeighbors);
    agent.newVelocity = agent.ComputeNewVelocity(timeStep_, states, obstacles, workspace.agentNeighbors,
                                                 workspace.obstacleNeighbors, workspace.lines, workspace.projLines);
    if (agent.stop) continue;  // a held agent keeps its place and velocity; newVelocity still shows the result
    agent.velocity = agent.newVelocity;
    // Moves by the new velocity, not the one the step began with: (2, 0) with a time step of 0.1
    // shifts the agent by 0.2 along x.
    agent.position += agent.newVelocity * timeStep_;
  }
}

// --- Trees ------------------------------------------------------------------------------------------------

void Simulator::EnsureAgentTree() {
  // Serves queries between steps; DoStep builds the tree itself, together with the snapshot that
  // queries do not need.
  if (!agentTreeDirty_) return;
  kdTree_.EnsureTreeCapacity(static_cast<int32_t>(agents_.size()));
  kdTree_.BuildAgentTree(agents_);
  agentTreeDirty_ = false;
}

void Simulator::EnsureObstacleTree() {
  if (!obstacleTreeDirty_) return;
  BuildObstacleTree();
  obstacleTreeDirty_ = false;
}

// Rebuilds from every vertex in obstacles_, each standing for the edge that starts at it. Split
// points made by earlier builds are still in the rings and take part like any other vertex.
void Simulator::BuildObstacleTree() {
  kdTree_.obstacleTreeNodes.clear();
  std::vector<int32_t> vertexIds(obstacles_.size());
  for (size_t i = 0; i < vertexIds.size(); ++i) vertexIds[i] = static_cast<int32_t>(i);
  BuildObstacleTreeRecursive(vertexIds);
}

// Makes a node for one edge and hands the rest to two subtrees, returning the node's index or -1
// for no edges. The recursion ends because the chosen edge goes to neither side, so each child
// gets at most count - 1 edges.
int32_t Simulator::BuildObstacleTreeRecursive(const std::vector<int32_t>& vertexIds) {
  if (vertexIds.empty()) return -1;
  const int32_t node = kdTree_.NewObstacleTreeNode();
  const size_t count = vertexIds.size();

  // Choose the edge that splits the set most evenly, counting split edges on both sides.
  size_t optimalSplit = 0;
  // A side can hold at most count - 1 edges, so this starting cost is worse than any real one and
  // some edge is always chosen.
  size_t minLeft = count;
  size_t minRight = count;
  for (size_t i = 0; i < count; ++i) {
    size_t leftSize = 0;
    size_t rightSize = 0;
    const Obstacle& i1 = obstacles_[static_cast<size_t>(vertexIds[i])];
    const Obstacle& i2 = obstacles_[static_cast<size_t>(i1.nextIndex)];
    for (size_t j = 0; j < count; ++j) {
      if (i == j) continue;
      const Obstacle& j1 = obstacles_[static_cast<size_t>(vertexIds[j])];
      const Obstacle& j2 = obstacles_[static_cast<size_t>(j1.nextIndex)];
      const float j1LeftOfI = LeftOf(i1.point, i2.point, j1.point);
      const float j2LeftOfI = LeftOf(i1.point, i2.point, j2.point);
      // Within the tolerance an end counts as lying on the line, so edges that only touch it are
      // not split: ends at 0.000005 and 3 go left, ends at -0.000005 and -3 go right. An edge
      // along the line passes this first test and goes left. LeftOf grows with the edge's length,
      // so the tolerance is not a plain distance.
      if (j1LeftOfI >= -RVO_EPSILON && j2LeftOfI >= -RVO_EPSILON) {
        ++leftSize;
      } else if (j1LeftOfI <= RVO_EPSILON && j2LeftOfI <= RVO_EPSILON) {
        ++rightSize;
      } else {
        ++leftSize;
        ++rightSize;
      }
      // The counts only grow, so a candidate that has reached the best cost cannot win any more.
      // On a tie the earlier edge stays.
      if (SplitCost(leftSize, rightSize) >= SplitCost(minLeft, minRight)) break;
    }
    if (SplitCost(leftSize, rightSize) < SplitCost(minLeft, minRight)) {
      minLeft = leftSize;
      minRight = rightSize;
      optimalSplit = i;
    }
  }

  // Sort the other edges to the two sides, splitting those that cross the chosen edge's line.
  std::vector<int32_t> leftIds;
  std::vector<int32_t> rightIds;
  leftIds.reserve(minLeft);
  rightIds.reserve(minRight);
  const int32_t splitIndex = vertexIds[optimalSplit];
  for (size_t j = 0; j < count; ++j) {
    if (j == optimalSplit) continue;
    // Re-read the vertices each time: splitting appends to the vertex list.
    const Obstacle i1 = obstacles_[static_cast<size_t>(splitIndex)];
    const Obstacle i2 = obstacles_[static_cast<size_t>(i1.nextIndex)];
    const int32_t j1Index = vertexIds[j];
    // Copies, not references: NewObstacleVert can move the vertex storage while j1 and j2 are
    // still in use.
    const Obstacle j1 = obstacles_[static_cast<size_t>(j1Index)];
    const int32_t j2Index = j1.nextIndex;
    const Obstacle j2 = obstacles_[static_cast<size_t>(j2Index)];
    const float j1LeftOfI = LeftOf(i1.point, i2.point, j1.point);
    const float j2LeftOfI = LeftOf(i1.point, i2.point, j2.point);

    if (j1LeftOfI >= -RVO_EPSILON && j2LeftOfI >= -RVO_EPSILON) {
      leftIds.push_back(j1Index);
    } else if (j1LeftOfI <= RVO_EPSILON && j2LeftOfI <= RVO_EPSILON) {
      rightIds.push_back(j1Index);
    } else {
      // Split edge j at the line of the chosen edge.
      const float t = Det(i2.point - i1.point, j1.point - i1.point) / Det(i2.point - i1.point, j1.point - j2.point);
      // Chosen edge (0,0) to (4,0), edge j from (1,2) to (1,-2): t = 8 / 16 = 0.5 and the split
      // point is (1,0). The divisor is not near zero here, because this branch is reached only
      // when the ends lie on opposite sides, each beyond the tolerance.
      const Vector2 splitPoint = j1.point + t * (j2.point - j1.point);
      // Keeping j1's polygon id enters the new vertex in that polygon's lookup list, so
      // RemoveObstacle takes it out as well.
      const int32_t newIndex = NewObstacleVert(splitPoint, j1.obstacle);
      Obstacle& newVertex = obstacles_[static_cast<size_t>(newIndex)];
      newVertex.nextIndex = j2Index;
      newVertex.previousIndex = j1Index;
      // The new vertex lies in the middle of a straight edge, where the ring does not turn, which
      // counts as convex.
      newVertex.convex = true;
      newVertex.direction = j1.direction;
      obstacles_[static_cast<size_t>(j1Index)].nextIndex = newIndex;
      obstacles_[static_cast<size_t>(j2Index)].previousIndex = newIndex;
      // After relinking, j1 stands for the piece up to the split point and the new vertex for the
      // rest, so each goes to the side where its far end lies. In the example above j1 goes left
      // and the new vertex right.
      if (j1LeftOfI > 0.0f) {
        leftIds.push_back(j1Index);
        rightIds.push_back(newIndex);
      } else {
        rightIds.push_back(j1Index);
        leftIds.push_back(newIndex);
      }
    }
  }

  kdTree_.obstacleTreeNodes[static_cast<size_t>(node)].obstacleIndex = splitIndex;
  // The child is built before the node is indexed again, because the recursion adds nodes and may
  // move their storage.
  const int32_t leftChild = BuildObstacleTreeRecursive(leftIds);
  kdTree_.obstacleTreeNodes[static_cast<size_t>(node)].leftIndex = leftChild;
  const int32_t rightChild = BuildObstacleTreeRecursive(rightIds);
  kdTree_.obstacleTreeNodes[static_cast<size_t>(node)].rightIndex = rightChild;
  return node;
}

// --- Obstacles --------------------------------------------------------------------------------------------

int32_t Simulator::NewObstacleVert(Vector2 point, int32_t obstacleId) {
  // The index serves as both slot and id. Links, direction and convexity keep their defaults, and
  // the caller must set them before the vertex is used.
  const int32_t index = static_cast<int32_t>(obstacles_.size());
  obstacles_.emplace_back(index, point, obstacleId);
  obstacleIndexLookup_[obstacleId].push_back(index);
  return index;
}

// Stores the points as a closed ring and returns its id, or -1 if fewer than two points remain
// after repeats are dropped. The order matters: the square (0,0), (1,0), (1,1), (0,1) turns left
// at each corner, so all are convex, while the reverse order makes none convex.
int32_t Simulator::AddObstacle(std::span<const Vector2> vertices) {
  if (disposed_) return -1;
  // Repeated points would make edges of zero length, which have no direction.
  std::vector<Vector2> points;
  points.reserve(vertices.size());
  for (Vector2 v : vertices) {
    // Drops only repeats next to each other; the loop below also treats the last and first points
    // as neighbours. A, A, B, A becomes A, B, A here and then A, B.
    if (points.empty() || !(v == points.back())) points.push_back(v);
  }
  while (points.size() > 1 && points.back() == points.front()) points.pop_back();
  if (points.size() < 2) return -1;

  const int32_t obstacleId = ++obstacleBaseId_;
  const int32_t first = static_cast<int32_t>(obstacles_.size());
  const size_t count = points.size();
  for (size_t i = 0; i < count; ++i) {
    const int32_t index = NewObstacleVert(points[i], obstacleId);
    // Each vertex is tied to the one before it, and the last closes the ring. Three vertices
    // starting at index 5 link 5 to 6, 6 to 7 and 7 back to 5.
    if (i > 0) {
      obstacles_[static_cast<size_t>(index)].previousIndex = index - 1;
      obstacles_[static_cast<size_t>(index - 1)].nextIndex = index;
    }
    if (i == count - 1) {
      obstacles_[static_cast<size_t>(index)].nextIndex = first;
      obstacles_[static_cast<size_t>(first)].previousIndex = index;
    }
    const size_t next = i == count - 1 ? 0 : i + 1;
    const size_t prev = i == 0 ? count - 1 : i - 1;
    Obstacle& vertex = obstacles_[static_cast<size_t>(index)];
    // The length cannot be zero, since neighbouring points, including last and first, were made to
    // differ above.
    vertex.direction = Normalize(points[next] - points[i]);
    // Two points form a wall that runs there and back, and both of its ends count as convex.
    vertex.convex = count == 2 || LeftOf(points[prev], points[i], points[next]) >= 0.0f;
  }
  obstacleTreeDirty_ = true;
  workspacesReady_ = false;
  return obstacleId;
}

// Fills each freed slot with the last vertex, so vertex ids of other obstacles may change. With
// obstacle 1 at 0 to 2 and obstacle 2 at 3 to 5, removing obstacle 1 moves 5 to 2, 4 to 1 and 3 to
// 0. The result is false only after Dispose; an unknown id returns true.
bool Simulator::RemoveObstacle(int32_t obstacleId) {
  if (disposed_) return false;
  auto found = obstacleIndexLookup_.find(obstacleId);
  if (found != obstacleIndexLookup_.end()) {
    std::vector<int32_t> removed = found->second;
    std::sort(removed.begin(), removed.end());
    // Going from the highest index down ensures that a last vertex other than r belongs to an
    // obstacle that stays, so no vertex due for removal is moved into a freed slot.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
      const int32_t r = *it;
      const int32_t lastIndex = static_cast<int32_t>(obstacles_.size()) - 1;
      const Obstacle last = obstacles_[static_cast<size_t>(lastIndex)];
      if (r == lastIndex) {
        // Unlink the last vertex from its ring.
        obstacles_[static_cast<size_t>(last.nextIndex)].previousIndex = last.previousIndex;
        obstacles_[static_cast<size_t>(last.previousIndex)].nextIndex = last.nextIndex;
      } else {
        // The last vertex moves into slot r: point its neighbours there and renumber it.
        obstacles_[static_cast<size_t>(last.nextIndex)].previousIndex = r;
        obstacles_[static_cast<size_t>(last.previousIndex)].nextIndex = r;
        // The number is replaced in place, which keeps the list's order and so the vertex that
        // GetFirstObstacleVertexId returns.
        for (int32_t& index : obstacleIndexLookup_[last.obstacle]) {
          if (index == lastIndex) index = r;
        }
        obstacles_[static_cast<size_t>(r)] = obstacles_[static_cast<size_t>(lastIndex)];
        obstacles_[static_cast<size_t>(r)].id = r;
      }
      obstacles_.pop_back();
    }
    obstacleIndexLookup_.erase(obstacleId);
  }
  obstacleTreeDirty_ = true;
  workspacesReady_ = false;
  return true;
}

// Vertex ids are current slots in obstacles_ and may change with RemoveObstacle. One out of range
// gives the zero vector, which can also be a real position.
Vector2 Simulator::GetObstacleVertex(int32_t vertexId) const {
  if (vertexId < 0 || static_cast<size_t>(vertexId) >= obstacles_.size()) return {};
  return obstacles_[static_cast<size_t>(vertexId)].point;
}

// Once the tree has been built, the next vertex may be a split point that was not among the points
// given to AddObstacle.
int32_t Simulator::GetNextObstacleVertexId(int32_t vertexId) const {
  if (vertexId < 0 || static_cast<size_t>(vertexId) >= obstacles_.size()) return -1;
  return obstacles_[static_cast<size_t>(vertexId)].nextIndex;
}

int32_t Simulator::GetPrevObstacleVertexId(int32_t vertexId) const {
  if (vertexId < 0 || static_cast<size_t>(vertexId) >= obstacles_.size()) return -1;
  return obstacles_[static_cast<size_t>(vertexId)].previousIndex;
}

int32_t Simulator::GetFirstObstacleVertexId(int32_t obstacleId) const {
  auto it = obstacleIndexLookup_.find(obstacleId);
  // Split points are appended to the list, so its front stays the vertex of the first point given
  // to AddObstacle.
  return it == obstacleIndexLookup_.end() || it->second.empty() ? -1 : it->second.front();
}

// --- Queries ----------------------------------------------------------------------------------------------

int32_t Simulator::QueryAgent(Vector2 point, float radius, std::vector<int32_t>& result) {
  // Cleared before the check, so the caller does not see results of an earlier query even after
  // Dispose.
  result.clear();
  if (disposed_) return 0;
  EnsureAgentTree();
  std::vector<int32_t> found;
  kdTree_.QueryAgentTree(point, radius, agents_, found);
  // The tree works with indices, which removals change, so the caller gets ids.
  for (int32_t index : found) result.push_back(agents_[static_cast<size_t>(index)].id);
  return static_cast<int32_t>(result.size());
}

bool Simulator::QueryVisibility(Vector2 point1, Vector2 point2, float radius) {
  // With no obstacles left there is nothing to block the view.
  if (disposed_) return true;
  EnsureAgentTree();
  // May split edges and append vertices, so even this query can change obstacles_ and must not run
  // beside a step or another query.
  EnsureObstacleTree();
  return kdTree_.QueryVisibility(point1, point2, radius, obstacles_);
}

}  // namespace Crowd
