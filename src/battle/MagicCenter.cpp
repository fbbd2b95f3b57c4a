/*
 * Turns soldier positions into k aim points: cluster means first, then scattered points for
 * whatever is still lacking. The scatter draws from the caller's random source, while the
 * clustering is seeded from engine::Random.
 */
#include "battle/MagicCenter.h"

namespace battle {
namespace {

// The origin stands for "no mean yet".
bool IsZero(engine::Vec3 v) { return engine::LengthSq(v) < 1e-10f; }

engine::Vec3 Scatter(engine::Vec3 around, campaign::RandomSource& random) {
  // Drawn in two statements because the order in which constructor arguments are evaluated is not
  // fixed.
  const int dx = random.Range(-3, 3);
  const int dz = random.Range(-2, 2);
  return around + engine::Vec3(static_cast<float>(dx), 0, static_cast<float>(dz));
}

}  // namespace

std::vector<engine::Vec3> MagicCenters(const std::vector<PointD>& soldiers, engine::Vec3 general, int k,
                                       campaign::RandomSource& random) {
  std::vector<engine::Vec3> result;
  if (k < 1) return result;
  engine::Vec3 first;
  if (!soldiers.empty()) {
    for (const KMeans::Points& cluster : KMeans::Cluster(soldiers, k)) {
      // Skipping avoids a division by zero; the loop at the end fills the gap.
      if (cluster.empty()) continue;
      float x = 0;
      float z = 0;
      for (const PointD& p : cluster) {
        x += static_cast<float>(p.X);
        z += static_cast<float>(p.Y);
      }
      const float count = static_cast<float>(cluster.size());
      const engine::Vec3 mean(x / count, 0, z / count);
      if (IsZero(first)) first = mean;
      result.push_back(mean);
    }
  }
  const bool noMean = IsZero(first);
  // With k = 4 and two means, index 2 scatters around the general and index 3 around the first
  // mean.
  for (int i = static_cast<int>(result.size()); i < k; ++i)
    result.push_back(Scatter(!noMean && i % 2 == 1 ? first : general, random));
  return result;
}

}  // namespace battle
