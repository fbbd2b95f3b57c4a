// The battle front's rules without pictures: the opening pair, the stratagem and enemy draws, the capture of
// a beaten general, the duel challenges and the captives' lists.
#include <gtest/gtest.h>

#include <string>

#include "FrontTestSupport.h"
#include "data/Setup.h"
#include "prepare/ToWarRules.h"

namespace {

using fronttest::FrontTest;
using fronttest::InfoBean::General;
using ToWarScene::War;
using ToWarScene::WarSide;

// These tests call the rules on a War directly, with random draws scripted in rng.draws and the
// requested ranges recorded in rng.asked. A side's generals, flags and rows are parallel lists,
// and a set flag means that the general can still fight. OpenWar draws a pair and both stratagems,
// SetLeft draws a later enemy, and CheckPrison decides on the loser's capture. Each draw shifts
// the ones after it, so the tests check when a draw happens as well as what it yields.
class FrontRulesTest : public FrontTest {};

TEST_F(FrontRulesTest, TheFirstEntryDrawsAPairAndBothStratagems) {
  War& war = Attack();
  war.isSolo = true;      // left over from a tournament
  rng.draws = {2, 1, 1};  // left 田丰, right 许褚, the enemy strategist's second stratagem
  EXPECT_EQ(ToWarScene::OpenWar(war), ToWarScene::Opening::Bouts);
  EXPECT_FALSE(war.isBegin);
  EXPECT_FALSE(war.isSolo);
  EXPECT_EQ(war.leftGeneral->Name, "田丰");
  EXPECT_EQ(war.rightGeneral->Name, "许褚");
  // The id is a position in the side's own list, here the second of three.
  EXPECT_EQ(war.rightId, 1);
  // The draw is a position in the unlocked list and not a stratagem number: position 1 of {0, 2}
  // gives 2.
  EXPECT_EQ(war.leftPolicy, 2);   // 田丰's unlocked stratagems are 0 and 2
  EXPECT_EQ(war.rightPolicy, 1);  // 张辽 has none: stratagem 1
  // Left list, right list, left stratagems; the empty list draws nothing.
  ASSERT_EQ(rng.asked.size(), 3u);
  // The upper bound is exclusive: (0, 3) allows 0, 1 and 2, one for each general.
  EXPECT_EQ(rng.asked[0], std::make_pair(0, 3));
  EXPECT_EQ(rng.asked[1], std::make_pair(0, 3));
  EXPECT_EQ(rng.asked[2], std::make_pair(0, 2));
}

TEST_F(FrontRulesTest, AStrategistWithoutStratagemsOrNoStrategistGivesStratagemOne) {
  // Without anything to choose from, stratagem 1 is returned and the random source is left alone,
  // so later draws do not shift.
  EXPECT_EQ(ToWarScene::DrawPolicy(World().generalIdx.At("典韦")), 1);
  EXPECT_EQ(ToWarScene::DrawPolicy(-1), 1);
  EXPECT_TRUE(rng.asked.empty());
  rng.draws = {1};
  EXPECT_EQ(ToWarScene::DrawPolicy(World().generalIdx.At("田丰")), 2);
}

TEST_F(FrontRulesTest, ASideWithoutGeneralsSettlesTheOpeningAtOnce) {
  War& war = Attack();
  // The three lists are matched by index, so they are emptied together.
  war.leftGeneralList.clear();
  war.leftFlag.clear();
  war.leftPos.clear();
  EXPECT_EQ(ToWarScene::OpenWar(war), ToWarScene::Opening::WonAtOnce);
  EXPECT_EQ(war.leftGeneral, nullptr);
  War& defence = Defend();
  defence.rightGeneralList.clear();
  defence.rightFlag.clear();
  defence.rightPos.clear();
  EXPECT_EQ(ToWarScene::OpenWar(defence), ToWarScene::Opening::LostAtOnce);
  // Neither opening drew at all, not even for the side that still had generals.
  EXPECT_TRUE(rng.asked.empty());
}

TEST_F(FrontRulesTest, TheNextEnemyComesFromTheAvailableOnes) {
  War& war = Attack();
  ToWarScene::OpenWar(war);
  // Only index 1 is available, so the draw runs over a list of one. Its position 0 has to be
  // mapped back to id 1.
  war.leftFlag = {false, true, false};
  rng.draws = {0};
  EXPECT_TRUE(ToWarScene::SetLeft(war));
  EXPECT_EQ(war.leftId, 1);
  EXPECT_EQ(rng.asked.back(), std::make_pair(0, 1));
  war.leftFlag = {false, false, false};
  EXPECT_FALSE(ToWarScene::SetLeft(war));
  EXPECT_EQ(war.leftId, 1);  // the previous one stays
  EXPECT_FALSE(ToWarScene::LeftFlag(war));
  EXPECT_TRUE(ToWarScene::RightFlag(war));
}

TEST_F(FrontRulesTest, OnlyEffect34WithAnEnemyLeftDrawsEveryFrame) {
  War& war = Attack();
  war.leftPolicy = 2;
  EXPECT_TRUE(ToWarScene::DrawsEnemyEveryFrame(war));
  war.leftPolicy = 0;
  EXPECT_FALSE(ToWarScene::DrawsEnemyEveryFrame(war));
  // A number beyond the table must give false instead of being looked up.
  war.leftPolicy = 99;  // outside the table
  EXPECT_FALSE(ToWarScene::DrawsEnemyEveryFrame(war));
  war.leftPolicy = 2;
  // Keeps the length and clears every flag: with nobody left to draw, the stratagem that gave true
  // above now gives false.
  war.leftFlag.assign(war.leftFlag.size(), false);
  EXPECT_FALSE(ToWarScene::DrawsEnemyEveryFrame(war));
}

struct CaptureCase {
  const char* what;
  WarSide loser;
  int type;
  bool fled;
  // -1 sets no condition, 0 asks for a general without a Thing, and N from 1 up asks for a wearer
  // of item N - 1.
  int captured;   // the loser's capture item number
  int hp;         // the loser's HP
  int tire;       // the loser's fatigue
  bool stronger;  // the loser stronger than the winner
  int boss;
  int roll;  // the draw, -1 when none may happen
  bool taken;
};

TEST_F(FrontRulesTest, TheCaptureOfTheBeatenGeneral) {
  AddItem("青龙刀");                 // item 0, worn by 文丑
  AddItem("赤兔马", "JEWEL_HORSE");  // item 1, worn by nobody
  G("文丑").Weapon = "青龙刀";
  // All three enemies receive a Thing, so that the case with number 0 finds nobody who meets it.
  G("颜良").Thing = "玉";
  G("田丰").Thing = "玉";
  G("文丑").Thing = "玉";
  // The roll column shows the order of the checks. Flight, a boss war, remaining HP and an unmet
  // item condition refuse before the draw, while Boss 2 is refused although a draw of 0 was made.
  // The item condition holds only for a beaten enemy: the player's general with number 2 is rolled
  // for all the same.
  const CaptureCase cases[] = {
      {"a loser who fled", WarSide::Left, 0, true, -1, 0, 0, false, -1, -1, false},
      {"a boss war", WarSide::Left, 3, false, -1, 0, 100, false, -1, -1, false},
      {"HP above 0", WarSide::Left, 0, false, -1, 1, 100, false, -1, -1, false},
      {"chance 20: fatigue 0, loser stronger", WarSide::Left, 0, false, -1, 0, 0, true, -1, 19, true},
      {"chance 20 missed", WarSide::Left, 0, false, -1, 0, 0, true, -1, 20, false},
      {"chance 100: fatigue 80, not stronger", WarSide::Left, 0, false, -1, 0, 80, false, -1, 99, true},
      {"chance 40: fatigue 10, not stronger", WarSide::Left, 0, false, -1, 0, 10, false, -1, 40, false},
      {"Boss 2 is never taken", WarSide::Left, 0, false, -1, 0, 80, false, 2, 0, false},
      {"item condition met: 文丑 wears item 0", WarSide::Left, 0, false, 1, 0, 80, false, -1, 0, true},
      {"item condition not met", WarSide::Left, 0, false, 2, 0, 80, false, -1, -1, false},
      {"item number outside the table", WarSide::Left, 0, false, 9, 0, 80, false, -1, -1, false},
      {"item 0 needs a general without a thing: none", WarSide::Left, 0, false, 0, 0, 80, false, -1, -1, false},
      {"the player's general: no item condition", WarSide::Right, 0, false, 2, 0, 80, false, -1, 50, true},
      {"the player's general in a defence war", WarSide::Right, 1, false, -1, 0, 0, true, -1, 19, true},
      {"no loser", WarSide::None, 0, false, -1, 0, 80, false, -1, -1, false},
  };
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.what);
    War& war = Attack();
    // Overwriting the type after Attack lets one setup serve every kind of war.
    war.type = c.type;
    war.SetLeft(0);
    war.SetRight(0);
    war.loseSide = c.loser;
    war.isEscape = c.fled;
    // When nobody lost, the left general takes the loser's values, and CheckPrison must still
    // ignore him.
    General& loser = c.loser == WarSide::Right ? *war.rightGeneral : *war.leftGeneral;
    General& winner = c.loser == WarSide::Right ? *war.leftGeneral : *war.rightGeneral;
    loser.Captured = c.captured;
    loser.HP = c.hp;
    loser.Tire = c.tire;
    loser.Boss = c.boss;
    loser.BaseSTR = 60;
    // Equal strength, 60 against 60, counts as not stronger; only a winner at 50 gives the lower
    // chance.
    winner.BaseSTR = c.stronger ? 50 : 60;
    // Cleared after the setup, so that the count below covers this one call.
    rng.asked.clear();
    rng.draws.clear();
    if (c.roll >= 0) rng.draws = {c.roll};
    EXPECT_EQ(ToWarScene::CheckPrison(war), c.taken);
    EXPECT_EQ(rng.asked.size(), c.roll >= 0 ? 1u : 0u);
    // The mark of a flight is used up by the check, whatever its result, and so cannot reach the
    // next bout.
    EXPECT_FALSE(war.isEscape);
    loser.Captured = -1;
    loser.Boss = -1;
  }
}

TEST_F(FrontRulesTest, ItemZeroIsMetByAnyGeneralWithoutAThing) {
  AddItem("青龙刀");
  War& war = Attack();
  war.SetLeft(0);
  war.SetRight(0);
  war.loseSide = WarSide::Left;
  // Any general of the loser's side can meet number 0; it need not be the loser.
  war.leftGeneral->Captured = 0;
  war.leftGeneral->HP = 0;
  war.leftGeneral->Tire = 80;
  G("颜良").Thing = "玉";  // the loser himself; 文丑 and 田丰 have no thing
  // Meeting the condition only leads on to the roll, which still has to succeed.
  rng.draws = {0};
  EXPECT_TRUE(ToWarScene::CheckPrison(war));
}

TEST_F(FrontRulesTest, CaptivesAreNamedWithLeadingBlanksAndReleased) {
  War& war = Attack();
  EXPECT_EQ(ToWarScene::HasPrison(war, WarSide::Left), "");
  G("颜良").IsPrion = true;
  G("田丰").IsPrion = true;
  G("许褚").IsPrion = true;
  // Each name brings its own blank in front, so the result can be joined straight onto a sentence
  // and an empty one adds nothing.
  EXPECT_EQ(ToWarScene::HasPrison(war, WarSide::Left), " 颜良 田丰");
  EXPECT_EQ(ToWarScene::HasPrison(war, WarSide::Right), " 许褚");
  EXPECT_EQ(ToWarScene::HasPrison(war, WarSide::None), " 许褚");  // any side but Left is the player's
  ToWarScene::ReleasePrion(war, WarSide::Left);
  EXPECT_EQ(ToWarScene::HasPrison(war, WarSide::Left), "");
  EXPECT_TRUE(G("许褚").IsPrion);
  // Center counts as the player's side here, as None did for the list above.
  ToWarScene::ReleasePrion(war, WarSide::Center);
  EXPECT_FALSE(G("许褚").IsPrion);
}

TEST_F(FrontRulesTest, EveryChallengeSpendsOneAndTheCountStopsAtZero) {
  War& war = Attack();
  // Two challenges for three calls: the third is refused and the count stays at 0 instead of
  // reaching -1.
  war.soloNum = 2;
  EXPECT_TRUE(ToWarScene::SpendChallenge(war));
  EXPECT_TRUE(ToWarScene::SpendChallenge(war));
  EXPECT_FALSE(ToWarScene::SpendChallenge(war));
  EXPECT_EQ(war.soloNum, 0);
  war.soloNum = 3;
  // With duels switched off the refusal comes before the count is touched, so all 3 remain.
  Rules().openSolo = false;
  EXPECT_FALSE(ToWarScene::SpendChallenge(war));
  EXPECT_EQ(war.soloNum, 3);
}

}  // namespace
