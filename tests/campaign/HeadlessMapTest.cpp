// The map without a screen: the road graph and its routes, the calendar's days and months, armies marching,
// meeting and entering cities.
#include <cmath>

#include "AITestSupport.h"
#include "campaign/HeadlessMap.h"
#include "data/DataError.h"

namespace campaigntest {
namespace {

using campaign::RoadGraph;

// Draws the lowest value of every range: the day actions and the wars of these tests play out the same
// way every time without a script.
class Lowest : public campaign::RandomSource {
 public:
  int Range(int lo, int) override { return lo; }
  float Range(float lo, float) override { return lo; }
};

class RoadTest : public AITest {
 protected:
  // A road as the data file writes it: two city names, a length and its points.
  void Road(const std::string& from, const std::string& to, int length, std::vector<engine::Vec2> points = {}) {
    InfoBean::Path path;
    path.Sequence = World().PathCount() + 1;
    path.Start = from;
    path.End = to;
    path.Length = length;
    path.Point = points.empty() ? std::vector<engine::Vec2>{{0, 0}, {1, 0}} : std::move(points);
    World().SetPathInfo(std::move(path));
  }
  int Id(const std::string& city) { return CityIndex(city); }
};

TEST_F(RoadTest, RoutesFollowTheShortestRoadsAndKeepTheFirstOfEqualOnes) {
  struct Case {
    const char* what;
    int direct;  // length of the road A-C
    std::vector<std::string> route;
    std::vector<int> roads;  // entries of the directed road list
    int distance, weight;
  };
  const Case cases[] = {
      {"the way round is shorter", 30, {"A", "B", "C"}, {0, 2}, 20, 30},
      {"a tie keeps the direct road", 20, {"A", "C"}, {4}, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data::Info::Reset();
    for (const char* city : {"A", "B", "C"}) AddCity(city, "", 1000);
    Road("A", "B", 10);
    Road("B", "C", 10);
    Road("A", "C", c.direct);
    RoadGraph& graph = RoadGraph::Current();
    graph.Build(World(), {0, 0});
    std::vector<std::string> names;
    for (int city : graph.GetPathCity(Id("A"), Id("C"))) names.push_back(World().GetCityInfo(city).Name);
    EXPECT_EQ(names, c.route);
    EXPECT_EQ(graph.RouteRoads(Id("A"), Id("C")), c.roads);
    EXPECT_EQ(graph.Distance(Id("A"), Id("C")), c.distance);
    EXPECT_EQ(graph.GetPathLength(Id("A"), Id("C")), c.weight);
    EXPECT_EQ(graph.GetPathCity(Id("B"), Id("B")), std::vector<int>{Id("B")});
    EXPECT_TRUE(graph.RouteRoads(Id("B"), Id("B")).empty());
  }
}

TEST_F(RoadTest, EveryRoadRunsBothWaysInMapCoordinates) {
  for (const char* city : {"A", "B", "C"}) AddCity(city, "", 1000);
  AddCity("D", "", 1000);  // reached by no road
  Road("A", "B", 7, {{0, 0}, {50, 20}, {100, 40}});
  Road("B", "A", 9, {{100, 40}, {0, 0}});
  Road("B", "C", 5);
  RoadGraph& graph = RoadGraph::Current();
  graph.Build(World(), {200, 100});
  ASSERT_EQ(graph.pathInfos.size(), 6u);
  const campaign::PathCity& forward = graph.pathInfos[0];
  const campaign::PathCity& back = graph.pathInfos[1];
  EXPECT_EQ(forward.PathId, 0);
  EXPECT_EQ(back.PathId, 0);
  EXPECT_EQ(back.Start, Id("B"));
  EXPECT_EQ(back.Length, 7);
  // The data file's (0, 0) is the map's top-left corner.
  EXPECT_EQ(forward.Points.front(), (engine::Vec2{-100, 50}));
  EXPECT_EQ(back.Points.front(), forward.Points.back());
  // A second road between the same cities adds no second neighbour, and its length counts.
  EXPECT_EQ(graph.Near(Id("B")), (std::vector<int>{Id("A"), Id("C")}));
  EXPECT_EQ(graph.Distance(Id("A"), Id("B")), 9);
  EXPECT_TRUE(graph.Near(Id("D")).empty());
  EXPECT_TRUE(graph.Near(99).empty());
  EXPECT_EQ(graph.GetPathCity(Id("A"), Id("D")), (std::vector<int>{Id("A"), Id("D")}));
  EXPECT_TRUE(graph.RouteRoads(Id("A"), Id("D")).empty());
}

TEST_F(RoadTest, ARoadToAnUnknownCityIsABrokenDataFile) {
  AddCity("A", "", 1000);
  Road("A", "无此城", 5);
  EXPECT_THROW(RoadGraph::Current().Build(World(), {0, 0}), data::DataError);
}

TEST_F(RoadTest, ARetreatTurnsBackWhereTheArmyStands) {
  for (const char* city : {"A", "B"}) AddCity(city, "", 1000);
  Road("A", "B", 10, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
  RoadGraph& graph = RoadGraph::Current();
  graph.Build(World(), {0, 0});
  InfoBean::Army army;
  army.Start = "A";
  army.End = "B";
  graph.InitPath(army);
  EXPECT_EQ(army.Paths, std::vector<int>{0});
  EXPECT_EQ(army.NextPointId, 1);
  army.NextPointId = 3;  // past (10, 0) and (20, 0), heading for (30, 0)
  army.Start = "B";
  army.End = "A";
  graph.EscapePath(army);
  EXPECT_EQ(army.Paths, std::vector<int>{1});
  ASSERT_EQ(army.CurrentPoint.size(), 4u);
  EXPECT_EQ(army.CurrentPoint[static_cast<size_t>(army.NextPointId)], (engine::Vec2{20, 0}));
}

// ---- The map at work ----

// Rulers 我 (the player), 乙, 丙 and 贼. 乙城 at (0, 0), 空城 (nobody's) at (110, 0), 丙城 at (220, 0),
// joined in a line by straight roads of two points.
class HeadlessMapTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    Ctrl().SetRandomSource(&lowest);
    Ctrl().SetHost(&map);
    for (const char* king : {"我", "乙", "丙", "贼"}) AddKing(king);
    World().PlayerKing = 0;
    AddCity("乙城", "乙", 100000).Pos = {0, 0};
    AddCity("空城", "", 0).Pos = {110, 0};
    AddCity("丙城", "丙", 100000).Pos = {220, 0};
    Road("乙城", "空城", 110, {{0, 0}, {110, 0}});
    Road("空城", "丙城", 110, {{110, 0}, {220, 0}});
    World().system.Year = 185;
    World().system.Month = 1;
    World().system.Day = 1;
    map.Open();
  }

  // An army sent out by its city, as an expedition leaves.
  InfoBean::Army& Send(const std::string& from, const std::string& to, const std::vector<std::string>& names) {
    std::vector<InfoBean::General*> generals;
    for (const std::string& name : names) generals.push_back(&G(name));
    ai.SetArmy(CityIndex(from), CityIndex(to), generals, static_cast<int>(generals.size()));
    return *World().armys.back();
  }
  // Frames of 0.1 s until the test holds or the frames run out.
  template <class Until>
  bool RunUntil(Until until, int frames = 2000) {
    for (int i = 0; i < frames; ++i) {
      if (until()) return true;
      map.Frame(0.1f);
    }
    return until();
  }

  Lowest lowest;
  campaign::HeadlessMap map;
};

TEST_F(HeadlessMapTest, MonthsHaveTheirDays) {
  const std::tuple<int, int, int> cases[] = {{2, 184, 29}, {2, 189, 28}, {2, 200, 28}, {2, 208, 29}, {2, 400, 29},
                                             {1, 185, 31}, {7, 185, 31}, {8, 185, 30}, {9, 185, 31}, {12, 185, 30}};
  for (auto [month, year, days] : cases)
    EXPECT_EQ(campaign::HeadlessMap::MonthDays(month, year), days) << month << "/" << year;
}

TEST_F(HeadlessMapTest, AYearRunsItsDaysMonthsAndYearEnd) {
  for (int year : {185, 184}) {
    SCOPED_TRACE(year);
    World().system = InfoBean::TimeSystem();
    World().system.Year = year;
    InfoBean::City& city = C("乙城");
    city.Money = 0;
    city.Reservist = city.ReservistMax();  // nothing to buy: the money stays
    InfoBean::General& g = Serve("将" + std::to_string(year), city);
    g.HP = 0;
    g.Busy = 1;
    std::vector<int> hpAtMonth;
    int months = 0;
    map.onMonth = [&] {
      ++months;
      hpAtMonth.push_back(g.HP);
    };
    map.Open();
    int ticks = 0;
    while (map.Frame(0.2f)) ++ticks;
    // Every frame of 0.2 s is one tick; the last one ends the year.
    EXPECT_EQ(ticks + 1, year == 184 ? 353 : 352);
    EXPECT_FALSE(map.Frame(0.2f));
    EXPECT_EQ(World().system.Year, year + 1);
    EXPECT_EQ(World().system.Month, 1);
    EXPECT_EQ(World().system.Day, 1);
    EXPECT_EQ(months, 12);
    // Days 5, 10, 15, 20 and 25 of January each give back 4 of the 100 HP.
    ASSERT_FALSE(hpAtMonth.empty());
    EXPECT_EQ(hpAtMonth[0], 20);
    EXPECT_EQ(g.Busy, 0);
    // Four seasons of income and the yearly one, for a computer city of 100000 people: 120 % of 450 and
    // 130 % of 3000, the latter 3899 in single precision.
    EXPECT_EQ(city.Money, 4 * 540 + 3899);
    city.Generals.Clear();
    g.City.clear();
    g.King.clear();
  }
}

TEST_F(HeadlessMapTest, ArmiesMarchAtTheirCommandersSpeed) {
  struct Case {
    int gameSpeed;
    int str;
    bool escaping;
    float perSecond;
  };
  const Case cases[] = {{1, 0, false, 11},     {1, 39, false, 11},   {1, 40, false, 12},   {1, 299, false, 24},
                        {20, 300, false, 120}, {20, 300, true, 180}, {5, 100, true, 52.5f}};
  Staff(C("乙城"), {"留"});  // someone keeps the city
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    Ctrl().gameSpeed = c.gameSpeed;
    InfoBean::General& g = Serve("速" + std::to_string(++n), C("乙城"), c.str);
    InfoBean::Army& army = Send("乙城", "空城", {g.Name});
    if (c.escaping) map.SetEscape(army);
    float before = army.Pos.x;
    map.Frame(0.1f);
    EXPECT_NEAR(army.Pos.x - before, c.perSecond / 10, 1e-4);
    Ctrl().RemoveArmy(army);
  }
}

TEST_F(HeadlessMapTest, AnArmyTakesTheFreeCityAtTheEndOfItsRoad) {
  Staff(C("乙城"), {"甲", "乙二"});
  InfoBean::Army& army = Send("乙城", "空城", {"甲"});
  EXPECT_EQ(army.State, 1);
  EXPECT_EQ(army.Pos, (engine::Vec2{0, 0}));
  ASSERT_TRUE(RunUntil([&] { return World().armys.empty(); }));
  EXPECT_EQ(C("空城").King, "乙");
  EXPECT_EQ(C("空城").Major, "甲");
  EXPECT_EQ(Names(C("空城")), std::vector<std::string>{"甲"});
  EXPECT_TRUE(K("乙").Cities.Contains("空城"));
  ExpectSound();
}

TEST_F(HeadlessMapTest, HostileArmiesMeetWithinTenUnits) {
  for (float gap : {10.0f, 9.99f}) {
    SCOPED_TRACE(gap);
    data::Info::Reset();
    for (const char* king : {"我", "乙", "丙", "贼"}) AddKing(king);
    AddCity("乙城", "乙", 0).Pos = {0, 0};
    AddCity("丙城", "丙", 0).Pos = {gap, 0};
    Road("乙城", "丙城", 10, {{0, 0}, {gap, 0}});
    March("乙", {"乙将"}, "乙城").State = 0;
    March("丙", {"丙将"}, "丙城").State = 0;
    map.Open();  // both stand garrisoned beside their cities
    const int before = map.Counts().armyWars;
    map.Frame(0.01f);
    EXPECT_EQ(map.Counts().armyWars - before, gap < 10 ? 1 : 0);
    ExpectSound();
  }
}

TEST_F(HeadlessMapTest, AComputerArmyAtAHostileCityFightsForIt) {
  Staff(C("乙城"), {"攻一", "攻二", "留一", "留二"}, 90);
  Staff(C("丙城"), {"守"}, 10);
  G("守").HP = 1;
  InfoBean::Army& army = Send("乙城", "丙城", {"攻一", "攻二"});
  (void)army;
  ASSERT_TRUE(RunUntil([&] { return map.Counts().cityWars > 0; }));
  // Two strong attackers against one weak defender: the city falls, and they hold it now.
  EXPECT_EQ(C("丙城").King, "乙");
  EXPECT_TRUE(C("丙城").Generals.Contains("攻一"));
  ExpectSound();
}

TEST_F(HeadlessMapTest, WhatDoesNotFitInACityMarchesOn) {
  InfoBean::City& free = C("空城");  // no people: room for 5
  free.King = "乙";
  K("乙").Cities.Set("空城", CityIndex("空城"));
  Staff(free, {"住一", "住二", "住三"});
  Staff(C("乙城"), {"乙", "谋", "兵一", "兵二", "兵三", "留"});
  G("谋").BaseINT = 99;
  InfoBean::Army& army = Send("乙城", "空城", {"兵一", "乙", "兵二", "谋", "兵三"});
  army.Money = 70;
  army.Pos = {100, 0};  // there within the month, before any income or purchase
  const int moneyBefore = free.Money;
  ASSERT_EQ(army.Major, "乙");
  ASSERT_EQ(army.Wise, "谋");
  ASSERT_TRUE(RunUntil([&] { return free.Generals.Count() == 5; }));
  // The ruler first (he commands as well), then the strategist.
  EXPECT_TRUE(free.Generals.Contains("乙"));
  EXPECT_TRUE(free.Generals.Contains("谋"));
  EXPECT_EQ(free.Money, moneyBefore + 70);
  ASSERT_EQ(World().armys.size(), 1u);
  EXPECT_EQ(army.Money, 0);
  EXPECT_EQ(army.Generals, (std::vector<std::string>{"兵一", "兵二", "兵三"}));
  EXPECT_EQ(army.Major, "兵一");
  // The first free or own neighbour is the way on: back to 乙城.
  EXPECT_EQ(army.Start, "空城");
  EXPECT_EQ(army.End, "乙城");
  EXPECT_EQ(army.State, 1);
  ExpectSound();
}

TEST_F(HeadlessMapTest, IdleArmiesGoIntoTheirOwnCityAtTheMonthsChange) {
  InfoBean::Army& idle = March("乙", {"闲"}, "乙城");
  idle.State = 0;
  InfoBean::Army& away = March("乙", {"外"}, "丙城");
  away.State = 0;
  map.Open();
  ASSERT_TRUE(RunUntil([&] { return World().system.Month == 2; }));
  EXPECT_EQ(G("闲").City, "乙城");
  EXPECT_EQ(World().armys.size(), 1u);
  EXPECT_EQ(World().armys[0]->Generals, std::vector<std::string>{"外"});
}

TEST_F(HeadlessMapTest, AnArmyWithNoRoadToItsGoalStandsBesideItsCity) {
  AddCity("孤岛", "", 1000);
  map.Open();
  InfoBean::Army& army = March("乙", {"迷"}, "乙城", "孤岛");
  army.State = 3;
  map.Frame(0.01f);
  EXPECT_EQ(army.State, 0);
  EXPECT_EQ(army.End, "");
  EXPECT_EQ(army.Pos, (engine::Vec2{0, 0}));
  ASSERT_TRUE(RunUntil([&] { return World().armys.empty(); }));
  EXPECT_EQ(G("迷").City, "乙城");
}

TEST_F(HeadlessMapTest, AFleeingPlayerArmyPassesHostileCitiesButTheLast) {
  C("空城").King = "乙";
  K("乙").Cities.Set("空城", CityIndex("空城"));
  Staff(C("空城"), {"乙守"});
  InfoBean::Army& army = March("我", {"我将"}, "乙城", "丙城");
  RoadGraph::Current().InitPath(army);
  army.Pos = {105, 0};  // near 空城, the end of its first road
  map.SetEscape(army);
  ASSERT_TRUE(RunUntil([&] { return map.Counts().cityWars > 0; }));
  // The one war is at 丙城, the end of the route, which the army takes.
  EXPECT_EQ(map.Counts().cityWars, 1);
  EXPECT_EQ(C("空城").King, "乙");
  EXPECT_EQ(C("丙城").King, "我");
}

TEST_F(HeadlessMapTest, BandsPassThePlayersArmyBy) {
  World().Message2().LinesBoss.assign(16, "!");
  AddGeneral("贼首", "");
  auto band = std::make_unique<data::Boss>();
  band->Major = "贼首";
  band->Generals = {"贼首"};
  data::Boss& near = *band;
  World().bosses.push_back(std::move(band));
  InfoBean::Army& army = March("我", {"我将"}, "乙城");
  army.State = 0;
  map.Open();
  near.Pos = army.Pos + engine::Vec2{1, 0};
  map.Frame(0.01f);
  EXPECT_EQ(map.Counts().armyWars, 0);
  EXPECT_EQ(World().bosses.size(), 1u);
}

TEST_F(HeadlessMapTest, TheVictoryPoseAndTheEscapeLastTheirTime) {
  Staff(C("乙城"), {"甲", "留"});
  InfoBean::Army& army = Send("乙城", "空城", {"甲"});
  // Frames of a quarter second: the pose ends in the fourth (1 s > 0.8 s), the escape in the eighth.
  for (auto [state, frames] : {std::pair{2, 3}, std::pair{3, 7}}) {
    SCOPED_TRACE(state);
    army.State = state;
    army.TimeTick = 0;
    for (int i = 0; i < frames; ++i) map.Frame(0.25f);
    EXPECT_EQ(army.State, state);
    map.Frame(0.25f);
    EXPECT_EQ(army.State, 1);
  }
}

}  // namespace
}  // namespace campaigntest
