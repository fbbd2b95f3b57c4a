// The procedures the stratagems and hidden properties share, one side's fields of the battle context, and
// the way back after a battle.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PrepareTestSupport.h"
#include "prepare/BoutRules.h"
#include "prepare/HideProperties.h"
#include "prepare/Policy.h"

namespace preparetest {
namespace {

using prepare::AddTroops;
using prepare::RaiseMax;
using prepare::TakeTroops;

// TakeTroops tries the soldiers first, then the knights, and takes from one kind alone if that
// kind can pay in full. Otherwise both are pooled: 3 soldiers and 2 knights less 4 leave 1, kept
// as a knight. Asking for 9 of those 5 ends at zero for both and never below.
TEST(TroopsTest, TakeFromOneKindWhenItIsEnoughElseFromBoth) {
  struct Row {
    int soldiers, knights, n;
    int soldiersAfter, knightsAfter;
  };
  const std::vector<Row> rows = {
      {3, 50, 4, 3, 46},                        // too few soldiers: the knights pay
      {60, 40, 25, 35, 40}, {4, 10, 4, 0, 10},  // the soldiers are just enough
      {3, 2, 4, 0, 1},                          // neither kind alone: what is left stands as knights
      {3, 2, 9, 0, 0},      {5, 5, 0, 5, 5},
  };
  for (const Row& row : rows) {
    InfoBean::General g;
    g.SoldierCur = row.soldiers;
    g.KnightCur = row.knights;
    TakeTroops(g, row.n);
    // The message repeats the input, so a failure names its row of the table.
    EXPECT_EQ(g.SoldierCur, row.soldiersAfter) << row.soldiers << "/" << row.knights << " - " << row.n;
    EXPECT_EQ(g.KnightCur, row.knightsAfter) << row.soldiers << "/" << row.knights << " - " << row.n;
  }
}

// With 40 of 50 knights and 60 of 80 soldiers, adding 15 gives 10 to the knights and 5 to the
// soldiers. Adding 100 fits only 10 and 20, so the result is 30. The last row starts above both
// limits: nothing is added, and the surplus is not cut away either.
TEST(TroopsTest, AddFillsKnightsFirstAndLosesWhatDoesNotFit) {
  struct Row {
    int soldiers, soldierMax, knights, knightMax, n;
    int soldiersAfter, knightsAfter, added;
  };
  const std::vector<Row> rows = {
      {60, 80, 40, 50, 15, 65, 50, 15}, {60, 80, 40, 50, 100, 80, 50, 30}, {80, 80, 50, 50, 10, 80, 50, 0},
      {0, 10, 0, 0, 5, 5, 0, 5},        {60, 80, 40, 50, 0, 60, 40, 0},    {90, 80, 60, 50, 10, 90, 60, 0},
  };
  for (const Row& row : rows) {
    InfoBean::General g;
    g.SoldierCur = row.soldiers;
    g.SoldierMax = row.soldierMax;
    g.KnightCur = row.knights;
    g.KnightMax = row.knightMax;
    EXPECT_EQ(AddTroops(g, row.n), row.added) << row.n;
    EXPECT_EQ(g.SoldierCur, row.soldiersAfter) << row.n;
    EXPECT_EQ(g.KnightCur, row.knightsAfter) << row.n;
  }
}

// The current value keeps its share of the maximum: 200 raised by 20 percent is 240, and 150
// becomes 150 * 240 / 200 = 180. Fractions are dropped, so 3 raised by 50 percent is 4, and a
// current value of 1 stays 1.
TEST(TroopsTest, RaiseMaximumScalesTheCurrentValue) {
  struct Row {
    int maximum, current, percent;
    int maximumAfter, currentAfter;
  };
  const std::vector<Row> rows = {
      {200, 150, 20, 240, 180}, {100, 100, 35, 135, 135},
      {3, 1, 50, 4, 1},         {200, 250, 10, 220, 220},  // a current value above the maximum ends at the new maximum
      {0, 5, 50, 0, 0},                                    // no old maximum: no scaling, only the new limit
      {0, 0, 50, 0, 0},
  };
  for (const Row& row : rows) {
    // RaiseMax changes both arguments in place, and the rows are const, so it works on copies.
    int maximum = row.maximum;
    int current = row.current;
    RaiseMax(maximum, current, row.percent);
    EXPECT_EQ(maximum, row.maximumAfter) << row.maximum << " " << row.current << " " << row.percent;
    EXPECT_EQ(current, row.currentAfter) << row.maximum << " " << row.current << " " << row.percent;
  }
}

class WarSideTest : public PrepareTest {};

TEST_F(WarSideTest, SideFieldsAreTheSidesOwnAndOtherSidesThrow) {
  War& war = W();
  // Side gives access to the left or right fields themselves: what is written through it must show
  // up in the fields with that side's prefix and leave the other side alone.
  war.Side(WarSide::Left).ForceAttack = 3;
  war.Side(WarSide::Right).SkillBan = true;
  war.Side(WarSide::Left).PassiveChance = 7;
  EXPECT_EQ(war.leftForceAttack, 3);
  EXPECT_EQ(war.rightForceAttack, 0);
  EXPECT_TRUE(war.rightSkillBan);
  EXPECT_FALSE(war.leftSkillBan);
  EXPECT_EQ(war.leftPassiveChance, 7);
  EXPECT_EQ(war.Side(WarSide::Right).General, war.rightGeneral);
  EXPECT_EQ(War::Opposite(WarSide::Left), WarSide::Right);
  EXPECT_EQ(War::Opposite(WarSide::Right), WarSide::Left);
  // Only Left and Right have fields. Any other value must throw and not fall back to one of the
  // two.
  EXPECT_THROW(war.Side(WarSide::None), std::invalid_argument);
  EXPECT_THROW(war.Side(WarSide::Center), std::invalid_argument);
  EXPECT_THROW(war.SaveHP(WarSide::None), std::invalid_argument);
}

TEST_F(WarSideTest, BoutWithoutAFightingPairIsAnError) {
  W().rightGeneral = nullptr;
  // A policy is a zero-based index and Sequence counts from one, hence the minus one. Both sides
  // hold a valid stratagem, so the missing general is what makes the two steps throw.
  W().leftPolicy = W().rightPolicy = AddWise(57).Sequence - 1;
  EXPECT_THROW(prepare::SetPolicy(W(), World()), std::logic_error);
  EXPECT_THROW(prepare::SetHideProperties(W(), World()), std::logic_error);
}

TEST_F(WarSideTest, AfterTheBattleBothGeneralsAreBackAtTheirBackedUpValues) {
  War& war = W();
  InfoBean::General& left = G("乙将");
  InfoBean::General& right = G("甲将");
  // Left starts with 15 troops in all and right with 20; the assertions before the restore compare
  // against these sums.
  left.SoldierCur = 10;
  left.KnightCur = 5;
  right.SoldierCur = 20;
  right.KnightCur = 0;
  // Copies, because left and right refer to the live generals that the battle changes.
  const InfoBean::General leftBefore = left;
  const InfoBean::General rightBefore = right;
  // The backup has to be taken before the first effect, since RecGeneral restores what is stored
  // here.
  war.BakeGeneral();

  // Maxima raised, troops added, strength and intellect moved on both sides.
  InfoBean::Wise wise;
  // Each pair is an Execute code and a level, cast by the left general on the right one. Together
  // they cover the maxima, the troops and the base attributes.
  for (auto [execute, level] : {std::pair{17, 3}, std::pair{20, 3}, std::pair{71, 1}, std::pair{74, 1}}) {
    wise.Execute = execute;
    wise.WiseLevel = level;
    prepare::GetPolicy(war, World(), WarSide::Left, wise, left, right);
  }
  prepare::GetHideProperties(war, World(), 11, 50, WarSide::Right, right, left);
  prepare::GetHideProperties(war, World(), 35, 3, WarSide::Right, right, left);
  prepare::GetHideProperties(war, World(), 41, 20, WarSide::Right, right, left);
  prepare::GetHideProperties(war, World(), 14, 30, WarSide::Right, right, left);
  // Without these assertions the test would also pass if no effect had done anything, as there
  // would be nothing to restore.
  ASSERT_GT(left.HPMax, leftBefore.HPMax);
  ASSERT_GT(left.SoldierCur + left.KnightCur, 15);
  ASSERT_GT(right.MPMax, rightBefore.MPMax);
  ASSERT_GT(right.SoldierCur + right.KnightCur, 20);
  ASSERT_NE(left.BaseINT, leftBefore.BaseINT);

  // Left is the loser, so the loop below covers one losing and one winning general.
  war.loseSide = WarSide::Left;
  war.RecGeneral();
  for (auto [now, before] : {std::pair{&left, &leftBefore}, std::pair{&right, &rightBefore}}) {
    SCOPED_TRACE(now->Name);
    EXPECT_EQ(now->BaseSTR, before->BaseSTR);
    EXPECT_EQ(now->BaseINT, before->BaseINT);
    EXPECT_EQ(now->AddSTR, before->AddSTR);
    EXPECT_EQ(now->AddINT, before->AddINT);
    EXPECT_EQ(now->HPMax, before->HPMax);
    EXPECT_EQ(now->MPMax, before->MPMax);
    EXPECT_EQ(now->HP, before->HP);
    EXPECT_EQ(now->MP, before->MP);
    EXPECT_EQ(now->SoldierCur, before->SoldierCur);
    EXPECT_EQ(now->KnightCur, before->KnightCur);
    EXPECT_EQ(now->SoldierMax, before->SoldierMax);
    EXPECT_EQ(now->KnightMax, before->KnightMax);
  }
  // -1 is the unset state of these fields; the effects above had filled them, and the restore must
  // clear them for the next battle.
  EXPECT_EQ(war.leftForceBake1, -1);
  EXPECT_EQ(war.rightGeneralHP, -1);
  EXPECT_EQ(war.rightGeneralMP, -1);
}

}  // namespace
}  // namespace preparetest
