// Spatial indexes of the simulator: a k-d tree over agent positions and a BSP tree over obstacle edges.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "crowd/Agent.h"
#include "crowd/Layer.h"
#include "crowd/Obstacle.h"
#include "crowd/RVOMath.h"

namespace Crowd {

struct AgentTreeNode {
  int32_t begin = 0;  // the range [begin, end) of agentIds covered by the node
  int32_t end = 0;
  int32_t left = 0;  // child node indexes (unused in a leaf)
  int32_t right = 0;
  float maxX = 0.0f;  // bounding box of the covered agents' positions
  float maxY = 0.0f;
  float minX = 0.0f;
  float minY = 0.0f;
};

// What the neighbour search needs of an agent, copied into the tree at the build so that the search reads
// no agent record until it takes a neighbour.
struct AgentTreePoint {
  Vector2 position;
  Layer layer{};
  float weight = 0.0f;
  int32_t id = 0;
};

struct ObstacleTreeNode {
  bool valid = false;
  int32_t obstacleIndex = 0;  // the vertex whose edge splits the node
  int32_t leftIndex = -1;     // child node indexes, -1 for none
  int32_t rightIndex = -1;
};

// A value record of three arrays. The simulator builds the agent tree at the start of every step and the
// obstacle tree whenever the obstacles changed; a step's workers read both through a const reference.
class KdTree {
 public:
  // A range of this many agents or fewer is a leaf.
  static constexpr int32_t MaxLeafSize = 10;

  std::vector<int32_t> agentIds;                    // permutation of agent indexes; each node covers a range
  std::vector<AgentTreePoint> agentPoints;          // agentPoints[i]: agent agentIds[i] as it was at the build
  std::vector<AgentTreeNode> agentTree;             // 2 x agentIds.size() nodes, node 0 the root
  std::vector<ObstacleTreeNode> obstacleTreeNodes;  // node 0 the root

  explicit KdTree(int32_t agentCount = 0, int32_t obstacleCount = 0);

  // Empties the three arrays, keeping their storage.
  void Clear();
  // Empties the three arrays and releases their storage.
  void Dispose();

  // Agent tree storage for agentCount agents: reallocated (and reset) only when the count changed.
  void EnsureTreeCapacity(int32_t agentCount);
  // Rebuilds the agent tree over the agents' current positions, starting from the list order. A large crowd
  // builds its lower subtrees on the engine's worker threads; the tree is the same either way. With states of
  // the agents' size, also copies each agent's state there (in the list's order) on the same pass.
  void BuildAgentTree(std::span<const Agent> agents, std::span<Agent::State> states = {});

  // Appends a valid obstacle tree node without children and returns its index.
  int32_t NewObstacleTreeNode();

  // Queries of the built trees; safe to call from many threads at once.

  // Appends to agentNeighbors the agent's nearest neighbours within rangeSq, at most agent.maxNeighbors of them,
  // sorted by squared distance: agents other than itself, in a layer it avoids and at least as heavy as it.
  // The leaves are searched nearer child first, and an agent at the same distance as one already listed goes
  // after it. rangeSq shrinks to the farthest listed once the list is full.
  void ComputeAgentNeighbors(const Agent& agent, float& rangeSq, std::vector<Agent::Pair>& agentNeighbors) const;
  // Offers every obstacle edge within rangeSq that the agent sees from its right side.
  void ComputeObstacleNeighbors(const Agent& agent, float rangeSq, std::span<const Obstacle> obstacles,
                                std::vector<Agent::Pair>& obstacleNeighbors) const;
  // True when no obstacle edge comes within radius of the segment q1-q2.
  bool QueryVisibility(Vector2 q1, Vector2 q2, float radius, std::span<const Obstacle> obstacles) const;
  // Appends the index of every agent within range of position (the edge counts as inside).
  void QueryAgentTree(Vector2 position, float range, std::span<const Agent> agents, std::vector<int32_t>& result) const;

 private:
  // A bounding box of positions, grown one point at a time.
  struct Box {
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    static Box Of(Vector2 p) { return {p.x, p.x, p.y, p.y}; }
    void Grow(Vector2 p) {
      maxX = std::max(maxX, p.x);
      minX = std::min(minX, p.x);
      maxY = std::max(maxY, p.y);
      minY = std::min(minY, p.y);
    }
  };
  // A subtree whose build is left for the parallel pass.
  struct Subtree {
    int32_t begin, end, node;
    Box box;
  };
  // Builds the node over [begin, end), whose positions span box. Subtrees of at most deferBelow agents go to
  // deferred instead, when given.
  void BuildAgentTreeRecursive(int32_t begin, int32_t end, int32_t node, Box box, int32_t deferBelow,
                               std::vector<Subtree>* deferred);
  Box BoxOf(int32_t begin, int32_t end) const;
  struct AgentSearch;
  static constexpr int kSearchDepth = 48;
  void SearchAgentTree(AgentSearch& search, int32_t node) const;
  void SearchLeaf(AgentSearch& search, const AgentTreeNode& node) const;
  void QueryObstacleTreeRecursive(const Agent& agent, float rangeSq, int32_t node, std::span<const Obstacle> obstacles,
                                  std::vector<Agent::Pair>& obstacleNeighbors) const;
  bool QueryVisibilityRecursive(Vector2 q1, Vector2 q2, float radius, int32_t node,
                                std::span<const Obstacle> obstacles) const;
  void QueryAgentTreeRangeRecursive(Vector2 position, float range, int32_t node, std::span<const Agent> agents,
                                    std::vector<int32_t>& result) const;
  bool IsObstacleNode(int32_t node) const;

  // The agents' coordinates in the tree's order, one list for x and one for y, for the leaves of the search;
  // kLeafPadding more than the agents, so that a leaf at the end can be read in whole groups.
  static constexpr size_t kLeafPadding = 12;
  // Searches for at most this many neighbours keep their list in groups of four (see AgentSearch).
  static constexpr size_t kGroupedListSize = 16;
  void CopyLeafCoordinates(int32_t n);
  std::vector<float> leafX_;
  std::vector<float> leafY_;

  std::vector<Subtree> deferredSubtrees_;  // scratch of the parallel build, kept between builds
};

}  // namespace Crowd
