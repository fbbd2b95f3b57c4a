// The effects of single stratagems: every effect code at each of its levels, from either side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrepareTestSupport.h"
#include "prepare/Policy.h"

namespace preparetest {
namespace {

using prepare::GetPolicy;

// One stratagem with fixed results, written from the acting side's view as own, other, mine and
// enemy. The codes that roll, or whose result depends on the side or on the generals' state,
// namely 33 and 71 to 74, have tests of their own further down.
struct EffectRow {
  int execute;
  // Passed as WiseLevel, which picks the value within a group of codes. Fatigue at level 1 adds 6
  // and drains 8 % of the maxima: HP 150 - 16 = 134 and MP 80 - 8 = 72. At level 3 the drain is 12
  // % and the fatigue stays.
  int level;
  std::string text;
  // Empty for codes that return a text and change nothing, such as 34 and 57, and for 0 and 75,
  // which return no text either. Fractions are cut: code 16 raises HP 150 by 35 % to 202, and code
  // 28 splits 35 into +17 and -17.
  std::string changes;  // every value that changes, as "name=new value"
};

// Both generals start at HP 150/200, MP 80/100, spirit 45, fatigue 20, loyalty 40, 60/80 soldiers and 40/50
// knights, strength 70 + 10; spirit limit 95.
const std::vector<EffectRow> kEffects = {
    {1, 1, "敌方士气下降25点", "enemy.Spirit=20"},
    {2, 2, "敌方士气下降40点", "enemy.Spirit=5"},
    {3, 3, "敌方士气下降60点", "enemy.Spirit=0"},
    {4, 1, "我方士气上升25点", "mine.Spirit=70"},
    {5, 2, "我方士气上升40点", "mine.Spirit=85"},
    {6, 3, "我方士气上升60点", "mine.Spirit=95"},
    {7, 1, "敌方阵形混乱，战斗力下降30点", "other.ForceAttack=-30 other.FormationRandom=1"},
    {8, 1, "特殊阵型，大幅增強武将、士兵攻击", "own.ForceAttack=40 own.GeneralAttack=30 own.TaiGongFormation=1"},
    {9, 1, "敌方武将疲劳度增加、体技耗损", "enemy.Tire=26 enemy.HP=134 enemy.MP=72"},
    {10, 2, "敌方武将疲劳度增加、体技严损", "enemy.Tire=28 enemy.HP=130 enemy.MP=70"},
    {11, 3, "敌方武将疲劳度增加、体技虛脱", "enemy.HP=126 enemy.MP=68"},
    {12, 1, "我方武将疲劳度減少、精力少量恢复", "mine.Tire=5 mine.HP=166 mine.MP=88"},
    {13, 2, "我方武将疲劳度減少、精力适度恢复", "mine.Tire=0 mine.HP=170 mine.MP=90"},
    {14, 3, "我方武将疲劳度減少、精力大幅恢复", "mine.Tire=0 mine.HP=174 mine.MP=92"},
    {15, 1, "我方武将体力增加20%", "own.GeneralHP=150 mine.HPMax=240 mine.HP=180"},
    {16, 2, "我方武将体力增加35%", "own.GeneralHP=150 mine.HPMax=270 mine.HP=202"},
    {17, 3, "我方武将体力增加50%", "own.GeneralHP=150 mine.HPMax=300 mine.HP=225"},
    {18, 1, "我方武将技力增加25%", "own.GeneralMP=80 mine.MPMax=125 mine.MP=100"},
    {19, 2, "我方武将技力增加40%", "own.GeneralMP=80 mine.MPMax=140 mine.MP=112"},
    {20, 3, "我方武将技力增加60%", "own.GeneralMP=80 mine.MPMax=160 mine.MP=128"},
    {21, 1, "我方士兵攻击增强30点", "own.ForceAttack=30"},
    {22, 2, "我方士兵攻击增强45点", "own.ForceAttack=45"},
    {23, 3, "我方士兵攻击增强60点", "own.ForceAttack=60"},
    {24, 1, "敌方士兵攻击弱化35点", "other.ForceAttack=-35"},
    {25, 2, "敌方士兵攻击弱化50点", "other.ForceAttack=-50"},
    {26, 3, "敌方士兵攻击弱化70点", "other.ForceAttack=-70"},
    {27, 1, "我方士兵增强，敌方士兵弱化", "own.ForceAttack=12 other.ForceAttack=-12"},
    {28, 2, "我方士兵增强，敌方士兵弱化", "own.ForceAttack=17 other.ForceAttack=-17"},
    {29, 3, "我方士兵增强，敌方士兵弱化", "own.ForceAttack=25 other.ForceAttack=-25"},
    {30, 1, "敌方武将忠诚度下降8点", "enemy.Loyal=32"},
    {31, 2, "敌方武将忠诚度下降15点", "enemy.Loyal=25"},
    {32, 3, "敌方武将忠诚度下降25点", "enemy.Loyal=15"},
    {34, 1, "我方武将后出阵", ""},
    {35, 1, "我方武将体力持续恢复", "own.GeneralHPRecSpeed=40 own.GeneralHPRec=2"},
    {36, 2, "我方武将体力持续恢复", "own.GeneralHPRecSpeed=60 own.GeneralHPRec=2"},
    {37, 3, "我方武将体力持续恢复", "own.GeneralHPRecSpeed=80 own.GeneralHPRec=2"},
    {38, 1, "我方武将技力持续恢复", "own.GeneralMPRecSpeed=30 own.GeneralMPRec=1"},
    {39, 2, "我方武将技力持续恢复", "own.GeneralMPRecSpeed=50 own.GeneralMPRec=1"},
    {40, 3, "我方武将技力持续恢复", "own.GeneralMPRecSpeed=70 own.GeneralMPRec=1"},
    {41, 1, "我方武将整体强化30点", "own.GeneralAttack=30"},
    {42, 2, "我方武将整体强化40点", "own.GeneralAttack=40"},
    {43, 3, "我方武将整体强化50点", "own.GeneralAttack=50"},
    {44, 1, "敌军无路可退，士兵胆怯窜逃", "other.EscapeBan=1 enemy.Spirit=34 enemy.SoldierCur=52"},
    {45, 1, "我方武将可以后退", "own.GeneralRetreat=1"},
    {46, 1, "我方士兵可以保护武将", "own.SaveGeneral=1"},
    {47, 1, "敌军无路可退", "other.EscapeBan=1"},
    {48, 1, "我军偷袭敌军，敌军惊慌受创", "enemy.SoldierCur=48 enemy.HP=138 enemy.MP=74"},
    {49, 1, "我军全体逼近敌军", "own.AllApproach=12"},
    {50, 1, "我方集气速度加快", "own.SwordSpeedAdd=1"},
    {51, 2, "我方集气速度加快", "own.SwordSpeedAdd=2"},
    {52, 3, "我方集气速度加快", "own.SwordSpeedAdd=3"},
    {53, 1, "战斗获得经验增加30%", "own.ExpAdd=30"},
    {54, 2, "战斗获得经验增加50%", "own.ExpAdd=50"},
    {55, 3, "战斗获得经验增加100%", "own.ExpAdd=100"},
    {56, 1, "我方武将可以快速撤退", "own.QuickEscape=1"},
    {57, 1, "敌方计策使用失败", ""},
    {58, 1, "敌方士兵胆怯窜逃", "enemy.SoldierCur=35"},
    {59, 2, "敌方士兵胆怯窜逃", "enemy.SoldierCur=25"},
    {60, 3, "敌方士兵胆怯窜逃", "enemy.SoldierCur=10"},
    {61, 1, "释放武将技保留气力34", "own.SwordUse=66"},
    {62, 2, "释放武将技保留气力50", "own.SwordUse=50"},
    {63, 3, "释放武将技保留气力75", "own.SwordUse=25"},
    {64, 1, "敌方无法释放武将技", "other.SkillBan=1"},
    {65, 1, "敌方集气速度减慢", "other.SwordSpeedSub=1"},
    {66, 2, "敌方集气速度减慢", "other.SwordSpeedSub=2"},
    {67, 3, "敌方集气速度减慢", "other.SwordSpeedSub=3"},
    {68, 1, "我方武将体力、技力将迅速恢复",
     "own.GeneralHPRecSpeed=45 own.GeneralHPRec=2 own.GeneralMPRecSpeed=45 own.GeneralMPRec=1"},
    {69, 1, "武将体力、技力增加35%",
     "own.GeneralHP=150 own.GeneralMP=80 mine.HPMax=270 mine.HP=202 mine.MPMax=135 mine.MP=108"},
    {70, 1, "我方武将忠诚增加15", "mine.Loyal=55"},
    {0, 1, "", ""},
    {75, 1, "", ""},
};

// Adds a builder for stratagems and a helper that applies one and reports the difference. Tests
// that need a special starting state call GetPolicy themselves.
class PolicyEffectTest : public PrepareTest {
 protected:
  // Applies one stratagem from side after a fresh start; returns its text and records what changed.
  std::string Apply(WarSide side, const InfoBean::Wise& wise, std::map<std::string, int>& changed) {
    // Discards whatever a test has set on the War or the generals before the call. Numbers already
    // queued in random are kept, and RandomChange depends on that.
    Fresh();
    InfoBean::General& mine = Mine(side);
    InfoBean::General& enemy = Enemy(side);
    const auto before = Values(W(), side, mine, enemy);
    // The text is held until the second snapshot has been taken, because the changes can be read
    // only after the call.
    std::string text = GetPolicy(W(), World(), side, wise, mine, enemy);
    changed = Changed(before, Values(W(), side, mine, enemy));
    return text;
  }
  // The name matters for the reinforcement, whose text contains it; the expected texts of the
  // other stratagems do not depend on it.
  static InfoBean::Wise Wise(int execute, int level, const std::string& name = "计") {
    InfoBean::Wise wise;
    wise.Execute = execute;
    wise.WiseLevel = level;
    wise.Name = name;
    return wise;
  }
};

// Checks both the returned text and the full set of changes, so a stratagem that reports one thing
// and does another fails.
TEST_F(PolicyEffectTest, EveryEffectAtEachLevelFromEitherSide) {
  for (const EffectRow& row : kEffects) {
    for (WarSide side : {WarSide::Left, WarSide::Right}) {
      SCOPED_TRACE("Execute " + std::to_string(row.execute) + " level " + std::to_string(row.level) + " side " +
                   std::to_string(static_cast<int>(side)));
      std::map<std::string, int> changed;
      EXPECT_EQ(Apply(side, Wise(row.execute, row.level), changed), row.text);
      EXPECT_EQ(Show(changed), Show(Expect(row.changes)));
    }
  }
}

// A code from the group 1 to 3 gives the text of its level, whichever of the three it is. Levels
// outside the range are pulled to the nearest end: 0 and -4 count as 1, 4 and 7 as 3. The number
// in the text shows which level was used.
TEST_F(PolicyEffectTest, TheLevelNotTheCodeChoosesTheValueWithinOneToThree) {
  struct Row {
    int execute, level;
    std::string text;
  };
  const std::vector<Row> rows = {
      {3, 1, "敌方士气下降25点"},
      {1, 3, "敌方士气下降60点"},
      {2, 0, "敌方士气下降25点"},
      {2, -4, "敌方士气下降25点"},
      {2, 4, "敌方士气下降60点"},
      {63, 1, "释放武将技保留气力34"},
      {9, 7, "敌方武将疲劳度增加、体技虛脱"},
  };
  for (const Row& row : rows) {
    std::map<std::string, int> changed;
    EXPECT_EQ(Apply(WarSide::Right, Wise(row.execute, row.level), changed), row.text)
        << "Execute " << row.execute << " level " << row.level;
  }
}

// The limit applies only once the sum passes 100: 60 + 40 stays at 100 although the limit is 95,
// while 61 + 40 = 101 drops to 95. Hidden property 6 differs here, since it already cuts at
// exactly 100.
TEST_F(PolicyEffectTest, SpiritAboveOneHundredBecomesTheLimitButOneHundredStays) {
  std::map<std::string, int> changed;
  Fresh();
  G("甲将").Spirit = 60;  // + 40 = 100 exactly
  InfoBean::General& mine = G("甲将");
  GetPolicy(W(), World(), WarSide::Right, Wise(5, 2), mine, G("乙将"));
  EXPECT_EQ(mine.Spirit, 100);
  mine.Spirit = 61;
  GetPolicy(W(), World(), WarSide::Right, Wise(5, 2), mine, G("乙将"));
  EXPECT_EQ(mine.Spirit, 95);
}

// A drain that would go below zero leaves 10, which can be more than the general had: 5 - 12 = -7
// becomes 10, and so does 3 - 12 = -9.
TEST_F(PolicyEffectTest, DrainsBelowZeroLeaveTen) {
  // Level 3 fatigue: no fatigue, 12 % of the maxima; 5 HP of 100 and 3 MP of 100 end at 10.
  Fresh();
  InfoBean::General& enemy = G("乙将");
  enemy.HP = 5;
  enemy.HPMax = 100;
  enemy.MP = 3;
  enemy.Tire = 85;
  EXPECT_EQ(GetPolicy(W(), World(), WarSide::Right, Wise(11, 3), G("甲将"), enemy), "敌方武将疲劳度增加、体技虛脱");
  EXPECT_EQ(enemy.HP, 10);
  EXPECT_EQ(enemy.MP, 10);
  EXPECT_EQ(enemy.Tire, 85);
  // Fatigue over 100 becomes the fatigue limit.
  GetPolicy(W(), World(), WarSide::Right, Wise(10, 2), G("甲将"), enemy);
  // 85 + 8 = 93 is above the limit of 90 but not above 100, so it stays.
  EXPECT_EQ(enemy.Tire, 93);
  // 95 + 8 = 103 passes 100 and is therefore set to 90.
  enemy.Tire = 95;
  GetPolicy(W(), World(), WarSide::Right, Wise(10, 2), G("甲将"), enemy);
  EXPECT_EQ(enemy.Tire, 90);
}

// The loss is taken from the total in whole numbers and is not split between the kinds. With 60
// soldiers and 40 knights it is 8, all of them soldiers, and with 12 troops 0.96 is cut to 0.
TEST_F(PolicyEffectTest, RoutTakesEightPercentOfAllTroopsFromOneKind) {
  struct Row {
    int soldiers, knights;
    int soldiersAfter, knightsAfter;
  };
  // 53 troops: 4 go, and 3 soldiers are fewer than 4, so the knights lose them; 12 troops lose nobody.
  for (const Row& row : std::vector<Row>{{3, 50, 3, 46}, {7, 5, 7, 5}, {60, 40, 52, 40}}) {
    Fresh();
    InfoBean::General& enemy = G("乙将");
    enemy.SoldierCur = row.soldiers;
    enemy.KnightCur = row.knights;
    GetPolicy(W(), World(), WarSide::Right, Wise(44, 1), G("甲将"), enemy);
    EXPECT_EQ(enemy.SoldierCur, row.soldiersAfter) << row.soldiers << "/" << row.knights;
    EXPECT_EQ(enemy.KnightCur, row.knightsAfter) << row.soldiers << "/" << row.knights;
  }
}

// Every condition is checked before the roll, and the general agrees on a roll below 30. Loyalty
// and spirit must be below 50, constancy below 5, and the rules on capture, special generals and
// war type apply as well.
TEST_F(PolicyEffectTest, SurrenderDemand) {
  struct Row {
    std::string what;
    int type, loyal, spirit, constancy, captured, boss;
    bool already;
    // Empty where a condition already refuses. Together with the check for an empty queue at the
    // end, this fixes that only the rows which pass every condition use up a number.
    std::vector<int> rolls;
    bool surrenders;
  };
  const std::vector<Row> rows = {
      {"all tests pass, roll 29", 0, 49, 49, 4, -1, -1, false, {29}, true},
      {"roll 30", 0, 49, 49, 4, -1, -1, false, {30}, false},
      {"boss war", 3, 10, 10, 0, -1, -1, false, {}, false},
      {"already surrendering", 0, 10, 10, 0, -1, -1, true, {}, true},
      {"loyalty 50", 0, 50, 10, 0, -1, -1, false, {}, false},
      {"spirit 50", 0, 10, 50, 0, -1, -1, false, {}, false},
      {"constancy 5", 0, 10, 10, 5, -1, -1, false, {}, false},
      {"captured before", 0, 10, 10, 0, 3, -1, false, {}, false},
      {"special general", 0, 10, 10, 0, -1, 5, false, {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Fresh();
    W().type = row.type;
    W().leftSurrender = row.already;
    InfoBean::General& enemy = G("乙将");
    enemy.Loyal = row.loyal;
    enemy.Spirit = row.spirit;
    enemy.Constancy = row.constancy;
    enemy.Captured = row.captured;
    enemy.Boss = row.boss;
    random.Push(row.rolls);
    const std::string text = GetPolicy(W(), World(), WarSide::Right, Wise(33, 1), G("甲将"), enemy);
    // A general who is already surrendering gets the text of refusal, although his flag stays set.
    EXPECT_EQ(text, row.surrenders && !row.already ? "敌方武将同意投降" : "敌方武将拒绝投降");
    EXPECT_EQ(W().leftSurrender, row.surrenders);
    EXPECT_FALSE(W().rightSurrender);
    EXPECT_TRUE(random.Empty());
  }
}

// The number in the text is what really arrived, not the size of the reinforcement: at 60 and 40
// there is room for 10 knights and 20 soldiers, so it says 30 although 65 were available.
TEST_F(PolicyEffectTest, Reinforcement) {
  struct Row {
    std::string what;
    WarSide side;  // Left: a computer general, no roll; Right: the player's, one roll
    int soldiers, knights;
    // The player's general needs a roll of 50 or more. On 49 he gets the text for full troops even
    // though he has room.
    std::vector<int> rolls;
    std::string text;
    int soldiersAfter, knightsAfter;
  };
  // Half of 80 + 50 is 65: knights fill first (10 of them), then soldiers up to their maximum (20); the
  // other 35 are lost.
  const std::vector<Row> rows = {
      {"computer general", WarSide::Left, 60, 40, {}, "使用援军补充30名士兵", 80, 50},
      {"computer general, full", WarSide::Left, 80, 50, {}, "使用援军我军兵力充足，无需补充", 80, 50},
      {"player's general, roll 50", WarSide::Right, 0, 0, {50}, "使用援军补充65名士兵", 15, 50},
      {"player's general, roll 49", WarSide::Right, 10, 0, {49}, "使用援军我军兵力充足，无需补充", 10, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Fresh();
    InfoBean::General& mine = Mine(row.side);
    mine.SoldierCur = row.soldiers;
    mine.KnightCur = row.knights;
    random.Push(row.rolls);
    EXPECT_EQ(GetPolicy(W(), World(), row.side, Wise(71, 1, "援军"), mine, Enemy(row.side)), row.text);
    EXPECT_EQ(mine.SoldierCur, row.soldiersAfter);
    EXPECT_EQ(mine.KnightCur, row.knightsAfter);
    campaign::WarSideFields own = W().Side(row.side);
    // The counts from before the reinforcement are stored in every case, including when nobody is
    // added.
    EXPECT_EQ(own.ForceBake1, row.soldiers);
    EXPECT_EQ(own.ForceBake2, row.knights);
    EXPECT_TRUE(random.Empty());
  }
}

// A roll below 60 starts the duel and stores the troops of both sides; otherwise the stored counts
// stay at -1. The text is the same in each case, so only the War shows whether it worked. A duel
// already running takes no roll.
TEST_F(PolicyEffectTest, Duel) {
  struct Row {
    std::string what;
    bool alreadySolo;
    std::vector<int> rolls;
    bool duel;
  };
  for (const Row& row : std::vector<Row>{
           {"roll 59", false, {59}, true}, {"roll 60", false, {60}, false}, {"already a duel", true, {}, false}}) {
    SCOPED_TRACE(row.what);
    Fresh();
    W().isSolo = row.alreadySolo;
    // Differs from the 40 knights on the right, so mixing up the two sides when storing the counts
    // would show.
    G("乙将").KnightCur = 7;
    random.Push(row.rolls);
    EXPECT_EQ(GetPolicy(W(), World(), WarSide::Right, Wise(72, 1), G("甲将"), G("乙将")), "双方进行单挑");
    EXPECT_EQ(W().isSolo, row.duel || row.alreadySolo);
    EXPECT_EQ(W().leftSoloForceBake1, row.duel ? 60 : -1);
    EXPECT_EQ(W().leftSoloForceBake2, row.duel ? 7 : -1);
    EXPECT_EQ(W().rightSoloForceBake1, row.duel ? 60 : -1);
    EXPECT_EQ(W().rightSoloForceBake2, row.duel ? 40 : -1);
    EXPECT_TRUE(random.Empty());
  }
}

// After r1 succeeds, r3 picks the change: up to 33 the maxima, up to 66 fixed HP and MP, above
// that added strength. r4 picks the target, himself up to 50 and the enemy from 51. r2 sets the
// size: for the player's general 49 is still strong and 50 weak, while for the computer's 0 is
// weak.
TEST_F(PolicyEffectTest, RandomChange) {
  struct Row {
    std::string what;
    WarSide side;
    std::vector<int> rolls;  // r1, then r2, r3, r4 when r1 <= 29
    std::string text;
    // With changed maxima, the old HP and MP are stored on the side of the general who was hit, so
    // the row aimed at the enemy expects them under other.
    std::string changes;
  };
  const std::vector<Row> rows = {
      {"r1 30 fails", WarSide::Right, {30}, "使用失败", ""},
      {"player's, r2 49: maxima doubled on himself",
       WarSide::Right,
       {29, 49, 33, 50},
       "战斗属性发生未知变化",
       "own.GeneralHP=150 own.GeneralMP=80 mine.HPMax=400 mine.HP=300 mine.MPMax=200 mine.MP=160"},
      {"player's, r2 50: maxima +50 % on the enemy",
       WarSide::Right,
       {0, 50, 0, 51},
       "战斗属性发生未知变化",
       "other.GeneralHP=150 other.GeneralMP=80 enemy.HPMax=300 enemy.HP=225 enemy.MPMax=150 enemy.MP=120"},
      {"player's, strong: HP and MP set to 50 on the enemy",
       WarSide::Right,
       {0, 0, 66, 99},
       "战斗属性发生未知变化",
       "enemy.HP=50 enemy.MP=50"},
      {"computer's, weak: HP and MP set to 25 on himself",
       WarSide::Left,
       {0, 0, 34, 0},
       "战斗属性发生未知变化",
       "mine.HP=25 mine.MP=25"},
      {"computer's, weak: strength +50 on himself",
       WarSide::Left,
       {0, 0, 67, 50},
       "战斗属性发生未知变化",
       "mine.AddSTR=60"},
      {"player's, strong: strength +100 on the enemy",
       WarSide::Right,
       {0, 0, 99, 51},
       "战斗属性发生未知变化",
       "enemy.AddSTR=110"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Has to come before Apply, which makes the call itself; the queue survives the fresh start
    // inside.
    random.Push(row.rolls);
    std::map<std::string, int> changed;
    EXPECT_EQ(Apply(row.side, Wise(73, 1), changed), row.text);
    EXPECT_EQ(Show(changed), Show(Expect(row.changes)));
    // A failed r1 must end the stratagem after one number, and a successful one uses exactly four.
    EXPECT_TRUE(random.Empty());
  }
}

// The weak version would set HP and MP to 25, but the maxima of 20 and 0 hold them down.
TEST_F(PolicyEffectTest, RandomChangeNeverSetsHPOrMPAboveTheMaximum) {
  Fresh();
  InfoBean::General& mine = G("乙将");
  mine.HPMax = 20;
  mine.HP = 20;
  mine.MPMax = 0;
  mine.MP = 0;
  // The computer's general with r2 at 0 gets the weak version, 40 picks the fixed HP and MP, and 0
  // aims it at himself.
  random.Push({0, 0, 40, 0});
  GetPolicy(W(), World(), WarSide::Left, Wise(73, 1), mine, G("甲将"));
  EXPECT_EQ(mine.HP, 20);
  EXPECT_EQ(mine.MP, 0);
}

// The player's general needs a total strength of at least 120, base and added together, so 109 +
// 10 fails and 110 + 10 passes. The computer's general succeeds at 80. The gain of 30 goes to the
// base strength and the added part stays.
TEST_F(PolicyEffectTest, IntellectIntoStrength) {
  struct Row {
    std::string what;
    WarSide side;
    int baseSTR;  // plus 10 added
    std::string text;
    std::string changes;
  };
  const std::vector<Row> rows = {
      {"player's general of strength 119", WarSide::Right, 109, "使用失败", ""},
      {"player's general of strength 120", WarSide::Right, 110, "部分智力转换为武力",
       "mine.BaseSTR=140 mine.BaseINT=30"},
      {"computer general of strength 80", WarSide::Left, 70, "部分智力转换为武力", "mine.BaseSTR=100 mine.BaseINT=30"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Fresh();
    InfoBean::General& mine = Mine(row.side);
    mine.BaseSTR = row.baseSTR;
    // Taken after the strength is set, so the setup does not count as a change. Apply would not do
    // here, because its fresh start would undo that setup.
    const auto before = Values(W(), row.side, mine, Enemy(row.side));
    EXPECT_EQ(GetPolicy(W(), World(), row.side, Wise(74, 1), mine, Enemy(row.side)), row.text);
    EXPECT_EQ(Show(Changed(before, Values(W(), row.side, mine, Enemy(row.side)))), Show(Expect(row.changes)));
  }
}

}  // namespace
}  // namespace preparetest
