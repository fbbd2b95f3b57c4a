// The computer rulers: recovery and refill on the days of the month, the monthly expedition decision and the
// army it sends, and the yearly affairs with their equipment and upgrades.
#include "AITestSupport.h"

namespace campaigntest {
namespace {

// ---- Days of the month ----

class DayActionTest : public AITest {
 protected:
  void SetUp() override {
    AITest::SetUp();
    for (const char* king : {"我", "敌", "贼"}) AddKing(king);
    World().PlayerKing = 0;
    AddCity("我城", "我", 100000);
    AddCity("敌城", "敌", 100000);
    AddCity("空城", "", 100000);
  }
};

TEST_F(DayActionTest, GeneralsRecoverAndLoyaltyDriftsByTheFatigueLeft) {
  struct Case {
    const char* what;
    int hp, hpMax, tire, spirit, loyal;
    std::vector<int> draws;  // the spirit draw, only while spirit is 89 or less
    int wantHp, wantTire, wantSpirit, wantLoyal;
  };
  // Spirit stays at 90 (the limit here, so no draw) unless a case is about it.
  const Case cases[] = {
      {"tired and very loyal: -1", 100, 100, 60, 90, 95, {}, 100, 57, 90, 94},
      {"the drift looks at the fatigue left", 100, 100, 52, 90, 95, {}, 100, 49, 90, 95},
      {"tired but at 90 stays", 100, 100, 70, 90, 90, {}, 100, 67, 90, 90},
      {"29 gains 10", 100, 100, 0, 90, 29, {}, 100, 0, 90, 39},
      {"30 gains 6", 100, 100, 0, 90, 30, {}, 100, 0, 90, 36},
      {"49 gains 6", 100, 100, 0, 90, 49, {}, 100, 0, 90, 55},
      {"50 gains 3", 100, 100, 0, 90, 50, {}, 100, 0, 90, 53},
      {"69 gains 3", 100, 100, 0, 90, 69, {}, 100, 0, 90, 72},
      {"70 gains 1", 100, 100, 0, 90, 70, {}, 100, 0, 90, 71},
      {"89 gains 1", 100, 100, 0, 90, 89, {}, 100, 0, 90, 90},
      {"4 % of the maximum HP", 10, 200, 0, 90, 95, {}, 18, 0, 90, 95},
      {"HP never above the maximum", 199, 200, 0, 90, 95, {}, 200, 0, 90, 95},
      {"fatigue never below 0", 100, 100, 1, 90, 95, {}, 100, 0, 90, 95},
      {"spirit 89 gains 3 on a draw of 69, up to the limit", 100, 100, 0, 89, 95, {69}, 100, 0, 90, 95},
      {"spirit 80 gains 3 on a draw of 69", 100, 100, 0, 80, 95, {69}, 100, 0, 83, 95},
      {"spirit 89 stays on a draw of 70", 100, 100, 0, 89, 95, {70}, 100, 0, 89, 95},
  };
  Rules().spiritLimit = 90;
  InfoBean::General& g = Serve("将", C("敌城"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.HP = c.hp;
    g.HPMax = c.hpMax;
    g.MP = g.MPMax = 50;
    g.Tire = c.tire;
    g.Spirit = c.spirit;
    g.Loyal = c.loyal;
    random.Push(c.draws);
    ai.GeneralAction(CityIndex("敌城"));
    EXPECT_TRUE(random.Empty());
    EXPECT_EQ(g.HP, c.wantHp);
    EXPECT_EQ(g.MP, 50);
    EXPECT_EQ(g.Tire, c.wantTire);
    EXPECT_EQ(g.Spirit, c.wantSpirit);
    EXPECT_EQ(g.Loyal, c.wantLoyal);
  }
}

TEST_F(DayActionTest, RecoveryTakesThePlayersCitiesAndSkipsCitiesWithoutRuler) {
  InfoBean::General& mine = Serve("我将", C("我城"));
  mine.HP = 0;
  mine.Spirit = 95;
  InfoBean::General& stray = Serve("野将", C("空城"));
  stray.HP = 0;
  stray.Spirit = 0;
  ai.GeneralAction(CityIndex("我城"));
  ai.GeneralAction(CityIndex("空城"));
  EXPECT_EQ(mine.HP, 4);
  EXPECT_EQ(stray.HP, 0);
  EXPECT_TRUE(random.Asked().empty());
}

TEST_F(DayActionTest, ComputerCitiesRefillKnightsFirstWhileReservistsLast) {
  InfoBean::City& city = C("敌城");
  city.Reservist = 100;
  InfoBean::General& first = Serve("甲", city);
  InfoBean::General& second = Serve("乙", city);
  InfoBean::General& third = Serve("丙", city);
  for (InfoBean::General* g : {&first, &second, &third}) {
    g->KnightMax = 80;
    g->KnightCur = 0;
    g->SoldierMax = g->SoldierCur = 5;
  }
  ai.ForceAction(CityIndex("敌城"));
  EXPECT_EQ(first.KnightCur, 80);
  EXPECT_EQ(second.KnightCur, 20);
  EXPECT_EQ(third.KnightCur, 0);
  EXPECT_EQ(city.Reservist, 0);

  // Soldiers come after the knights of the same general.
  city.Reservist = 10;
  third.SoldierCur = 0;
  third.KnightCur = 76;
  ai.ForceAction(CityIndex("敌城"));
  EXPECT_EQ(second.KnightCur, 30);
  EXPECT_EQ(third.KnightCur, 76);
  EXPECT_EQ(third.SoldierCur, 0);
}

TEST_F(DayActionTest, ThePlayersCitiesBuyReservistsButDoNotRefill) {
  InfoBean::City& city = C("我城");
  city.Money = 250;  // two purchases of 3 at the player's price of 120
  InfoBean::General& g = Serve("我将", city);
  g.KnightMax = 50;
  g.KnightCur = 0;
  ai.ForceAction(CityIndex("我城"));
  EXPECT_EQ(city.Reservist, 6);
  EXPECT_EQ(city.Money, 10);
  EXPECT_EQ(g.KnightCur, 0);
  // The headless campaign plays the player's refill with the same rule.
  ai.RefillTroops(CityIndex("我城"));
  EXPECT_EQ(g.KnightCur, 6);
}

// ---- The monthly expedition ----

// 敌城 of ruler 敌, the city that decides; its neighbours are set per test.
class ExpeditionTest : public AITest {
 protected:
  void SetUp() override {
    AITest::SetUp();
    BuildWorld();
  }
  void BuildWorld() {
    for (const char* king : {"我", "敌", "友", "贼"}) AddKing(king);
    World().PlayerKing = 0;
    AddCity("敌城", "敌", 100000);
    AddCity("空城", "", 0);
    AddCity("友城", "友", 100000);
    AddCity("敌关", "敌", 100000);
  }
  // A new world for the next case of a table.
  void Rebuild() {
    data::Info::Reset();
    campaign::RoadGraph::Current().Clear();
    BuildWorld();
  }

  // n generals in 敌城, the first `healthy` of them at full HP, the others at 69 of 100.
  void Garrison(int n, int healthy) {
    for (int i = 0; i < n; ++i) {
      InfoBean::General& g = Serve("敌将" + std::to_string(i + 1), C("敌城"), 60 + i, 40 + i);
      g.HP = i < healthy ? 100 : 69;
    }
  }
  // Draws that keep a shuffled list of n in its order.
  static std::vector<int> InOrder(int n) {
    std::vector<int> draws;
    for (int i = 0; i < n; ++i) draws.push_back(i);
    return draws;
  }
  static std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  InfoBean::Army* Sent() { return World().armys.empty() ? nullptr : World().armys.back().get(); }
};

TEST_F(ExpeditionTest, TheChanceAndTheSizeOfAnExpedition) {
  struct Case {
    const char* what;
    int own, healthy;
    const char* target;  // the one neighbour
    int targetGenerals;
    int type;  // the deciding ruler's Type
    std::vector<int> draws;
    int wantGenerals;  // 0: no army
  };
  const Case cases[] = {
      {"six against an empty free city: chance 48, one general", 6, 6, "空城", 0, 0, Join(InOrder(6), {47, 0}), 1},
      {"the same on a draw of 48", 6, 6, "空城", 0, 0, Join(InOrder(6), {48}), 0},
      {"a restless ruler of type 3: chance 36", 6, 6, "空城", 0, 3, Join(InOrder(6), {35, 0}), 1},
      {"against 4 of another ruler with a lazy ruler: chance at least 5", 4, 4, "友城", 4, 9, Join(InOrder(4), {4, 0}),
       2},
      {"and not above it", 4, 4, "友城", 4, 9, Join(InOrder(4), {5}), 0},
      {"three generals never march", 3, 3, "空城", 0, 0, InOrder(3), 0},
      {"one healthy general never marches", 6, 1, "空城", 0, 0, InOrder(1), 0},
      {"a target already full is never approached", 6, 6, "空城", 5, 0, {}, 0},
      {"eight against three: three set out", 8, 8, "友城", 3, 0, Join(InOrder(8), {0, 0}), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild();
    Garrison(c.own, c.healthy);
    K("敌").Type = c.type;
    if (c.targetGenerals > 0 && std::string(c.target) == "空城") C(c.target).King = "友";
    for (int i = 0; i < c.targetGenerals; ++i) Staff(C(c.target), {std::string("守") + std::to_string(i)});
    Roads({{"敌城", c.target}});
    random.Push(c.draws);
    ai.CityAction(CityIndex("敌城"));
    EXPECT_TRUE(random.Empty());
    InfoBean::Army* army = Sent();
    if (c.wantGenerals == 0) {
      EXPECT_EQ(army, nullptr);
      EXPECT_EQ(C("敌城").Generals.Count(), c.own);
      continue;
    }
    ASSERT_NE(army, nullptr);
    EXPECT_EQ(static_cast<int>(army->Generals.size()), c.wantGenerals);
    EXPECT_EQ(army->End, c.target);
    EXPECT_EQ(C("敌城").Generals.Count(), c.own - c.wantGenerals);
  }
}

TEST_F(ExpeditionTest, TheArmyIsDrawnFromTheHealthyGeneralsInTheirShuffledOrder) {
  Garrison(6, 0);      // all at 69 of 100 HP: not healthy
  G("敌将1").HP = 70;  // 70 % is healthy
  G("敌将3").HP = 100;
  G("敌将5").HP = 100;
  Roads({{"敌城", "空城"}});
  // Each healthy general in turn goes to the front of the shuffled list: 敌将5, 敌将3, 敌将1.
  random.Push({0, 0, 0, 0, 0});
  ai.CityAction(CityIndex("敌城"));
  EXPECT_TRUE(random.Empty());
  ASSERT_NE(Sent(), nullptr);
  EXPECT_EQ(Sent()->Generals, std::vector<std::string>{"敌将5"});
}

TEST_F(ExpeditionTest, TheFirstNeighbourOfAnotherRulerIsTheTarget) {
  Garrison(6, 6);
  Roads({{"敌城", "敌关"}, {"敌城", "友城"}, {"敌城", "空城"}});
  random.Push(Join(InOrder(6), {0, 0}));
  ai.CityAction(CityIndex("敌城"));
  ASSERT_NE(Sent(), nullptr);
  EXPECT_EQ(Sent()->End, "友城");
}

TEST_F(ExpeditionTest, AmongOwnNeighboursOneIsDrawnAndOnlyGeneralsMove) {
  Garrison(6, 6);
  AddCity("敌营", "敌", 100000);
  Roads({{"敌城", "敌关"}, {"敌城", "敌营"}});
  random.Push(Join({1}, Join(InOrder(6), {0, 0})));
  ai.CityAction(CityIndex("敌城"));
  EXPECT_TRUE(random.Empty());
  ASSERT_NE(Sent(), nullptr);
  EXPECT_EQ(Sent()->End, "敌营");
}

TEST_F(ExpeditionTest, ThePlayersAndUnownedCitiesDecideNothing) {
  AddCity("我城", "我", 100000);
  for (int i = 0; i < 6; ++i) Serve("我将" + std::to_string(i), C("我城"));
  Roads({{"我城", "空城"}});
  ai.CityAction(CityIndex("我城"));
  ai.CityAction(CityIndex("空城"));
  EXPECT_TRUE(World().armys.empty());
  EXPECT_TRUE(random.Asked().empty());
}

TEST_F(ExpeditionTest, ARulerNeverMarchesAlone) {
  InfoBean::City& city = C("敌城");
  city.Money = 900;
  InfoBean::General& ruler = Serve("敌", city, 90, 90);
  Staff(city, {"甲", "乙"});
  ai.SetArmy(CityIndex("敌城"), CityIndex("空城"), {&ruler}, 1);
  EXPECT_TRUE(World().armys.empty());
  EXPECT_EQ(city.Generals.Count(), 3);
  EXPECT_EQ(city.Money, 900);
  EXPECT_TRUE(random.Asked().empty());

  // With company he may lead it.
  random.Push({0});
  ai.SetArmy(CityIndex("敌城"), CityIndex("空城"), {&ruler, &G("甲")}, 2);
  ASSERT_NE(Sent(), nullptr);
  EXPECT_EQ(Sent()->Major, "敌");
}

TEST_F(ExpeditionTest, TheArmyTakesItsOfficersAndPartOfTheMoneyAndMarches) {
  Roads({{"敌城", "空城"}});
  InfoBean::City& city = C("敌城");
  city.Money = 1000;
  Staff(city, {"甲", "乙", "丙", "丁"});
  G("甲").BaseSTR = 95;  // the governor
  G("乙").BaseINT = 95;  // the strategist
  city.Major = "甲";
  city.Wise = "乙";
  random.Push({250});  // of R(0, 333)
  ai.SetArmy(CityIndex("敌城"), CityIndex("空城"), {&G("丙"), &G("甲")}, 2);
  ASSERT_EQ(World().armys.size(), 1u);
  InfoBean::Army& army = *Sent();
  EXPECT_EQ(army.King, "敌");
  EXPECT_EQ(army.Start, "敌城");
  EXPECT_EQ(army.End, "空城");
  EXPECT_EQ(army.Generals, (std::vector<std::string>{"丙", "甲"}));
  EXPECT_EQ(army.Major, "甲");
  EXPECT_EQ(army.Wise, "丙");  // the strategist stayed behind: the first of two equals
  EXPECT_EQ(army.Money, 250);
  EXPECT_EQ(city.Money, 750);
  EXPECT_EQ(city.Major, "乙");  // a new governor from those left
  EXPECT_EQ(city.Wise, "乙");
  EXPECT_EQ(army.State, 1);
  EXPECT_TRUE(events.Called("CreateArmyMarker"));
  EXPECT_TRUE(events.Called("InitArmyInfo " + std::to_string(CityIndex("敌城")) + " 敌"));
  EXPECT_TRUE(events.Called("InitPathPoint 敌"));
  ExpectSound();
}

TEST_F(ExpeditionTest, ACityWithLessThanThreeMoneyGivesNothing) {
  Roads({{"敌城", "空城"}});
  InfoBean::City& city = C("敌城");
  city.Money = 2;
  Staff(city, {"甲", "乙", "丙"});
  random.Push({0});
  ai.SetArmy(CityIndex("敌城"), CityIndex("空城"), {&G("甲")}, 1);
  ASSERT_NE(Sent(), nullptr);
  EXPECT_EQ(Sent()->Money, 0);
  EXPECT_EQ(city.Money, 2);
  ai.SetArmy(CityIndex("敌城"), CityIndex("空城"), {&G("乙")}, 0);
  EXPECT_EQ(World().armys.size(), 1u);
}

// ---- Yearly affairs ----

class AffairTest : public AITest {
 protected:
  void SetUp() override {
    AITest::SetUp();
    BuildWorld();
  }
  void BuildWorld() {
    for (const char* king : {"我", "敌", "亡", "贼"}) AddKing(king);
    World().PlayerKing = 0;
    K("亡").Active = 0;
    AddCity("我城", "我", 100000);
    AddCity("敌城", "敌", 100000);
    AddCity("亡城", "亡", 100000);
  }
};

TEST_F(AffairTest, TheFirstHalfDevelopsAndTheOthersSearch) {
  InfoBean::City& city = C("敌城");
  city.Defense = 0;
  city.Money = 0;
  for (int i = 1; i <= 5; ++i) Serve("敌将" + std::to_string(i), city, 20 * i, 10 * i);
  Staff(C("我城"), {"我将1", "我将2"});
  Staff(C("亡城"), {"亡将1", "亡将2"});
  // Two develop (population, then defence), three find money (o from 30 to 59, then the multiplier).
  random.Push({105, -5, 105, -5, 30, 1, 59, 1, 45, 1});
  campaign::AIAction::DoAiAffair();
  EXPECT_TRUE(random.Empty());
  EXPECT_EQ(city.Population, 100000 + 10 * 105 + 20 * 105);
  EXPECT_EQ(city.Defense, (20 / 2 - 5) + (40 / 2 - 5));
  EXPECT_EQ(city.Money, 30 + 40 + 50);
}

TEST_F(AffairTest, ASearcherFindsAPersonWhoJoinsTwiceInFive) {
  struct Case {
    int joinDraw;
    bool joins;
  };
  for (const Case& c : {Case{39, true}, Case{40, false}}) {
    SCOPED_TRACE(c.joinDraw);
    data::Info::Reset();
    BuildWorld();
    InfoBean::City& city = C("敌城");
    Serve("敌将", city);
    InfoBean::General& person = AddGeneral("隐士", "");
    person.City = city.Name;
    city.Persons.Set(person.Name, IndexOf(person));
    random.Push({60, 0, c.joinDraw});  // a person search, the pick among one, the join
    campaign::AIAction::DoAiAffair();
    EXPECT_TRUE(random.Empty());
    EXPECT_EQ(city.Generals.Contains("隐士"), c.joins);
    EXPECT_EQ(person.Status, c.joins ? "登" : "野");
  }
}

TEST_F(AffairTest, EachItemGoesToTheStrongestWhoWearsNothingBetter) {
  InfoBean::Morvu& wood = AddItem("木剑");
  wood.STR = 2;
  wood.Upgrade = 2;
  AddItem("铁剑").STR = 5;
  AddItem("宝剑").STR = 9;
  AddItem("钝剑").STR = 1;
  InfoBean::Morvu& heavy = AddItem("重剑");
  heavy.STR = 20;
  heavy.Level = 5;  // nobody here may wear it yet
  InfoBean::Morvu& stone = AddItem("磨刀石", "JEWEL_MISC");
  stone.UpgradeClass = 2;
  OpenStocks();
  InfoBean::King& king = K("敌");
  for (const char* name : {"铁剑", "钝剑", "重剑", "磨刀石"}) king.Morvus[World().morvuIdx.At(name)] = 1;
  // No cities: the affairs are the items alone.
  for (auto& [name, index] : std::vector<std::pair<std::string, int>>(king.Cities.begin(), king.Cities.end()))
    Ctrl().RemoveCity(C(name));
  InfoBean::General& a = AddGeneral("甲", "敌", 90);
  a.Weapon = "宝剑";
  InfoBean::General& b = AddGeneral("乙", "敌", 80);
  b.Weapon = "木剑";
  InfoBean::General& c = AddGeneral("丙", "敌", 70);
  InfoBean::General& guest = AddGeneral("客", "敌", 99);
  guest.Boss = 2;  // a temporary special general is never equipped
  for (InfoBean::General* g : {&a, &b, &c, &guest}) g->EXP = 0;

  campaign::AIAction::DoAiAffair();
  // 铁剑: 甲's 宝剑 comes later in the table; 乙's 木剑 is worse. 钝剑: only 丙 has room for it.
  EXPECT_EQ(a.Weapon, "宝剑");
  EXPECT_EQ(b.Weapon, "铁剑");
  EXPECT_EQ(c.Weapon, "钝剑");
  EXPECT_EQ(guest.Weapon, "");
  EXPECT_EQ(king.Morvus.At(World().morvuIdx.At("重剑")), 1);
  EXPECT_EQ(king.Morvus.At(World().morvuIdx.At("木剑")), 1);  // 乙's old one, back in the stock
  // The stone found no weapon to upgrade: 宝剑 and 铁剑 have no better form, 钝剑 neither.
  EXPECT_EQ(king.Morvus.At(World().morvuIdx.At("磨刀石")), 1);
}

TEST_F(AffairTest, AnUpgradeMaterialGoesToTheFirstWhoseItemItImproves) {
  InfoBean::Morvu& wood = AddItem("木剑");
  wood.STR = 2;
  wood.Upgrade = 2;
  AddItem("铁剑").STR = 5;
  InfoBean::Morvu& stone = AddItem("磨刀石", "JEWEL_MISC");
  stone.UpgradeClass = 2;
  OpenStocks();
  InfoBean::King& king = K("敌");
  king.Morvus[World().morvuIdx.At("磨刀石")] = 1;
  Ctrl().RemoveCity(C("敌城"));
  InfoBean::General& a = AddGeneral("甲", "敌", 90);
  a.Weapon = "铁剑";
  InfoBean::General& b = AddGeneral("乙", "敌", 80);
  b.Weapon = "木剑";
  campaign::AIAction::DoAiAffair();
  EXPECT_EQ(a.Weapon, "铁剑");
  EXPECT_EQ(b.Weapon, "铁剑");
  EXPECT_EQ(king.Morvus.At(World().morvuIdx.At("磨刀石")), 0);
}

}  // namespace
}  // namespace campaigntest
