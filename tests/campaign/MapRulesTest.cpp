// The map rules as the map scene drives them: the calendar, changed destinations, wars with the player,
// contacts that freeze the map, entering cities, the month change and the year's close.
#include <cmath>
#include <limits>

#include "AITestSupport.h"
#include "campaign/MapRules.h"
#include "campaign/Tournament.h"
#include "data/Setup.h"
#include "data/WorldLimits.h"

namespace campaigntest {
namespace {

using campaign::MapEncounter;
using campaign::MapRules;
using campaign::RoadGraph;

// Draws the lowest value of every range, for steps whose draws these tests do not look at.
class Lowest : public campaign::RandomSource {
 public:
  int Range(int lo, int) override { return lo; }
  float Range(float lo, float) override { return lo; }
};

// The map scene's side of the rules: it keeps what it is told.
class SceneSide : public campaign::MapHost {
 public:
  std::vector<MapEncounter> encounters;
  std::vector<bool> yearEnds;
  int months = 0;

  void Encounter(const MapEncounter& encounter) override { encounters.push_back(encounter); }
  void MonthChanged() override { ++months; }
  void YearEnded(bool withinLimit) override { yearEnds.push_back(withinLimit); }
};

// Rulers 我 (the player), 乙, 丙 and 贼. 我城 at (0, 0), 空城 (nobody's) at (100, 0), 乙城 at (200, 0), joined
// in a line by straight roads of two points; 孤城 at (0, 300) has no road.
class MapRulesTest : public AITest {
 protected:
  void SetUp() override {
    AITest::SetUp();
    events.scene = campaign::SceneType::Map;
    for (const char* king : {"我", "乙", "丙", "贼"}) AddKing(king);
    World().PlayerKing = 0;
    AddCity("我城", "我", 100000).Pos = {0, 0};
    AddCity("空城", "", 0).Pos = {100, 0};
    AddCity("乙城", "乙", 100000).Pos = {200, 0};
    AddCity("孤城", "", 0).Pos = {0, -300};
    Road("我城", "空城", {{0, 0}, {100, 0}});
    Road("空城", "乙城", {{100, 0}, {200, 0}});
    Reopen();
  }

  void Road(const std::string& from, const std::string& to, std::vector<engine::Vec2> points) {
    InfoBean::Path path;
    path.Sequence = World().PathCount() + 1;
    path.Start = from;
    path.End = to;
    path.Length = 100;
    path.Point = std::move(points);
    World().SetPathInfo(std::move(path));
  }
  // The map opens again (no war pending, the calendar running), on a map whose data-file and map
  // coordinates agree in x.
  void Reopen() {
    rules.Open();
    RoadGraph::Current().Build(World(), {0, 0});
  }
  engine::Vec2 At(const std::string& city) {
    return RoadGraph::Current().cityPos[static_cast<size_t>(CityIndex(city))];
  }
  // An army standing on the last point of the road from one city to the next.
  InfoBean::Army& AtRoadEnd(const std::string& king, const std::string& general, const std::string& from,
                            const std::string& to) {
    InfoBean::Army& army = March(king, {general}, from, to);
    RoadGraph::Current().InitPath(army);
    army.NextPointId = static_cast<int>(army.CurrentPoint.size()) - 1;
    army.Pos = army.CurrentPoint.back();
    return army;
  }
  InfoBean::Army& StandingAt(const std::string& king, const std::string& general, engine::Vec2 pos, int state = 0) {
    InfoBean::Army& army = March(king, {general}, "我城");
    army.State = state;
    army.Pos = pos;
    return army;
  }
  void SetDate(int year, int month, int day) {
    World().system.Year = year;
    World().system.Month = month;
    World().system.Day = day;
  }

  Lowest lowest;
  SceneSide scene;
  MapRules rules{scene};
};

// ---- Calendar ----

TEST_F(MapRulesTest, ATickNeedsStrictlyMoreThanItsPeriod) {
  for (int speed : {1, 20}) {
    SCOPED_TRACE(speed);
    Ctrl().gameSpeed = speed;
    Reopen();
    SetDate(185, 1, 2);
    const float period = MapRules::TickPeriod(speed);
    EXPECT_FLOAT_EQ(period, speed == 1 ? 0.13f : 0.0825f);
    rules.Step(period, false);
    EXPECT_EQ(World().system.Day, 2);
    rules.Step(0.001f, false);
    EXPECT_EQ(World().system.Day, 3);
    EXPECT_EQ(rules.TimeTick(), 0.0f);  // the time beyond the period is dropped
  }
}

TEST_F(MapRulesTest, AStillMapKeepsItsAccumulatedTime) {
  SetDate(185, 1, 2);
  rules.Step(0.1f, false);
  rules.Step(0.1f, true);
  EXPECT_FLOAT_EQ(rules.TimeTick(), 0.1f);
  EXPECT_EQ(World().system.Day, 2);
  rules.Step(0.05f, false);
  EXPECT_EQ(World().system.Day, 3);
}

TEST_F(MapRulesTest, EachTickMovesTheDateByTheMonthTable) {
  Ctrl().SetRandomSource(&lowest);
  struct Case {
    int year, month, day;  // before the tick
    int toYear, toMonth, toDay;
    int months;  // month actions run
    bool yearEnd;
  };
  const Case cases[] = {
      {185, 1, 29, 185, 1, 30, 0, false},  // day 30 of a 31-day month is an ordinary day
      {185, 1, 30, 185, 2, 1, 1, false},   // and never a day 31
      {185, 8, 29, 185, 9, 1, 1, false},   // August has 30 days
      {184, 2, 27, 184, 2, 28, 0, false},  // February of a leap year has 29
      {184, 2, 28, 184, 3, 1, 1, false},  {189, 2, 27, 189, 3, 1, 1, false},
      {189, 2, 28, 189, 1, 1, 0, false},  // a stored day past its month: month 1 of the same year
      {185, 6, 45, 185, 1, 1, 0, false},  {185, 12, 29, 186, 1, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month) + "/" + std::to_string(c.day));
    Reopen();
    scene.months = 0;
    scene.yearEnds.clear();
    SetDate(c.year, c.month, c.day);
    rules.Step(0.2f, false);
    EXPECT_EQ(World().system.Year, c.toYear);
    EXPECT_EQ(World().system.Month, c.toMonth);
    EXPECT_EQ(World().system.Day, c.toDay);
    EXPECT_EQ(scene.months, c.months);
    EXPECT_EQ(scene.yearEnds.size(), c.yearEnd ? 1u : 0u);
    EXPECT_EQ(rules.IsStop(), c.yearEnd);
  }
}

TEST_F(MapRulesTest, TheSeasonsIncomeComesBeforeTheMonthAction) {
  // 乙城 sends an expedition at the month change and takes up to a third of its money: the range drawn
  // shows the money the city had by then, the income of 540 included.
  InfoBean::City& city = C("乙城");
  city.Money = 0;
  Staff(city, {"一", "二", "三", "四"});
  random.Push({0, 0, 0, 0, 0, 0});
  SetDate(185, 1, 30);
  rules.Step(0.2f, false);
  ASSERT_EQ(World().system.Month, 2);
  ASSERT_FALSE(random.Asked().empty());
  EXPECT_EQ(random.Asked().back(), (std::pair<int, int>{0, 540 / 3}));
  EXPECT_EQ(World().armys.size(), 1u);
}

TEST_F(MapRulesTest, TheYearEndStopsAndPausesTheMapAndTellsTheYearLimit) {
  Rules().yearLimit = {30, 30, 30};
  for (auto [year, within] : {std::pair{212, true}, std::pair{213, false}}) {
    SCOPED_TRACE(year);
    Reopen();
    scene.yearEnds.clear();
    events.said.clear();
    SetDate(year, 12, 29);
    rules.Step(0.2f, false);
    EXPECT_EQ(World().system.Year, year + 1);
    EXPECT_EQ(scene.yearEnds, std::vector<bool>{within});
    EXPECT_EQ(events.said, std::vector<std::string>{"pause"});
    EXPECT_TRUE(rules.IsStop());
    rules.Step(0.2f, false);  // stopped until the map opens again
    EXPECT_EQ(World().system.Day, 1);
  }
}

TEST_F(MapRulesTest, TheYearsCloseClearsTheMarksAndDecidesTheTournament) {
  Ctrl().SetRandomSource(&lowest);
  InfoBean::General& g = Serve("忙", C("乙城"));
  for (auto [year, due] : {std::pair{187, 1}, std::pair{188, 0}}) {
    SCOPED_TRACE(year);
    g.Busy = 1;
    Ctrl().canShowAD = 0;
    Ctrl().autonomyAffair = 1;
    World().system.Year = year;
    MapRules::TimeOver();
    EXPECT_EQ(g.Busy, 0);
    EXPECT_EQ(Ctrl().canShowAD, 1);
    EXPECT_EQ(Ctrl().autonomyAffair, 0);
    EXPECT_EQ(campaign::Tournament::Instance().matchState, due);
  }
  campaign::Tournament::Instance().Reset();
}

// ---- Routes ----

// A(0, 0) - B(30, 0) - C(60, 0) - D(90, 0) in a line, each road with points every 10 or 15 units; E at
// (0, -50) alone.
class ChangePathTest : public MapRulesTest {
 protected:
  void SetUp() override {
    AITest::SetUp();
    const std::pair<const char*, engine::Vec2> cities[] = {
        {"A", {0, 0}}, {"B", {30, 0}}, {"C", {60, 0}}, {"D", {90, 0}}, {"E", {0, 50}}};
    for (const auto& [city, pos] : cities) AddCity(city, "", 1000).Pos = pos;
    Road("A", "B", {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    Road("B", "C", {{30, 0}, {45, 0}, {60, 0}});
    Road("C", "D", {{60, 0}, {90, 0}});
    RoadGraph::Current().Build(World(), {0, 0});
  }
  // An army of the route A to C, on road `road` of it, heading for point `next`.
  InfoBean::Army OnRoute(int road, int next) {
    InfoBean::Army army;
    army.Start = "A";
    army.End = "C";
    RoadGraph::Current().InitPath(army);
    army.CurrentPath = road;
    army.CurrentPoint =
        RoadGraph::Current().pathInfos[static_cast<size_t>(army.Paths[static_cast<size_t>(road)])].Points;
    army.NextPointId = next;
    return army;
  }
  engine::Vec2 Heading(const InfoBean::Army& army) { return army.CurrentPoint[static_cast<size_t>(army.NextPointId)]; }
};

TEST_F(ChangePathTest, ANewDestinationTurnsBackOrCarriesOnWhereTheArmyStands) {
  struct Case {
    const char* what;
    int road, next;  // where the army is on the route A to C
    const char* to;
    std::vector<int> paths;  // the new route, entries of the directed road list
    const char* start;
    engine::Vec2 heading;
  };
  const Case cases[] = {
      {"back to A: the road reversed, towards the point passed last", 0, 2, "A", {1}, "B", {10, 0}},
      {"on to B: the same road, the same point", 0, 2, "B", {0}, "A", {20, 0}},
      {"beyond B: the same road first", 0, 2, "C", {0, 2}, "A", {20, 0}},
      {"from a later road: back to the point passed last", 1, 1, "D", {2, 4}, "B", {30, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InfoBean::Army army = OnRoute(c.road, c.next);
    ASSERT_TRUE(rules.ChangePath(CityIndex(c.to), army));
    EXPECT_EQ(army.Paths, c.paths);
    EXPECT_EQ(army.Start, c.start);
    EXPECT_EQ(army.End, c.to);
    EXPECT_EQ(army.CurrentPath, 0);
    EXPECT_EQ(Heading(army), c.heading);
  }
}

TEST_F(ChangePathTest, ARetreatIsPlannedByTheRoadsOfTheRoute) {
  random.Push({1});  // the second neighbour of B, for the army without a route
  struct Case {
    const char* what;
    int roads;  // roads in the route: 1, 2, or 0 for an army standing at B
    std::vector<int> paths;
    const char* start;
    const char* end;
    engine::Vec2 heading;
  };
  const Case cases[] = {
      {"one road: re-planned as the rules left it", 1, {1}, "B", "A", {10, 0}},
      {"more: back along the road it is on", 2, {3}, "C", "B", {30, 0}},
      {"none: to a neighbour of its city", 0, {2}, "B", "C", {45, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InfoBean::Army army;
    if (c.roads == 1) {
      army = OnRoute(0, 2);
      army.Paths = {0};
      army.Start = "B";  // as the settlement of a lost war turns it back
      army.End = "A";
    } else if (c.roads == 2) {
      army = OnRoute(1, 1);
    } else {
      army.Start = "B";
    }
    army.State = 3;
    rules.RefreshArmy(army);
    EXPECT_EQ(army.Paths, c.paths);
    EXPECT_EQ(army.Start, c.start);
    EXPECT_EQ(army.End, c.end);
    EXPECT_EQ(Heading(army), c.heading);
    EXPECT_EQ(army.State, 3);
  }
}

TEST_F(ChangePathTest, AnArmyFacesTheWayItWalks) {
  struct Case {
    engine::Vec2 to;
    int direction;  // 0 sideways, 1 up, 2 down
    bool flipped;   // walking to the right
  };
  const Case cases[] = {{{10, 0}, 0, true},    {{-10, 0}, 0, false}, {{10, 5.7f}, 0, true}, {{10, 6}, 1, true},
                        {{-10, -6}, 2, false}, {{0, 10}, 1, true},   {{0, 0}, 0, true}};
  for (const Case& c : cases) {
    InfoBean::Army army;
    army.CurrentPoint = {{0, 0}, c.to};
    army.NextPointId = 1;
    MapRules::CheckDirection(army);
    EXPECT_EQ(army.Direction, c.direction) << c.to.x << ", " << c.to.y;
    EXPECT_EQ(army.IsFlipped, c.flipped) << c.to.x << ", " << c.to.y;
  }
}

TEST_F(ChangePathTest, AnUnreachableDestinationChangesNothing) {
  InfoBean::Army army = OnRoute(0, 2);
  army.State = 0;
  const InfoBean::Army before = army;
  EXPECT_FALSE(rules.ChangePath(CityIndex("E"), army));
  EXPECT_EQ(army.Paths, before.Paths);
  EXPECT_EQ(army.End, before.End);
  EXPECT_EQ(army.NextPointId, before.NextPointId);
  EXPECT_EQ(army.State, 0);
  InfoBean::Army idle;  // on no road at all
  EXPECT_FALSE(rules.ChangePath(CityIndex("B"), idle));
}

TEST_F(ChangePathTest, AGarrisonedArmyGivenADestinationMarches) {
  InfoBean::Army army = OnRoute(0, 2);
  army.State = 0;
  ASSERT_TRUE(rules.ChangePath(CityIndex("C"), army));
  EXPECT_EQ(army.State, 1);
}

TEST_F(ChangePathTest, ARoadOfFewerThanTwoPointsIsTheStraightLine) {
  Road("D", "E", {{90, 0}});
  RoadGraph& graph = RoadGraph::Current();
  graph.Build(World(), {0, 0});
  const campaign::PathCity& road = graph.pathInfos[6];
  EXPECT_EQ(road.Points, (std::vector<engine::Vec2>{{90, 0}, {0, -50}}));
  EXPECT_EQ(graph.pathInfos[7].Points, (std::vector<engine::Vec2>{{0, -50}, {90, 0}}));
  InfoBean::Army army;
  army.Start = "D";
  army.End = "E";
  graph.InitPath(army);
  EXPECT_EQ(Heading(army), (engine::Vec2{0, -50}));
}

// ---- Contacts with the player ----

TEST_F(MapRulesTest, EveryWarWithThePlayerHandsTheHostOneEncounter) {
  World().Message2().LinesBoss.clear();
  for (int i = 0; i < 16; ++i) World().Message2().LinesBoss.push_back("L" + std::to_string(i));
  World().Message2().LinesBoss[13] = "%s，看招！%s";
  struct Case {
    const char* what;
    MapEncounter::Kind kind;
    int warType;
  };
  const Case cases[] = {{"a computer army at the player's city", MapEncounter::Kind::Defense, 1},
                        {"the player's army at a computer city", MapEncounter::Kind::Attack, 0},
                        {"the player's army meets a computer army", MapEncounter::Kind::Armies, 2},
                        {"a computer army meets the player's army", MapEncounter::Kind::Armies, 2},
                        {"the player's army meets a band", MapEncounter::Kind::Band, 3}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World().armys.clear();
    World().bosses.clear();
    Reopen();
    scene.encounters.clear();
    events.said.clear();
    const std::string mine = "我将" + std::to_string(n), theirs = "乙将" + std::to_string(n);
    MapEncounter want;
    want.kind = c.kind;
    switch (n++) {
      case 0: {
        InfoBean::Army& army = AtRoadEnd("乙", theirs, "空城", "我城");
        want.computer.army = &army;
        want.player.city = &C("我城");
        want.player.cityIndex = CityIndex("我城");
        want.camera = At("我城");
        want.lines = {{theirs, "我方我城被敌方" + theirs + "部队进攻！"}};
        break;
      }
      case 1: {
        InfoBean::Army& army = AtRoadEnd("我", mine, "空城", "乙城");
        want.computer.city = &C("乙城");
        want.computer.cityIndex = CityIndex("乙城");
        want.player.army = &army;
        want.camera = At("乙城");
        want.lines = {{mine, "我方" + mine + "部队进攻乙城！"}};
        break;
      }
      case 2: {
        want.player.army = &StandingAt("我", mine, {50, 0});
        want.computer.army = &StandingAt("乙", theirs, {55, 0});
        want.camera = {50, 0};
        want.lines = {{mine, "我方" + mine + "部队进攻敌方" + theirs + "部队！"}};
        break;
      }
      case 3: {
        want.computer.army = &StandingAt("乙", theirs, {55, 0});
        want.player.army = &StandingAt("我", mine, {50, 0});
        want.camera = {55, 0};
        want.lines = {{theirs, "我方" + theirs + "部队遭遇敌方" + mine + "部队！"}};
        break;
      }
      case 4: {
        want.player.army = &StandingAt("我", mine, {50, 0});
        auto band = std::make_unique<data::Boss>();
        band->King = band->Major = "贼首";
        band->Type = 4;
        band->Generals = {"贼首"};
        band->Pos = {52, 0};
        AddGeneral("贼首", "");
        want.computer.band = band.get();
        World().bosses.push_back(std::move(band));
        random.Push({2});  // the third challenge of a band of type 4
        want.camera = {50, 0};
        want.lines = {{"贼首", "L5"}, {mine, mine + "，看招！" + mine}};
        break;
      }
    }
    rules.Step(0.01f, false);
    ASSERT_EQ(scene.encounters.size(), 1u);
    const MapEncounter& got = scene.encounters[0];
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.computer.army, want.computer.army);
    EXPECT_EQ(got.computer.city, want.computer.city);
    EXPECT_EQ(got.computer.cityIndex, want.computer.cityIndex);
    EXPECT_EQ(got.computer.band, want.computer.band);
    EXPECT_EQ(got.player.army, want.player.army);
    EXPECT_EQ(got.player.city, want.player.city);
    EXPECT_EQ(got.player.cityIndex, want.player.cityIndex);
    EXPECT_EQ(got.camera, want.camera);
    ASSERT_EQ(got.lines.size(), want.lines.size());
    for (size_t i = 0; i < got.lines.size(); ++i) {
      EXPECT_EQ(got.lines[i].speaker, want.lines[i].speaker);
      EXPECT_EQ(got.lines[i].text, want.lines[i].text);
    }
    EXPECT_TRUE(rules.IsWar());
    EXPECT_EQ(events.said, std::vector<std::string>{"pause"});
    MapRules::StartWar(got);
    EXPECT_EQ(campaign::War::Instance().type, c.warType);
  }
}

TEST_F(MapRulesTest, AWarWithThePlayerFreezesTheRestOfTheFrameAndTheMap) {
  Ctrl().SetRandomSource(&lowest);
  AtRoadEnd("我", "我将", "空城", "乙城");
  // Two computer armies that would meet, stepped after the player's contact.
  StandingAt("乙", "乙将", {0, 200});
  InfoBean::Army& other = StandingAt("丙", "丙将", {1, 200});
  rules.Step(0.01f, false);
  ASSERT_EQ(scene.encounters.size(), 1u);
  EXPECT_EQ(rules.Counts().armyWars, 0);
  EXPECT_EQ(World().armys.size(), 3u);
  SetDate(185, 1, 2);
  rules.Step(1.0f, false);
  EXPECT_EQ(World().system.Day, 2);
  EXPECT_EQ(other.Pos, (engine::Vec2{1, 200}));
  EXPECT_EQ(rules.Counts().armyWars, 0);
}

TEST_F(MapRulesTest, EscapingArmiesNeitherMeetNorAreMet) {
  struct Case {
    int mine, theirs;  // states: 0 garrisoned, 2 victory pose, 3 escaping
    bool meet;
  };
  const Case cases[] = {{0, 0, true}, {2, 0, true}, {0, 2, true}, {3, 0, false}, {0, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mine) + " " + std::to_string(c.theirs));
    World().armys.clear();
    Reopen();
    scene.encounters.clear();
    StandingAt("我", "我将", {50, 0}, c.mine);
    StandingAt("乙", "乙将", {55, 0}, c.theirs);
    rules.Step(0.01f, false);
    EXPECT_EQ(scene.encounters.size(), c.meet ? 1u : 0u);
  }
}

TEST_F(MapRulesTest, AHiddenArmyPassesBandsButStillMeetsArmies) {
  struct Case {
    int hide;
    bool band;  // a band beside the army, else a computer army
    bool meet;
  };
  const Case cases[] = {{0, true, true}, {1, true, false}, {1, false, true}};
  World().Message2().LinesBoss.assign(16, "!");
  AddGeneral("贼首", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hide) + (c.band ? " band" : " army"));
    World().armys.clear();
    World().bosses.clear();
    Reopen();
    scene.encounters.clear();
    StandingAt("我", "我将", {50, 0}).Hide = c.hide;
    if (c.band) {
      auto band = std::make_unique<data::Boss>();
      band->Major = "贼首";
      band->Generals = {"贼首"};
      band->Pos = {55, 0};
      World().bosses.push_back(std::move(band));
      if (c.meet) random.Push({0});
    } else {
      StandingAt("乙", "乙将", {55, 0});
    }
    rules.Step(0.01f, false);
    EXPECT_EQ(scene.encounters.size(), c.meet ? 1u : 0u);
  }
}

// ---- Entering cities and the month change ----

TEST(BringMoneyInTest, TheArmysMoneyGoesInWholeAndOnlyTheWorldsMoneyBoundStopsIt) {
  const int kMax = data::WorldLimits::MoneyMax(data::Setup::Instance());
  struct Case {
    int city, army, expected;
  } cases[] = {
      {0, 0, 0},
      {500, 250, 750},
      {999990, 100, 1000090},  // past the money limit of the data set
      {kMax - 5, 5, kMax},
      {kMax - 5, 100, kMax},  // a sum past what a world may hold stops at the bound
      {kMax, kMax, kMax},
  };
  for (const Case& c : cases) {
    InfoBean::City city;
    InfoBean::Army army;
    city.Money = c.city;
    army.Money = c.army;
    campaign::BringMoneyIn(city, army);
    EXPECT_EQ(city.Money, c.expected) << c.city << " + " << c.army;
    EXPECT_EQ(army.Money, 0);
  }
}

TEST_F(MapRulesTest, AFullCityTakesOnlyTheMoneyAndThePlayersArmyWaitsBesideIt) {
  InfoBean::City& home = C("我城");
  for (int i = home.Generals.Count(); i < home.GeneralMax(); ++i) Serve("守" + std::to_string(i), home);
  home.Money = Rules().moneyLimit - 30;
  InfoBean::Army& army = AtRoadEnd("我", "我将", "空城", "我城");
  army.Money = 70;
  rules.Step(0.01f, false);
  EXPECT_EQ(home.Money, Rules().moneyLimit + 40);  // in full: the army's money is not held to the limit
  EXPECT_EQ(army.Money, 0);
  ASSERT_EQ(World().armys.size(), 1u);
  EXPECT_EQ(army.Generals, std::vector<std::string>{"我将"});
  EXPECT_EQ(army.State, 0);
  EXPECT_EQ(army.Start, "我城");
  EXPECT_EQ(army.End, "");
  EXPECT_TRUE(army.Paths.empty());
  ExpectSound();
}

TEST_F(MapRulesTest, OnlyTheComputersIdleArmiesAtTheirOwnCityGoInAtTheMonthsChange) {
  Ctrl().SetRandomSource(&lowest);
  InfoBean::Army& home = March("乙", {"归"}, "乙城");
  InfoBean::Army& lost = March("乙", {"外"}, "我城");  // 我城 is another ruler's now
  InfoBean::Army& mine = March("我", {"我将"}, "我城");
  for (InfoBean::Army* army : {&home, &lost, &mine}) army->State = 0;
  const InfoBean::Army* stay[] = {&lost, &mine};
  rules.MonthAction();
  EXPECT_EQ(G("归").City, "乙城");
  ASSERT_EQ(World().armys.size(), 2u);
  EXPECT_EQ(World().armys[0].get(), stay[0]);
  EXPECT_EQ(World().armys[1].get(), stay[1]);
  EXPECT_EQ(scene.months, 1);
}

TEST_F(MapRulesTest, AnArmyWithNowhereToGoStaysGarrisoned) {
  // An expedition towards a city no road reaches stays beside its start city with no destination.
  InfoBean::Army& lost = March("乙", {"迷"}, "乙城", "孤城");
  rules.InitPathPoint(lost);
  rules.SetRunning(lost);
  EXPECT_EQ(lost.State, 0);
  EXPECT_EQ(lost.End, "");
  EXPECT_EQ(lost.Pos, At("乙城"));
  // A beaten army with no route at a city without roads has nowhere to flee to, and draws nothing.
  InfoBean::Army& beaten = March("乙", {"败"}, "孤城");
  beaten.State = 3;
  rules.RefreshArmy(beaten);
  EXPECT_EQ(beaten.State, 0);
  EXPECT_EQ(beaten.End, "");
  EXPECT_TRUE(random.Asked().empty());
}

TEST_F(MapRulesTest, AnArmyMadeDuringTheStepStartsInTheNextFrame) {
  Ctrl().SetRandomSource(&lowest);
  for (const char* name : {"攻一", "攻二"}) AddGeneral(name, "丙", 99, 99);
  Staff(C("乙城"), {"守一", "守二", "守三"}, 1, 1);
  InfoBean::Army& attack = AtRoadEnd("丙", "攻一", "空城", "乙城");
  attack.Generals.push_back("攻二");
  InfoBean::Army& later = StandingAt("乙", "乙将", {0, 300}, 2);
  rules.Step(0.01f, false);
  // Two strong attackers beat two of three defenders: the city falls, the third flees as a new army.
  ASSERT_EQ(C("乙城").King, "丙");
  ASSERT_EQ(World().armys.size(), 2u);
  EXPECT_EQ(World().armys[0].get(), &later);
  EXPECT_FLOAT_EQ(later.TimeTick, 0.01f);
  InfoBean::Army& fled = *World().armys[1];
  EXPECT_EQ(fled.Generals, std::vector<std::string>{"守三"});
  EXPECT_EQ(fled.TimeTick, 0.0f);
  rules.Step(0.01f, false);
  EXPECT_FLOAT_EQ(fled.TimeTick, 0.01f);
}

TEST_F(MapRulesTest, TheMapPutsArmiesBackByWhatTheirRecordsHold) {
  random.Push({0});  // the neighbour a re-planned retreat flees to
  InfoBean::Army& onRoad = AtRoadEnd("乙", "路", "空城", "乙城");
  onRoad.Pos = {150, 0};
  InfoBean::Army& retreat = March("乙", {"退"}, "空城", "乙城");
  InfoBean::Army& fleeing = March("乙", {"逃"}, "空城");
  fleeing.State = 3;
  fleeing.Pos = {90, 0};
  InfoBean::Army& idle = March("乙", {"闲"}, "乙城");
  idle.State = 0;
  for (InfoBean::Army* army : {&onRoad, &retreat, &fleeing, &idle}) rules.RecoverArmy(*army);
  EXPECT_EQ(onRoad.Pos, (engine::Vec2{150, 0}));
  EXPECT_EQ(retreat.State, 3);
  EXPECT_EQ(retreat.Pos, At("空城"));
  EXPECT_EQ(retreat.Paths, std::vector<int>{2});
  EXPECT_EQ(fleeing.State, 3);
  EXPECT_EQ(fleeing.End, "我城");  // the first neighbour of 空城
  EXPECT_EQ(fleeing.Pos, (engine::Vec2{90, 0}));
  EXPECT_EQ(idle.Pos, At("乙城"));
  EXPECT_EQ(idle.State, 0);
}

}  // namespace
}  // namespace campaigntest
