/*
 * Holds the formation table to its rules and to recorded values. Parameterised tests run once per
 * formation index and check the slot list, the general's position and the fill and reinforcement
 * orders; the plain tests at the end cover the table as a whole. Both orders store slot indexes,
 * so a position becomes a point by going through the order into the slot list. Larger x is further
 * forward, and the centre line lies at z = 0, between two rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "FormationTestSupport.h"
#include "formations/Formation.h"

namespace {

using formations::Formation;
using formations::FormationPoint;
using namespace formations::testing;

using Key = std::pair<float, float>;
// A pair has the ordering that std::set needs. Exact float keys work because the coordinates are
// whole or half numbers, which floats hold without rounding.
Key KeyOf(FormationPoint p) { return {p.x, p.z}; }

class EveryFormation : public ::testing::TestWithParam<int> {
 protected:
  int index() const { return GetParam(); }
  const std::vector<FormationPoint>& slots() const { return Formation::Slots(index()); }
  FormationPoint general() const { return Formation::GeneralPos()[index()]; }
};

// Range leaves out its upper end, so indexes run from 0 to kCount - 1, while the printed names
// count from 1: index 4 appears as Formation5.
INSTANTIATE_TEST_SUITE_P(Table, EveryFormation, ::testing::Range(0, Formation::kCount),
                         [](const auto& info) { return FormationName(info.param); });

TEST_P(EveryFormation, HasTwoHundredDistinctSlotsOnTheGridListedByRowsThenFrontToRear) {
  ASSERT_EQ(slots().size(), 200u);
  std::set<Key> seen;
  for (std::size_t i = 0; i < slots().size(); ++i) {
    FormationPoint p = slots()[i];
    SCOPED_TRACE(::testing::Message() << "slot " << i << " (" << p.x << ", " << p.z << ")");
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_GE(p.x, -33);
    EXPECT_LE(p.x, -7);
    float twiceZ = p.z * 2;
    EXPECT_EQ(twiceZ, std::floor(twiceZ));
    // Doubling turns a half-number into an odd integer: 6.5 gives 13 and -0.5 gives -1. The
    // remainder of a negative odd number is -1 in C++, hence the comparison with 0 and not with 1.
    EXPECT_NE(static_cast<int>(twiceZ) % 2, 0) << "z must be a half-number";
    EXPECT_LE(std::fabs(p.z), 6.5f);
    EXPECT_TRUE(seen.insert(KeyOf(p)).second) << "duplicate slot";
    if (i > 0) {
      FormationPoint q = slots()[i - 1];
      // Rows run from high z to low, and within a row x falls: (-7, 6.5) comes before (-8, 6.5),
      // which comes before (-7, 5.5).
      EXPECT_TRUE(q.z > p.z || (q.z == p.z && q.x > p.x)) << "out of list order";
    }
  }
}

TEST_P(EveryFormation, NoSlotOnTheGeneralOrOnTheDuelAndFrontRowPoints) {
  for (FormationPoint p : slots()) {
    EXPECT_NE(p, general());
    EXPECT_NE(p, Formation::GeneralSoloPos);
    EXPECT_NE(p, Formation::GeneralFrontPos);
  }
}

TEST_P(EveryFormation, FillAndReinforcementOrdersArePermutationsOfTheSlots) {
  for (const std::vector<int>* order : {&Formation::ForId(index()), &Formation::ForAdd(index())}) {
    ASSERT_EQ(order->size(), 200u);
    std::vector<int> count(200, 0);
    for (int s : *order) {
      // The range is asserted before the value is used as an index into the counters.
      ASSERT_GE(s, 0);
      ASSERT_LT(s, 200);
      ++count[s];
    }
    for (int s = 0; s < 200; ++s) EXPECT_EQ(count[s], 1) << "slot index " << s;
  }
}

TEST_P(EveryFormation, ReinforcementsTakeWholeColumnsFromTheRearForward) {
  const auto& order = Formation::ForAdd(index());
  std::map<float, int> slotsBehind;  // column x -> number of slots with smaller x
  for (FormationPoint p : slots()) slotsBehind[p.x] = 0;
  // The binding is a reference, so adding to behind updates the map entry itself.
  for (auto& [x, behind] : slotsBehind) {
    for (FormationPoint p : slots()) behind += p.x < x ? 1 : 0;
  }
  for (std::size_t j = 0; j < order.size(); ++j) {
    float x = slots()[order[j]].x;
    if (j > 0) {
      EXPECT_GE(x, slots()[order[j - 1]].x) << "position " << j;
    }
    // Where a new column starts, its position must equal the number of slots further back. If the
    // rearmost column has 12 slots, the next one has to start at position 12. Together with x
    // never falling, this means that a column is used up before the one ahead of it begins.
    if (j == 0 || x != slots()[order[j - 1]].x) {
      EXPECT_EQ(static_cast<int>(j), slotsBehind[x]) << "column x " << x << " starts late or early";
    }
  }
}

// Digests of each formation's layout with the fill band (fill position / 20) and with the rank inside its
// column in the reinforcement order, slot by slot. On a mismatch the test prints the formation as text.
struct PictureDigest {
  // Both digests also cover the slot coordinates, so moving a slot should change both, while
  // changing only the fill order can affect just this one. Swapping two slots within the same band
  // leaves it as it was.
  std::uint64_t bands;
  std::uint64_t ranks;
};
constexpr PictureDigest kDigests[Formation::kCount] = {
    {0x2428b90dbe5a1d0bULL, 0x3a0072c874f10ca7ULL}, {0x1d7e9e3326a0e9b2ULL, 0x2059316fed252ad7ULL},
    {0x2f7590cd7a73b527ULL, 0x4961eae3524ffb49ULL}, {0xe89277c2174257bdULL, 0x2d8d6abcff4905d3ULL},
    {0x109beb2ec181a0b3ULL, 0x072b90cdb91d1a9eULL}, {0xefceeaff8efceabdULL, 0x34fc180f128e263bULL},
    {0x7e3114bdcbb105f1ULL, 0xba58ccb9054ebf9fULL}, {0x955ac3e6bee99029ULL, 0x9e2640905aeb4b4dULL},
    {0xf087c585f24af917ULL, 0xccda887031e6ddb1ULL}, {0xb92277cc9f0d3fdfULL, 0xb2d1739627c1a5fcULL},
    {0x44aa0addf274168bULL, 0xf8d74f0d8938ec59ULL},
};

TEST_P(EveryFormation, LayoutAndFillBandsAreTheDrawnOnes) {
  std::vector<char> bands = FillBands(index());
  // 200 slots in bands of 20 use the digits 0 to 9 exactly once per band position, so an uneven
  // count points to a broken order before the digest is compared.
  for (char d = '0'; d <= '9'; ++d) EXPECT_EQ(std::count(bands.begin(), bands.end(), d), 20) << "band " << d;
  EXPECT_EQ(Digest(index(), bands), kDigests[index()].bands) << Picture(index(), bands);
}

TEST_P(EveryFormation, LayoutAndReinforcementRanksAreTheDrawnOnes) {
  std::vector<char> ranks = ColumnRanks(index());
  EXPECT_EQ(Digest(index(), ranks), kDigests[index()].ranks) << Picture(index(), ranks);
}

TEST_P(EveryFormation, SlotsAheadOfInAndBehindTheGeneralsColumn) {
  struct Counts {
    int ahead, own, behind;
  };
  // Each row adds up to 200, for example 132 + 11 + 57, so a slot moved between groups upsets two
  // of the counts.
  constexpr Counts kExpected[Formation::kCount] = {
      {140, 0, 60}, {132, 11, 57}, {150, 0, 50}, {160, 8, 32}, {100, 11, 89}, {110, 0, 90},
      {140, 0, 60}, {130, 0, 70},  {108, 0, 92}, {0, 0, 200},  {20, 2, 178},
  };
  Counts got{0, 0, 0};
  for (FormationPoint p : slots()) {
    if (p.x > general().x)
      ++got.ahead;
    else if (p.x == general().x)
      ++got.own;
    else
      ++got.behind;
  }
  EXPECT_EQ(got.ahead, kExpected[index()].ahead);
  EXPECT_EQ(got.own, kExpected[index()].own);
  EXPECT_EQ(got.behind, kExpected[index()].behind);
}

TEST_P(EveryFormation, FillStartsNextToTheGeneralAndCoversHisSquareEarly) {
  // Most formations start just ahead of the general in his row; formations 8 and 11 just behind him;
  // formation 9 two columns ahead (the column in front of him is empty); the scattered formation diagonally
  // behind and above him.
  const FormationPoint kFirst[Formation::kCount] = {
      {-26, -0.5f}, {-26, -0.5f}, {-27, -0.5f}, {-26, -0.5f}, {-20, -0.5f}, {-21, -0.5f},
      {-27, -0.5f}, {-29, -0.5f}, {-23, -0.5f}, {-11, 0.5f},  {-14, -0.5f},
  };
  const auto& fill = Formation::ForId(index());
  EXPECT_EQ(slots()[fill[0]], kFirst[index()]);
  for (std::size_t k = 0; k < fill.size(); ++k) {
    FormationPoint p = slots()[fill[k]];
    // Picks the slots in the 3 x 3 square around the general, at most eight since his own cell
    // holds none. They must fall within the first eleven fill positions, 0 to 10.
    if (std::fabs(p.x - general().x) <= 1 && std::fabs(p.z - general().z) <= 1) {
      EXPECT_LE(k, 10u) << "(" << p.x << ", " << p.z << ") beside the general is filled late";
    }
  }
}

TEST_P(EveryFormation, MirroredPairsInARowOfTheFillOrderTakeTheLowerSlotFirst) {
  const auto& fill = Formation::ForId(index());
  for (std::size_t k = 0; k + 1 < fill.size(); ++k) {
    FormationPoint a = slots()[fill[k]];
    FormationPoint b = slots()[fill[k + 1]];
    // Only neighbours in the fill order that share a column and have opposite z count as a pair,
    // such as (-20, -0.5) followed by (-20, 0.5). As z is never 0, a slot cannot be its own
    // mirror.
    if (a.x != b.x || a.z != -b.z) continue;
    bool formation2ColumnRun = index() == 1 && k == 92;  // a column run from the top down crosses the centre
    // The negative z must come first, except at the one exempt position, where the upper slot is
    // required to come first.
    EXPECT_EQ(a.z < 0, !formation2ColumnRun) << "fill positions " << k << " and " << k + 1;
  }
}

TEST_P(EveryFormation, LayoutMirrorsAcrossTheCentreLineExceptTheKnownSlots) {
  std::set<Key> all;
  for (FormationPoint p : slots()) all.insert(KeyOf(p));
  std::set<Key> unmirrored;
  for (FormationPoint p : slots()) {
    // The general's cell is not a slot, so a slot mirrored onto it counts as unmirrored. That is
    // why the point above him is listed for indexes 1 and 4; where the expected set is empty, that
    // point must be free too.
    if (!all.count({p.x, -p.z})) unmirrored.insert(KeyOf(p));
  }
  if (index() == Formation::kScatteredIndex) {
    EXPECT_GT(unmirrored.size(), 10u) << "the scattered formation is strewn without symmetry";
    return;
  }
  std::set<Key> expected;
  if (index() == 1) expected = {{-27, 0.5f}, {-30, -5.5f}};  // above the general, and the long bottom row
  if (index() == 4) expected = {{-21, 0.5f}, {-25, -1.5f}};  // above the general, and the cut corner
  EXPECT_EQ(unmirrored, expected);
}

TEST(FormationTable, GeneralPositions) {
  const std::vector<FormationPoint> expected = {
      {-27, -0.5f}, {-27, -0.5f}, {-28, -0.5f}, {-27, -0.5f}, {-21, -0.5f}, {-22, -0.5f},
      {-28, -0.5f}, {-28, -0.5f}, {-25, -0.5f}, {-10, -0.5f}, {-13, -0.5f},
  };
  EXPECT_EQ(Formation::GeneralPos(), expected);
  EXPECT_EQ(Formation::GeneralSoloPos, (FormationPoint{-3, -0.5f}));
  EXPECT_EQ(Formation::GeneralFrontPos, (FormationPoint{-7, -0.5f}));
}

TEST(FormationTable, OnlyTheDistanceFilledFormationsNeverStepBackTowardsTheGeneral) {
  struct Case {
    int index;
    bool neverNearer;
  };
  // The false cases are checked as firmly as the true ones: those formations must step nearer at
  // least once.
  const Case kCases[] = {{5, true}, {7, true}, {9, true}, {4, false}, {6, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(FormationName(c.index));
    const auto& slots = Formation::Slots(c.index);
    const auto& fill = Formation::ForId(c.index);
    FormationPoint g = Formation::GeneralPos()[c.index];
    bool stepsBack = false;
    for (std::size_t k = 1; k < fill.size(); ++k) {
      // Equal distances do not count as a step back. Both z values are half-numbers and both x
      // values whole, so the squared distances are exact and ties compare reliably.
      stepsBack |= SquaredDistance(slots[fill[k]], g) < SquaredDistance(slots[fill[k - 1]], g);
    }
    EXPECT_EQ(stepsBack, !c.neverNearer);
  }
}

TEST(FormationTable, AccessorsRejectIndexesOutsideTheTable) {
  // Valid indexes end at 10, so 11 is the first one past the table, and -1 covers the other side.
  for (int bad : {-1, 11, 1000}) {
    EXPECT_THROW(Formation::Slots(bad), std::out_of_range);
    EXPECT_THROW(Formation::ForId(bad), std::out_of_range);
    EXPECT_THROW(Formation::ForAdd(bad), std::out_of_range);
  }
}

}  // namespace
