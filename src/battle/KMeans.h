// K-means clustering of points on the battlefield, by which area skills find the thickest enemy troops.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Random.h"

namespace battle {

// A point of the field in double precision: X is the field x, Y the field depth (z).
struct PointD {
  double X = 0;
  double Y = 0;

  PointD() = default;
  PointD(double x, double y) : X(x), Y(y) {}

  // Both coordinates equal, where two undefined values (NaN) count as equal.
  bool Equals(const PointD& other) const;
  bool operator==(const PointD& other) const { return Equals(other); }
};

// A routine class without state between calls.
class KMeans {
 public:
  using Points = std::vector<PointD>;

  // k clusters of the points, in centre order, each holding its points in the order of `points`; empty
  // clusters included. The first centres are points drawn at random (two may be the same point) from a
  // generator of this call alone, seeded by one draw of engine::Random. No clusters for k < 1; k empty
  // clusters when there are no points.
  static std::vector<Points> Cluster(const std::vector<PointD>& points, int k);
  // The same with the first centres drawn from `rng`.
  static std::vector<Points> Cluster(const std::vector<PointD>& points, int k, engine::Rng& rng);
  // The clustering from the given first centres: each point joins the first nearest centre (a later centre
  // wins only when strictly nearer, so an undefined distance never wins), every centre moves to the mean of
  // its cluster, and this repeats until no centre changes. An empty cluster gets an undefined centre.
  static std::vector<Points> ClusterFrom(const std::vector<PointD>& points, std::vector<PointD> centres);

  // The Euclidean distance.
  static double Distance(const PointD& a, const PointD& b);
  // The mean of the points, summed in double precision; undefined (0 / 0) for no points.
  static PointD Centroid(const std::vector<PointD>& points);
};

}  // namespace battle

// A hash that agrees with PointD equality: every NaN hashes alike, and so do 0 and -0.
template <>
struct std::hash<battle::PointD> {
  size_t operator()(const battle::PointD& p) const noexcept;
};
