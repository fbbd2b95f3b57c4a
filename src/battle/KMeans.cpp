/*
 * Groups points by repeated passes of assigning and averaging. Both Cluster overloads only pick
 * the starting centres; ClusterFrom then alternates Distance and Centroid until a whole pass
 * leaves the centres as they were. NaN is a working value here: it marks the centre of an empty
 * cluster, so equality and the hash both treat one NaN as equal to another.
 */
#include "battle/KMeans.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#if defined(__FAST_MATH__)
#error "the aiming relies on IEEE comparisons with NaN; build it without fast-math"
#endif

namespace battle {
namespace {

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

bool PointD::Equals(const PointD& other) const { return Same(X, other.X) && Same(Y, other.Y); }

std::vector<KMeans::Points> KMeans::Cluster(const std::vector<PointD>& points, int k) {
  // One draw seeds a private generator, so the shared source advances by the same amount whatever
  // k is.
  engine::Rng rng(engine::Random::Source().NextU32());
  return Cluster(points, k, rng);
}

std::vector<KMeans::Points> KMeans::Cluster(const std::vector<PointD>& points, int k, engine::Rng& rng) {
  if (k < 1) return {};
  // Must precede the draws below, which index `points` and so need at least one.
  if (points.empty()) return std::vector<Points>(static_cast<size_t>(k));
  const int n = static_cast<int>(points.size());
  std::vector<PointD> centres;
  centres.reserve(static_cast<size_t>(k));
  for (int i = 0; i < k; ++i) centres.push_back(points[static_cast<size_t>(rng.Range(0, n))]);
  return ClusterFrom(points, std::move(centres));
}

std::vector<KMeans::Points> KMeans::ClusterFrom(const std::vector<PointD>& points, std::vector<PointD> centres) {
  std::vector<Points> clusters(centres.size());
  if (centres.empty()) return clusters;
  for (;;) {
    for (Points& cluster : clusters) cluster.clear();
    for (const PointD& p : points) {
      size_t best = 0;
      double bestDistance = Distance(p, centres[0]);
      for (size_t j = 1; j < centres.size(); ++j) {
        const double d = Distance(p, centres[j]);
        // A tie stays with the earlier centre: of two identical centres, the later gets no points.
        if (d < bestDistance) {
          bestDistance = d;
          best = j;
        }
      }
      clusters[best].push_back(p);
    }
    bool changed = false;
    for (size_t i = 0; i < centres.size(); ++i) {
      const PointD c = Centroid(clusters[i]);
      // Plain == would find a NaN centre different from itself on every pass, and a lasting empty
      // cluster would keep the loop running for ever.
      if (!c.Equals(centres[i])) {
        centres[i] = c;
        changed = true;
      }
    }
    if (!changed) return clusters;
  }
}

double KMeans::Distance(const PointD& a, const PointD& b) {
  const double dx = a.X - b.X;
  const double dy = a.Y - b.Y;
  return std::sqrt(dx * dx + dy * dy);
}

PointD KMeans::Centroid(const std::vector<PointD>& points) {
  if (points.empty()) {
    constexpr double undefined = std::numeric_limits<double>::quiet_NaN();
    return {undefined, undefined};
  }
  double x = 0;
  double y = 0;
  for (const PointD& p : points) {
    x += p.X;
    y += p.Y;
  }
  const double count = static_cast<double>(points.size());
  return {x / count, y / count};
}

}  // namespace battle

namespace {

// The bits of a coordinate, with every NaN and both zeros made one value.
uint64_t HashBits(double v) {
  if (std::isnan(v)) v = std::numeric_limits<double>::quiet_NaN();
  // -0.0 equals 0 but has its sign bit set, so its raw bits would hash differently.
  if (v == 0) v = 0;
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

}  // namespace

size_t std::hash<battle::PointD>::operator()(const battle::PointD& p) const noexcept {
  const uint64_t x = HashBits(p.X);
  const uint64_t y = HashBits(p.Y);
  // The shifts make the mix depend on order; a plain x ^ y would give (1, 2) and (2, 1) the same
  // hash.
  return static_cast<size_t>(x ^ (y + 0x9e3779b97f4a7c15ULL + (x << 6) + (x >> 2)));
}
