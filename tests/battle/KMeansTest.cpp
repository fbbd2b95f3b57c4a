// K-means clustering: the point type, the distance and mean, and the clustering with its rules for ties,
// undefined centres and degenerate input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "battle/KMeans.h"
#include "engine/Random.h"

namespace {

using battle::KMeans;
using battle::PointD;
using Clusters = std::vector<KMeans::Points>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(PointDTest, EqualityCountsTwoUndefinedValuesAsEqualAndAgreesWithTheHash) {
  struct Case {
    const char* what;
    PointD a, b;
    bool equal;
  };
  const double otherNaN = -std::numeric_limits<double>::signaling_NaN();
  const Case cases[] = {
      {"same values", {1.5, -2}, {1.5, -2}, true},
      {"x differs", {1.5, -2}, {1.25, -2}, false},
      {"y differs", {1.5, -2}, {1.5, 2}, false},
      {"both x undefined", {kNaN, 3}, {kNaN, 3}, true},
      {"undefined NaNs of another sign and kind", {kNaN, kNaN}, {otherNaN, otherNaN}, true},
      {"one x undefined", {kNaN, 3}, {0, 3}, false},
      {"undefined against undefined but y differs", {kNaN, 3}, {kNaN, 4}, false},
      {"zero and negative zero", {0.0, -0.0}, {-0.0, 0.0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.a.Equals(c.b), c.equal);
    EXPECT_EQ(c.b.Equals(c.a), c.equal);
    EXPECT_EQ(c.a == c.b, c.equal);
    if (c.equal) {
      EXPECT_EQ(std::hash<PointD>{}(c.a), std::hash<PointD>{}(c.b));
    }
  }
}

TEST(KMeansTest, DistanceIsEuclideanAndTheCentroidOfNothingIsUndefined) {
  EXPECT_DOUBLE_EQ(KMeans::Distance({0, 0}, {3, 4}), 5);
  EXPECT_DOUBLE_EQ(KMeans::Distance({-1, 2}, {-1, 2}), 0);
  EXPECT_TRUE(std::isnan(KMeans::Distance({kNaN, 0}, {1, 1})));

  PointD mean = KMeans::Centroid({{1, 2}, {3, 6}, {-1, 1}});
  EXPECT_DOUBLE_EQ(mean.X, 1);
  EXPECT_DOUBLE_EQ(mean.Y, 3);
  PointD none = KMeans::Centroid({});
  EXPECT_TRUE(std::isnan(none.X));
  EXPECT_TRUE(std::isnan(none.Y));
}

TEST(KMeansTest, ClusteringFromGivenCentres) {
  struct Case {
    const char* what;
    std::vector<PointD> points;
    std::vector<PointD> centres;
    Clusters expected;
  };
  const Case cases[] = {
      // Both first centres in the left group: the right group pulls centre 1 over, and the next round
      // sorts the points into their groups.
      {"the centres move until nothing changes",
       {{0, 0}, {1, 0}, {10, 0}, {11, 0}},
       {{0, 0}, {1, 0}},
       {{{0, 0}, {1, 0}}, {{10, 0}, {11, 0}}}},
      {"points keep their order within a cluster",
       {{10, 1}, {0, 0}, {11, 0}, {1, 1}},
       {{0, 0}, {10, 1}},
       {{{0, 0}, {1, 1}}, {{10, 1}, {11, 0}}}},
      {"a tie keeps the lower centre", {{1, 0}}, {{0, 0}, {2, 0}}, {{{1, 0}}, {}}},
      {"a tie keeps the lower centre in either order", {{1, 0}}, {{2, 0}, {0, 0}}, {{{1, 0}}, {}}},
      // The later of two equal centres never wins a point: its centre becomes undefined and stays so.
      {"two equal centres leave the later cluster empty",
       {{0, 0}, {1, 0}, {8, 8}},
       {{0, 0}, {0, 0}, {8, 8}},
       {{{0, 0}, {1, 0}}, {}, {{8, 8}}}},
      // Every distance to an undefined centre 0 is undefined, and no later centre is strictly nearer than
      // that: everybody joins cluster 0, and the other clusters empty.
      {"an undefined centre 0 takes every point",
       {{0, 0}, {5, 5}, {9, 0}},
       {{kNaN, kNaN}, {9, 0}},
       {{{0, 0}, {5, 5}, {9, 0}}, {}}},
      {"an undefined later centre never wins", {{0, 0}, {5, 5}}, {{9, 9}, {kNaN, 0}}, {{{0, 0}, {5, 5}}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KMeans::ClusterFrom(c.points, c.centres), c.expected);
  }
}

TEST(KMeansTest, DegenerateInputNeitherLoopsNorReadsOutside) {
  const std::vector<PointD> some{{0, 0}, {4, 4}};
  EXPECT_TRUE(KMeans::Cluster(some, 0).empty());
  EXPECT_TRUE(KMeans::Cluster(some, -3).empty());
  EXPECT_EQ(KMeans::Cluster({}, 3), Clusters(3));
  EXPECT_TRUE(KMeans::Cluster({}, 0).empty());
  EXPECT_TRUE(KMeans::ClusterFrom(some, {}).empty());
}

TEST(KMeansTest, EveryPointLandsInExactlyOneOfKClusters) {
  const std::vector<PointD> points{{-20, 1}, {-19, 2}, {-21, 0}, {3, -4}, {4, -5}, {30, 6}, {31, 5}, {3, -4}};
  engine::Rng rng(7);
  for (int k : {1, 2, 3, 5, 12}) {
    SCOPED_TRACE(k);
    Clusters clusters = KMeans::Cluster(points, k, rng);
    ASSERT_EQ(clusters.size(), static_cast<size_t>(k));
    size_t total = 0;
    for (const KMeans::Points& cluster : clusters) total += cluster.size();
    EXPECT_EQ(total, points.size());
    if (k == 1) {
      EXPECT_EQ(clusters[0], points);
    }
  }
}

TEST(KMeansTest, TheSameSeedGivesTheSameClusters) {
  std::vector<PointD> points;
  engine::Rng scatter(99);
  for (int i = 0; i < 60; ++i) points.emplace_back(scatter.Range(-35.0f, 35.0f), scatter.Range(-6.5f, 6.5f));

  engine::Random::Seed(1234);
  const Clusters first = KMeans::Cluster(points, 4);
  const Clusters second = KMeans::Cluster(points, 4);
  engine::Random::Seed(1234);
  EXPECT_EQ(KMeans::Cluster(points, 4), first);
  EXPECT_EQ(KMeans::Cluster(points, 4), second);

  // Each call takes exactly one draw of the shared source for its own generator.
  engine::Random::Seed(1234);
  KMeans::Cluster(points, 4);
  const uint32_t afterOne = engine::Random::Source().NextU32();
  engine::Random::Seed(1234);
  engine::Random::Source().NextU32();
  EXPECT_EQ(engine::Random::Source().NextU32(), afterOne);

  engine::Rng a(5), b(5);
  EXPECT_EQ(KMeans::Cluster(points, 6, a), KMeans::Cluster(points, 6, b));
}

}  // namespace
