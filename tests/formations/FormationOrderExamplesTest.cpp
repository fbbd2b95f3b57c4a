/*
 * Pins the fill and reinforcement orders of the formations to known slots. An order is a list of
 * indexes into the formation's slot list, and the tests follow it to coordinates before comparing.
 * Some check single positions, including the sequence in which the sort leaves equal keys; others
 * compare whole sets of slots, where the sequence inside the set does not matter. Formation
 * numbers in the tables run from 1, while the lookups take an index from 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "FormationTestSupport.h"
#include "formations/Formation.h"

namespace {

using formations::Formation;
using formations::FormationPoint;
using namespace formations::testing;

enum class Order { Fill, Reinforcement };

struct NamedPosition {
  int formation;  // formation number, 1 to 11
  Order order;
  // Place in the order, counted from 0; 199 is the last.
  int position;
  FormationPoint slot;
};

// Takes a formation number and subtracts 1 for the index. For formation 1, fill, position 0, the
// list gives slot 113, and slot 113 is (-26, -0.5). Both steps use at(), so a wrong entry fails
// instead of reading past the list.
FormationPoint SlotAt(int formation, Order order, int position) {
  int index = formation - 1;
  const auto& list = order == Order::Fill ? Formation::ForId(index) : Formation::ForAdd(index);
  return Formation::Slots(index).at(static_cast<std::size_t>(list.at(static_cast<std::size_t>(position))));
}

// Short names keep each table row on one line.
constexpr Order F = Order::Fill;
constexpr Order R = Order::Reinforcement;

// Positions that the battle's layouts pin down by name. The nearest-first formations (6, 8, 10) show the
// order the sort leaves equal distances in, which differs from the slot list order.
const NamedPosition kNamed[] = {
    {1, F, 0, {-26, -0.5f}},
    {2, F, 92, {-22, 0.5f}},
    {2, F, 93, {-22, -0.5f}},
    {3, F, 4, {-25, -0.5f}},
    {3, F, 190, {-11, -0.5f}},
    {3, F, 199, {-15, 4.5f}},
    {4, F, 0, {-26, -0.5f}},
    {4, F, 6, {-28, -0.5f}},
    {5, F, 7, {-22, 0.5f}},
    {5, F, 8, {-14, -0.5f}},
    {6, F, 0, {-21, -0.5f}},
    {6, F, 1, {-23, -0.5f}},
    {6, F, 2, {-23, 0.5f}},
    {6, F, 3, {-21, 0.5f}},
    {6, F, 4, {-20, -0.5f}},
    {6, F, 5, {-24, -0.5f}},
    {6, F, 6, {-21, -2.5f}},
    {6, F, 7, {-20, 0.5f}},
    {6, F, 8, {-24, 0.5f}},
    {6, F, 9, {-23, -2.5f}},
    {6, F, 199, {-9, 6.5f}},
    {7, F, 13, {-26, -0.5f}},
    {7, F, 53, {-25, -0.5f}},
    {7, F, 54, {-24, -0.5f}},
    {7, F, 59, {-23, -0.5f}},
    {8, F, 0, {-29, -0.5f}},
    {8, F, 1, {-29, -1.5f}},
    {8, F, 2, {-29, 0.5f}},
    {8, F, 3, {-26, -0.5f}},
    {8, F, 4, {-30, -0.5f}},
    {8, F, 5, {-30, 0.5f}},
    {8, F, 6, {-26, -1.5f}},
    {8, F, 7, {-29, 1.5f}},
    {8, F, 8, {-30, -1.5f}},
    {8, F, 9, {-26, 0.5f}},
    {8, F, 10, {-29, -2.5f}},
    {8, F, 199, {-13, 4.5f}},
    {9, F, 0, {-23, -0.5f}},
    {9, F, 1, {-26, -0.5f}},
    {10, F, 0, {-11, 0.5f}},
    {10, F, 1, {-11, -1.5f}},
    {10, F, 2, {-12, -1.5f}},
    {10, F, 3, {-11, -2.5f}},
    {10, F, 4, {-12, 0.5f}},
    {10, F, 5, {-11, 1.5f}},
    {10, F, 199, {-33, 6.5f}},
    {11, F, 0, {-14, -0.5f}},
    {11, F, 5, {-14, 2.5f}},
    {11, F, 6, {-11, -3.5f}},
    {11, F, 11, {-9, 3.5f}},
    // Reinforcements: the rear column x -33 of formation 1 in the sort's own in-column order, then x -32.
    {1, R, 0, {-33, 0.5f}},
    {1, R, 1, {-33, -3.5f}},
    {1, R, 2, {-33, -2.5f}},
    {1, R, 3, {-33, -1.5f}},
    {1, R, 4, {-33, -0.5f}},
    {1, R, 5, {-33, 1.5f}},
    {1, R, 6, {-33, 2.5f}},
    {1, R, 7, {-33, 3.5f}},
    {1, R, 8, {-33, 4.5f}},
    {1, R, 9, {-33, -4.5f}},
    {1, R, 10, {-32, -0.5f}},
    {1, R, 11, {-32, 3.5f}},
    {1, R, 12, {-32, -2.5f}},
    {1, R, 13, {-32, -1.5f}},
    {1, R, 14, {-32, 2.5f}},
    {1, R, 15, {-32, -4.5f}},
    {1, R, 16, {-32, 4.5f}},
    {1, R, 17, {-32, 0.5f}},
    {1, R, 18, {-32, 1.5f}},
    {1, R, 19, {-32, -3.5f}},
    {1, R, 60, {-26, -2.5f}},
    {1, R, 199, {-13, 4.5f}},
    {2, R, 0, {-33, 0.5f}},
    {3, R, 0, {-33, 0.5f}},
    {5, R, 0, {-33, 0.5f}},
    {6, R, 0, {-33, 0.5f}},
    {7, R, 0, {-33, 0.5f}},
    {8, R, 0, {-33, 0.5f}},
    {9, R, 0, {-33, 0.5f}},
    {4, R, 0, {-33, 0.5f}},
    {4, R, 1, {-33, -0.5f}},
    {4, R, 198, {-11, -6.5f}},
    {4, R, 199, {-11, 6.5f}},
    {10, R, 0, {-33, -2.5f}},
    {11, R, 0, {-27, 0.5f}},
};

// In formation 6, for example, squared distances from the general at (-22, -0.5) run 1, 1, 2, 2,
// 4, 4, 5, 5 over positions 0 to 7. The order within an equal pair comes from the sort alone, so a
// different sort algorithm could break these rows while the distances still rise correctly.
TEST(FormationOrders, NamedPositionsHoldTheirSlots) {
  for (const NamedPosition& c : kNamed) {
    FormationPoint got = SlotAt(c.formation, c.order, c.position);
    EXPECT_EQ(got, c.slot) << "formation " << c.formation << (c.order == F ? " fill" : " reinforcement") << " position "
                           << c.position << ": got (" << got.x << ", " << got.z << ")";
  }
}

// Checks the raw indexes. Reordering the slot list would change these even if the coordinates in
// the table above still came out right.
TEST(FormationOrders, FirstSlotOfFormation1IsSlot113AndItsFirstReinforcementSlot99) {
  EXPECT_EQ(Formation::ForId(0)[0], 113);
  EXPECT_EQ(Formation::ForAdd(0)[0], 99);
}

// Reinforcements fill columns from the rear forward. With no slot at x -19, the order steps from
// -20 straight to -18.
TEST(FormationOrders, Formation2HasNoColumnAtX19BetweenPositions139And140) {
  const auto& slots = Formation::Slots(1);
  const auto& order = Formation::ForAdd(1);
  for (FormationPoint p : slots) EXPECT_NE(p.x, -19);
  EXPECT_EQ(slots[order[139]].x, -20);
  EXPECT_EQ(slots[order[140]].x, -18);
}

// Formations 1 and 6 have the same pattern of columns and rows, so the sort gives their columns the same
// inner order: compare them after numbering each formation's used columns and rows from the rear and top.
TEST(FormationOrders, Formations1And6ShareTheirReinforcementPattern) {
  auto pattern = [](int index) {
    const auto& slots = Formation::Slots(index);
    std::set<float> xs, zs;
    for (FormationPoint p : slots) {
      xs.insert(p.x);
      // Negated because the set sorts upward: the row with the greatest z gets number 0, so rows
      // count from the top while columns count from the rear.
      zs.insert(-p.z);
    }
    auto ordinal = [](const std::set<float>& s, float v) {
      // A value's number is its place in the sorted set; x -33, the rear column of formation 1,
      // becomes 0 and x -32 becomes 1. The search finds its value, as the sets were filled from
      // the same slots.
      return static_cast<int>(std::distance(s.begin(), s.find(v)));
    };
    std::vector<std::pair<int, int>> out;
    // Pairs are gathered in reinforcement order, so equality means the same sequence and not just
    // the same shape.
    for (int s : Formation::ForAdd(index)) out.push_back({ordinal(xs, slots[s].x), ordinal(zs, -slots[s].z)});
    return out;
  };
  EXPECT_EQ(pattern(0), pattern(5));
}

// A side of n units stands on fill positions 0 to n - 1; these are the sets that matter in play.
struct FirstUnits {
  const char* what;
  int formation;  // formation number
  // The window covers positions from to from + count - 1; from 10 with count 6 means positions 10
  // to 15.
  int from, count;
  // Says by coordinates which slots the window should hold. It is asked about every slot of the
  // formation, so it must accept those and no others.
  std::function<bool(FormationPoint)> expected;
};

const FirstUnits kFirstUnits[] = {
    {"formation 1, 18 soldiers: three rows of three columns on each side of the general", 1, 0, 18,
     [](FormationPoint p) {
       // Three rows times the six columns -30 to -24 without -27 make 18.
       return (p.z == -0.5f || p.z == 0.5f || p.z == -1.5f) && p.x >= -30 && p.x <= -24 && p.x != -27;
     }},
    {"formation 2, first 10: rows -1.5 to 0.5 next to the general, and two more slots in his row", 2, 0, 10,
     [](FormationPoint p) {
       // A square of 3 by 3 around the general, less his own place, which is not a slot, gives 8;
       // the two named slots make 10.
       bool square = std::fabs(p.x + 27) <= 1 && p.z >= -1.5f && p.z <= 0.5f;
       return square || p == FormationPoint{-25, -0.5f} || p == FormationPoint{-29, -0.5f};
     }},
    {"formation 2, next 6: the middle of the front block's two rear columns", 2, 10, 6,
     [](FormationPoint p) { return (p.x == -18 || p.x == -17) && p.z >= -1.5f && p.z <= 0.5f; }},
    {"formation 5, 8 soldiers: the general's eight neighbours", 5, 0, 8,
     [](FormationPoint p) { return std::fabs(p.x + 21) <= 1 && std::fabs(p.z + 0.5f) <= 1; }},
    {"formation 6, 20 soldiers: squared distance at most 10", 6, 0, 20,
     [](FormationPoint p) {
       // A set is used here because the order among equal distances does not matter for which 20
       // units stand closest.
       return SquaredDistance(p, {-22, -0.5f}) <= 10;
     }},
    {"formation 8, 11 soldiers: squared distance at most 5", 8, 0, 11,
     [](FormationPoint p) {
       // Position 10, at (-29, -2.5), still belongs: 1 + 4 = 5.
       return SquaredDistance(p, {-28, -0.5f}) <= 5;
     }},
    {"formation 11, 6 soldiers: column x -14 in the rows -2.5 to 2.5", 11, 0, 6,
     [](FormationPoint p) { return p.x == -14 && std::fabs(p.z) <= 2.5f; }},
    {"formation 11, next 6 soldiers: the detachments' inner rows at x -11 to -9", 11, 6, 6,
     [](FormationPoint p) { return std::fabs(p.z) == 3.5f && p.x >= -11 && p.x <= -9; }},
};

TEST(FormationOrders, FirstUnitsStandWhereThePlayerExpectsThem) {
  for (const FirstUnits& c : kFirstUnits) {
    SCOPED_TRACE(c.what);
    int index = c.formation - 1;
    const auto& slots = Formation::Slots(index);
    const auto& fill = Formation::ForId(index);
    std::set<std::pair<float, float>> got, expected;
    // Coordinates go in as pairs, which have the ordering std::set needs. A slot that appeared
    // twice in the window would make this set too small.
    for (int k = c.from; k < c.from + c.count; ++k) got.insert({slots[fill[k]].x, slots[fill[k]].z});
    for (FormationPoint p : slots) {
      if (c.expected(p)) expected.insert({p.x, p.z});
    }
    // Tests the description itself: if it picks more or fewer slots than the window has, this
    // reports it apart from a wrong order.
    EXPECT_EQ(expected.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(got, expected);
  }
}

}  // namespace
