/*
 * Checks the lookups that turn a formation index or a position into what a unit keeps for its
 * slot. GetFormation gives the fill order, the reinforcement order and the slot list; GetWarPos
 * says whether a position is ahead of the formation's general, and GetWarZPos whether it is in the
 * upper half. A bad index is treated differently by the first two: empty lists from one, an
 * exception from the other. The last test follows one slot through all three.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "formations/Formation.h"
#include "formations/FormationLookup.h"

namespace {

using formations::Formation;
using formations::FormationLookup;
using formations::FormationPoint;
using formations::WarPos;
using formations::WarZPos;

// Each ordered comparison with NaN is false, so it shows which answer a lookup falls back to: Back
// and Down.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(GetFormation, HandsOutTheTablesOwnListsAsFillReinforcementSlots) {
  for (int i = 0; i < Formation::kCount; ++i) {
    SCOPED_TRACE(i);
    auto [fill, reinforcement, slots] = FormationLookup::GetFormation(i);
    // Comparing addresses, not contents, proves that the lookup hands out the table's own storage
    // and makes no copy.
    EXPECT_EQ(fill.data(), Formation::ForId(i).data());
    EXPECT_EQ(reinforcement.data(), Formation::ForAdd(i).data());
    EXPECT_EQ(slots.data(), Formation::Slots(i).data());
    EXPECT_EQ(fill.size(), 200u);
    EXPECT_EQ(reinforcement.size(), 200u);
    EXPECT_EQ(slots.size(), 200u);
    EXPECT_EQ(FormationLookup::GetFormation(i).fillOrder.data(), fill.data()) << "same lists on every call";
  }
}

TEST(GetFormation, IndexesOutsideTheTableGiveThreeEmptyLists) {
  // 11 is the first index past the table; the two extremes would expose an index that is shifted
  // or narrowed before it is checked.
  for (int bad : {-1, 11, 12, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(bad);
    auto lists = FormationLookup::GetFormation(bad);
    EXPECT_TRUE(lists.fillOrder.empty());
    EXPECT_TRUE(lists.reinforcementOrder.empty());
    EXPECT_TRUE(lists.slots.empty());
  }
}

// The positions are built from each formation's own general, so the rule is tested for the whole
// table: Front needs an x greater than his, and z is ignored.
TEST(GetWarPos, FrontOnlyStrictlyAheadOfTheFormationsGeneral) {
  for (int i = 0; i < Formation::kCount; ++i) {
    SCOPED_TRACE(i);
    FormationPoint g = Formation::GeneralPos()[i];
    struct Case {
      FormationPoint pos;
      WarPos expected;
    };
    const Case kCases[] = {
        {g, WarPos::Back},                 // level with him counts as behind
        {{g.x + 1, g.z}, WarPos::Front},   // one column ahead
        {{g.x - 1, g.z}, WarPos::Back},    // one column behind
        {{g.x + 1, 6.5f}, WarPos::Front},  // the row plays no part
        {{g.x, -6.5f}, WarPos::Back},
        {{g.x + 0.25f, g.z}, WarPos::Front},
        {{kNaN, g.z}, WarPos::Back},
    };
    for (const Case& c : kCases) {
      EXPECT_EQ(FormationLookup::GetWarPos(i, c.pos), c.expected) << "(" << c.pos.x << ", " << c.pos.z << ")";
    }
  }
  // Fixed numbers beside the derived ones: the general of formation 1 stands in column -27, and
  // these lie one column to either side.
  EXPECT_EQ(FormationLookup::GetWarPos(0, {-26, -0.5f}), WarPos::Front);
  EXPECT_EQ(FormationLookup::GetWarPos(0, {-28, -0.5f}), WarPos::Back);
}

TEST(GetWarPos, EverySlotOfTheScatteredFormationIsBehindItsGeneral) {
  // No slot here has an x greater than the general's, so the whole side counts as Back.
  for (FormationPoint s : Formation::Slots(Formation::kScatteredIndex)) {
    EXPECT_EQ(FormationLookup::GetWarPos(Formation::kScatteredIndex, s), WarPos::Back);
  }
}

TEST(GetWarPos, FormationIndexOutsideTheTableIsAnError) {
  for (int bad : {-1, 11, INT_MIN, INT_MAX}) {
    // There is no general to compare with, and neither Front nor Back would be a true answer, so
    // the call throws.
    EXPECT_THROW(FormationLookup::GetWarPos(bad, {-20, 0.5f}), std::out_of_range) << bad;
  }
}

// The limit is z >= 0.5, not z > 0. Rows lie on half numbers, so 0.5 is the lowest row of the
// upper half, while 0.49 and 0 are already Down.
TEST(GetWarZPos, UpperHalfFromZHalfUpward) {
  struct Case {
    float z;
    WarZPos expected;
  };
  const Case kCases[] = {
      {0.5f, WarZPos::Up},    {6.5f, WarZPos::Up},    {0.49f, WarZPos::Down}, {0.0f, WarZPos::Down},
      {-0.5f, WarZPos::Down}, {-6.5f, WarZPos::Down}, {kNaN, WarZPos::Down},
  };
  for (const Case& c : kCases) EXPECT_EQ(FormationLookup::GetWarZPos({-20, c.z}), c.expected) << c.z;

  // Every general stands in the lower half.
  for (FormationPoint g : Formation::GeneralPos()) EXPECT_EQ(FormationLookup::GetWarZPos(g), WarZPos::Down);
  EXPECT_EQ(FormationLookup::GetWarZPos(Formation::GeneralSoloPos), WarZPos::Down);
  EXPECT_EQ(FormationLookup::GetWarZPos(Formation::GeneralFrontPos), WarZPos::Down);
}

// What a unit of formation 1 keeps for its slot: the first unit placed stands just ahead of the general in
// his row, the first reinforcement in the rear column above the centre line.
TEST(FormationLookups, FirstPlacedUnitAndFirstReinforcementOfFormation1) {
  auto lists = FormationLookup::GetFormation(0);
  // The orders hold slot indexes, not positions, so a place is found in two steps: order entry
  // first, then the slot list.
  FormationPoint first = lists.slots[lists.fillOrder[0]];
  EXPECT_EQ(first, (FormationPoint{-26, -0.5f}));
  EXPECT_EQ(FormationLookup::GetWarPos(0, first), WarPos::Front);
  EXPECT_EQ(FormationLookup::GetWarZPos(first), WarZPos::Down);

  FormationPoint reinforcement = lists.slots[lists.reinforcementOrder[0]];
  EXPECT_EQ(reinforcement, (FormationPoint{-33, 0.5f}));
  EXPECT_EQ(FormationLookup::GetWarPos(0, reinforcement), WarPos::Back);
  EXPECT_EQ(FormationLookup::GetWarZPos(reinforcement), WarZPos::Up);
}

}  // namespace
