// The outcome of a bout told in lines, with the captures and the rescues, and the settlement of the war by
// its kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrontTestSupport.h"
#include "prepare/ToWarRules.h"

namespace {

using fronttest::FrontTest;
namespace InfoBean = data::InfoBean;
using ToWarScene::Outcome;
using ToWarScene::War;
using ToWarScene::WarEnd;
using ToWarScene::WarSide;

// These tests bring a war to the end of a bout, or of the war itself, and compare the rules'
// result with the expected lines, WarEnd value and captive marks. Bout builds the shared state: an
// attack with a pair chosen, both generals at 0 HP and the loser's flag cleared. Win, Lose or
// SettleBout then reads it. Whether the losing side still has a flag set decides between the line
// of a single bout and the closing lines of the war. SettlementTest skips the bout and checks what
// WinWar and LoseWar do to cities, money, bosses and armies.
std::vector<std::string> Texts(const Outcome& outcome) {
  std::vector<std::string> texts;
  for (const ToWarScene::Line& line : outcome.lines) texts.push_back(line.text);
  return texts;
}

class FrontOutcomeTest : public FrontTest {
 protected:
  // The attack on 邺 with 颜良 against 张辽, the loser at 0 HP and fatigue 80 (taken on a roll below 100).
  War& Bout(WarSide loser) {
    War& war = Attack();
    // The pair has to be chosen first, since the HP and fatigue below are written through
    // leftGeneral and rightGeneral.
    war.SetLeft(0);
    war.SetRight(0);
    war.loseSide = loser;
    war.leftGeneral->HP = war.rightGeneral->HP = 0;
    war.leftGeneral->Tire = war.rightGeneral->Tire = 80;
    (loser == WarSide::Right ? war.rightFlag[0] : war.leftFlag[0]) = false;
    return war;
  }
};

TEST_F(FrontOutcomeTest, AWonBoutWithEnemiesLeft) {
  struct Case {
    const char* drop;
    int roll;  // 99 takes, and 0 HP never fails; -1 leaves the loser standing
    const char* line;
  } cases[] = {
      {"", 0, "我军全胜！俘虏敌将颜良！！"},
      {"", -1, "我军大获全胜！！"},
      {"获得战利品100俩【金钱】！！", 0, "我军全胜！俘虏敌将颜良，获得战利品100俩【金钱】！！"},
      {"获得战利品100俩【金钱】！！", -1, "我军大获全胜，获得战利品100俩【金钱】！！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    War& war = Bout(WarSide::Left);
    // Bout does not touch IsPrion, so it is cleared here; otherwise a capture in one case could
    // answer for the next.
    war.leftGeneral->IsPrion = false;
    // HP above 0 rules out a capture before any draw, so the 0 that std::max makes of -1 decides
    // nothing.
    if (c.roll < 0) war.leftGeneral->HP = 10;
    rng.draws = {std::max(c.roll, 0)};
    Outcome outcome = ToWarScene::Win(war, c.drop);
    // A drop replaces the closing marks of the line with a comma and its own text; an empty drop
    // leaves the line whole.
    EXPECT_EQ(Texts(outcome), std::vector<std::string>{c.line});
    EXPECT_EQ(outcome.lines[0].speaker, war.rightMajor);
    EXPECT_EQ(outcome.end, WarEnd::None);
    EXPECT_EQ(war.leftGeneral->IsPrion, c.roll >= 0);
  }
}

TEST_F(FrontOutcomeTest, TheLastEnemyBeatenNamesAllCaptivesAndTheRescued) {
  War& war = Bout(WarSide::Left);
  // Bout cleared only the first flag. With all three down no enemy can fight on, so Win closes the
  // war.
  war.leftFlag.assign(3, false);
  G("田丰").IsPrion = true;  // taken earlier in this war
  G("许褚").IsPrion = true;  // one of ours, taken earlier
  // 颜良 is taken during this call and still appears in the closing list, so the capture is settled
  // before the names are gathered.
  Outcome outcome = ToWarScene::Win(war, "");
  EXPECT_EQ(Texts(outcome), (std::vector<std::string>{"我军大获全胜！！", "我们被俘的武将救回来了！",
                                                      "我们俘虏了敌方武将 颜良 田丰！"}));
  EXPECT_EQ(outcome.end, WarEnd::WonWithCaptives);
  // Winning frees our own captives, while the enemy's keep their mark.
  EXPECT_FALSE(G("许褚").IsPrion);
  EXPECT_TRUE(G("颜良").IsPrion);

  War& clean = Bout(WarSide::Left);
  clean.leftFlag.assign(3, false);
  // 颜良 and 田丰 are still marked from the first half. This release and the HP of 10 below leave
  // nobody to name, so the end is Won and one line remains.
  ToWarScene::ReleasePrion(clean, WarSide::Left);
  clean.leftGeneral->HP = 10;
  Outcome plain = ToWarScene::Win(clean, "获得1件战利品【玉】！！");
  EXPECT_EQ(Texts(plain), std::vector<std::string>{"我军大获全胜，获得1件战利品【玉】！！"});
  EXPECT_EQ(plain.end, WarEnd::Won);
}

TEST_F(FrontOutcomeTest, ALostBoutWithAndWithoutCapture) {
  War& war = Bout(WarSide::Right);
  Outcome taken = ToWarScene::Lose(war);
  EXPECT_EQ(Texts(taken), std::vector<std::string>{"我军战败，张辽将军被俘了...."});
  EXPECT_EQ(taken.end, WarEnd::None);
  EXPECT_TRUE(G("张辽").IsPrion);

  War& again = Bout(WarSide::Right);
  // He was taken in the first half, and Lose would not clear that mark by itself.
  G("张辽").IsPrion = false;
  again.rightGeneral->HP = 5;
  Outcome free = ToWarScene::Lose(again);
  EXPECT_EQ(Texts(free), std::vector<std::string>{"很遗憾，我军战败了...."});
  EXPECT_FALSE(G("张辽").IsPrion);
}

TEST_F(FrontOutcomeTest, ABossWarSaysTheGeneralCameBackWounded) {
  War& war = Bout(WarSide::Right);
  // At 0 HP and fatigue 80 any other war would roll for a capture. Type 3 alone keeps him free,
  // and the empty list of draws shows that the roll is skipped.
  war.type = 3;
  Outcome outcome = ToWarScene::Lose(war);
  EXPECT_EQ(Texts(outcome), std::vector<std::string>{"我军战败了！张辽将军负伤逃了回来....."});
  EXPECT_FALSE(G("张辽").IsPrion);
  EXPECT_TRUE(rng.asked.empty());
}

TEST_F(FrontOutcomeTest, ThePlayersLastGeneralLostNamesTheLostAndTheDefected) {
  War& war = Bout(WarSide::Right);
  war.rightFlag.assign(3, false);
  G("许褚").IsPrion = true;
  G("文丑").IsPrion = true;  // an enemy we held: set free
  // 张辽 falls in this bout and 许褚 was held before. Both are named twice, first as captured and then
  // as gone over to the enemy.
  Outcome outcome = ToWarScene::Lose(war);
  EXPECT_EQ(Texts(outcome), (std::vector<std::string>{"我军战败了....", " 张辽 许褚将军被敌军俘虏了....",
                                                      " 张辽 许褚将军投靠敌军了！！"}));
  EXPECT_EQ(outcome.end, WarEnd::Lost);
  EXPECT_FALSE(G("文丑").IsPrion);

  War& none = Bout(WarSide::Right);
  none.rightFlag.assign(3, false);
  // Without this release 许褚 and 张辽 would be named again; the HP of 5 prevents a new capture.
  ToWarScene::ReleasePrion(none, WarSide::Right);
  none.rightGeneral->HP = 5;
  EXPECT_EQ(Texts(ToWarScene::Lose(none)), std::vector<std::string>{"我军战败了...."});
}

TEST_F(FrontOutcomeTest, SettlingABoutCountsAnyLoserButThePlayersAsAWin) {
  for (WarSide loser : {WarSide::Left, WarSide::None, WarSide::Center, WarSide::Right}) {
    War& war = Bout(loser == WarSide::Right ? WarSide::Right : WarSide::Left);
    // None and Center have no flag of their own to clear, so they borrow the setup of Left and
    // only the loser is overwritten.
    war.loseSide = loser;
    // HP left on both sides excludes a capture, so exactly one line is expected.
    war.leftGeneral->HP = war.rightGeneral->HP = 10;
    war.isSolo = true;
    // The same general fights in each pass and his wins add up, so only the difference is
    // compared.
    const int wins = war.rightGeneral->Win;
    Outcome outcome = ToWarScene::SettleBout(war);
    EXPECT_EQ(war.rightGeneral->Win - wins, loser == WarSide::Right ? 0 : 1);
    EXPECT_FALSE(war.isSolo);
    ASSERT_EQ(outcome.lines.size(), 1u);
    // Searching from position 0, rfind can match only at the very start: the line must begin with
    // these words, and its remainder is left open.
    EXPECT_EQ(outcome.lines[0].text.rfind(loser == WarSide::Right ? "很遗憾" : "我军大获全胜", 0), 0u)
        << outcome.lines[0].text;
  }
}

// ---- Settlement ----

class SettlementTest : public FrontTest {
 protected:
  // The cases march armies or place them between these two cities, so the road is laid first.
  void SetUp() override {
    FrontTest::SetUp();
    Roads({{"许昌", "邺"}});
  }
};

TEST_F(SettlementTest, EveryKindAndOutcomeSettlesOnce) {
  struct Case {
    int type;
    bool won;
  };
  for (Case c : {Case{0, true}, Case{0, false}, Case{1, true}, Case{1, false}, Case{2, true}, Case{2, false},
                 Case{3, true}, Case{3, false}}) {
    SCOPED_TRACE(std::to_string(c.type) + (c.won ? " won" : " lost"));
    // A settlement changes owners, money and bosses for good, so each case gets a rebuilt world.
    // The last SetUp is matched by the TearDown that gtest calls itself.
    TearDown();
    SetUp();
    War& war = War::Instance();
    InfoBean::Army* mine = nullptr;
    InfoBean::Army* theirs = nullptr;
    // Type 0 attacks a city, 1 defends one, 2 sets two armies against each other and 3 meets a
    // boss.
    switch (c.type) {
      case 0: war.AttackWar(*(mine = &March("曹操", {"典韦"}, "许昌", "邺")), C("邺")); break;
      case 1: war.DefenseWar(*(theirs = &March("袁绍", {"颜良"}, "邺", "许昌")), C("许昌")); break;
      case 2:
        theirs = &March("袁绍", {"颜良"}, "邺", "许昌");
        mine = &March("曹操", {"典韦"}, "许昌", "邺");
        // The loser's money goes to the winner: 300 + 200 = 500 on one side and 0 on the other.
        theirs->Money = 300;
        mine->Money = 200;
        war.ArmyWar(*theirs, *mine);
        break;
      case 3: {
        mine = &March("曹操", {"典韦"});
        PutOnRoad(*mine, "许昌", "邺");
        auto band = std::make_unique<data::Boss>();
        band->King = band->Major = "魔";
        band->Generals = {"魔"};
        AddGeneral("魔", "");
        // The reference is taken before the move, which leaves band null while the boss keeps its
        // address.
        data::Boss& boss = *band;
        World().bosses.push_back(std::move(band));
        war.BossWar(boss, *mine);
        break;
      }
    }
    if (c.won)
      ToWarScene::WinWar(war);
    else
      ToWarScene::LoseWar(war);
    EXPECT_TRUE(war.isWarOver);
    switch (c.type) {
      case 0: EXPECT_EQ(C("邺").King, c.won ? "曹操" : "袁绍"); break;
      case 1: EXPECT_EQ(C("许昌").King, c.won ? "曹操" : "袁绍"); break;  // a retreat gives the city away
      case 2:
        EXPECT_EQ(mine->Money, c.won ? 500 : 0);
        EXPECT_EQ(theirs->Money, c.won ? 0 : 500);
        break;
      case 3:
        // A beaten boss is removed from the world, so the reference to it must not be used after a
        // win.
        EXPECT_EQ(World().bosses.size(), c.won ? 0u : 1u);
        EXPECT_EQ(mine->State, c.won ? 1 : 3);
        break;
    }
  }
}

}  // namespace
