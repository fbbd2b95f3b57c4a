// The agent k-d tree's shape and the neighbour search: count limit, ties, and the layer and weight filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "crowd/Agent.h"
#include "crowd/KdTree.h"
#include "engine/Parallel.h"

namespace {

using Crowd::Agent;
using Crowd::KdTree;
using Crowd::Layer;
using Crowd::Vector2;

Agent MakeAgent(int32_t id, Vector2 position) {
  Agent a;
  a.id = id;
  a.position = position;
  a.radius = 0.5f;
  a.maxSpeed = 1.0f;
  a.neighborDist = 100.0f;
  a.maxNeighbors = 10;
  a.timeHorizon = 2.0f;
  a.timeHorizonObst = 2.0f;
  a.layer = Layer::DefaultAgent;
  a.avoidLayer = Layer::DefaultAgent;
  return a;
}

// Builds the tree over the agents and runs agent `self`'s neighbour search.
std::vector<Agent::Pair> Neighbors(const std::vector<Agent>& agents, size_t self) {
  KdTree tree;
  tree.EnsureTreeCapacity(static_cast<int32_t>(agents.size()));
  tree.BuildAgentTree(agents);
  std::vector<Agent::Pair> agentNeighbors;
  std::vector<Agent::Pair> obstacleNeighbors;
  agents[self].ComputeNeighbors(tree, {}, agentNeighbors, obstacleNeighbors);
  EXPECT_TRUE(obstacleNeighbors.empty());
  return agentNeighbors;
}

std::vector<int32_t> Indexes(const std::vector<Agent::Pair>& pairs) {
  std::vector<int32_t> out;
  for (const Agent::Pair& p : pairs) out.push_back(p.index);
  return out;
}

TEST(AgentTree, TenAgentsMakeOneLeafAndElevenSplitTheRoot) {
  for (int count : {1, 10, 11, 40}) {
    SCOPED_TRACE(count);
    std::vector<Agent> agents;
    for (int i = 0; i < count; ++i) agents.push_back(MakeAgent(i + 1, Vector2(static_cast<float>(i), 0.5f * i)));
    KdTree tree;
    tree.EnsureTreeCapacity(count);
    tree.BuildAgentTree(agents);
    ASSERT_EQ(tree.agentTree.size(), 2u * count);
    const Crowd::AgentTreeNode& root = tree.agentTree[0];
    EXPECT_EQ(root.begin, 0);
    EXPECT_EQ(root.end, count);
    EXPECT_EQ(root.minX, 0.0f);
    EXPECT_EQ(root.maxX, static_cast<float>(count - 1));
    if (count <= KdTree::MaxLeafSize) continue;
    // Split on x (the longer side) at its middle; the children cover the two halves and fit in 2n - 1 nodes.
    const Crowd::AgentTreeNode& left = tree.agentTree[static_cast<size_t>(root.left)];
    const Crowd::AgentTreeNode& right = tree.agentTree[static_cast<size_t>(root.right)];
    EXPECT_EQ(root.left, 1);
    EXPECT_EQ(left.begin, 0);
    EXPECT_EQ(left.end, right.begin);
    EXPECT_EQ(right.end, count);
    EXPECT_LT(left.maxX, 0.5f * (count - 1));
    EXPECT_GE(right.minX, 0.5f * (count - 1));
    EXPECT_LE(root.right, 2 * count - 2);
  }
}

TEST(AgentTree, AgentsOnOnePointSendTheFirstOneLeftAlone) {
  std::vector<Agent> agents;
  for (int i = 0; i < 12; ++i) agents.push_back(MakeAgent(i + 1, Vector2(3, 3)));
  KdTree tree;
  tree.EnsureTreeCapacity(12);
  tree.BuildAgentTree(agents);
  const Crowd::AgentTreeNode& root = tree.agentTree[0];
  EXPECT_EQ(tree.agentTree[static_cast<size_t>(root.left)].end, 1);
  EXPECT_EQ(tree.agentTree[static_cast<size_t>(root.right)].begin, 1);
  EXPECT_EQ(root.right, 2);
  // Every agent still finds all the others.
  EXPECT_EQ(Neighbors(agents, 5).size(), 10u);
}

// Walks the tree: children split their parent's range, every box is the exact box of its range, leaves hold at
// most MaxLeafSize agents and every node index stays below 2n - 1.
void ExpectSoundTree(const KdTree& tree, const std::vector<Agent>& agents, int32_t nodeIndex = 0) {
  ASSERT_LT(nodeIndex, static_cast<int32_t>(2 * agents.size()) - 1);
  const Crowd::AgentTreeNode& node = tree.agentTree[static_cast<size_t>(nodeIndex)];
  ASSERT_LT(node.begin, node.end);
  Vector2 p = agents[static_cast<size_t>(tree.agentIds[static_cast<size_t>(node.begin)])].position;
  float minX = p.x, maxX = p.x, minY = p.y, maxY = p.y;
  for (int32_t i = node.begin + 1; i < node.end; ++i) {
    p = agents[static_cast<size_t>(tree.agentIds[static_cast<size_t>(i)])].position;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  ASSERT_EQ(node.minX, minX);
  ASSERT_EQ(node.maxX, maxX);
  ASSERT_EQ(node.minY, minY);
  ASSERT_EQ(node.maxY, maxY);
  if (node.end - node.begin <= KdTree::MaxLeafSize) return;
  const Crowd::AgentTreeNode& left = tree.agentTree[static_cast<size_t>(node.left)];
  const Crowd::AgentTreeNode& right = tree.agentTree[static_cast<size_t>(node.right)];
  ASSERT_EQ(node.left, nodeIndex + 1);
  ASSERT_EQ(node.right, nodeIndex + 2 * (left.end - left.begin));
  ASSERT_EQ(left.begin, node.begin);
  ASSERT_EQ(left.end, right.begin);
  ASSERT_EQ(right.end, node.end);
  ExpectSoundTree(tree, agents, node.left);
  ExpectSoundTree(tree, agents, node.right);
}

TEST(AgentTree, LargeCrowdsBuildTheSameSoundTreeOnAnyNumberOfThreads) {
  struct Case {
    const char* name;
    int count;
    Vector2 (*place)(int i);
  };
  const Case cases[] = {
      {"scattered", 6000,
       [](int i) {
         return Vector2(static_cast<float>((i * 7919) % 997) * 0.13f, static_cast<float>((i * 104729) % 1009) * 0.07f);
       }},
      {"one line", 5000, [](int i) { return Vector2(static_cast<float>(i % 83) * 0.5f, 2.0f); }},
      {"one point", 4500, [](int) { return Vector2(-3.0f, 4.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Agent> agents;
    for (int i = 0; i < c.count; ++i) agents.push_back(MakeAgent(i + 1, c.place(i)));
    auto build = [&](int workers) {
      const int previous = engine::Parallel::SetMaxWorkers(workers);
      KdTree tree;
      tree.EnsureTreeCapacity(c.count);
      tree.BuildAgentTree(agents);
      engine::Parallel::SetMaxWorkers(previous);
      return tree;
    };
    const KdTree serial = build(1);
    ExpectSoundTree(serial, agents);
    const KdTree parallel = build(8);
    EXPECT_EQ(parallel.agentIds, serial.agentIds);
    ASSERT_EQ(parallel.agentTree.size(), serial.agentTree.size());
    EXPECT_EQ(std::memcmp(parallel.agentTree.data(), serial.agentTree.data(),
                          serial.agentTree.size() * sizeof(Crowd::AgentTreeNode)),
              0);
  }
}

TEST(NeighborSearch, KeepsTheNearestUpToTheLimitAndRejectsTiesWithTheFarthestKept) {
  // Agent 0 at the origin; candidates along x at 1..11 (rows of a tree deeper than one leaf), plus one more
  // candidate exactly as far as the tenth.
  std::vector<Agent> agents = {MakeAgent(1, Vector2(0, 0))};
  for (int i = 1; i <= 11; ++i) agents.push_back(MakeAgent(i + 1, Vector2(static_cast<float>(i), 0)));
  agents.push_back(MakeAgent(13, Vector2(0, -10)));  // as far as the one at x = 10
  const std::vector<Agent::Pair> found = Neighbors(agents, 0);
  ASSERT_EQ(found.size(), 10u);
  for (size_t k = 0; k < found.size(); ++k) {
    EXPECT_EQ(found[k].dist, static_cast<float>((k + 1) * (k + 1)));
  }
  // Exactly one of the two agents at distance 10 is kept: the one found first.
  const int32_t tenth = found.back().index;
  EXPECT_TRUE(tenth == 10 || tenth == 12);
}

TEST(NeighborSearch, EqualDistancesKeepTheOrderInWhichTheyWereFound) {
  // Four agents at distance 1 in a single leaf: the search visits them in list order.
  std::vector<Agent> agents = {MakeAgent(1, Vector2(0, 0)),  MakeAgent(2, Vector2(0, 1)),
                               MakeAgent(3, Vector2(1, 0)),  MakeAgent(4, Vector2(0, -1)),
                               MakeAgent(5, Vector2(-1, 0)), MakeAgent(6, Vector2(0.5f, 0))};
  EXPECT_EQ(Indexes(Neighbors(agents, 0)), (std::vector<int32_t>{5, 1, 2, 3, 4}));
}

TEST(NeighborSearch, RangeAndCountLimits) {
  std::vector<Agent> agents = {MakeAgent(1, Vector2(0, 0)), MakeAgent(2, Vector2(3, 0)), MakeAgent(3, Vector2(5, 0))};
  agents[0].neighborDist = 5.0f;  // the agent at exactly 5 is outside
  EXPECT_EQ(Indexes(Neighbors(agents, 0)), (std::vector<int32_t>{1}));
  agents[0].neighborDist = 100.0f;
  agents[0].maxNeighbors = 1;
  EXPECT_EQ(Indexes(Neighbors(agents, 0)), (std::vector<int32_t>{1}));
  agents[0].maxNeighbors = 0;
  EXPECT_TRUE(Neighbors(agents, 0).empty());
}

TEST(NeighborSearch, LayerAndWeightFiltersAreOneSided) {
  struct Case {
    const char* name;
    Layer selfAvoid;
    float selfWeight;
    Layer otherLayer;
    float otherWeight;
    bool avoided;
  };
  const Case cases[] = {
      {"shared layer, equal weights", Layer::DefaultAgent, 0.5f, Layer::DefaultAgent, 0.5f, true},
      {"no shared layer", Layer::Layer2, 0.5f, Layer::DefaultAgent, 0.5f, false},
      {"one of several avoided layers", Layer::Layer2 | Layer::Layer5, 0.5f, Layer::Layer5 | Layer::Layer9, 0.5f, true},
      {"avoid nothing", Layer{}, 0.5f, Layer::DefaultAgent, 0.5f, false},
      {"other in no layer", Layer::AllLayer, 0.5f, Layer{}, 0.5f, false},
      {"AllLayer misses layer 16", Layer::AllLayer, 0.5f, Layer::Layer16, 0.5f, false},
      {"AllLayer covers layer 15", Layer::AllLayer, 0.5f, Layer::Layer15, 0.5f, true},
      {"heavier other", Layer::DefaultAgent, 0.5f, Layer::DefaultAgent, 1.0f, true},
      {"lighter other", Layer::DefaultAgent, 1.0f, Layer::DefaultAgent, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Agent> agents = {MakeAgent(1, Vector2(0, 0)), MakeAgent(2, Vector2(2, 0))};
    agents[0].avoidLayer = c.selfAvoid;
    agents[0].weight = c.selfWeight;
    agents[1].layer = c.otherLayer;
    agents[1].weight = c.otherWeight;
    EXPECT_EQ(Neighbors(agents, 0).size(), c.avoided ? 1u : 0u);
  }
}

TEST(NeighborSearch, AnAgentNeverListsItself) {
  std::vector<Agent> agents = {MakeAgent(1, Vector2(0, 0)), MakeAgent(2, Vector2(0, 0))};
  agents[0].avoidLayer = Layer::AllLayer;
  EXPECT_EQ(Indexes(Neighbors(agents, 0)), (std::vector<int32_t>{1}));
  EXPECT_EQ(Indexes(Neighbors(agents, 1)), (std::vector<int32_t>{0}));
}

TEST(NeighborSearch, LargeCrowdMatchesABruteForceSearch) {
  // A 30 x 30 grid with jitter: the tree search must find exactly the nearest of a brute-force scan, for lists
  // of one to four groups of four and for longer ones.
  std::vector<Agent> agents;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const float jx = static_cast<float>((x * 7 + y * 13) % 10) * 0.031f;
      const float jy = static_cast<float>((x * 11 + y * 3) % 10) * 0.027f;
      agents.push_back(MakeAgent(static_cast<int32_t>(agents.size()) + 1, Vector2(x + jx, y + jy)));
    }
  }
  for (int32_t limit : {1, 5, 10, 13, 16, 17, 40}) {
    for (size_t self : {0u, 17u, 465u, 899u}) {
      SCOPED_TRACE(testing::Message() << "agent " << self << ", at most " << limit);
      std::vector<float> dists;
      for (size_t j = 0; j < agents.size(); ++j) {
        if (j == self) continue;
        dists.push_back(Crowd::RVOMath::AbsSq(agents[j].position - agents[self].position));
      }
      std::sort(dists.begin(), dists.end());
      agents[self].maxNeighbors = limit;
      const std::vector<Agent::Pair> found = Neighbors(agents, self);
      agents[self].maxNeighbors = 10;
      ASSERT_EQ(found.size(), static_cast<size_t>(limit));
      for (size_t k = 0; k < found.size(); ++k) EXPECT_EQ(found[k].dist, dists[k]);
    }
  }
}

// Positions each 2.1 times the one before: every split of the longer side at its middle cuts off only the farthest
// agent, so the tree is about as deep as the crowd is large, deeper than the search keeps waiting nodes for.
TEST(NeighborSearch, AVeryLopsidedTreeStillGivesTheNearestInOrder) {
  std::vector<Agent> agents;
  float x = 1e-18f;
  for (int i = 0; i < 110; ++i, x *= 2.1f) {
    agents.push_back(MakeAgent(i + 1, Vector2(x, 0.0f)));
    agents.back().neighborDist = 1e18f;
  }
  for (size_t self : {0u, 50u, 109u}) {
    SCOPED_TRACE(self);
    std::vector<std::pair<float, int32_t>> expected;
    for (size_t j = 0; j < agents.size(); ++j) {
      if (j == self) continue;
      expected.emplace_back(Crowd::RVOMath::AbsSq(agents[j].position - agents[self].position), static_cast<int32_t>(j));
    }
    std::sort(expected.begin(), expected.end());
    expected.resize(10);
    const std::vector<Agent::Pair> found = Neighbors(agents, self);
    ASSERT_EQ(found.size(), 10u);
    for (size_t k = 0; k < 10; ++k) {
      EXPECT_EQ(found[k].dist, expected[k].first);
      EXPECT_EQ(found[k].index, expected[k].second);
    }
  }
}

}  // namespace
