#include "crowd/KdTree.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Parallel.h"

namespace Crowd {

using namespace RVOMath;

namespace {

// Crowds of at least this many agents build their lower subtrees in parallel, each subtree at most a
// worker's share of the crowd.
constexpr int32_t kParallelBuildMinAgents = 256;
// Room for the deferred subtrees: a balanced top defers about 2 x workers of them; a lopsided one builds the
// rest inline.
constexpr size_t kDeferredRoom = 1024;

// Squared distance from p to the node's box; a term that is not a number counts as 0.
[[maybe_unused]] float BoxDistSq(const AgentTreeNode& node, Vector2 p) {
  auto term = [](float d) { return d > 0.0f ? d * d : 0.0f; };
  return term(node.minX - p.x) + term(p.x - node.maxX) + term(node.minY - p.y) + term(p.y - node.maxY);
}

// BoxDistSq of two nodes at once, the same terms added in the same order, without a branch on which side of
// each box p lies.
void BoxDistSqPair(const AgentTreeNode& a, const AgentTreeNode& b, Vector2 p, float& distSqA, float& distSqB) {
#if defined(__SSE2__)
  static_assert(offsetof(AgentTreeNode, maxY) == offsetof(AgentTreeNode, maxX) + 4 &&
                    offsetof(AgentTreeNode, minX) == offsetof(AgentTreeNode, maxX) + 8 &&
                    offsetof(AgentTreeNode, minY) == offsetof(AgentTreeNode, maxX) + 12,
                "a node's box is four floats in a row");
  const __m128 boxA = _mm_loadu_ps(&a.maxX);  // maxX, maxY, minX, minY
  const __m128 boxB = _mm_loadu_ps(&b.maxX);
  const __m128 maxes = _mm_unpacklo_ps(boxA, boxB);  // a.maxX, b.maxX, a.maxY, b.maxY
  const __m128 mins = _mm_unpackhi_ps(boxA, boxB);   // a.minX, b.minX, a.minY, b.minY
  const __m128 point = _mm_setr_ps(p.x, p.x, p.y, p.y);
  const __m128 zero = _mm_setzero_ps();
  // max(d, 0) is d when d > 0, else 0 (also when d is not a number).
  const __m128 below = _mm_max_ps(_mm_sub_ps(mins, point), zero);
  const __m128 above = _mm_max_ps(_mm_sub_ps(point, maxes), zero);
  const __m128 belowSq = _mm_mul_ps(below, below);
  const __m128 aboveSq = _mm_mul_ps(above, above);
  // (x below + x above) + y below + y above, lane 0 for a and lane 1 for b.
  const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_add_ps(belowSq, aboveSq), _mm_movehl_ps(belowSq, belowSq)),
                                _mm_movehl_ps(aboveSq, aboveSq));
  distSqA = _mm_cvtss_f32(sum);
  distSqB = _mm_cvtss_f32(_mm_shuffle_ps(sum, sum, 1));
#else
  distSqA = BoxDistSq(a, p);
  distSqB = BoxDistSq(b, p);
#endif
}

}  // namespace

KdTree::KdTree(int32_t agentCount, int32_t obstacleCount)
    : agentIds(static_cast<size_t>(std::max(agentCount, 0))),
      agentPoints(static_cast<size_t>(std::max(agentCount, 0))),
      agentTree(2 * static_cast<size_t>(std::max(agentCount, 0))),
      obstacleTreeNodes(static_cast<size_t>(std::max(obstacleCount, 0))),
      leafX_(agentIds.size() + kLeafPadding),
      leafY_(agentIds.size() + kLeafPadding) {}

void KdTree::Clear() {
  agentIds.clear();
  agentPoints.clear();
  agentTree.clear();
  obstacleTreeNodes.clear();
}

void KdTree::Dispose() {
  std::vector<int32_t>().swap(agentIds);
  std::vector<AgentTreePoint>().swap(agentPoints);
  std::vector<Subtree>().swap(deferredSubtrees_);
  std::vector<float>().swap(leafX_);
  std::vector<float>().swap(leafY_);
  std::vector<AgentTreeNode>().swap(agentTree);
  std::vector<ObstacleTreeNode>().swap(obstacleTreeNodes);
}

void KdTree::EnsureTreeCapacity(int32_t agentCount) {
  const size_t n = static_cast<size_t>(std::max(agentCount, 0));
  if (n == agentIds.size()) return;
  agentIds.resize(n);
  for (size_t i = 0; i < n; ++i) agentIds[i] = static_cast<int32_t>(i);
  agentPoints.assign(n, AgentTreePoint{});
  agentTree.assign(2 * n, AgentTreeNode{});
  leafX_.assign(n + kLeafPadding, 0.0f);
  leafY_.assign(n + kLeafPadding, 0.0f);
  deferredSubtrees_.reserve(kDeferredRoom);
}

void KdTree::BuildAgentTree(std::span<const Agent> agents, std::span<Agent::State> states) {
  if (agentIds.empty()) return;
  const int32_t n = static_cast<int32_t>(std::min(agentIds.size(), agents.size()));
  const bool copyStates = states.size() >= static_cast<size_t>(n);
  Box box;
  for (int32_t i = 0; i < n; ++i) {
    const Agent& agent = agents[static_cast<size_t>(i)];
    const Vector2 p = agent.position;
    agentIds[static_cast<size_t>(i)] = i;
    agentPoints[static_cast<size_t>(i)] = {p, agent.layer, agent.weight, agent.id};
    if (copyStates) states[static_cast<size_t>(i)] = {p, agent.velocity, agent.radius, agent.id};
    if (i == 0) {
      box = Box::Of(p);
    } else {
      box.Grow(p);
    }
  }
  const int workers = engine::Parallel::MaxWorkers();
  if (n < kParallelBuildMinAgents || workers <= 1) {
    BuildAgentTreeRecursive(0, n, 0, box, 0, nullptr);
    CopyLeafCoordinates(n);
    return;
  }
  // The top levels here, then the subtrees below them side by side: they cover disjoint ranges of agentIds
  // and disjoint nodes, and each is built exactly as the serial build would.
  deferredSubtrees_.clear();
  BuildAgentTreeRecursive(0, n, 0, box, n / workers, &deferredSubtrees_);
  engine::Parallel::For(static_cast<int>(deferredSubtrees_.size()), 1, [this](int first, int last) {
    for (int k = first; k < last; ++k) {
      const Subtree& t = deferredSubtrees_[static_cast<size_t>(k)];
      BuildAgentTreeRecursive(t.begin, t.end, t.node, t.box, 0, nullptr);
    }
  });
  CopyLeafCoordinates(n);
}

void KdTree::CopyLeafCoordinates(int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    leafX_[static_cast<size_t>(i)] = agentPoints[static_cast<size_t>(i)].position.x;
    leafY_[static_cast<size_t>(i)] = agentPoints[static_cast<size_t>(i)].position.y;
  }
}

void KdTree::BuildAgentTreeRecursive(int32_t begin, int32_t end, int32_t nodeIndex, Box box, int32_t deferBelow,
                                     std::vector<Subtree>* deferred) {
  if (deferred != nullptr && end - begin <= deferBelow) {
    if (deferred->size() < deferred->capacity()) {
      deferred->push_back({begin, end, nodeIndex, box});
      return;
    }
    deferred = nullptr;  // no room left (a very lopsided tree): build this one here
  }
  AgentTreeNode& node = agentTree[static_cast<size_t>(nodeIndex)];
  node.begin = begin;
  node.end = end;
  node.minX = box.minX;
  node.maxX = box.maxX;
  node.minY = box.minY;
  node.maxY = box.maxY;
  if (end - begin <= MaxLeafSize) return;

  // Split the longer side of the box at its middle.
  const bool isVertical = box.maxX - box.minX > box.maxY - box.minY;
  const float splitValue = isVertical ? 0.5f * (box.maxX + box.minX) : 0.5f * (box.maxY + box.minY);
  auto coordinate = [&](int32_t slot) {
    const Vector2 p = agentPoints[static_cast<size_t>(slot)].position;
    return isVertical ? p.x : p.y;
  };

  // Partition in place: coordinates below the split go left, the others right. Each agent is placed once,
  // and the boxes of the two sides grow as it is.
  Box leftBox;
  Box rightBox;
  bool leftEmpty = true;
  bool rightEmpty = true;
  auto place = [this](int32_t slot, Box& side, bool& empty) {
    const Vector2 p = agentPoints[static_cast<size_t>(slot)].position;
    if (empty) {
      side = Box::Of(p);
      empty = false;
    } else {
      side.Grow(p);
    }
  };
  int32_t left = begin;
  int32_t right = end;
  while (left < right) {
    while (left < right && coordinate(left) < splitValue) place(left++, leftBox, leftEmpty);
    while (right > left && coordinate(right - 1) >= splitValue) place(--right, rightBox, rightEmpty);
    if (left < right) {
      std::swap(agentIds[static_cast<size_t>(left)], agentIds[static_cast<size_t>(right - 1)]);
      std::swap(agentPoints[static_cast<size_t>(left)], agentPoints[static_cast<size_t>(right - 1)]);
      place(left++, leftBox, leftEmpty);
      place(--right, rightBox, rightEmpty);
    }
  }

  if (left == begin) {
    // Nothing lies below the split (all on one coordinate): the first agent goes left alone.
    left = begin + 1;
    leftBox = BoxOf(begin, left);
    rightBox = BoxOf(left, end);
  } else if (left == end) {
    // Nothing at or above it (only when the middle overflows): the last agent goes right alone.
    left = end - 1;
    leftBox = BoxOf(begin, left);
    rightBox = BoxOf(left, end);
  }

  const int32_t leftSize = left - begin;
  const int32_t leftNode = nodeIndex + 1;
  const int32_t rightNode = nodeIndex + 2 * leftSize;
  node.left = leftNode;
  node.right = rightNode;
  BuildAgentTreeRecursive(begin, left, leftNode, leftBox, deferBelow, deferred);
  BuildAgentTreeRecursive(left, end, rightNode, rightBox, deferBelow, deferred);
}

KdTree::Box KdTree::BoxOf(int32_t begin, int32_t end) const {
  Box box = Box::Of(agentPoints[static_cast<size_t>(begin)].position);
  for (int32_t i = begin + 1; i < end; ++i) box.Grow(agentPoints[static_cast<size_t>(i)].position);
  return box;
}

int32_t KdTree::NewObstacleTreeNode() {
  obstacleTreeNodes.push_back(ObstacleTreeNode{true, 0, -1, -1});
  return static_cast<int32_t>(obstacleTreeNodes.size()) - 1;
}

#if defined(__SSE2__)
namespace {

// mask ? a : b, lane by lane (each lane of mask all ones or all zeros).
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// Puts (dist, index) into the sorted list of `groups` groups of four, after the entries of the same distance:
// those nearer or as near stay, the one after them becomes the new entry, the rest move up one slot and the
// last falls out. An entry not nearer than the last changes nothing. The number of groups is fixed at compile
// time, so that the groups are worked in a row without a loop.
template <int groups>
inline void InsertGrouped(float* dists, int32_t* indexes, float dist, int32_t index) {
  const __m128 d = _mm_set1_ps(dist);
  const __m128i newDist = _mm_castps_si128(d);
  const __m128i newIndex = _mm_set1_epi32(index);
  __m128i carryStay = _mm_set_epi32(0, 0, 0, -1);  // before the first slot: as if an entry stayed there
  __m128i carryDist = _mm_setzero_si128();
  __m128i carryIndex = _mm_setzero_si128();
  for (int g = 0; g < groups; ++g) {
    const __m128 listed = _mm_load_ps(dists + 4 * g);
    const __m128i listedDist = _mm_castps_si128(listed);
    const __m128i listedIndex = _mm_load_si128(reinterpret_cast<const __m128i*>(indexes + 4 * g));
    const __m128i stay = _mm_castps_si128(_mm_cmple_ps(listed, d));
    // The slot before each one: the lanes moved up by one, the first from the previous group's last.
    const __m128i stayBefore = _mm_or_si128(_mm_slli_si128(stay, 4), carryStay);
    const __m128i distBefore = _mm_or_si128(_mm_slli_si128(listedDist, 4), carryDist);
    const __m128i indexBefore = _mm_or_si128(_mm_slli_si128(listedIndex, 4), carryIndex);
    const __m128i dists4 = Select(stay, listedDist, Select(stayBefore, newDist, distBefore));
    const __m128i indexes4 = Select(stay, listedIndex, Select(stayBefore, newIndex, indexBefore));
    _mm_store_si128(reinterpret_cast<__m128i*>(dists + 4 * g), dists4);
    _mm_store_si128(reinterpret_cast<__m128i*>(indexes + 4 * g), indexes4);
    carryStay = _mm_srli_si128(stay, 12);
    carryDist = _mm_srli_si128(listedDist, 12);
    carryIndex = _mm_srli_si128(listedIndex, 12);
  }
}

}  // namespace
#endif

// One agent's neighbour search. The list is a plain array with room for every neighbour the agent can take, so
// that the leaf loop makes no call and keeps the search in registers.
struct KdTree::AgentSearch {
  Vector2 position;
  Layer avoidLayer{};
  float weight = 0.0f;
  int32_t id = 0;
  size_t maxNeighbors = 0;
  float rangeSq = 0.0f;
  Agent::Pair* list = nullptr;
  size_t size = 0;
#if defined(__SSE2__)
  // A list of at most kGroupedListSize is kept here instead, distances and indexes apart, in groups of four:
  // the slots past the listed ones hold the starting range, and a new entry goes in without a branch.
  bool grouped = false;
  int groups = 0;
  alignas(16) float dists[kGroupedListSize];
  alignas(16) int32_t indexes[kGroupedListSize];
#endif
};

void KdTree::ComputeAgentNeighbors(const Agent& agent, float& rangeSq,
                                   std::vector<Agent::Pair>& agentNeighbors) const {
  if (agentIds.empty() || agentTree.empty() || agent.maxNeighbors < 1) return;
  // Each agent is offered once and the agent never takes itself: fewer than agentIds.size() entries.
  const size_t maxNeighbors = static_cast<size_t>(agent.maxNeighbors);
  const size_t first = agentNeighbors.size();
  agentNeighbors.resize(first + std::min(maxNeighbors, agentIds.size()));
  AgentSearch search{agent.position, agent.avoidLayer, agent.weight, agent.id, maxNeighbors, rangeSq,
                     agentNeighbors.data() + first, 0};
#if defined(__SSE2__)
  search.grouped = maxNeighbors <= kGroupedListSize;
  if (search.grouped) {
    search.groups = static_cast<int>((maxNeighbors + 3) / 4);
    const __m128 range = _mm_set1_ps(rangeSq);
    for (int g = 0; g < search.groups; ++g) {
      _mm_store_ps(search.dists + 4 * g, range);
      _mm_store_si128(reinterpret_cast<__m128i*>(search.indexes + 4 * g), _mm_setzero_si128());
    }
  }
#endif
  SearchAgentTree(search, 0);
#if defined(__SSE2__)
  if (search.grouped) {
    // Every listed distance is below the starting range, which the free slots still hold.
    size_t size = 0;
    while (size < maxNeighbors && search.dists[size] < rangeSq) {
      search.list[size] = {search.dists[size], search.indexes[size]};
      ++size;
    }
    search.size = size;
  }
#endif
  agentNeighbors.resize(first + search.size);
  rangeSq = search.rangeSq;
}

void KdTree::SearchAgentTree(AgentSearch& search, int32_t nodeIndex) const {
  // The nearer child first, the farther one left for later with its distance: it is searched only if it is
  // still within range once the nearer one is done. Past kSearchDepth waiting nodes (a very lopsided tree),
  // the nearer child is searched by a call of its own.
  struct Waiting {
    int32_t node;
    float distSq;
  };
  Waiting waiting[kSearchDepth];
  int depth = 0;
  for (;;) {
    const AgentTreeNode& node = agentTree[static_cast<size_t>(nodeIndex)];
    if (node.end - node.begin <= MaxLeafSize) {
      SearchLeaf(search, node);
    } else {
      float distSqLeft;
      float distSqRight;
      BoxDistSqPair(agentTree[static_cast<size_t>(node.left)], agentTree[static_cast<size_t>(node.right)],
                    search.position, distSqLeft, distSqRight);
      // On equal distances the right child goes first.
      const bool leftFirst = distSqLeft < distSqRight;
      const int32_t nearer = leftFirst ? node.left : node.right;
      const int32_t farther = leftFirst ? node.right : node.left;
      const float nearerSq = leftFirst ? distSqLeft : distSqRight;
      const float fartherSq = leftFirst ? distSqRight : distSqLeft;
      if (nearerSq < search.rangeSq) {
        if (depth < kSearchDepth) {
          waiting[depth++] = {farther, fartherSq};
          nodeIndex = nearer;
          continue;
        }
        SearchAgentTree(search, nearer);
        if (fartherSq < search.rangeSq) {
          nodeIndex = farther;
          continue;
        }
      }
    }
    // The next waiting node still within range.
    for (;;) {
      if (depth == 0) return;
      const Waiting next = waiting[--depth];
      if (next.distSq < search.rangeSq) {
        nodeIndex = next.node;
        break;
      }
    }
  }
}

void KdTree::SearchLeaf(AgentSearch& search, const AgentTreeNode& node) const {
  // Every agent within range, other than the searching one, in a layer it avoids and at least as heavy,
  // goes into the list sorted by distance (after those at the same distance). Once the list is full, the
  // farthest one drops out and the range narrows to the farthest kept.
  // The search's fields in locals: the list's stores could otherwise make the compiler read them anew.
  const Vector2 position = search.position;
  const Layer avoidLayer = search.avoidLayer;
  const float weight = search.weight;
  const int32_t id = search.id;
  const size_t maxNeighbors = search.maxNeighbors;
  float rangeSq = search.rangeSq;
  size_t size = search.size;
  Agent::Pair* const list = search.list;
  const AgentTreePoint* const points = agentPoints.data();
  const int32_t* const ids = agentIds.data();
  // Takes the agent in slot i, at squared distance distSq, when it is one to list.
  auto offer = [&](int32_t i, float distSq) {
    const AgentTreePoint& other = points[i];
    if (!(distSq < rangeSq) || !Overlaps(other.layer, avoidLayer) || weight > other.weight || other.id == id) {
      return;
    }
    if (size < maxNeighbors) ++size;
    size_t k = size - 1;
    while (k != 0 && distSq < list[k - 1].dist) {
      list[k] = list[k - 1];
      --k;
    }
    list[k] = {distSq, ids[i]};
    if (size == maxNeighbors) rangeSq = list[size - 1].dist;
  };
#if defined(__SSE2__)
  // The leaf's distances four at a time, and a bit for each agent within the range as the leaf is entered:
  // only those are offered, in slot order (the range can only shrink on the way, so the offer checks again).
  static_assert(MaxLeafSize <= 12 && kLeafPadding >= 12, "a leaf is read as three groups of four");
  const __m128 px = _mm_set1_ps(position.x);
  const __m128 py = _mm_set1_ps(position.y);
  const __m128 range = _mm_set1_ps(rangeSq);
  alignas(16) float dists[12];
  unsigned within = 0;
  const float* const xs = leafX_.data() + node.begin;
  const float* const ys = leafY_.data() + node.begin;
  for (int g = 0; g < 3; ++g) {
    const __m128 dx = _mm_sub_ps(px, _mm_loadu_ps(xs + 4 * g));
    const __m128 dy = _mm_sub_ps(py, _mm_loadu_ps(ys + 4 * g));
    const __m128 d = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
    _mm_store_ps(dists + 4 * g, d);
    within |= static_cast<unsigned>(_mm_movemask_ps(_mm_cmplt_ps(d, range))) << (4 * g);
  }
  within &= (1u << (node.end - node.begin)) - 1u;
  if (search.grouped) {
    float* const listDists = search.dists;
    int32_t* const listIndexes = search.indexes;
    const size_t last = maxNeighbors - 1;
    auto offerAll = [&]<int groups>() {
      while (within != 0) {
        const int k = __builtin_ctz(within);
        within &= within - 1u;
        const AgentTreePoint& other = points[node.begin + k];
        if (!Overlaps(other.layer, avoidLayer) || weight > other.weight || other.id == id) continue;
        InsertGrouped<groups>(listDists, listIndexes, dists[k], ids[node.begin + k]);
        rangeSq = listDists[last];
      }
    };
    static_assert(kGroupedListSize == 16, "lists of one to four groups");
    switch (search.groups) {
      case 1:
        offerAll.operator()<1>();
        break;
      case 2:
        offerAll.operator()<2>();
        break;
      case 3:
        offerAll.operator()<3>();
        break;
      default:
        offerAll.operator()<4>();
        break;
    }
  } else {
    while (within != 0) {
      const int k = __builtin_ctz(within);
      within &= within - 1u;
      offer(node.begin + k, dists[k]);
    }
  }
#else
  for (int32_t i = node.begin; i < node.end; ++i) offer(i, RVOMath::AbsSq(position - points[i].position));
#endif
  search.rangeSq = rangeSq;
  search.size = size;
}

bool KdTree::IsObstacleNode(int32_t node) const {
  return node >= 0 && static_cast<size_t>(node) < obstacleTreeNodes.size() &&
         obstacleTreeNodes[static_cast<size_t>(node)].valid;
}

void KdTree::ComputeObstacleNeighbors(const Agent& agent, float rangeSq, std::span<const Obstacle> obstacles,
                                      std::vector<Agent::Pair>& obstacleNeighbors) const {
  QueryObstacleTreeRecursive(agent, rangeSq, 0, obstacles, obstacleNeighbors);
}

void KdTree::QueryObstacleTreeRecursive(const Agent& agent, float rangeSq, int32_t nodeIndex,
                                        std::span<const Obstacle> obstacles,
                                        std::vector<Agent::Pair>& obstacleNeighbors) const {
  if (!IsObstacleNode(nodeIndex)) return;
  const ObstacleTreeNode& node = obstacleTreeNodes[static_cast<size_t>(nodeIndex)];
  const Obstacle& obstacle1 = obstacles[static_cast<size_t>(node.obstacleIndex)];
  const Obstacle& obstacle2 = obstacles[static_cast<size_t>(obstacle1.nextIndex)];

  const float agentLeftOfLine = LeftOf(obstacle1.point, obstacle2.point, agent.position);
  QueryObstacleTreeRecursive(agent, rangeSq, agentLeftOfLine >= 0.0f ? node.leftIndex : node.rightIndex, obstacles,
                             obstacleNeighbors);

  // A splitting edge of zero length separates nothing: the far side must be searched as well.
  const float edgeLengthSq = AbsSq(obstacle2.point - obstacle1.point);
  const float distSqLine = edgeLengthSq > 0.0f ? Square(agentLeftOfLine) / edgeLengthSq : 0.0f;
  if (distSqLine < rangeSq || !(edgeLengthSq > 0.0f)) {
    if (agentLeftOfLine < 0.0f) {
      // The agent is on the right side of the edge: it can see it.
      agent.InsertObstacleNeighbor(node.obstacleIndex, rangeSq, obstacles, obstacleNeighbors);
    }
    QueryObstacleTreeRecursive(agent, rangeSq, agentLeftOfLine >= 0.0f ? node.rightIndex : node.leftIndex, obstacles,
                               obstacleNeighbors);
  }
}

bool KdTree::QueryVisibility(Vector2 q1, Vector2 q2, float radius, std::span<const Obstacle> obstacles) const {
  return QueryVisibilityRecursive(q1, q2, radius, 0, obstacles);
}

bool KdTree::QueryVisibilityRecursive(Vector2 q1, Vector2 q2, float radius, int32_t nodeIndex,
                                      std::span<const Obstacle> obstacles) const {
  if (!IsObstacleNode(nodeIndex)) return true;
  const ObstacleTreeNode& node = obstacleTreeNodes[static_cast<size_t>(nodeIndex)];
  const Obstacle& obstacle1 = obstacles[static_cast<size_t>(node.obstacleIndex)];
  const Obstacle& obstacle2 = obstacles[static_cast<size_t>(obstacle1.nextIndex)];

  const float q1LeftOfI = LeftOf(obstacle1.point, obstacle2.point, q1);
  const float q2LeftOfI = LeftOf(obstacle1.point, obstacle2.point, q2);
  const float edgeLengthSq = AbsSq(obstacle2.point - obstacle1.point);
  const float radiusSq = Square(radius);
  // Both end points stay at least radius away from the edge's line (never for an edge of zero length).
  const float invLengthI = edgeLengthSq > 0.0f ? 1.0f / edgeLengthSq : 0.0f;
  const bool clearOfLine =
      edgeLengthSq > 0.0f && Square(q1LeftOfI) * invLengthI >= radiusSq && Square(q2LeftOfI) * invLengthI >= radiusSq;

  if (q1LeftOfI >= 0.0f && q2LeftOfI >= 0.0f) {
    return QueryVisibilityRecursive(q1, q2, radius, node.leftIndex, obstacles) &&
           (clearOfLine || QueryVisibilityRecursive(q1, q2, radius, node.rightIndex, obstacles));
  }
  if (q1LeftOfI <= 0.0f && q2LeftOfI <= 0.0f) {
    return QueryVisibilityRecursive(q1, q2, radius, node.rightIndex, obstacles) &&
           (clearOfLine || QueryVisibilityRecursive(q1, q2, radius, node.leftIndex, obstacles));
  }
  if (q1LeftOfI >= 0.0f && q2LeftOfI <= 0.0f) {
    // One can see through the obstacle from left to right.
    return QueryVisibilityRecursive(q1, q2, radius, node.leftIndex, obstacles) &&
           QueryVisibilityRecursive(q1, q2, radius, node.rightIndex, obstacles);
  }

  const float point1LeftOfQ = LeftOf(q1, q2, obstacle1.point);
  const float point2LeftOfQ = LeftOf(q1, q2, obstacle2.point);
  const float invLengthQ = 1.0f / AbsSq(q2 - q1);
  return point1LeftOfQ * point2LeftOfQ >= 0.0f && Square(point1LeftOfQ) * invLengthQ > radiusSq &&
         Square(point2LeftOfQ) * invLengthQ > radiusSq &&
         QueryVisibilityRecursive(q1, q2, radius, node.leftIndex, obstacles) &&
         QueryVisibilityRecursive(q1, q2, radius, node.rightIndex, obstacles);
}

void KdTree::QueryAgentTree(Vector2 position, float range, std::span<const Agent> agents,
                            std::vector<int32_t>& result) const {
  if (agentIds.empty() || agentTree.empty()) return;
  QueryAgentTreeRangeRecursive(position, range, 0, agents, result);
}

void KdTree::QueryAgentTreeRangeRecursive(Vector2 position, float range, int32_t nodeIndex,
                                          std::span<const Agent> agents, std::vector<int32_t>& result) const {
  const AgentTreeNode& node = agentTree[static_cast<size_t>(nodeIndex)];
  if (node.maxX < position.x - range || position.x + range < node.minX || node.maxY < position.y - range ||
      position.y + range < node.minY) {
    return;
  }
  if (node.end - node.begin <= MaxLeafSize) {
    const float rangeSq = Square(range);
    for (int32_t i = node.begin; i < node.end; ++i) {
      const int32_t index = agentIds[static_cast<size_t>(i)];
      if (AbsSq(agents[static_cast<size_t>(index)].position - position) <= rangeSq) result.push_back(index);
    }
    return;
  }
  QueryAgentTreeRangeRecursive(position, range, node.left, agents, result);
  QueryAgentTreeRangeRecursive(position, range, node.right, agents, result);
}

}  // namespace Crowd
