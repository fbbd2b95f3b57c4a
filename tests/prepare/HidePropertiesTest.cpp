// The hidden properties: every property number, the step that rolls them for generals, items and troop
// types, the regeneration and drain setters, and the surrender test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrepareTestSupport.h"
#include "prepare/HideProperties.h"
#include "prepare/Policy.h"

namespace preparetest {
namespace {

using prepare::CanSurrender;
using prepare::GetHideProperties;
using prepare::SetHideProperties;

// A row is written from the acting side's view, so one row serves for both sides. The prefixes own
// and other name War fields of the acting and the opposite side, mine and enemy the values of the
// two generals. Property 21 with value 25, for example, is halved in whole numbers to
// own.ForceAttack=12 and other.ForceAttack=-12.
struct PropertyRow {
  int idx;
  // Some numbers appear with several values to reach a limit: property 24 turns 0, 2 and 7 into 1,
  // 2 and 3, and property 15 with 90 would take MP from 80 to -10, which ends at 10.
  int effect;
  // An empty string demands that nothing changes, as for numbers 0, 44, 50 and 51. Where a maximum
  // is raised, the row also expects the old HP or MP in the War: property 9 with 20 stores 150,
  // then HPMax goes from 200 to 240 and HP from 150 to 180.
  std::string changes;  // every value that changes, as "name=new value"
};

// Both generals start at HP 150/200, MP 80/100, spirit 45, fatigue 20, loyalty 40, constancy 3, 60/80
// soldiers and 40/50 knights, strength 70 + 10; spirit limit 95, fatigue limit 90.
const std::vector<PropertyRow> kProperties = {
    {1, 40, "own.GeneralHPRecSpeed=40 own.GeneralHPRec=2"},
    {2, 30, "own.GeneralMPRecSpeed=30 own.GeneralMPRec=1"},
    {3, 35, "own.GeneralHPRecSpeed=35 own.GeneralHPRec=2 own.GeneralMPRecSpeed=35 own.GeneralMPRec=1"},
    {4, 20, "other.GeneralHPSubSpeed=20 other.GeneralHPSub=2 other.GeneralMPSubSpeed=20 other.GeneralMPSub=1"},
    {5, 15, "enemy.Spirit=30"},
    {5, 50, "enemy.Spirit=0"},
    {6, 20, "mine.Spirit=65"},
    {6, 55, "mine.Spirit=95"},  // 100 or more becomes the limit
    {7, 8, "enemy.Tire=28 enemy.HP=130 enemy.MP=70"},
    {7, 85, "enemy.Tire=90 enemy.HP=130 enemy.MP=70"},
    {8, 10, "mine.Tire=10 mine.HP=170 mine.MP=90"},
    {8, 30, "mine.Tire=0 mine.HP=170 mine.MP=90"},
    {9, 20, "own.GeneralHP=150 mine.HPMax=240 mine.HP=180"},
    {10, 20, "own.GeneralMP=80 mine.MPMax=120 mine.MP=96"},
    {11, 10, "own.GeneralHP=150 own.GeneralMP=80 mine.HPMax=220 mine.HP=165 mine.MPMax=110 mine.MP=88"},
    {12, 30, "own.GeneralHP=150 mine.HP=180"},
    {12, 70, "own.GeneralHP=150 mine.HP=200"},
    {13, 30, "own.GeneralMP=80 mine.MP=100"},
    {14, 25, "own.GeneralHP=150 own.GeneralMP=80 mine.HP=175 mine.MP=100"},
    {15, 20, "enemy.HP=130 enemy.MP=60"},
    {15, 90, "enemy.HP=60 enemy.MP=10"},
    {16, 25, "enemy.HP=125 mine.HP=175"},
    {17, 25, "enemy.MP=55 mine.MP=100"},
    {18, 20, "enemy.HP=130 enemy.MP=60 mine.HP=170 mine.MP=100"},
    {19, 24, "own.ForceAttack=24"},
    {20, 20, "other.ForceAttack=-20"},
    {21, 25, "own.ForceAttack=12 other.ForceAttack=-12"},
    {22, 10, "enemy.Loyal=30"},
    {22, 50, "enemy.Loyal=0"},
    {23, 20, "own.GeneralAttack=20"},
    {24, 7, "own.SwordSpeedAdd=3"},
    {24, 0, "own.SwordSpeedAdd=1"},
    {24, 2, "own.SwordSpeedAdd=2"},
    {25, 1, "other.SwordSpeedSub=1"},
    {26, 30, "own.SwordUse=30"},
    {27, 30, "own.SaveMP=30"},
    {28, 1, "other.SkillBan=1"},
    {29, 1, "other.PolicySuccess=0"},
    {30, 1, "own.QuickEscape=1"},
    {31, 1, "other.EscapeBan=1"},
    {32, 1, "other.Surrender=1"},
    {33, 10, "enemy.SoldierCur=50"},
    {34, 2, "enemy.SoldierCur=35 mine.KnightCur=50 mine.SoldierCur=75"},
    {35, 2, "own.ForceBake1=60 own.ForceBake2=40 mine.KnightCur=50 mine.SoldierCur=80"},
    {36, 15, "own.StealMp=15"},
    {37, 20, "own.SkillAdd=20"},
    {38, 30, "other.ForceAttackGeneralSub=30"},
    {39, 20, "other.GeneralAttack=-20"},
    {40, 80, "enemy.BaseSTR=56 enemy.AddSTR=8"},
    {41, 5, "mine.BaseSTR=75 mine.AddSTR=15"},
    {42, 20, "own.ExtraStr=20"},
    {43, 5, "enemy.BaseSTR=65 enemy.AddSTR=5 mine.BaseSTR=75 mine.AddSTR=15"},
    {44, 9, ""},
    {45, 20, "other.SkillSub=20"},
    {46, 1, "other.PassiveSkill=0"},
    {47, 20, "own.PassiveChance=20"},
    {48, 50, "enemy.HP=75"},
    {49, 80, "enemy.MP=64"},
    {50, 9, ""},
    {0, 9, ""},
    {51, 9, ""},
};

class HidePropertiesTest : public PrepareTest {};

// Compares the complete difference between two snapshots with the row, so a value that changes
// without being listed fails the test just like a listed one that stays.
TEST_F(HidePropertiesTest, EveryPropertyFromEitherSide) {
  for (const PropertyRow& row : kProperties) {
    for (WarSide side : {WarSide::Left, WarSide::Right}) {
      SCOPED_TRACE("property " + std::to_string(row.idx) + " value " + std::to_string(row.effect) + " side " +
                   std::to_string(static_cast<int>(side)));
      // Many properties add to what is already there, so without a new start each pass would build
      // on the results of the one before.
      Fresh();
      InfoBean::General& mine = Mine(side);
      InfoBean::General& enemy = Enemy(side);
      const auto before = Values(W(), side, mine, enemy);
      GetHideProperties(W(), World(), row.idx, row.effect, side, mine, enemy);
      EXPECT_EQ(Show(Changed(before, Values(W(), side, mine, enemy))), Show(Expect(row.changes)));
    }
  }
}

// Properties 41 and 43 move the base and the added strength by the full value each, and STR() sums
// the two: 70 + 10 becomes 75 + 15, which is 90, a gain of 10 for a value of 5.
TEST_F(HidePropertiesTest, StrengthChangesCountTwice) {
  GetHideProperties(W(), World(), 41, 5, WarSide::Right, G("甲将"), G("乙将"));
  EXPECT_EQ(G("甲将").STR(), 90);
  // Without this the second call would start from 90 instead of 80.
  Fresh();
  GetHideProperties(W(), World(), 43, 5, WarSide::Right, G("甲将"), G("乙将"));
  EXPECT_EQ(G("甲将").STR(), 90);
  EXPECT_EQ(G("乙将").STR(), 70);
}

// Property 32 still refuses on constancy from 5 up, on war type 3 and on a special Boss value, but
// it does not look at loyalty or spirit.
TEST_F(HidePropertiesTest, DemandedSurrenderNeedsNoLoyaltyTestButAWillingGeneral) {
  struct Row {
    std::string what;
    int type, constancy, boss;
    bool surrenders;
  };
  for (const Row& row : std::vector<Row>{{"constancy 4", 0, 4, -1, true},
                                         {"constancy 5", 0, 5, -1, false},
                                         {"boss war", 3, 0, -1, false},
                                         {"special general", 0, 0, 7, false}}) {
    SCOPED_TRACE(row.what);
    Fresh();
    W().type = row.type;
    G("乙将").Constancy = row.constancy;
    G("乙将").Boss = row.boss;
    // Loyalty and spirit of 100 would each fail the stratagem's demand, which wants both below 50,
    // so the first row can pass only if this property ignores them.
    G("乙将").Loyal = 100;
    G("乙将").Spirit = 100;
    GetHideProperties(W(), World(), 32, 1, WarSide::Right, G("甲将"), G("乙将"));
    EXPECT_EQ(W().leftSurrender, row.surrenders);
  }
}

// CanSurrender wants a King who is known to the world and is not the general himself, Captured at
// -1, and a Boss value that does not mark a special general. Of the Boss values tried, -1, 1 and 9
// pass while 2 and 8 refuse.
TEST_F(HidePropertiesTest, SurrenderTest) {
  struct Row {
    std::string what;
    std::string king;
    int captured, boss;
    bool can;
  };
  const std::vector<Row> rows = {
      {"an ordinary general", "乙", -1, -1, true}, {"weakened once", "乙", -1, 1, true},
      {"captured before", "乙", 0, -1, false},     {"temporary", "乙", -1, 2, false},
      {"band member", "乙", -1, 8, false},         {"kind 9", "乙", -1, 9, true},
      {"a ruler", "乙将", -1, -1, false},          {"a bandit", "贼", -1, -1, false},
      {"a free general", "", -1, -1, false},       {"a ruler nobody knows", "丁", -1, -1, false},
  };
  for (const Row& row : rows) {
    // Works on a copy, so the general in the world stays as he was and each row starts from the
    // same values.
    InfoBean::General general = G("乙将");
    general.King = row.king;
    general.Captured = row.captured;
    general.Boss = row.boss;
    EXPECT_EQ(CanSurrender(World(), general), row.can) << row.what;
  }
}

// The arguments after the War are speed, divisor, lower limit and upper limit. The amount is the
// general's maximum divided in whole numbers and then clamped: 1999 / 100 gives 19, 50 / 100 gives
// 0 and is raised to 1, 2500 / 100 gives 25 and is cut to 20.
TEST_F(HidePropertiesTest, SetterAmountIsTheMaximumOverOneHundredWithinOneToTwenty) {
  struct Row {
    int maximum, amount;
  };
  for (const Row& row : std::vector<Row>{{50, 1}, {0, 1}, {200, 2}, {1999, 19}, {2500, 20}}) {
    // A setter keeps the first value of a bout, so without a new start every later row would still
    // see the amount of the first.
    Fresh();
    G("甲将").MPMax = row.maximum;
    prepare::SaveRightMPSub(W(), 30, 100, 1, 20);
    EXPECT_EQ(W().rightGeneralMPSubSpeed, 30);
    EXPECT_EQ(W().rightGeneralMPSub, row.amount) << row.maximum;
  }
  Fresh();
  prepare::SaveLeftHPRec(W(), 10, 0, 3, 20);  // no divisor: the lower limit
  EXPECT_EQ(W().leftGeneralHPRec, 3);
}

// Runs the eight setters through one loop, using member pointers to say which two War fields each
// may touch.
TEST_F(HidePropertiesTest, EachSetterWritesItsOwnSideAndKind) {
  using Setter = void (*)(War&, int, int, int, int);
  struct Row {
    Setter setter;
    int War::*speed;
    int War::*amount;
  };
  const std::vector<Row> rows = {
      {prepare::SaveLeftHPRec, &War::leftGeneralHPRecSpeed, &War::leftGeneralHPRec},
      {prepare::SaveRightHPRec, &War::rightGeneralHPRecSpeed, &War::rightGeneralHPRec},
      {prepare::SaveLeftMPRec, &War::leftGeneralMPRecSpeed, &War::leftGeneralMPRec},
      {prepare::SaveRightMPRec, &War::rightGeneralMPRecSpeed, &War::rightGeneralMPRec},
      {prepare::SaveLeftHPSub, &War::leftGeneralHPSubSpeed, &War::leftGeneralHPSub},
      {prepare::SaveRightHPSub, &War::rightGeneralHPSubSpeed, &War::rightGeneralHPSub},
      {prepare::SaveLeftMPSub, &War::leftGeneralMPSubSpeed, &War::leftGeneralMPSub},
      {prepare::SaveRightMPSub, &War::rightGeneralMPSubSpeed, &War::rightGeneralMPSub},
  };
  // The four maxima differ, so a setter that read the wrong side or the wrong kind would give a
  // wrong amount: 300, 400, 500 and 600 divided by 100 give 3, 4, 5 and 6.
  G("乙将").HPMax = 300;
  G("乙将").MPMax = 400;
  G("甲将").HPMax = 500;
  G("甲将").MPMax = 600;
  const int amounts[] = {3, 5, 4, 6, 3, 5, 4, 6};
  for (size_t i = 0; i < rows.size(); ++i) {
    // The expected amounts come from the maxima set before the loop, so this reset has to leave
    // the generals' maxima alone.
    NewBout();
    const auto before = Values(W(), WarSide::Left, G("乙将"), G("甲将"));
    rows[i].setter(W(), 40, 100, 1, 20);
    EXPECT_EQ(W().*rows[i].speed, 40) << i;
    EXPECT_EQ(W().*rows[i].amount, amounts[i]) << i;
    // Exactly two differences, the speed and the amount, show that no field of another side or
    // kind was written.
    EXPECT_EQ(Changed(before, Values(W(), WarSide::Left, G("乙将"), G("甲将"))).size(), 2u) << i;
    // The first one set stays.
    rows[i].setter(W(), 70, 100, 1, 20);
    EXPECT_EQ(W().*rows[i].speed, 40) << i;
  }
}

// Regeneration and drain share one rule: once a speed is set for a side and kind, later sources
// are ignored, whether they are properties, stratagems or items.
TEST_F(HidePropertiesTest, FirstRegenerationOfABoutWins) {
  // A property, then a stratagem of the same side.
  GetHideProperties(W(), World(), 1, 30, WarSide::Right, G("甲将"), G("乙将"));
  InfoBean::Wise regenerate;
  // Alone, this stratagem would set the speed to 80. Here it still returns its usual text, but the
  // 30 from the property stays.
  regenerate.Execute = 37;
  regenerate.WiseLevel = 3;
  EXPECT_EQ(prepare::GetPolicy(W(), World(), WarSide::Right, regenerate, G("甲将"), G("乙将")), "我方武将体力持续恢复");
  EXPECT_EQ(W().rightGeneralHPRecSpeed, 30);
  // Two items: the weapon's regeneration, then the horse's.
  Fresh();
  // The list reads chance, property number, value. Weapon and horse both carry property 2, and the
  // weapon's 25 wins because it is handled first.
  World().Morvus().At(0).HideProperties = {100, 2, 25};
  World().Morvus().At(1).HideProperties = {100, 2, 60};
  random.Push({0, 0});
  prepare::SetMorvuHide(W(), World(), WarSide::Left, G("乙将"), G("甲将"));
  EXPECT_EQ(W().leftGeneralMPRecSpeed, 25);
  // A drain set by a property stays when a stratagem's comes second; the other kind is still free.
  Fresh();
  GetHideProperties(W(), World(), 4, 20, WarSide::Right, G("甲将"), G("乙将"));
  GetHideProperties(W(), World(), 4, 50, WarSide::Right, G("甲将"), G("乙将"));
  EXPECT_EQ(W().leftGeneralHPSubSpeed, 20);
  EXPECT_EQ(W().leftGeneralMPSubSpeed, 20);
  // Regeneration has fields of its own, so the drain already set on the left does not block it.
  GetHideProperties(W(), World(), 1, 50, WarSide::Left, G("乙将"), G("甲将"));
  EXPECT_EQ(W().leftGeneralHPRecSpeed, 50);
}

// One roll per general decides all his slots together: two numbers are queued for four filled
// slots, and the queue must end up empty.
TEST_F(HidePropertiesTest, ProbabilityOneHundredFiresEverySlotAndNamesThem) {
  InfoBean::General& left = G("乙将");
  left.Probability = 100;
  left.HideProperties1 = {19, 10};
  // A slot holding -1 is passed over, and the slot after it still applies.
  left.HideProperties2 = {-1, -1};
  left.HideProperties3 = {23, 15};
  InfoBean::General& right = G("甲将");
  right.Probability = 100;
  right.HideProperties1 = {46, 1};  // no name for 46: the effect applies without one
  right.HideProperties2 = {5, 20};
  random.Push({99, 99});
  const prepare::HideTexts texts = SetHideProperties(W(), World());
  // Each name is followed by a space, so a text with entries ends in one.
  EXPECT_EQ(texts.leftHidePropertiesTmp, "名19 名23 ");
  EXPECT_EQ(texts.rightHidePropertiesTmp, "名5 ");
  EXPECT_EQ(W().leftForceAttack, 10);
  EXPECT_EQ(W().leftGeneralAttack, 15);
  // Property 46 belongs to the right general and switches off the passive skill of the left.
  EXPECT_FALSE(W().leftPassiveSkill);
  EXPECT_EQ(left.Spirit, 25);
  EXPECT_TRUE(random.Empty());
}

TEST_F(HidePropertiesTest, NoRollAtProbabilityZeroAndNothingOnAFailedRoll) {
  G("乙将").HideProperties1 = {19, 10};
  G("甲将").HideProperties1 = {19, 10};
  G("甲将").Probability = 30;
  // The roll must be below the probability, so 30 against 30 fails. The left general's probability
  // is zero and he takes no number, which the empty queue confirms.
  random.Push({30});  // the right's roll only
  const prepare::HideTexts texts = SetHideProperties(W(), World());
  EXPECT_EQ(texts.leftHidePropertiesTmp, "");
  EXPECT_EQ(texts.rightHidePropertiesTmp, "");
  EXPECT_EQ(W().leftForceAttack, 0);
  EXPECT_EQ(W().rightForceAttack, 0);
  EXPECT_TRUE(random.Empty());
}

TEST_F(HidePropertiesTest, ItemListsOfThreeAndFiveApplyAndOthersOnlyRoll) {
  InfoBean::General& right = G("甲将");
  right.Thing = "书";
  // After the chance come pairs of number and value, one pair in a list of three and two in a list
  // of five. Weapon and horse add up to 10 + 5 = 15 for property 19. The list of four uses up a
  // roll without effect.
  World().Morvus().At(0).HideProperties = {50, 19, 10};        // weapon
  World().Morvus().At(1).HideProperties = {50, 19, 5, 23, 7};  // horse
  World().Morvus().At(2).HideProperties = {100, 19, 5, 1};     // thing: rolled, applies nothing
  random.Push({49, 49, 0});
  prepare::SetMorvuHide(W(), World(), WarSide::Right, right, G("乙将"));
  EXPECT_EQ(W().rightForceAttack, 15);
  EXPECT_EQ(W().rightGeneralAttack, 7);
  EXPECT_TRUE(random.Empty());

  // A failed roll (50 against 50) applies nothing; the other items roll on their own.
  Fresh();
  // The item lists set above survive the new start and are used again here, while the thing is
  // given to the general anew.
  right.Thing = "书";
  random.Push({50, 0, 0});
  prepare::SetMorvuHide(W(), World(), WarSide::Right, right, G("乙将"));
  EXPECT_EQ(W().rightForceAttack, 5);
  EXPECT_TRUE(random.Empty());
}

TEST_F(HidePropertiesTest, ItemsWithoutANameOrUnknownAreSkipped) {
  World().Morvus().At(0).HideProperties = {100, 19, 10};
  World().Morvus().At(1).HideProperties = {100, 19, 10};
  InfoBean::General& right = G("甲将");
  right.Weapon = "";
  right.Horse = "不存在";
  right.Thing = "";
  prepare::SetMorvuHide(W(), World(), WarSide::Right, right, G("乙将"));
  EXPECT_EQ(W().rightForceAttack, 0);
  // Nothing was queued, so an empty queue would prove little; this checks that no number was even
  // asked for.
  EXPECT_TRUE(random.Asked().empty());
}

// The list reads chance, kind, value. Kind 2 splits the value in whole numbers, so 21 gives +10
// and -10. A list of three is rolled even for an unknown kind, whereas an empty or short list
// takes no roll.
TEST_F(HidePropertiesTest, TroopTypeProperty) {
  struct Row {
    std::string what;
    std::vector<int> list;
    std::vector<int> rolls;
    int own, other;  // ForceAttack of the general's side and of the other
  };
  const std::vector<Row> rows = {
      {"1 raises the own attack", {60, 1, 20}, {59}, 20, 0},
      {"2 moves half", {60, 2, 21}, {0}, 10, -10},
      {"3 lowers the enemy's", {60, 3, 20}, {0}, 0, -20},
      {"roll at the chance", {60, 1, 20}, {60}, 0, 0},
      {"other number", {100, 4, 20}, {0}, 0, 0},
      {"empty list", {}, {}, 0, 0},
      {"too short a list", {100, 1}, {}, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Fresh();
    World().Forces().At(1).Hideproperties = row.list;
    G("甲将").UseForce = "骑";
    random.Push(row.rolls);
    // Goes through the whole step. Generals and items carry nothing in this test, so the one
    // queued number can only be used by the troop type.
    SetHideProperties(W(), World());
    EXPECT_EQ(W().rightForceAttack, row.own);
    EXPECT_EQ(W().leftForceAttack, row.other);
    EXPECT_TRUE(random.Empty());
  }
}

// The values 1, 10, 100 and 1000 differ in size, so the two sums show which source fired on which
// side.
TEST_F(HidePropertiesTest, StepOrderGeneralsThenItemsThenTroopTypes) {
  // The rolls in order: left general, right general, left weapon, right weapon (the horses carry nothing),
  // left troop type, right troop type.
  G("乙将").Probability = 50;
  G("乙将").HideProperties1 = {19, 1};
  G("甲将").Probability = 50;
  // Had this fired, it would have lowered the left attack by 10, to 991.
  G("甲将").HideProperties1 = {20, 10};
  World().Morvus().At(0).HideProperties = {50, 19, 100};
  World().Forces().At(0).Hideproperties = {50, 1, 1000};
  random.Push({0, 99, 99, 0, 0, 99});
  SetHideProperties(W(), World());
  // Left general fires (+1), right general not, left weapon not, right weapon fires (right +100), left troop
  // type fires (+1000), right troop type not.
  EXPECT_EQ(W().leftForceAttack, 1001);
  EXPECT_EQ(W().rightForceAttack, 100);
  EXPECT_TRUE(random.Empty());
}

}  // namespace
}  // namespace preparetest
