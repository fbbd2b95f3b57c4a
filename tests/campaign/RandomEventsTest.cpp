// The monthly random events: bands age and leave, temporary special generals come and go, new boss bands
// come up with their members, special generals join a ruler; and the special generals' own rules.
#include <climits>

#include "AITestSupport.h"

namespace campaigntest {
namespace {

// 我 (the player) holds 我城, 敌 holds 敌城, 贼 is the last ruler record; one road joins the two cities.
class RandomEventTest : public AITest {
 protected:
  void SetUp() override {
    AITest::SetUp();
    BuildWorld();
  }
  void BuildWorld() {
    World().RandomEvent() = data::RandomEvent();
    Events().Open = 0;
    Events().Open_B = 0;
    World().Message2() = InfoBean::Message2();
    for (const char* king : {"我", "敌", "贼"}) AddKing(king);
    World().PlayerKing = 0;
    AddCity("我城", "我", 100000);
    AddCity("敌城", "敌", 100000);
    Staff(C("我城"), {"我"});
    Staff(C("敌城"), {"敌", "敌将"});
    Roads({{"我城", "敌城"}});
    InfoBean::Message2& texts = World().Message2();
    for (int i = 0; i < 20; ++i) texts.LinesBoss.push_back("魔" + std::to_string(i) + "现于%s");
    texts.LinesBossTwo = {"一", "二", "三", "四"};
  }

  // A new world for the next case of a table.
  void Rebuild() {
    data::Info::Reset();
    campaign::RoadGraph::Current().Clear();
    events.said.clear();
    events.calls.clear();
    BuildWorld();
  }

  // A special general out of play, of the given kind: the pools take him.
  InfoBean::General& Special(const std::string& name, int kind, int intellect = 50) {
    InfoBean::General& g = AddGeneral(name, "", 60, intellect);
    g.Status = "未";
    g.PosTime = 99999;
    g.Pos = {"登", "未"};
    g.Boss = kind;
    g.Lines = {1, 2, 3};
    return g;
  }
  data::Boss& Band(const std::string& leader, std::vector<std::string> members, int month = 12) {
    auto band = std::make_unique<data::Boss>();
    band->King = band->Major = leader;
    band->Generals = std::move(members);
    band->Generals.insert(band->Generals.begin(), leader);
    band->Month = month;
    events.Mark(*band);
    data::Boss& added = *band;
    World().bosses.push_back(std::move(band));
    return added;
  }
  std::vector<std::string> BandNames() {
    std::vector<std::string> names;
    for (const auto& band : World().bosses) names.push_back(band->King);
    return names;
  }
};

TEST_F(RandomEventTest, TheChanceThresholdOfAnEventParameter) {
  const std::pair<int, int> cases[] = {{-5, 0}, {-1, 0}, {0, 100}, {1, 50},     {3, 25},
                                       {9, 10}, {99, 1}, {100, 0}, {INT_MAX, 0}};
  for (auto [p, want] : cases) EXPECT_EQ(campaign::AIAction::EventThreshold(p), want) << p;
}

TEST_F(RandomEventTest, BandsAgeAndLeaveWithTheirMarkers) {
  Band("零", {}, 0);
  Band("一", {}, 1);
  Band("三", {}, 3);
  ai.SetRandomEvent();
  EXPECT_EQ(BandNames(), (std::vector<std::string>{"三"}));
  EXPECT_EQ(World().bosses.front()->Month, 2);
  EXPECT_TRUE(events.Called("DestroyBossMarker 零"));
  EXPECT_TRUE(events.Called("DestroyBossMarker 一"));
  EXPECT_TRUE(random.Asked().empty());

  // A band of twelve months leaves with the ageing of the twelfth month.
  World().bosses.clear();
  Band("十二", {}, 12);
  for (int month = 1; month <= 11; ++month) ai.SetRandomEvent();
  EXPECT_EQ(BandNames(), (std::vector<std::string>{"十二"}));
  ai.SetRandomEvent();
  EXPECT_TRUE(World().bosses.empty());
}

TEST_F(RandomEventTest, TheFirstSpecialWhoseTimeIsUpEndsTheMonth) {
  Events().Open = 1;
  Events().Probability = 0;  // a new band every month, were the month not over
  InfoBean::General& first = Special("客一", 2);
  InfoBean::General& second = Special("客二", 2);
  Ctrl().AddBoss2ToCity(first, C("敌城"));
  Ctrl().AddBoss2ToCity(second, C("我城"));
  first.Month = 1;
  second.Month = 1;

  // 客一 served a computer ruler: he leaves without a word, and 客二 waits for the next month.
  ai.SetRandomEvent();
  EXPECT_TRUE(random.Asked().empty());
  EXPECT_TRUE(events.said.empty());
  EXPECT_EQ(first.Status, "未");
  EXPECT_EQ(first.King, "");
  EXPECT_FALSE(C("敌城").Generals.Contains("客一"));
  EXPECT_EQ(second.Month, 1);
  EXPECT_EQ(second.King, "我");

  // 客二 served the player, who hears of it.
  ai.SetRandomEvent();
  EXPECT_TRUE(random.Asked().empty());
  EXPECT_EQ(events.said, (std::vector<std::string>{"pause", "客二: 二", "王: 客二离开了我军.....", "close", "resume"}));
  EXPECT_EQ(second.Status, "未");
  EXPECT_EQ(second.Month, 0);
  EXPECT_FALSE(C("我城").Generals.Contains("客二"));
  ExpectSound();
}

TEST_F(RandomEventTest, ANewBandOfType3TakesFreeMembersUpToFive) {
  Special("首甲", 3);
  InfoBean::General& leader = Special("首乙", 3);
  std::vector<InfoBean::General*> members;
  for (int i = 1; i <= 6; ++i) members.push_back(&Special("从" + std::to_string(i), 7, 50 + i));
  (void)World().Boss7();                           // the pools stand; later changes leave them as they are
  Ctrl().AddPersonToCity(*members[1], C("敌城"));  // 从2 has entered play since
  InfoBean::General& outsider = AddGeneral("外首", "");
  outsider.Status = "未";
  Band(outsider.Name, {"从3"});  // 从3 roams with another band
  Events().Open = 1;
  Events().Probability = 0;
  Events().Time = 7;
  // The roll, the type among [3], the leader at random, the road.
  random.Push({99, 0, 1, 1});
  ai.SetRandomEvent();
  EXPECT_TRUE(random.Empty());
  ASSERT_EQ(World().bosses.size(), 2u);
  const data::Boss& band = *World().bosses.back();
  EXPECT_EQ(band.King, leader.Name);
  EXPECT_EQ(band.Major, leader.Name);
  EXPECT_EQ(band.Type, 3);
  EXPECT_EQ(band.Month, 7);
  EXPECT_EQ(band.Generals, (std::vector<std::string>{"首乙", "从1", "从4", "从5", "从6"}));
  EXPECT_EQ(band.Wise, "从6");
  // On the reversed road, at its middle point, announced with the end city of that road.
  const campaign::PathCity& road = campaign::RoadGraph::Current().pathInfos[1];
  EXPECT_EQ(band.Pos, road.Points[1]);
  EXPECT_TRUE(events.HasBossMarker(band));
  EXPECT_TRUE(events.Called("InitBossInfo 首乙"));
  EXPECT_EQ(events.said, (std::vector<std::string>{"pause", "王: 魔16现于我城", "close", "resume"}));
}

TEST_F(RandomEventTest, ANewBandOfType4TakesEachFreeMemberWithAChanceOf60) {
  Special("四首", 4);
  for (const char* name : {"兵1", "兵2", "兵3"}) Special(name, 8);
  Events().Open = 1;
  Events().Probability = 0;
  // The roll, the type, the leader; the size limit min(1 + 3, 5) = 4; one draw per member; the road.
  random.Push({0, 0, 0, 5, 59, 60, 0, 0});
  ai.SetRandomEvent();
  EXPECT_TRUE(random.Empty());
  ASSERT_EQ(World().bosses.size(), 1u);
  EXPECT_EQ(World().bosses[0]->Generals, (std::vector<std::string>{"四首", "兵1", "兵3"}));
  EXPECT_EQ(World().bosses[0]->Pos, campaign::RoadGraph::Current().pathInfos[0].Points[1]);
  EXPECT_EQ(events.said[1], "王: 魔17现于敌城");
}

TEST_F(RandomEventTest, ABandOfType4WithoutMembersToTakeHasItsLeaderAlone) {
  Special("四首", 4);
  Events().Open = 1;
  Events().Probability = 0;
  random.Push({0, 0, 0, 2, 0});
  ai.SetRandomEvent();
  EXPECT_TRUE(random.Empty());
  ASSERT_EQ(World().bosses.size(), 1u);
  EXPECT_EQ(World().bosses[0]->Generals, (std::vector<std::string>{"四首"}));
  EXPECT_EQ(World().bosses[0]->Wise, "四首");
}

TEST_F(RandomEventTest, ASecondTypeIsTriedWhenTheFirstHasNoFreeLeader) {
  Special("五首", 5);
  Special("六首", 6);
  Band("五首", {});
  Events().Open = 1;
  Events().Probability = 0;
  // The roll; type 5 (its leader roams already); type 6, its leader; the road.
  random.Push({0, 0, 0, 1, 0, 0});
  ai.SetRandomEvent();
  EXPECT_TRUE(random.Empty());
  ASSERT_EQ(World().bosses.size(), 2u);
  const data::Boss& band = *World().bosses.back();
  EXPECT_EQ(band.King, "六首");
  EXPECT_EQ(band.Type, 6);
  EXPECT_EQ(band.Generals, (std::vector<std::string>{"六首"}));
  EXPECT_EQ(band.Wise, "六首");
  EXPECT_EQ(events.said[1], "王: 魔19现于敌城");
}

TEST_F(RandomEventTest, WithoutAFreeLeaderNoBandAndNoOtherEvent) {
  InfoBean::General& roaming = Special("五首", 5);
  InfoBean::General& serving = Special("三首", 3);
  (void)World().Boss3();
  Band(roaming.Name, {});
  Ctrl().AddPersonToCity(serving, C("敌城"));  // he stands in the pool still, but serves now
  Special("客", 2);
  Events().Open = 1;
  Events().Probability = 0;
  Events().Open_B = 1;
  Events().Probability_A = 0;
  // The roll; two types drawn, neither with a leader to give.
  random.Push({0, 0, 0, 1, 0});
  ai.SetRandomEvent();
  EXPECT_TRUE(random.Empty());
  EXPECT_EQ(World().bosses.size(), 1u);
  EXPECT_EQ(serving.City, "敌城");
  EXPECT_EQ(G("客").Month, 0);
  EXPECT_TRUE(events.said.empty());
}

TEST_F(RandomEventTest, WithoutAnyLeadersTheRollEndsTheMonth) {
  Special("客", 2);
  Events().Open = 1;
  Events().Probability = 0;
  Events().Open_B = 1;
  Events().Probability_A = 0;
  random.Push({0});
  ai.SetRandomEvent();
  EXPECT_TRUE(random.Empty());
  EXPECT_EQ(random.Asked().size(), 1u);
  EXPECT_EQ(G("客").Month, 0);
}

TEST_F(RandomEventTest, ASpecialGeneralJoinsThePlayerOrAComputerRuler) {
  struct Case {
    const char* what;
    bool playerHasCity;
    bool enemyHasCity;
    std::vector<int> draws;  // after the failed band roll: d, (second roll), then the picks
    const char* joins;       // the city he joins, "" for none
    int wantMonth;
    std::vector<std::string> said;
  };
  // Threshold 10 and 10 points for the player: d <= 20 favours the player, else a second roll <= 10 a
  // computer ruler.
  const Case cases[] = {
      {"a draw of 20 favours the player",
       true,
       true,
       {20, 0, 0},
       "我城",
       4,
       {"pause", "客: 一", "王: 三", "王: 客加入我军，入驻我城！！", "close", "resume"}},
      {"a draw of 21 and a second of 10 gives him to a computer ruler",
       true,
       true,
       {21, 10, 0, 0, 0},
       "敌城",
       4,
       {"pause", "王: 听闻敌军获得神人相助，实力大增！", "close", "resume"}},
      {"a second of 11 gives nothing", true, true, {21, 11}, "", 0, {}},
      {"the player without a city: a computer ruler",
       false,
       true,
       {0, 0, 0, 0},
       "敌城",
       4,
       {"pause", "王: 听闻敌军获得神人相助，实力大增！", "close", "resume"}},
      {"nobody to take him: he keeps his months out of play", false, false, {0, 0}, "", 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild();
    InfoBean::General& special = Special("客", 2);
    if (!c.playerHasCity) Ctrl().RemoveCity(C("我城"));
    if (!c.enemyHasCity) Ctrl().RemoveCity(C("敌城"));
    Events().Open = 1;
    Events().Probability = 3;  // threshold 25
    Events().Open_B = 1;
    Events().Probability_A = 9;
    Events().Probability_B = 10;
    Events().Time_A = 4;
    random.Push({26});
    random.Push(c.draws);
    ai.SetRandomEvent();
    EXPECT_TRUE(random.Empty());
    EXPECT_EQ(special.Month, c.wantMonth);
    EXPECT_EQ(special.City, c.joins);
    EXPECT_EQ(events.said, c.said);
    if (*c.joins) {
      EXPECT_EQ(special.Status, "登");
      EXPECT_EQ(special.King, C(c.joins).King);
      EXPECT_TRUE(C(c.joins).Generals.Contains("客"));
      EXPECT_EQ(special.Loyal, Rules().loyalLimit);
      EXPECT_EQ(special.Spirit, Rules().spiritLimit);
    } else {
      EXPECT_EQ(special.Status, "未");
    }
  }
}

// ---- The special generals' own rules ----

TEST_F(RandomEventTest, ASpecialGeneralLeavesHisCityOrArmyInOrder) {
  // The last general of a city: the city is given up.
  InfoBean::City& lone = AddCity("孤城", "敌", 1000);
  InfoBean::General& a = Special("客甲", 2);
  Ctrl().AddBoss2ToCity(a, lone);
  a.Month = 2;
  Ctrl().RemoveBoss2(a);
  EXPECT_EQ(lone.King, "");
  EXPECT_FALSE(K("敌").Cities.Contains("孤城"));
  EXPECT_EQ(a.Month, 2);
  EXPECT_EQ(a.Status, "未");

  // The governor of a city that keeps others: a new governor.
  InfoBean::General& b = Special("客乙", 2);
  b.BaseSTR = 99;
  Ctrl().AddBoss2ToCity(b, C("敌城"));
  C("敌城").Major = "客乙";
  Ctrl().RemoveBoss2(b);
  EXPECT_EQ(C("敌城").Major, "敌");

  // The commander of an army: a new one; alone in an army: the army goes.
  InfoBean::General& c = Special("客丙", 2);
  c.BaseSTR = 99;
  InfoBean::Army& army = March("敌", {"客丙", "兵"});
  ASSERT_EQ(army.Major, "客丙");
  Ctrl().RemoveBoss2(c);
  EXPECT_EQ(army.Generals, (std::vector<std::string>{"兵"}));
  EXPECT_EQ(army.Major, "兵");
  InfoBean::General& d = Special("客丁", 2);
  InfoBean::Army& alone = March("敌", {"客丁"});
  Ctrl().RemoveBoss2(d);
  EXPECT_FALSE(OnMap(&alone));
  EXPECT_EQ(d.King, "");
  EXPECT_EQ(G("兵").King, "敌");
}

TEST_F(RandomEventTest, ASpecialGeneralJoinsACityOnceAndFresh) {
  InfoBean::General& g = Special("客", 2);
  g.Tire = 80;
  g.Busy = 1;
  g.Prison = 1;
  g.IsPrion = true;
  Ctrl().AddBoss2ToCity(g, C("敌城"));
  Ctrl().AddBoss2ToCity(g, C("敌城"));
  EXPECT_EQ(C("敌城").Generals.Count(), 3);
  EXPECT_EQ(g.King, "敌");
  EXPECT_EQ(g.City, "敌城");
  EXPECT_EQ(g.Status, "登");
  EXPECT_EQ(g.Tire, 0);
  EXPECT_EQ(g.Busy, 0);
  EXPECT_EQ(g.Prison, 0);
  EXPECT_FALSE(g.IsPrion);
  ExpectSound();
}

TEST_F(RandomEventTest, AGeneralOfKind1IsWeakenedOnceWhenHeJoins) {
  Rules().boss1SaveDataMin = 0.5f;
  Rules().boss1SaveDataMax = 0.5f;
  InfoBean::General& g = AddGeneral("奇人", "我", 91, 60);
  g.Boss = 1;
  g.HP = 150;
  g.HPMax = 201;
  g.MP = g.MPMax = 81;
  Ctrl().Boss1SubData(g);
  EXPECT_EQ(g.BaseSTR, 45);
  EXPECT_EQ(g.BaseINT, 30);
  EXPECT_EQ(g.HP, 75);
  EXPECT_EQ(g.HPMax, 100);
  EXPECT_EQ(g.MP, 40);
  EXPECT_EQ(g.MPMax, 40);
  EXPECT_EQ(g.Boss, -1);
  Ctrl().Boss1SubData(g);
  EXPECT_EQ(g.BaseSTR, 45);
  InfoBean::General& other = AddGeneral("常人", "我", 91, 60);
  other.Boss = 2;
  Ctrl().Boss1SubData(other);
  EXPECT_EQ(other.BaseSTR, 91);
}

}  // namespace
}  // namespace campaigntest
