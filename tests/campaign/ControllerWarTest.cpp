// The settlement of finished wars: after-war adjustments, a city's losses, a city that holds or falls,
// two armies, boss bands; the world stays consistent after each.
#include "WarTestSupport.h"

namespace campaigntest {
namespace {

using campaign::SceneType;

// ---- One general after a war ----

class AfterWarTest : public WarTest {
 protected:
  // The base fixture has to be set up first. After it the order of the kings counts, because
  // PlayerKing 0 means the first one: 我 is the player and 敌 a computer ruler.
  void SetUp() override {
    WarTest::SetUp();
    AddKing("我");
    AddKing("敌");
    World().PlayerKing = 0;
  }
};

TEST_F(AfterWarTest, WinnersGainWithinTheLimits) {
  // The lowered limit makes the cap visible: a level 10 general with 900 experience would
  // otherwise pass 1000.
  Rules().expLimit = 1000;
  InfoBean::General& g = AddGeneral("胜", "我");
  g.Level = 10;
  g.EXP = 900;
  g.Loyal = 98;
  g.Tire = 1;
  g.Spirit = 50;
  Ctrl().WinAdd(g);
  // The gain is 5, as the boss test shows with 50 to 55, so 98 would become 103 and is cut to 100.
  // Tiredness likewise stops at 0 instead of turning negative.
  EXPECT_EQ(g.Loyal, 100);
  EXPECT_EQ(g.Tire, 0);
  EXPECT_EQ(g.EXP, 1000);
  EXPECT_EQ(g.Spirit, 55);
}

TEST_F(AfterWarTest, LosersLoseLoyaltyAboveTheThresholdAndSpiritDownToTheCeiling) {
  struct Case {
    const char* what;
    int difficulty;
    const char* king;
    // At 4 and 5 a fixed loss of 3 replaces the threshold rule, so 10 becomes 7 although it lies
    // far below the line; with 0 the lines apply.
    int constancy;
    int loyal, spirit;
    int wantLoyal, wantSpirit;
  };
  // Thresholds: the player's loyalty 80/70/60 and spirit 80/70/60; the computer's 90/90/100 and 80/90/100.
  const Case cases[] = {
      {"above both lines", 0, "我", 0, 90, 100, 85, 80},
      {"just above the spirit line", 0, "我", 0, 81, 82, 76, 79},
      {"at the loyalty line", 0, "我", 0, 80, 50, 80, 50},
      {"a constant general loses 3 wherever he stands", 0, "我", 4, 10, 50, 7, 50},
      {"never below 0", 1, "我", 5, 2, 0, 0, 0},
      {"the computer's lines", 2, "敌", 0, 100, 100, 100, 100},
      {"the computer's lines, lower", 1, "敌", 0, 95, 95, 90, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The difficulty stays in the controller from one case to the next, so it is set anew in each
    // round.
    Ctrl().difficulty = c.difficulty;
    InfoBean::General& g = AddGeneral(std::string("败") + c.what, c.king);
    g.Level = 7;
    g.EXP = 100;
    g.Constancy = c.constancy;
    g.Loyal = c.loyal;
    g.Spirit = c.spirit;
    // Loyalty above its line drops by 5 and may end below it: 81 becomes 76. Spirit above its line
    // drops by 3 and is then cut to the line: 100 gives 97 and then 80, while 82 gives 79. A value
    // exactly on the line is kept.
    Ctrl().LoseSub(g);
    // Even the beaten gain experience, ten times their level: 100 + 7 * 10.
    EXPECT_EQ(g.EXP, 170);
    EXPECT_EQ(g.Loyal, c.wantLoyal);
    EXPECT_EQ(g.Spirit, c.wantSpirit);
  }
}

TEST_F(AfterWarTest, EveryoneComesBackWithTheFloorOfHisDifficulty) {
  struct Case {
    const char* what;
    int difficulty;
    int hp, hpMax, mp, mpMax, spirit;
    // HP and MP are lifted to a share of their maximum and spirit to a plain number. On difficulty
    // 2 the share is 30 %, so 200 gives 60 and 50 gives 15; on difficulty 0 it is 10 %, so 19 of
    // 200 becomes 20.
    int wantHp, wantMp, wantSpirit;
  };
  const Case cases[] = {
      {"hard: 10 of 200 HP, no spirit", 2, 10, 200, 0, 50, 0, 60, 15, 30},
      {"easy: just below a tenth", 0, 19, 200, 5, 50, 9, 20, 5, 10},
      {"easy: a tenth exactly stays", 0, 20, 200, 5, 50, 10, 20, 5, 10},
      // A ratio of 100, not an integer division: 50 spirit is half, well above the floor.
      {"spirit as a true ratio", 1, 100, 100, 50, 50, 50, 100, 50, 50},
      {"no maxima", 2, 0, 0, 0, 0, 25, 0, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ctrl().difficulty = c.difficulty;
    InfoBean::General& g = AddGeneral(std::string("归") + c.what, "我");
    g.HP = c.hp;
    g.HPMax = c.hpMax;
    g.MP = c.mp;
    g.MPMax = c.mpMax;
    g.Spirit = c.spirit;
    // A maximum of 0 must pass through without a division by zero and leave HP and MP at 0, while
    // spirit is still raised to its floor.
    Ctrl().CheckGeneralWarOver(g);
    EXPECT_EQ(g.HP, c.wantHp);
    EXPECT_EQ(g.MP, c.wantMp);
    EXPECT_EQ(g.Spirit, c.wantSpirit);
  }
}

// ---- A city's losses ----

TEST_F(AfterWarTest, ACityLosesPeopleDefenceAndMoney) {
  struct Case {
    const char* what;
    bool fell;
    int type, population, defense, money;
    // A draw is taken just for what can be lost: the pass without people and defence takes none,
    // and the empty treasury of the last case leaves a single draw for the defence.
    std::vector<int> draws;
    int wantPopulation, wantDefense, wantMoney;
  };
  // A draw of 0 is the mildest loss: 100000 people become 95000 in a held city and 85000 in a
  // fallen one, while 499 leaves 80010. Small values are protected when a city holds: 1000 people
  // and a defence of 100 stay, though both draws are still taken.
  const Case cases[] = {
      {"held: 5 %", false, 1, 100000, 1000, 500, {0, 199}, 95000, 932, 500},
      {"held: the floors", false, 1, 1000, 100, 0, {199, 199}, 1000, 100, 0},
      {"held: a pass without defence", false, 0, 0, 0, 300, {}, 0, 0, 300},
      {"fell: 15 to 20 %", true, 1, 100000, 1000, 15000, {0, 499, 0}, 85000, 802, 3000},
      {"fell: a third of a rich treasury", true, 1, 100000, 1000, 900000, {499, 0, 1999}, 80010, 850, 299940},
      {"fell: an empty treasury", true, 0, 0, 200, 0, {0}, 0, 170, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InfoBean::City& city = AddCity(std::string("城") + c.what, "我", c.population, c.type);
    city.Defense = c.defense;
    city.Money = c.money;
    random.Push(c.draws);
    if (c.fell) {
      // Only CityLose touches the treasury: 15000 shrinks to a fifth, 3000, and 900000 to about a
      // third. CityWin leaves the money as it is.
      Ctrl().CityLose(city);
    } else {
      Ctrl().CityWin(city);
    }
    EXPECT_TRUE(random.Empty());
    EXPECT_EQ(city.Population, c.wantPopulation);
    EXPECT_EQ(city.Defense, c.wantDefense);
    EXPECT_EQ(city.Money, c.wantMoney);
  }
}

// ---- An army against a city ----

// City losses on a fixture city (100000 people, defence 1000) take two draws, three when it falls with money.
const std::vector<int> kHeldDraws{0, 0};
// Zeros give the mildest loss, so the tests below can expect round numbers: 95000 people and
// defence 950 after holding, 85000 people after falling.
const std::vector<int> kFellDraws{0, 0, 0};

// In the calls below the last argument of ArmyVSCity is the result: 1 means that the army takes
// the city, 2 that the city holds.
class CityWarTest : public ThreeRealms {};

TEST_F(CityWarTest, TheCityHoldsAndTheAttackingRulerIsCaptured) {
  InfoBean::City& city = C("甲城");
  Serve("甲", city, 70, 70);
  Serve("守", city, 60, 40);
  Serve("乙城守", C("乙城"));
  // The four men cover the possible fates: the ruler is captured, 死 is dead, 囚 is already
  // imprisoned and 留 remains to lead the rest home.
  InfoBean::Army& army = March("乙", {"乙", "死", "囚", "留"});
  PutOnRoad(army, "乙城", "甲城");
  army.Money = 300;
  // The war has to know the army, so that its pointer can be cleared if the settlement removes the
  // army; the next test checks this.
  campaign::War::Instance().DefenseWar(army, city);
  G("乙").IsPrion = true;
  G("乙").BaseSTR = 95;  // off the map nobody escapes, however strong
  G("死").Active = 0;
  G("囚").Prison = 1;
  G("守").IsPrion = true;  // lost a bout, but his side won the war
  random.Push(kHeldDraws);

  Ctrl().ArmyVSCity(army, CityIndex("甲城"), 2);

  // The two draws for the city's losses are used up and no third was asked for, which shows that
  // no escape was tried.
  EXPECT_TRUE(random.Empty());
  // The captured ruler serves the city's ruler; his realm, the beaten army included, goes to the bandits.
  EXPECT_TRUE(city.Generals.Contains("乙"));
  EXPECT_EQ(G("乙").King, "甲");
  EXPECT_EQ(G("乙").City, "甲城");
  EXPECT_EQ(K("乙").Active, 0);
  EXPECT_EQ(C("乙城").King, "贼");
  EXPECT_EQ(C("乙关").King, "贼");
  EXPECT_EQ(G("乙城守").King, "贼");
  // The beheaded and the prisoner are nowhere.
  EXPECT_EQ(G("死").King, "");
  EXPECT_EQ(G("囚").Prison, 1);
  EXPECT_EQ(G("囚").King, "");
  // What is left of the army turns back on its road under new leaders.
  ASSERT_TRUE(OnMap(&army));
  EXPECT_EQ(army.Generals, std::vector<std::string>{"留"});
  // The realm passes on while the army still exists, so the remnant ends under 贼 and not under the
  // ruler who has just been captured.
  EXPECT_EQ(army.King, "贼");
  EXPECT_EQ(G("留").King, "贼");
  EXPECT_EQ(army.Major, "留");
  EXPECT_EQ(army.Wise, "留");
  EXPECT_EQ(army.State, 3);
  // Start and End have changed places, since the army set out from 乙城 towards 甲城.
  EXPECT_EQ(army.Start, "甲城");
  EXPECT_EQ(army.End, "乙城");
  ASSERT_EQ(army.Paths.size(), 1u);
  EXPECT_EQ(army.Paths[0], 0);  // back the way it came: the road 甲城-乙城 as written
  // The army's money moves into the city; the city lost 5 % of its people and defence.
  EXPECT_EQ(city.Money, 1300);
  EXPECT_EQ(army.Money, 0);
  EXPECT_EQ(city.Population, 95000);
  EXPECT_EQ(city.Defense, 950);
  // Winners and losers are adjusted; the winners' capture marks are cleared.
  EXPECT_EQ(G("守").Loyal, 85);
  EXPECT_FALSE(G("守").IsPrion);
  EXPECT_EQ(G("留").Loyal, 80);  // not above the computer's line: kept
  EXPECT_EQ(G("乙").Loyal, 80);
  // Nothing touched the map.
  EXPECT_TRUE(host.calls.empty());
  ExpectSound();
}

TEST_F(CityWarTest, AHeldCityTakesTheMoneyOfAnArmyThatIsWipedOut) {
  Rules().moneyLimit = 1100;
  InfoBean::City& city = C("甲城");
  Serve("守", city);
  InfoBean::Army& army = March("丙", {"丙一", "丙二"});
  PutOnRoad(army, "乙城", "甲城");
  army.Money = 500;
  host.Mark(army);
  campaign::War::Instance().DefenseWar(army, city);
  G("丙一").IsPrion = true;
  // One captive and one dead man leave the army empty, so it has to be removed instead of turning
  // back.
  G("丙二").Active = 0;
  host.scene = SceneType::Map;
  host.view = true;
  random.Push(kHeldDraws);

  Ctrl().ArmyVSCity(army, CityIndex("甲城"), 2);

  // From here army may refer to a removed object, so the checks look it up by ruler instead of
  // reading it.
  EXPECT_FALSE(ArmyOf("丙"));
  EXPECT_EQ(campaign::War::Instance().leftArmy, nullptr);
  // 1000 + 500 would be 1500; the lowered limit stops it at 1100.
  EXPECT_EQ(city.Money, 1100);  // clamped to the limit
  EXPECT_EQ(G("丙一").King, "甲");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"DestroyArmyMarker 丙", "SetCity 0"}));
  // A ruler who was not in the beaten army stays in play, even after losing all the men in it.
  EXPECT_EQ(K("丙").Active, 1);
  ExpectSound();
}

TEST_F(CityWarTest, TheCityFallsAndItsLastFreeDefenderFlees) {
  InfoBean::City& city = C("乙关");
  city.Money = 15000;
  city.Reservist = 500;
  Serve("斩", city);
  Serve("俘", city);
  Serve("逃", city, 30, 30);
  InfoBean::Army& army = March("甲", {"甲将", "甲师"});
  G("甲将").BaseSTR = 90;
  G("甲师").BaseINT = 90;
  // The leaders must be chosen before the war, because the conquered city takes its governor and
  // adviser from the army. 甲将 leads by strength 90 and 甲师 advises by intellect 90.
  Ctrl().FindArmyMajor(army);
  Ctrl().FindArmyWise(army);
  PutOnRoad(army, "乙城", "乙关");
  army.Money = 500;
  campaign::War::Instance().AttackWar(army, city);
  G("斩").Active = 0;
  G("俘").IsPrion = true;
  random.Push(kFellDraws);
  random.Push({0});  // the flight: 乙城 is the one own neighbour

  Ctrl().ArmyVSCity(army, CityIndex("乙关"), 1);

  EXPECT_TRUE(random.Empty());
  // The victorious army does not march on: its generals and its money go into the city and the
  // army leaves the map.
  EXPECT_FALSE(OnMap(&army));
  EXPECT_EQ(campaign::War::Instance().rightArmy, nullptr);
  // The city is the conqueror's, with the army's officers and generals and the captive.
  EXPECT_EQ(city.King, "甲");
  EXPECT_EQ(city.Major, "甲将");
  EXPECT_EQ(city.Wise, "甲师");
  EXPECT_TRUE(K("甲").Cities.Contains("乙关"));
  EXPECT_FALSE(K("乙").Cities.Contains("乙关"));
  // The order shows the sequence: first the conqueror's men, then the captive. The beheaded and
  // the fugitive are gone.
  EXPECT_EQ(Names(city), (std::vector<std::string>{"甲将", "甲师", "俘"}));
  EXPECT_EQ(G("俘").King, "甲");
  EXPECT_EQ(G("甲将").City, "乙关");
  // The beheaded is nowhere; the third flees alone, with no money, towards his ruler's city.
  EXPECT_EQ(G("斩").King, "");
  InfoBean::Army* fled = ArmyOf("乙");
  ASSERT_NE(fled, nullptr);
  EXPECT_EQ(fled->Generals, std::vector<std::string>{"逃"});
  EXPECT_EQ(fled->Money, 0);
  EXPECT_EQ(fled->State, 3);
  EXPECT_EQ(fled->Start, "乙关");
  EXPECT_EQ(fled->End, "乙城");
  // A fifth of the treasury is left, and the army's money is added; the player takes no reservists.
  EXPECT_EQ(city.Money, 3000 + 500);
  EXPECT_EQ(city.Reservist, 0);
  EXPECT_EQ(city.Population, 85000);
  ExpectSound();
}

TEST_F(CityWarTest, ACityFallingWithItsRulerPassesTheRestOfHisRealmFirst) {
  InfoBean::City& city = C("乙城");
  city.Reservist = 500;
  Serve("乙", city, 80, 80);
  Serve("兵", city, 40, 40);
  Serve("关守", C("乙关"));
  InfoBean::Army& army = March("丙", {"丙将"});
  PutOnRoad(army, "丙城", "乙城");
  G("乙").IsPrion = true;
  random.Push(kFellDraws);
  // The draw comes after the three for the city's losses, so it has to be queued behind them.
  random.Push({0});  // the flight: 乙关, now the bandits', is the one own neighbour

  Ctrl().ArmyVSCity(army, CityIndex("乙城"), 1);

  EXPECT_EQ(K("乙").Active, 0);
  EXPECT_EQ(C("乙关").King, "贼");
  EXPECT_EQ(G("关守").King, "贼");
  EXPECT_EQ(city.King, "丙");
  EXPECT_EQ(G("乙").King, "丙");
  EXPECT_EQ(G("乙").City, "乙城");
  // 兵 flees for the bandits and not for 乙, because the realm has passed on before the flight
  // begins. That also makes 乙关 an own city and the goal of the flight.
  InfoBean::Army* fled = ArmyOf("贼");
  ASSERT_NE(fled, nullptr);
  EXPECT_EQ(fled->Generals, std::vector<std::string>{"兵"});
  EXPECT_EQ(fled->End, "乙关");
  // The bandits inherit the rest of the realm, but the city just conquered must not stay on their
  // list beside that of 丙.
  EXPECT_FALSE(K("贼").Cities.Contains("乙城"));
  EXPECT_EQ(city.Reservist, 500);  // a computer conqueror keeps them
  ExpectSound();
}

TEST_F(CityWarTest, TheBanditRulerCapturedInHisCityLeavesNoHeir) {
  InfoBean::City& lair = C("贼寨");
  Serve("贼", lair, 85, 20);
  Serve("喽", lair, 30, 10);
  // A mere carrier for the ruler's name: AddCity reads ruler and officers from an army, and this
  // one has no officers and never enters the world.
  InfoBean::Army bandits;
  bandits.King = "贼";
  Ctrl().AddCity(C("乙关"), bandits);
  Serve("哨", C("乙关"));
  // Checked before the war too, so that a fault in the hand-made setup is not blamed on the
  // settlement.
  ExpectSound();
  InfoBean::Army& army = March("丙", {"丙将"});
  PutOnRoad(army, "丙城", "贼寨");
  G("贼").IsPrion = true;
  random.Push(kFellDraws);

  Ctrl().ArmyVSCity(army, CityIndex("贼寨"), 1);

  EXPECT_TRUE(random.Empty());  // nobody flees: the rest of the band has scattered
  EXPECT_EQ(K("贼").Active, 0);
  EXPECT_TRUE(K("贼").Cities.Empty());
  EXPECT_EQ(lair.King, "丙");
  EXPECT_EQ(G("贼").King, "丙");
  EXPECT_EQ(G("喽").Status, "野");
  // 喽 turns free in the city that 丙 takes, so he stands among its persons and does not join the
  // conqueror's generals.
  EXPECT_TRUE(lair.Persons.Contains("喽"));
  EXPECT_EQ(C("乙关").King, "");
  EXPECT_EQ(G("哨").Status, "野");
  // The conquering army has merged into the city, and no fugitives have formed a new one.
  EXPECT_TRUE(World().armys.empty());
  ExpectSound();
}

TEST_F(CityWarTest, TheBanditRulerCapturedInHisArmyLeavesNoArmyBehind) {
  InfoBean::City& city = C("甲城");
  Serve("守", city);
  InfoBean::Army& army = March("贼", {"贼", "喽"});
  PutOnRoad(army, "空城", "甲城");
  army.Money = 250;
  campaign::War::Instance().DefenseWar(army, city);
  G("贼").IsPrion = true;
  random.Push(kHeldDraws);

  Ctrl().ArmyVSCity(army, CityIndex("甲城"), 2);

  EXPECT_TRUE(World().armys.empty());
  EXPECT_EQ(campaign::War::Instance().leftArmy, nullptr);
  // The 250 reach the city although the army breaks up with its ruler's realm: 1000 + 250.
  EXPECT_EQ(city.Money, 1250);
  EXPECT_EQ(G("贼").King, "甲");
  EXPECT_EQ(G("喽").Status, "野");
  EXPECT_EQ(K("贼").Active, 0);
  EXPECT_EQ(C("贼寨").King, "");
  ExpectSound();
}

TEST_F(CityWarTest, OnlyOnTheMapDoesAStrongCaptiveEscapeAndDoGeneralsLevelUpAtOnce) {
  struct Case {
    const char* what;
    SceneType scene;
    int str;
    // A captive with STR 81 gets a draw, and 39 frees him while 40 does not. With STR 80, or away
    // from the map scene, no draw is taken, so the list stays empty.
    std::vector<int> escapeDraws;
    bool escapes;
  };
  const Case cases[] = {
      {"map, STR 81, lucky", SceneType::Map, 81, {39}, true},
      {"map, STR 81, unlucky", SceneType::Map, 81, {40}, false},
      {"map, STR 80: no chance", SceneType::Map, 80, {}, false},
      {"battle screens, STR 99", SceneType::ToWar, 99, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The view is left unset: against a city the scene alone decides on escapes, while between two
    // armies the view counts too.
    host.scene = c.scene;
    InfoBean::City& city = C("甲城");
    InfoBean::General& defender = Serve("守", city);
    defender.EXP = Ctrl().GetNextExp(1) - 10;  // the win's experience passes the next level
    InfoBean::Army& army = March("乙", {"将", "卒"});
    PutOnRoad(army, "乙城", "甲城");
    G("将").BaseSTR = c.str;
    G("将").IsPrion = true;
    random.Push(kHeldDraws);
    // The city's losses are drawn first, so the escape draw has to stand behind them in the queue.
    random.Push(c.escapeDraws);

    Ctrl().ArmyVSCity(army, CityIndex("甲城"), 2);

    EXPECT_TRUE(random.Empty());
    EXPECT_EQ(campaign::Controller::ListHas(army.Generals, "将"), c.escapes);
    EXPECT_EQ(G("将").King, c.escapes ? "乙" : "甲");
    // The capture mark goes in both outcomes, whether he got away or now serves 甲.
    EXPECT_FALSE(G("将").IsPrion);
    // Off the map the level stays at 1, although the experience for the next one has been earned.
    EXPECT_EQ(defender.Level, c.scene == SceneType::Map ? 2 : 1);
    ExpectSound();
    TearDown();
  }
}

TEST_F(CityWarTest, AnyOtherResultChangesNothing) {
  InfoBean::Army& army = March("乙", {"将"});
  for (int result : {0, 3, -1}) Ctrl().ArmyVSCity(army, CityIndex("甲城"), result);
  // City 99 does not exist. Even with a valid result the call must return before it touches the
  // army or takes a draw.
  Ctrl().ArmyVSCity(army, 99, 1);
  EXPECT_TRUE(OnMap(&army));
  EXPECT_EQ(C("甲城").Population, 100000);
  EXPECT_TRUE(random.Asked().empty());
}

// ---- Two armies ----

TEST_F(CityWarTest, TheBeatenArmyLosesItsCaptivesAndMoneyAndTurnsBack) {
  for (bool view : {false, true}) {
    SCOPED_TRACE(view ? "on the map" : "on the battle screens");
    SetUp();
    host.scene = view ? SceneType::Map : SceneType::ToWar;
    host.view = view;
    InfoBean::Army& winner = March("甲", {"甲一"});
    InfoBean::Army& loser = March("乙", {"乙一", "乙二"});
    PutOnRoad(winner, "甲城", "乙城");
    PutOnRoad(loser, "乙城", "甲城");
    winner.Money = 100;
    loser.Money = 200;
    host.Mark(winner);
    host.Mark(loser);
    G("甲一").IsPrion = true;
    G("乙一").IsPrion = true;  // too weak to escape
    campaign::War::Instance().ArmyWar(loser, winner);

    // The winner comes first here, whereas ArmyWar above was given the loser first.
    Ctrl().ArmyVSArmy(winner, loser);

    EXPECT_TRUE(random.Empty());
    // The captive joins behind the winner's own men, whose leading places in the list stay
    // unchanged.
    EXPECT_EQ(winner.Generals, (std::vector<std::string>{"甲一", "乙一"}));
    EXPECT_EQ(G("乙一").King, "甲");
    EXPECT_FALSE(G("甲一").IsPrion);
    EXPECT_EQ(winner.Money, 300);
    EXPECT_EQ(loser.Money, 0);
    EXPECT_EQ(winner.State, 2);
    EXPECT_EQ(loser.Generals, std::vector<std::string>{"乙二"});
    EXPECT_EQ(loser.Major, "乙二");
    EXPECT_EQ(loser.Start, "甲城");
    EXPECT_EQ(loser.End, "乙城");
    EXPECT_EQ(loser.State, 3);
    if (view) {
      // Just three calls are expected, in this order: the winner is shown first, then the loser is
      // refreshed and sent back. The markers themselves stay.
      EXPECT_EQ(host.calls, (std::vector<std::string>{"SetVictory 甲", "RefreshArmy 乙", "SetEscape 乙"}));
    } else {
      EXPECT_TRUE(host.calls.empty());
      // Without the view the controller writes the way back itself; 0 is the road from 甲城 to 乙城.
      EXPECT_EQ(loser.Paths, std::vector<int>{0});
    }
    ExpectSound();
    TearDown();
  }
}

TEST_F(CityWarTest, BetweenArmiesAStrongCaptiveEscapesOnlyWhereTheMapViewExists) {
  for (bool view : {false, true}) {
    SCOPED_TRACE(view ? "map view" : "map scene without its view");
    SetUp();
    host.scene = SceneType::Map;
    host.view = view;
    InfoBean::Army& winner = March("甲", {"甲一"});
    InfoBean::Army& loser = March("乙", {"猛"});
    G("猛").BaseSTR = 99;
    G("猛").IsPrion = true;
    // A draw is queued just for the case that asks for one; without the view it would be left over
    // and fail the check below.
    if (view) random.Push({0});

    Ctrl().ArmyVSArmy(winner, loser);

    EXPECT_TRUE(random.Empty());
    EXPECT_EQ(G("猛").King, view ? "乙" : "甲");
    // 猛 is the loser's only general. If he escapes, the army lives on with him; if he is taken, it
    // is empty and leaves the map.
    EXPECT_EQ(OnMap(&loser), view);
    ExpectSound();
    TearDown();
  }
}

// ---- Boss bands ----

TEST_F(CityWarTest, ABeatenBandLeavesTheMapAndTheArmyGains) {
  InfoBean::Army& army = March("甲", {"甲一"});
  G("甲一").Loyal = 50;
  for (const char* member : {"妖", "魔"}) {
    auto band = std::make_unique<data::Boss>();
    // Equal names force WinBoss to find the beaten band by identity; a search by ruler or leader
    // would remove the first one.
    band->King = band->Major = "魔";  // two bands that look alike
    band->Generals = {member};
    World().bosses.push_back(std::move(band));
    AddGeneral(member, "");
  }
  data::Boss& beaten = *World().bosses[1];
  host.Mark(beaten);
  campaign::War::Instance().BossWar(beaten, army);

  // WinBoss takes no arguments: band and army come from the war that BossWar has just set up, so
  // that call must come first.
  Ctrl().WinBoss();

  ASSERT_EQ(World().bosses.size(), 1u);
  // Only the address of beaten is used here, because the band itself has been removed.
  EXPECT_NE(World().bosses[0].get(), &beaten);
  EXPECT_EQ(campaign::War::Instance().leftBoss, nullptr);
  EXPECT_TRUE(host.Called("DestroyBossMarker 魔"));
  EXPECT_EQ(G("甲一").Loyal, 55);
  ExpectSound();
}

TEST_F(CityWarTest, AnArmyBeatenByABandTurnsBackOnItsRoad) {
  InfoBean::Army& army = March("甲", {"甲一"});
  PutOnRoad(army, "甲城", "空城");
  G("甲一").Loyal = 50;
  auto band = std::make_unique<data::Boss>();
  band->King = band->Major = "魔";
  band->Generals = {"魔"};
  AddGeneral("魔", "");
  // Taken before the pointer is moved into the list. The move hands over ownership but leaves the
  // band where it is, so the reference stays valid.
  data::Boss& boss = *band;
  World().bosses.push_back(std::move(band));
  campaign::War::Instance().BossWar(boss, army);

  Ctrl().LoseBoss();

  EXPECT_EQ(army.Start, "空城");
  EXPECT_EQ(army.End, "甲城");
  EXPECT_EQ(army.State, 3);
  EXPECT_EQ(army.Paths, std::vector<int>{7});  // 甲城-空城 walked backwards
  // The army lost, but 50 lies below the loyalty line, so nothing is taken off. The victorious
  // band stays on the map.
  EXPECT_EQ(G("甲一").Loyal, 50);
  EXPECT_EQ(World().bosses.size(), 1u);
}

}  // namespace
}  // namespace campaigntest
