// The rules of a general's fight, without a scene: the extra chance by the strength gap, the hit chance and
// damage of a strike, the riding speed, the damage of a skill, the MP a hit takes and the strength surge.
#include <gtest/gtest.h>

#include "battle/GeneralRules.h"

namespace {

using namespace battle;

// The gaps come in pairs around each threshold, the last gap of one step and the first of the
// next. A threshold belongs to the lower step: a gap of 20 still gives 10, 21 gives 13. A weaker
// attacker (gap -5, so 35 against 40) gets no extra chance.
TEST(GeneralRulesTest, TheExtraChanceRisesWithTheGapAtEveryThreshold) {
  struct Case {
    int gap, chance;
  };
  const Case cases[] = {{0, 0},   {10, 0},  {11, 10}, {20, 10}, {21, 13}, {30, 13},  {31, 15},
                        {40, 15}, {41, 18}, {50, 18}, {51, 20}, {60, 20}, {61, 23},  {70, 23},
                        {71, 25}, {80, 25}, {81, 28}, {90, 28}, {91, 30}, {100, 30}, {-5, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetAttackExtraChance(40 + c.gap, 40), c.chance) << "gap " << c.gap;
}

TEST(GeneralRulesTest, TheStrikeIsRolledAgainstBothStrengthsAndTheBonus) {
  struct Case {
    const char* name;
    int own, foe, bonus;
    StrikeOdds odds;
  };
  // The chances fit 70 plus the extra chance for the gap (minus it for the weaker side) plus half
  // the bonus, then clamped. 75 against 60 is a gap of 15, so 70 + 10 = 80; with a bonus of -200
  // it would be -20 and is raised to 30. 40 against 100 gives 70 - 20 = 50. Only a strictly
  // stronger side gets the divisors 7 and 10.
  const Case cases[] = {
      {"equal strength, no bonus", 70, 70, 0, {70, 8, 11}},
      {"an advantage of 95 with a bonus of 20", 100, 5, 20, {100, 7, 10}},
      {"a small advantage", 75, 60, 0, {80, 7, 10}},
      {"never below 30 for the stronger", 75, 60, -200, {30, 7, 10}},
      {"the weaker: the gap counts against him", 40, 100, 0, {50, 8, 11}},
      {"the weaker, never below 20", 5, 100, -60, {20, 8, 11}},
      {"an odd bonus is halved down", 70, 70, 7, {73, 8, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrikeOdds odds = GetStrikeOdds(c.own, c.foe, c.bonus);
    EXPECT_EQ(odds.chance, c.odds.chance);
    EXPECT_EQ(odds.divisorLo, c.odds.divisorLo);
    EXPECT_EQ(odds.divisorHi, c.odds.divisorHi);
  }
}

TEST(GeneralRulesTest, TheDamageIsTheStrengthByTheDivisorAtLeastThree) {
  struct Case {
    int own, bonus, divisor, damage;
  };
  // Half the bonus joins the strength before an integer division: (88 + 10) / 7 = 14, where the
  // whole bonus would give 15. 5 / 8 is 0 and is raised to 3.
  const Case cases[] = {{70, 0, 8, 8}, {70, 0, 10, 7}, {88, 20, 7, 14}, {5, 0, 8, 3}, {5, 10, 7, 3}, {0, 0, 9, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(GetStrikeDamage(c.own, c.bonus, c.divisor), c.damage) << c.own << " + " << c.bonus << " / " << c.divisor;
  EXPECT_EQ(kSecKillDamage, 999999);
}

TEST(GeneralRulesTest, TheHorseSpeedIsCappedAndRisesWithTheGameSpeed) {
  struct Case {
    int speed, gameSpeed;
    float result;
  };
  // The cap of 3.5 comes before the game speed factor, so 35 at game speed 6 gives 3.5 * 2 = 7.0.
  // Zero and negative speeds share the floor of 1.6.
  const Case cases[] = {{0, 1, 1.6f}, {35, 1, 3.5f}, {20, 1, 3.5f}, {10, 1, 2.5f},
                        {0, 6, 3.2f}, {35, 6, 7.0f}, {-3, 1, 1.6f}, {5, 11, 6.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(GetHorseSpeed(c.speed, c.gameSpeed), c.result, 1e-5f) << c.speed << " at game speed " << c.gameSpeed;
}

TEST(GeneralRulesTest, SkillDamageTakesTheAttackersModifiersAndAtLeastOne) {
  struct Case {
    int damage, add, sub, result;
  };
  // The modifiers are percentages summed before they apply: +20 and -20 cancel to 100, where one
  // after the other would give 96. Fractions are cut, so 7 at -50 gives 3.
  const Case cases[] = {{100, 0, 0, 100}, {100, 50, 0, 150}, {100, 0, 30, 70}, {100, 20, 20, 100},
                        {7, 0, 50, 3},    {3, 0, 100, 1},    {0, 0, 0, 1},     {-5, 0, 0, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(GetMagicDamage(c.damage, c.add, c.sub), c.result) << c.damage << " +" << c.add << " -" << c.sub;
}

TEST(GeneralRulesTest, AHitTakesMpUpToWhatTheVictimHasAndCapsTheAttackersMp) {
  struct Case {
    const char* name;
    int steal, own, ownMax, foe;
    int taken, ownAfter, foeAfter;
  };
  // In the capped case the victim still loses the full 20 though the attacker gains only 5, and
  // the return value is the amount taken, not gained.
  const Case cases[] = {
      {"the amount", 20, 10, 100, 50, 20, 30, 30},
      {"all of a smaller MP", 20, 10, 100, 8, 8, 18, 0},
      {"capped at the maximum", 20, 95, 100, 50, 20, 100, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // StealMp changes both values in place, so each case works on copies.
    int own = c.own, foe = c.foe;
    EXPECT_EQ(StealMp(c.steal, own, c.ownMax, foe), c.taken);
    EXPECT_EQ(own, c.ownAfter);
    EXPECT_EQ(foe, c.foeAfter);
  }
}

TEST(GeneralRulesTest, TheStrengthSurgeFiresOnceAtTheLimit) {
  int extra = 10, addStr = 4;
  // A refused call must leave both values alone, as the next call still finds 10 to add to 4.
  EXPECT_FALSE(StrengthSurge(31, 100, 0.3f, extra, addStr)) << "above the limit";
  EXPECT_TRUE(StrengthSurge(30, 100, 0.3f, extra, addStr)) << "at the limit";
  EXPECT_EQ(addStr, 14);
  EXPECT_EQ(extra, 0);
  EXPECT_FALSE(StrengthSurge(10, 100, 0.3f, extra, addStr)) << "spent";
  EXPECT_EQ(addStr, 14);
  // With no extra strength to give, the surge does not fire even far below the limit.
  int none = 0;
  EXPECT_FALSE(StrengthSurge(1, 100, 0.3f, none, addStr));
}

}  // namespace
