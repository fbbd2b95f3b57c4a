// The aim points of an area skill: cluster means first, then points scattered around the first mean or the
// side's general.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/MagicCenter.h"
#include "campaign/RandomSource.h"
#include "engine/Random.h"

namespace {

using battle::MagicCenters;
using battle::PointD;
using engine::Vec3;

// Answers every integer draw with the lowest value of its range plus a counter, cycling through the range,
// and records each draw, so a test can tell exactly which offset every scattered point got.
class CountingRandom : public campaign::RandomSource {
 public:
  int Range(int lo, int hi) override {
    int v = hi > lo ? lo + next_++ % (hi - lo) : lo;
    draws.push_back({lo, hi, v});
    return v;
  }
  float Range(float lo, float) override { return lo; }

  struct Draw {
    int lo, hi, value;
  };
  std::vector<Draw> draws;

 private:
  int next_ = 0;
};

// The scattered points of `result` from index `from` on: each must be its base plus the two draws made for
// it, dx in [-3, 3) first and dz in [-2, 2) second.
void ExpectScattered(const std::vector<Vec3>& result, size_t from, const std::vector<Vec3>& bases,
                     const CountingRandom& random) {
  ASSERT_EQ(result.size(), from + bases.size());
  ASSERT_EQ(random.draws.size(), 2 * bases.size());
  for (size_t i = 0; i < bases.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "aim point " << from + i);
    const auto& dx = random.draws[2 * i];
    const auto& dz = random.draws[2 * i + 1];
    EXPECT_EQ(std::make_pair(dx.lo, dx.hi), std::make_pair(-3, 3));
    EXPECT_EQ(std::make_pair(dz.lo, dz.hi), std::make_pair(-2, 2));
    EXPECT_EQ(result[from + i], bases[i] + Vec3(static_cast<float>(dx.value), 0, static_cast<float>(dz.value)));
  }
}

const Vec3 kGeneral{12, 0.5f, -3};

TEST(MagicCenterTest, WithoutSoldiersEveryPointLiesAroundTheGeneral) {
  CountingRandom random;
  std::vector<Vec3> result = MagicCenters({}, kGeneral, 3, random);
  ExpectScattered(result, 0, {kGeneral, kGeneral, kGeneral}, random);
  for (const Vec3& p : result) {
    EXPECT_GE(p.x, kGeneral.x - 3);
    EXPECT_LE(p.x, kGeneral.x + 2);
    EXPECT_GE(p.z, kGeneral.z - 2);
    EXPECT_LE(p.z, kGeneral.z + 1);
  }
}

TEST(MagicCenterTest, OnePointIsTheMeanOfAllSoldiers) {
  CountingRandom random;
  std::vector<Vec3> result = MagicCenters({{1, 2}, {3, 4}, {5, 9}, {-1, 5}}, kGeneral, 1, random);
  EXPECT_EQ(result, std::vector<Vec3>{Vec3(2, 0, 5)});
  EXPECT_TRUE(random.draws.empty());
}

TEST(MagicCenterTest, NoPointsAskedGivesNoPoints) {
  CountingRandom random;
  EXPECT_TRUE(MagicCenters({{1, 1}}, kGeneral, 0, random).empty());
  EXPECT_TRUE(MagicCenters({}, kGeneral, -2, random).empty());
  EXPECT_TRUE(random.draws.empty());
}

// Two soldiers make one or two clusters, by the first centres drawn; over a run of seeds both happen. The
// padding follows the count: odd indexes around the first mean, even ones around the general.
TEST(MagicCenterTest, TooFewClustersArePaddedAroundTheFirstMeanAndTheGeneral) {
  const PointD a{10, 1}, b{-6, 2};
  const Vec3 va(10, 0, 1), vb(-6, 0, 2), both(2, 0, 1.5f);
  int oneCluster = 0, twoClusters = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    for (int k : {3, 4}) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", k " << k);
      engine::Random::Seed(seed);
      CountingRandom random;
      std::vector<Vec3> result = MagicCenters({a, b}, kGeneral, k, random);
      ASSERT_FALSE(result.empty());
      if (result[0] == both) {
        ++oneCluster;
        std::vector<Vec3> bases{both, kGeneral, both};
        bases.resize(static_cast<size_t>(k - 1));
        ExpectScattered(result, 1, bases, random);
      } else {
        ++twoClusters;
        ASSERT_GE(result.size(), 2u);
        EXPECT_TRUE((result[0] == va && result[1] == vb) || (result[0] == vb && result[1] == va));
        std::vector<Vec3> bases{kGeneral, result[0]};
        bases.resize(static_cast<size_t>(k - 2));
        ExpectScattered(result, 2, bases, random);
      }
    }
  }
  EXPECT_GT(oneCluster, 0);
  EXPECT_GT(twoClusters, 0);
}

TEST(MagicCenterTest, AFirstMeanAtTheOriginCountsAsNoMean) {
  // Both soldiers at the origin: one cluster whose mean is the zero vector, so the padding ignores it and
  // scatters around the general, odd index included.
  CountingRandom random;
  std::vector<Vec3> result = MagicCenters({{0, 0}, {0, 0}}, kGeneral, 3, random);
  ASSERT_FALSE(result.empty());
  EXPECT_EQ(result[0], Vec3());
  ExpectScattered(result, 1, {kGeneral, kGeneral}, random);
}

TEST(MagicCenterTest, TheSameSeedAimsAtTheSamePoints) {
  std::vector<PointD> soldiers;
  engine::Rng scatter(3);
  for (int i = 0; i < 80; ++i) soldiers.emplace_back(scatter.Range(-35.0f, 35.0f), scatter.Range(-6.5f, 6.5f));
  auto aim = [&] {
    engine::Random::Seed(77);
    CountingRandom random;
    return MagicCenters(soldiers, kGeneral, 5, random);
  };
  EXPECT_EQ(aim(), aim());
}

}  // namespace
