// The obstacle store, visibility queries, agent range queries, and agents that must not cross obstacle edges.
#include <gtest/gtest.h>

#include <vector>

#include "CrowdTestSupport.h"
#include "crowd/Simulator.h"

namespace {

using Crowd::Simulator;
using Crowd::Vector2;
using crowdtest::AddMutualAgent;
using crowdtest::Finite;

// Builds small scenes from polygons and agents and checks them through the simulator's public
// calls alone. The store tests read vertex ids and links right after adding or removing obstacles,
// and the query tests ask their questions without taking a step. The avoidance tests repeat one
// loop: set each agent's preferred velocity, call DoStep, then read the positions back. Every case
// starts from a new Simulator or shares one that it only queries, so expected ids can be written
// as plain numbers.
const std::vector<Vector2> kSquare = {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)};

TEST(ObstacleStore, ASquareIsOneConvexRing) {
  Simulator sim;
  const int32_t id = sim.AddObstacle(kSquare);
  EXPECT_EQ(id, 1);
  ASSERT_EQ(sim.GetNumObstacleVertices(), 4);
  EXPECT_EQ(sim.GetFirstObstacleVertexId(id), 0);
  for (int32_t v = 0; v < 4; ++v) {
    EXPECT_EQ(sim.GetObstacleVertex(v), kSquare[static_cast<size_t>(v)]);
    // The modulo closes the ring: vertex 3 is followed by (3 + 1) % 4 = 0, and vertex 0 is
    // preceded by (0 + 3) % 4 = 3.
    EXPECT_EQ(sim.GetNextObstacleVertexId(v), (v + 1) % 4);
    EXPECT_EQ(sim.GetPrevObstacleVertexId(v), (v + 3) % 4);
  }
}

// Two points are the smallest obstacle the store accepts. The ring then has length two, so each
// end is both the next and the previous vertex of the other.
TEST(ObstacleStore, AWallSegmentLinksItsTwoEndsBothWays) {
  Simulator sim;
  const std::vector<Vector2> wall = {Vector2(0, 0), Vector2(4, 0)};
  EXPECT_EQ(sim.AddObstacle(wall), 1);
  EXPECT_EQ(sim.GetNextObstacleVertexId(0), 1);
  EXPECT_EQ(sim.GetPrevObstacleVertexId(0), 1);
  EXPECT_EQ(sim.GetNextObstacleVertexId(1), 0);
  EXPECT_EQ(sim.GetPrevObstacleVertexId(1), 0);
}

// Repeated neighbouring points are dropped first, also across the closing edge, and what is left
// decides the outcome. One point given twice shrinks to a single point and is refused, while four
// points with one repeat become a triangle.
TEST(ObstacleStore, DegeneratePolygonsAreRefusedOrCleanedUp) {
  struct Case {
    const char* name;
    std::vector<Vector2> points;
    int32_t vertices;  // 0: refused
  };
  const Case cases[] = {
      {"no point", {}, 0},
      {"one point", {Vector2(1, 1)}, 0},
      {"one point twice", {Vector2(1, 1), Vector2(1, 1)}, 0},
      {"repeated corner", {Vector2(0, 0), Vector2(2, 0), Vector2(2, 0), Vector2(2, 2)}, 3},
      {"closed by repeating the first point", {Vector2(0, 0), Vector2(2, 0), Vector2(2, 2), Vector2(0, 0)}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Simulator sim;
    const int32_t id = sim.AddObstacle(c.points);
    // A refusal must leave no trace: the id is -1 and no vertex is stored. There is nothing to
    // walk past then, so the case ends here.
    if (c.vertices == 0) {
      EXPECT_EQ(id, -1);
      EXPECT_EQ(sim.GetNumObstacleVertices(), 0);
      continue;
    }
    EXPECT_EQ(id, 1);
    EXPECT_EQ(sim.GetNumObstacleVertices(), c.vertices);
    // Agents walking past it stay finite.
    const int32_t agent = AddMutualAgent(sim, Vector2(1, -3), 0.5f, 1.0f);
    // The agent starts below both triangles at x = 1 and heads straight up at their bottom edge,
    // which runs from x = 0 to 2. A repeated point left in the ring would give an edge of zero
    // length, which has no direction to normalise.
    for (int step = 0; step < 40; ++step) {
      sim.SetAgentPrefVelocity(agent, Vector2(0, 1));
      sim.DoStep();
    }
    EXPECT_TRUE(Finite(sim.GetAgentPosition(agent)));
  }
}

// Vertex ids are not stable: removal fills the gap with vertices from the end, so callers must
// fetch the first vertex id again through the obstacle id, which does stay valid.
TEST(ObstacleStore, RemovingAnEarlierObstacleMovesTheLastVerticesIntoItsSlots) {
  Simulator sim;
  const std::vector<Vector2> wall = {Vector2(10, 0), Vector2(14, 0)};
  const std::vector<Vector2> triangle = {Vector2(20, 0), Vector2(24, 0), Vector2(22, 3)};
  const int32_t square = sim.AddObstacle(kSquare);  // vertices 0-3
  const int32_t w = sim.AddObstacle(wall);          // 4-5
  const int32_t t = sim.AddObstacle(triangle);      // 6-8
  EXPECT_TRUE(sim.RemoveObstacle(square));

  // Nine vertices less the four of the square leave two for the wall and three for the triangle.
  ASSERT_EQ(sim.GetNumObstacleVertices(), 5);
  EXPECT_EQ(sim.GetFirstObstacleVertexId(square), -1);
  // Walk each remaining ring from its first vertex: the points come back in order and the links agree.
  auto ring = [&](int32_t obstacle) {
    std::vector<Vector2> points;
    const int32_t first = sim.GetFirstObstacleVertexId(obstacle);
    int32_t v = first;
    do {
      points.push_back(sim.GetObstacleVertex(v));
      // Going forward one link and back again must return to the same vertex, which catches a move
      // that updated only one of its neighbours.
      EXPECT_EQ(sim.GetPrevObstacleVertexId(sim.GetNextObstacleVertexId(v)), v);
      v = sim.GetNextObstacleVertexId(v);
    } while (v != first && points.size() < 10);
    return points;
  };
  // The wall must still start at its first point. The triangle is compared as a set of points, so
  // its ring may start at another corner.
  EXPECT_EQ(ring(w), wall);
  std::vector<Vector2> triangleRing = ring(t);
  ASSERT_EQ(triangleRing.size(), 3u);
  EXPECT_TRUE(std::is_permutation(triangleRing.begin(), triangleRing.end(), triangle.begin()));
  // Removing an id that has no vertices still answers true.
  EXPECT_TRUE(sim.RemoveObstacle(square));
  EXPECT_TRUE(sim.RemoveObstacle(77));
  EXPECT_EQ(sim.GetNumObstacleVertices(), 5);

  // The moved vertices still block: an agent cannot walk through the wall.
  const int32_t agent = AddMutualAgent(sim, Vector2(12, -3), 0.5f, 1.0f);
  for (int step = 0; step < 100; ++step) {
    sim.SetAgentPrefVelocity(agent, Vector2(0, 1));
    sim.DoStep();
    // The wall lies on y = 0 and x = 12 is its middle, so a straight walk up would have to pass
    // through it.
    ASSERT_LT(sim.GetAgentPosition(agent).y, 0.0f);
  }
}

TEST(Visibility, SegmentsBlockedOrClearOfASquare) {
  struct Case {
    const char* name;
    Vector2 from, to;
    float radius;
    bool visible;
  };
  // The square's top edge is at y = 1. A path at y = 3 leaves a gap of 2, which blocks a disc of
  // radius 2.5 but not one of 1.5. At y = 1.4 the gap is 0.4, too small for radius 0.5.
  const Case cases[] = {
      {"straight through", Vector2(-5, 0), Vector2(5, 0), 0.0f, false},
      {"through, the other way", Vector2(5, 0.5f), Vector2(-5, -0.5f), 0.0f, false},
      {"above it", Vector2(-5, 3), Vector2(5, 3), 0.0f, true},
      {"above it, with a wide disc", Vector2(-5, 3), Vector2(5, 3), 2.5f, false},
      {"above it, with a disc that fits", Vector2(-5, 3), Vector2(5, 3), 1.5f, true},
      {"ending before it", Vector2(-5, 0), Vector2(-2, 0), 0.5f, true},
      {"touching a corner with the disc", Vector2(-5, 1.4f), Vector2(5, 1.4f), 0.5f, false},
  };
  Simulator sim;
  sim.AddObstacle(kSquare);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sim.QueryVisibility(c.from, c.to, c.radius), c.visible);
  }
  Simulator empty;
  EXPECT_TRUE(empty.QueryVisibility(Vector2(-5, 0), Vector2(5, 0), 1.0f));
}

// Agents stand at x = 0, 1, 2 and so on, so a radius of 2 around x = 10 reaches 8 to 12, with both
// ends at exactly the radius. The order of the results is not promised, hence the sort.
TEST(QueryAgent, FindsAgentsWithinTheRadiusEdgeIncluded) {
  Simulator sim;
  std::vector<int32_t> ids;
  for (int i = 0; i < 30; ++i) ids.push_back(sim.AddAgent(Vector2(static_cast<float>(i), 0)));
  std::vector<int32_t> found;
  EXPECT_EQ(sim.QueryAgent(Vector2(10, 0), 2.0f, found), 5);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<int32_t>{ids[8], ids[9], ids[10], ids[11], ids[12]}));
  // After a removal the tree is rebuilt for the query.
  sim.RemoveAgent(ids[10]);
  // The vector still holds the five earlier ids; the query must replace them, not append to them.
  EXPECT_EQ(sim.QueryAgent(Vector2(10, 0), 2.0f, found), 4);
  EXPECT_EQ(std::count(found.begin(), found.end(), ids[10]), 0);
  Simulator empty;
  EXPECT_EQ(empty.QueryAgent(Vector2(0, 0), 5.0f, found), 0);
  EXPECT_TRUE(found.empty());
}

// Agents march straight at an obstacle from below; none may ever end a step on the far side of an edge.
TEST(ObstacleAvoidance, AgentsNeverCrossAnEdge) {
  struct Case {
    const char* name;
    std::vector<Vector2> polygon;
  };
  const Case cases[] = {
      {"wall segment", {Vector2(-6, 0), Vector2(6, 0)}},
      {"box", {Vector2(-6, 0), Vector2(6, 0), Vector2(6, 2), Vector2(-6, 2)}},
      {"concave cup",
       {Vector2(-6, 0), Vector2(6, 0), Vector2(6, 4), Vector2(4, 4), Vector2(4, 2), Vector2(-4, 2), Vector2(-4, 4),
        Vector2(-6, 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Simulator sim;
    sim.SetTimeStep(0.25f);
    sim.AddObstacle(c.polygon);
    std::vector<int32_t> ids;
    for (int i = 0; i < 9; ++i) {
      ids.push_back(AddMutualAgent(sim, Vector2(-4.0f + static_cast<float>(i), -8.0f - 0.3f * i), 0.4f, 1.5f));
    }
    for (int step = 0; step < 300; ++step) {
      for (int32_t id : ids) {
        const Vector2 p = sim.GetAgentPosition(id);
        // The target is always straight above the agent's present x, so one pushed past a side is
        // not drawn back over the obstacle. The zero fallback covers an agent standing exactly on
        // its target.
        sim.SetAgentPrefVelocity(id, Crowd::RVOMath::NormalizeOr(Vector2(p.x, 12.0f) - p, Vector2(0, 0)));
      }
      sim.DoStep();
      for (int32_t id : ids) {
        const Vector2 p = sim.GetAgentPosition(id);
        ASSERT_TRUE(Finite(p));
        // Below the obstacle's bottom edge, or around its sides.
        if (p.x > -6.0f && p.x < 6.0f) {
          ASSERT_LT(p.y, 0.0f) << "agent " << id << " at step " << step;
        }
      }
    }
  }
}

TEST(ObstacleAvoidance, AgentsGoAroundAnObstacleToTheirGoals) {
  Simulator sim;
  sim.SetTimeStep(0.25f);
  const std::vector<Vector2> block = {Vector2(-2, -2), Vector2(2, -2), Vector2(2, 2), Vector2(-2, 2)};
  sim.AddObstacle(block);
  const std::vector<int32_t> ids = {AddMutualAgent(sim, Vector2(-10, 0.5f), 0.5f),
                                    AddMutualAgent(sim, Vector2(0.5f, 10), 0.5f)};
  const std::vector<Vector2> goals = {Vector2(10, 0.5f), Vector2(0.5f, -10)};
  // Steering only by visibility: head for the goal when it is in sight, else for a corner.
  int steps = 0;
  for (; steps < 600 && !crowdtest::AllAtGoals(sim, ids, goals); ++steps) {
    for (size_t i = 0; i < ids.size(); ++i) {
      const Vector2 p = sim.GetAgentPosition(ids[i]);
      Vector2 aim = goals[i];
      // The detour points lie 2 units outside the block, above it for the first agent and to its
      // right for the second, leaving room for the disc of 0.5.
      if (!sim.QueryVisibility(p, aim, 0.5f)) aim = i == 0 ? Vector2(0, 4) : Vector2(4, 0);
      Vector2 v = aim - p;
      // Offsets of length 1 or less are kept as they are, so an agent slows down near its aim
      // instead of overshooting it.
      if (Crowd::RVOMath::AbsSq(v) > 1.0f) v = Crowd::RVOMath::Normalize(v);
      sim.SetAgentPrefVelocity(ids[i], v);
    }
    sim.DoStep();
    for (int32_t id : ids) {
      const Vector2 p = sim.GetAgentPosition(id);
      ASSERT_FALSE(std::fabs(p.x) < 2.0f && std::fabs(p.y) < 2.0f) << "inside the block at step " << steps;
    }
  }
  // The count reaches 600 only when the loop runs out of steps before both agents are seen at
  // their goals.
  EXPECT_LT(steps, 600);
}

}  // namespace
