// The record of one avoidance agent, with its neighbour search and its ORCA velocity computation.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "crowd/Layer.h"
#include "crowd/Line.h"
#include "crowd/Obstacle.h"
#include "crowd/RVOMath.h"

namespace Crowd {

class KdTree;

// A plain value record, kept by value in the simulator's agent list. Only the simulator creates and
// changes agents; the battle reaches them by id through Simulator.
struct Agent {
  // A neighbour found by the search: a squared distance and an index into the agent or the vertex list.
  struct Pair {
    float dist = 0.0f;
    int32_t index = 0;
    constexpr bool operator==(const Pair&) const = default;
  };

  // What an agent's neighbours read of it in a step: its state as the step started, copied before the step so
  // that the agents whose new velocity is done can move while the others still compute theirs.
  struct State {
    Vector2 position;
    Vector2 velocity;
    float radius = 0.0f;
    int32_t id = 0;
  };

  // Scratch lists for the agents of one batch of a step, kept between steps. Each on its own cache lines, since
  // neighbouring batches run on different threads.
  struct alignas(64) Workspace {
    std::vector<Pair> agentNeighbors;
    std::vector<Pair> obstacleNeighbors;
    std::vector<Line> lines;
    std::vector<Line> projLines;
    void Clear();
  };

  int32_t id = 0;
  Vector2 position;
  Vector2 prefVelocity;
  Vector2 velocity;
  int32_t maxNeighbors = 0;
  float maxSpeed = 0.0f;
  float neighborDist = 0.0f;
  float radius = 0.0f;
  float timeHorizon = 0.0f;
  float timeHorizonObst = 0.0f;
  Vector2 newVelocity;
  bool stop = false;
  Layer layer{};
  Layer avoidLayer{};
  float weight = 0.0f;

  // Fills the two lists (given empty) with the obstacle edges within reach of this agent's speed and the
  // agents it avoids within neighborDist, each sorted by ascending squared distance.
  void ComputeNeighbors(const KdTree& tree, std::span<const Obstacle> obstacles,
                        std::vector<Pair>& agentNeighbors, std::vector<Pair>& obstacleNeighbors) const;

  // Offers the edge of vertex obstacles[obstacleIndex] as a neighbour when it is nearer than rangeSq.
  void InsertObstacleNeighbor(int32_t obstacleIndex, float rangeSq, std::span<const Obstacle> obstacles,
                              std::vector<Pair>& obstacleNeighbors) const;

  // Returns the velocity nearest to prefVelocity, within maxSpeed, that keeps clear of the listed neighbours
  // for the time horizons. Reads the others in others (by the neighbours' agent indexes) and changes no agent:
  // the caller stores the result. lines and projLines are scratch lists; they are cleared first.
  Vector2 ComputeNewVelocity(float timeStep, std::span<const State> others, std::span<const Obstacle> obstacles,
                             const std::vector<Pair>& agentNeighbors, const std::vector<Pair>& obstacleNeighbors,
                             std::vector<Line>& lines, std::vector<Line>& projLines) const;

 private:
  void AddObstacleLines(std::span<const Obstacle> obstacles, const std::vector<Pair>& obstacleNeighbors,
                        std::vector<Line>& lines) const;
  void AddAgentLines(float timeStep, std::span<const State> others, const std::vector<Pair>& agentNeighbors,
                     std::vector<Line>& lines) const;
};

}  // namespace Crowd
