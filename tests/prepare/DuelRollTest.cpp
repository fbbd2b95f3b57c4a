// Whether a challenged general accepts a duel: the strength lead, the chance by lead and HP, one roll.
#include <gtest/gtest.h>

#include "../campaign/CampaignTestSupport.h"
#include "campaign/Controller.h"

namespace {

using campaigntest::CampaignTest;
namespace InfoBean = data::InfoBean;

// These tests hand IsSolo two generals and a scripted random source, then compare its answer with
// the expected one. The lead is the challenger's strength minus the enemy's. A chance of N accepts
// draws from 0 to N - 1, so the cases sit on both sides of that edge. The source must be empty
// after each call, which shows that IsSolo drew exactly when a draw was expected.
class DuelRollTest : public CampaignTest {};

struct DuelCase {
  const char* what;
  int mineStr, enemyStr, mineHp, enemyHp;
  // The largest lead that still gets a roll: with 25, a lead of 76 - 50 = 26 is refused.
  int soloData;
  int roll;  // the draw; -1 when no draw may happen
  bool accepted;
};

TEST_F(DuelRollTest, LeadAndHpDecideTheChance) {
  // Difficulty 0 caps a stronger challenger's chance at 50, above every 50 - lead.
  const DuelCase cases[] = {
      {"a lead equal to the limit is rolled: chance 50 - 25", 75, 50, 100, 100, 25, 24, true},
      {"the same lead misses at the chance", 75, 50, 100, 100, 25, 25, false},
      {"one more than the limit is refused without a roll", 76, 50, 100, 100, 25, -1, false},
      {"a lead of 1: chance 49", 51, 50, 100, 100, 25, 48, true},
      {"a lead of 1 misses at 49", 51, 50, 100, 100, 25, 49, false},
      {"equal strength, the enemy has more HP: certain", 50, 50, 100, 101, 25, 99, true},
      {"equal strength, the enemy has no more HP: 70", 50, 50, 100, 100, 25, 69, true},
      {"equal strength at 70 misses", 50, 50, 100, 100, 25, 70, false},
      {"a weaker challenger against less HP: 70", 40, 50, 100, 90, 25, 70, false},
      {"a lead above 50 gives no chance", 111, 60, 100, 100, 60, 0, false},
      {"a lead of exactly 50 gives no chance either", 110, 60, 100, 100, 60, 0, false},
  };
  for (const DuelCase& c : cases) {
    SCOPED_TRACE(c.what);
    Rules().soloData = c.soloData;
    InfoBean::General mine, enemy;
    mine.BaseSTR = c.mineStr;
    enemy.BaseSTR = c.enemyStr;
    mine.HP = c.mineHp;
    enemy.HP = c.enemyHp;
    // Even the certain and the hopeless cases queue a draw, because IsSolo rolls for them too.
    if (c.roll >= 0) random.Push({c.roll});
    EXPECT_EQ(Ctrl().IsSolo(mine, enemy), c.accepted);
    EXPECT_TRUE(random.Empty());
  }
  // Eleven cases less the one refused outright.
  EXPECT_EQ(random.Asked().size(), 10u);
}

TEST_F(DuelRollTest, TheCapFollowsTheDifficulty) {
  Ctrl().difficulty = 2;  // cap 30
  InfoBean::General mine, enemy;
  mine.BaseSTR = 51;
  enemy.BaseSTR = 50;
  // The lead of 1 alone would give 49, so the draw of 30 misses only because of the cap.
  random.Push({29, 30});
  EXPECT_TRUE(Ctrl().IsSolo(mine, enemy));
  EXPECT_FALSE(Ctrl().IsSolo(mine, enemy));
}

}  // namespace
