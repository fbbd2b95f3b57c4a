// Wars between two computer sides, settled at once: the pairings and their scores, who wins the war, what
// one pairing does to the two generals, the capture of the beaten, and the spoils.
#include "AITestSupport.h"

namespace campaigntest {
namespace {

// 甲 is the player; 乙 attacks; 丙 holds 丙城 (a city) and 丙关 (a pass without defence or money, so that
// its fall or stand draws nothing). Every general scores 210 before his draw and his side's bonus: 5
// soldiers, level 1, strength 50, 100 HP and 50 MP. The spoils are off unless a test wants them.
class AutoWarTest : public AITest {
 protected:
  void SetUp() override {
    AITest::SetUp();
    Rules().playerDrop = false;
    BuildWorld();
  }
  void BuildWorld() {
    for (const char* king : {"甲", "乙", "丙", "贼"}) AddKing(king);
    World().PlayerKing = 0;
    AddCity("乙城", "乙", 100000);
    AddCity("丙城", "丙", 100000);
    AddCity("丙关", "丙", 0, 0);
  }
  // A new world for the next case of a table.
  void Rebuild() {
    data::Info::Reset();
    BuildWorld();
  }
  static std::vector<int> Then(std::vector<int> first, const std::vector<int>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
  }

  // Generals named prefix1, prefix2, ... in a city of their ruler.
  void Defenders(InfoBean::City& city, int n, const std::string& prefix = "守") {
    for (int i = 1; i <= n; ++i) Serve(prefix + std::to_string(i), city);
  }
  InfoBean::Army& Attackers(int n, const std::string& king = "乙", const std::string& prefix = "攻") {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back(prefix + std::to_string(i));
    InfoBean::Army& army = March(king, names);
    for (const std::string& name : names) {
      G(name).Loyal = 80;
      G(name).Spirit = 70;
    }
    return army;
  }
  // The draws of one pairing after the two scores: both fatigue draws, loyalty, spirit, no capture.
  static std::vector<int> Bout(int attackerDraw, int defenderDraw, int capture = 99) {
    return {attackerDraw, defenderDraw, 0, 0, 6, 3, capture};
  }
};

TEST_F(AutoWarTest, ACityFallsWhenFewerOfItsDefendersStandUnbeaten) {
  struct Case {
    const char* what;
    int attackers, defenders;
    int defense;
    std::vector<int> draws;
    bool falls;
  };
  const Case cases[] = {
      // 3 attackers score 210 + 30 + draw, 1 defender 210 + 10 + draw.
      {"one pair, won by the attacker", 3, 1, 0, Bout(49, 0), true},
      {"one pair, won by the defender: two attackers stand unbeaten", 3, 1, 0, Bout(0, 49), true},
      {"two pairs, one each: the city holds", 2, 2, 0, Then(Bout(10, 0), Bout(0, 10)), false},
      {"a tie goes to the city", 1, 1, 0, Bout(7, 7), false},
      // The pass loses some of its defence in a stand or a fall: one more draw.
      {"the defence adds a fiftieth: 100 makes a tie of 2 points", 1, 1, 100, Then(Bout(2, 0), {0}), false},
      {"a defence of 149 adds only 2", 1, 1, 149, Then(Bout(3, 0), {0}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild();
    InfoBean::City& pass = C("丙关");
    pass.Defense = c.defense;
    Defenders(pass, c.defenders);
    InfoBean::Army& army = Attackers(c.attackers);
    random.Push(c.draws);
    ai.ArmyVSCity(army, CityIndex("丙关"));
    EXPECT_TRUE(random.Empty());
    EXPECT_EQ(pass.King, c.falls ? "乙" : "丙");
    ExpectSound();
  }
}

TEST_F(AutoWarTest, AnArmyWarGoesToTheMetArmyOnATieOfUnbeaten) {
  struct Case {
    const char* what;
    int movers, met;
    int moverDraw, metDraw;
    bool moverWins;
  };
  const Case cases[] = {
      {"a tied pair goes to the met army", 1, 1, 5, 5, false},
      {"2 against 1, the pair won: the mover wins", 2, 1, 0, 0, true},
      {"1 against 2, the pair won: one each stands, the met army wins", 1, 2, 20, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild();
    InfoBean::Army& mover = Attackers(c.movers, "乙", "动");
    InfoBean::Army& met = Attackers(c.met, "丙", "遇");
    random.Push(Bout(c.moverDraw, c.metDraw));
    ai.ArmyVSArmy(mover, met);
    EXPECT_TRUE(random.Empty());
    InfoBean::Army& winner = c.moverWins ? mover : met;
    InfoBean::Army& loser = c.moverWins ? met : mover;
    EXPECT_EQ(winner.State, 2);
    EXPECT_EQ(loser.State, 3);
    ExpectSound();
  }
}

TEST_F(AutoWarTest, APairingLeavesBothWithPartOfTheirTroopsAndStrength) {
  InfoBean::General& winner = AddGeneral("胜", "乙");
  InfoBean::General& loser = AddGeneral("败", "丙");
  winner.SoldierCur = 100;
  winner.KnightCur = 33;
  winner.HP = 101;
  winner.MP = 7;
  loser.SoldierCur = 500;
  loser.KnightCur = 3;
  loser.HP = 99;
  loser.MP = 1;
  loser.Loyal = 80;
  loser.Spirit = 70;
  random.Push({50, 0, 8, 5, 99});
  ai.WarResult(winner, loser, "乙", "丙", nullptr, nullptr);
  EXPECT_TRUE(random.Empty());
  EXPECT_EQ(winner.SoldierCur, 70);
  EXPECT_EQ(winner.KnightCur, 23);
  EXPECT_EQ(winner.HP, 70);
  EXPECT_EQ(winner.MP, 4);
  EXPECT_EQ(loser.SoldierCur, 175);
  EXPECT_EQ(loser.KnightCur, 1);
  EXPECT_EQ(loser.HP, 34);
  EXPECT_EQ(loser.MP, 0);
  // The bout settlement: fatigue for both (17 for the winner's draw of 50), the loser's loyalty and spirit.
  EXPECT_EQ(winner.Tire, 17);
  EXPECT_EQ(loser.Tire, 16);
  EXPECT_EQ(loser.Loyal, 72);
  EXPECT_EQ(loser.Spirit, 65);
  EXPECT_EQ(winner.Win, 1);
  EXPECT_EQ(loser.Lose, 1);
  EXPECT_FALSE(loser.IsPrion);
}

TEST_F(AutoWarTest, TheCaptureChanceFollowsTheFatigue) {
  const std::pair<int, int> table[] = {{100, 90}, {91, 90}, {90, 75}, {81, 75}, {80, 60}, {61, 60},
                                       {60, 45},  {41, 45}, {40, 30}, {21, 30}, {20, 10}, {0, 10}};
  for (auto [tire, chance] : table) EXPECT_EQ(campaign::AIAction::CaptureChance(tire), chance) << tire;
}

TEST_F(AutoWarTest, ARulerIsTakenOnlyWhenHeHasAlmostNothingLeft) {
  struct Case {
    const char* what;
    bool ruler;
    int cities;       // cities proper of the loser's ruler
    bool byDefender;  // beaten by a city's defender, else by an army
    int captureDraw;
    bool taken;
  };
  // The loser's fatigue is 79 + 16 = 95 after the bout: 90 %, a ruler 70 %.
  const Case cases[] = {
      {"an officer at 90 %: 89 takes him", false, 1, true, 89, true},
      {"an officer at 90 %: 90 does not", false, 1, true, 90, false},
      {"a ruler with two cities beaten by a defender: never", true, 2, true, 0, false},
      {"a ruler with his last city, beaten by a defender: 70 %", true, 1, true, 69, true},
      {"the same on a draw of 70", true, 1, true, 70, false},
      {"a ruler with a city beaten by an army: never", true, 1, false, 0, false},
      {"a ruler without a city beaten by an army: 70 %", true, 0, false, 69, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild();
    if (c.cities == 2) AddCity("丙二城", "丙", 100000);
    if (c.cities == 0) Ctrl().RemoveCity(C("丙城"));
    InfoBean::General& winner = AddGeneral("胜", "乙");
    InfoBean::General& loser = AddGeneral(c.ruler ? "丙" : "丙将", "丙");
    loser.Tire = 79;
    InfoBean::Army& army = Attackers(1);
    random.Push({0, 0, 6, 3, c.captureDraw});
    ai.WarResult(winner, loser, "乙", "丙", c.byDefender ? &C("乙城") : nullptr, c.byDefender ? nullptr : &army);
    EXPECT_TRUE(random.Empty());
    EXPECT_EQ(loser.IsPrion, c.taken);
  }
}

TEST_F(AutoWarTest, TheWinnersSpoilsGoToHisCityOrHisArmy) {
  Rules().playerDrop = true;
  Rules().aiDrop = true;
  for (bool inCity : {true, false}) {
    SCOPED_TRACE(inCity ? "a defender" : "an attacker");
    InfoBean::City& city = C("丙城");
    city.Money = 100;
    InfoBean::Army& army = Attackers(1, "丙", inCity ? "城" : "军");
    army.Money = 0;
    InfoBean::General& winner = G(army.Generals[0]);
    InfoBean::General& loser = AddGeneral(inCity ? "败一" : "败二", "乙");
    // The bout, no capture, then the money path: a draw above 80, the money chance, the amount.
    random.Push({0, 0, 6, 3, 99, 81, 0, 100});
    ai.WarResult(winner, loser, "丙", "乙", inCity ? &city : nullptr, inCity ? nullptr : &army);
    EXPECT_TRUE(random.Empty());
    EXPECT_EQ(city.Money, inCity ? 100 + Rules().dropMoneyMin : 100);
    EXPECT_EQ(army.Money, inCity ? 0 : Rules().dropMoneyMin);
  }
}

TEST_F(AutoWarTest, ACapturedDefenderServesTheConqueror) {
  InfoBean::City& pass = C("丙关");
  Defenders(pass, 1);
  G("守1").Tire = 79;
  InfoBean::Army& army = Attackers(2);
  random.Push(Bout(49, 0, 0));
  ai.ArmyVSCity(army, CityIndex("丙关"));
  EXPECT_TRUE(random.Empty());
  EXPECT_EQ(pass.King, "乙");
  EXPECT_EQ(Names(pass), (std::vector<std::string>{"攻1", "攻2", "守1"}));
  EXPECT_EQ(G("守1").King, "乙");
  EXPECT_TRUE(World().armys.empty());
  ExpectSound();
}

}  // namespace
}  // namespace campaigntest
