// The army dialogs on the first scenario's map: the army panel's commands and sheet, the city an army can
// enter, the destination picker, the expedition with its commander and strategist, the army appointments,
// the choice of who enters a city, the general finder, and screenshots of the four screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "MapSceneTestSupport.h"
#include "ScreenshotSupport.h"
#include "engine/Screenshot.h"
#include "map/ArmyPanels.h"
#include "map/ArmyRules.h"
#include "map/ExpeditionPanel.h"

namespace maptest {
namespace {

using namespace MapScene;
using CityMenu::ExpeditionPanel;
using data::InfoBean::Army;
using data::InfoBean::City;
using engine::Vec2;

// Fixture shared by these tests. OpenMap fills ctrl_ and view_, and the dialog accessors below go
// through view_, so a test calls it before anything else. The helpers then bend the loaded
// scenario into the case at hand: how full a city is, which army stands where, how many generals
// may march. They change the world directly, while the dialogs are driven by the same handlers
// their buttons and rows use.
class ArmyPanelTest : public MapSceneTest {
 protected:
  // The first-enter flag is cleared before the map opens, since it belongs to the state the map
  // starts with. The clock is set running at the end, so a test that later finds isPause false
  // knows that a dialog released the pause which the test had set itself.
  MapSceneView& OpenMap() {
    Ctrl().isFirstEnter = false;
    ctrl_ = &Open();
    view_ = ctrl_->sceneView.Get();
    ctrl_->SetResume();
    return *view_;
  }
  // The view holds its panels under a more general type, so the accessors cast down and
  // dereference at once. They serve only after OpenMap, and a panel of another class would give a
  // null pointer here.
  ArmyPanel& Panel() { return *dynamic_cast<ArmyPanel*>(view_->armyPanel.Get()); }
  ArmyMenuPanel& Menu() { return *Panel().armyMenuPanel; }
  ArmyInfoPanel& Sheet() { return *Panel().armyInfoPanel; }
  SelectEndPanel& Picker() { return *dynamic_cast<SelectEndPanel*>(view_->selectEndPanel.Get()); }
  ExpeditionPanel& Expedition() { return *dynamic_cast<ExpeditionPanel*>(view_->expeditionPanel.Get()); }
  AppointArmyPanel& Major() { return *dynamic_cast<AppointArmyPanel*>(view_->appointArmyMajorPanel.Get()); }
  AppointArmyPanel& Wise() { return *dynamic_cast<AppointArmyPanel*>(view_->appointArmyWisePanel.Get()); }
  EnterCityPanel& Enter() { return *dynamic_cast<EnterCityPanel*>(view_->enterCityPanel.Get()); }
  FindPanel& Find() { return *dynamic_cast<FindPanel*>(view_->findPanel.Get()); }
  CityPanel& CityDialog() { return *dynamic_cast<CityPanel*>(view_->cityPanel.Get()); }

  // One of the player's cities of the given type (1 city, 0 pass), or any type with -1.
  int OwnCity(int type = 1) const {
    // The first match in city order wins, and cities without generals are passed over because the
    // tests need somebody to send out. The callers use the result as an index without testing for
    // -1, so the scenario has to hold such a city.
    for (int c = 0; c < World().CityCount(); ++c) {
      const City& city = World().GetCityInfo(c);
      if (city.King == PlayerName() && city.Generals.Count() > 0 && (type < 0 || city.Type == type)) return c;
    }
    return -1;
  }
  // Generals of other rulers' cities, brought into city c until it holds at least n.
  void FillCity(int c, int n) {
    City& city = World().GetCityInfo(c);
    // A general goes from city to city in two moves, out into this temporary army and on into the
    // target. The army carries the target's ruler and never joins the world's list, so it does not
    // show up in ArmyCount.
    Army carrier;
    carrier.King = city.King;
    // Both loops stop as soon as the target holds n generals, so no more are taken than needed.
    // The donor is read at entry 0 again and again, because a move takes that general out and the
    // next one becomes the first.
    for (int o = 0; o < World().CityCount() && city.Generals.Count() < n; ++o) {
      City& other = World().GetCityInfo(o);
      if (o == c || other.King == PlayerName()) continue;
      while (other.Generals.Count() > 0 && city.Generals.Count() < n) {
        data::InfoBean::General& g = World().GetGeneralInfo(other.Generals.EntryAt(0).second);
        Ctrl().MoveGeneral(g, other, carrier);
        Ctrl().MoveGeneral(g, carrier, city);
      }
    }
    // A fatal assertion in a helper ends the helper and not the test that called it. The failure
    // is recorded, but the test goes on with too few generals.
    ASSERT_GE(city.Generals.Count(), n);
  }
  // Keeps the first n generals of city c; the others leave it.
  void TrimCity(int c, int n) {
    // Generals leave from the back, so those who stay keep their places: after trimming to 1,
    // entry 0 is the same general as before. With n = 0 the city ends up empty but still belongs
    // to its ruler; handing it to nobody is a separate step.
    City& city = World().GetCityInfo(c);
    while (city.Generals.Count() > n)
      Ctrl().MoveGeneral(World().GetGeneralInfo(city.Generals.EntryAt(city.Generals.Count() - 1).second), city, away_);
  }
  // Stand-in names that use up city c's places until `room` are left.
  static void LeaveRoom(int c, int room) {
    // Names are added while the free places outnumber `room`. With 10 places, 4 generals and room
    // 3, the free places go 6, 5, 4, 3 and three names are added. A city that already has fewer
    // free places is left as it is. The names point at general 0, so they serve for counting
    // places and not for looking up a person.
    City& city = World().GetCityInfo(c);
    for (int i = 0; city.GeneralMax() - city.Generals.Count() > room; ++i)
      city.Generals.Add("占位" + std::to_string(i), 0);
  }
  // A new army of the player at city c with n generals taken from other rulers' cities, the first one its
  // commander and strategist, standing at the city's point with no destination.
  Army& OwnArmy(int c, int n, int money = 0) {
    // The record lives on the heap and its pointer is moved into the world's list, so the returned
    // reference stays good when more armies are added. It ends when the army leaves the list;
    // after that a test may use the address for comparison but must not read through it.
    auto record = std::make_unique<Army>();
    Army& army = *record;
    army.King = PlayerName();
    army.Start = World().GetCityInfo(c).Name;
    army.Money = money;
    // Cities that are not the player's give their generals in city order, first entry first, until
    // the army has n. Names are appended as they come, and the tests rely on that order when they
    // speak of Generals[0] to Generals[2].
    for (int o = 0; o < World().CityCount() && static_cast<int>(army.Generals.size()) < n; ++o) {
      City& other = World().GetCityInfo(o);
      if (other.King == PlayerName()) continue;
      while (other.Generals.Count() > 0 && static_cast<int>(army.Generals.size()) < n)
        Ctrl().MoveGeneral(World().GetGeneralInfo(other.Generals.EntryAt(0).second), other, army);
    }
    EXPECT_EQ(static_cast<int>(army.Generals.size()), n);
    // Reads the first name, so n must be at least 1. Both posts start with the same general, which
    // lets a test see a change when it appoints one of the others.
    army.Major = army.Wise = army.Generals.front();
    World().armys.push_back(std::move(record));
    MapScene::LinkMarker(army, ctrl_->CreateArmyMarker());
    host.InitArmyInfo(c, army);
    return army;
  }
  // The pause comes first, as it does for a dialog opened over the running map. The index is
  // looked up at each call because armies come and go during a test, and an index kept from
  // earlier could point at another army.
  void OpenOn(Army& army) {
    ctrl_->SetPause();
    Panel().SetArmy(ArmyIndex(World(), &army), &army);
    Panel().OpenPanel();
  }
  int GeneralIndex(const std::string& name) const { return World().generalIdx.At(name); }
  // Goes from name to index to record, because cities and armies list their generals by name while
  // the figures are kept in the general's record.
  static int Strength(const std::string& name) { return World().GetGeneralInfo(World().generalIdx.At(name)).STR(); }
  // Sets the minimum and all the maxima to the same number and takes away the city's bonus, so the
  // limit comes out as `cap` whichever of the entries applies. The values go into the shared Setup
  // instance, so this has to run before the dialog whose limit is tested is opened.
  void SetCap(int cap) {
    data::Setup& setup = data::Setup::Instance();
    setup.playerArmyGeneralMinNum = cap;
    setup.playerArmyCityAddOne = 0;
    for (int& max : setup.playerArmyGeneralMaxNum) max = cap;
  }
  // Goes by way of the city dialog's menu and not straight to the expedition panel, so the panel
  // knows its city and a cancel has a city dialog to return to.
  void OpenExpedition(int c) {
    ctrl_->SetPause();
    CityDialog().OpenPanel(c);
    CityDialog().cityMenuPanel->OnMenuBtn(CityMenu::kExpedition);
    ASSERT_TRUE(Expedition().IsOpen());
  }
  int ArmyCount() const { return static_cast<int>(World().armys.size()); }

  MapSceneController* ctrl_ = nullptr;
  MapSceneView* view_ = nullptr;
  // It is not in the world's army list, so generals parked here are in no city and in no army on
  // the map, and ArmyCount stays what it was.
  Army away_;  // holds the generals a test sent out of a city
};

// ---- The army panel ----

TEST_F(ArmyPanelTest, CommandsAndSheetFollowTheOwnerTheDifficultyAndTheState) {
  OpenMap();
  // A band takes the place of an army in the panel: it has a name to show, but no destination and
  // no money, and none of the commands apply to it.
  data::Boss& band = AddBand(*ctrl_, OpenGround());
  ctrl_->SetPause();
  Panel().SetBoss(0, &band);
  Panel().OpenPanel();
  for (bool on : Menu().enabled) EXPECT_FALSE(on) << "a band";
  EXPECT_EQ(Sheet().sheet.name, band.King + "军");
  EXPECT_EQ(Sheet().sheet.target, "---");
  EXPECT_EQ(Sheet().sheet.money, "0");
  Panel().ClosePanel();

  Army& theirs = AddArmy(*ctrl_, CityOf(false), OpenGround());
  theirs.Money = 70;
  // Difficulty 2 is the level that hides another ruler's army. Only its name and portrait remain
  // and the other fields read as dashes; one level lower the same army is shown in full, so the
  // level alone makes the difference.
  Ctrl().difficulty = 2;
  OpenOn(theirs);
  for (bool on : Menu().enabled) EXPECT_FALSE(on) << "another ruler's army";
  const ArmySheet& sheet = Sheet().sheet;
  EXPECT_EQ(sheet.name, theirs.King + "军");
  EXPECT_GE(sheet.faceGeneral, 0) << "the portrait stays";
  for (const std::string* field :
       {&sheet.major, &sheet.wise, &sheet.target, &sheet.generals, &sheet.soldiers, &sheet.money, &sheet.terrain})
    EXPECT_EQ(*field, "---");
  Ctrl().difficulty = 1;
  OpenOn(theirs);
  EXPECT_EQ(Sheet().sheet.major, theirs.Major);
  EXPECT_EQ(Sheet().sheet.money, "70");
  EXPECT_EQ(Sheet().sheet.terrain, campaign::Controller::WarSceneName(Ctrl().WarScene)) << "the terrain is recorded";

  Army& mine = OwnArmy(OwnCity(), 1);
  // The state is set by hand to put the army into the case where the commands differ by
  // difficulty: halting is offered at all three levels, a change of destination only at 0 and 1.
  mine.State = 3;
  for (int difficulty : {0, 1, 2}) {
    Ctrl().difficulty = difficulty;
    OpenOn(mine);
    EXPECT_EQ(Menu().enabled[kChangeEnd], difficulty < 2) << difficulty;
    EXPECT_TRUE(Menu().enabled[kHalt]);
    EXPECT_TRUE(Sheet().sheet.major == mine.Major) << "the player's own army shows everything";
  }
}

TEST_F(ArmyPanelTest, TheCityAnArmyCanEnter) {
  OpenMap();
  const int own = OwnCity();
  const int next = Graph().nearCity[static_cast<size_t>(own)].front();
  // This is the graph's own position table and not a copy. Moving two neighbouring cities to round
  // coordinates 20 apart makes the distances below exact, whatever the real map looks like.
  std::vector<Vec2>& cities = campaign::RoadGraph::Current().cityPos;
  cities[static_cast<size_t>(own)] = {0, 0};
  cities[static_cast<size_t>(next)] = {20, 0};
  World().GetCityInfo(next).King = PlayerName();
  Army& army = OwnArmy(own, 1);
  struct Case {
    const char* what;
    Vec2 at;
    int expected;
  };
  // The limit of 30 is inclusive: (18, 24) is exactly 30 from the origin, as 324 + 576 = 900. The
  // points also show that an army without a destination looks at its start city alone. (18, 24) is
  // nearer to the neighbour at (20, 0), and (30.01, 0) is only 10.01 from it, yet the neighbour is
  // never the answer.
  const Case cases[] = {
      {"30 units away", {18, 24}, own},
      {"30.01 units away", {30.01f, 0}, -1},
      {"at the city", {-1, 0}, own},
  };
  for (const Case& c : cases) {
    army.Pos = c.at;
    EXPECT_EQ(EnterCityTarget(World(), Graph(), army), c.expected) << c.what;
  }
  army.Pos = {-5, 0};
  City& city = World().GetCityInfo(own);
  const std::string king = city.King;
  // The next ruler in the list, wrapping round to the first after the last, so the index stays in
  // range and differs from the player's as long as there are two rulers.
  city.King = World().GetKingInfo((PlayerKing() + 1) % World().KingCount()).Name;
  EXPECT_EQ(EnterCityTarget(World(), Graph(), army), -1) << "another ruler's city";
  city.King.clear();
  EXPECT_EQ(EnterCityTarget(World(), Graph(), army), own) << "a city of nobody";
  city.King = king;
  LeaveRoom(own, 0);
  EXPECT_EQ(EnterCityTarget(World(), Graph(), army), -1) << "a full city";

  // Between two of its cities on a road: the start city of the road it walks, else its end.
  World().GetCityInfo(own).Generals.Erase("占位0");
  // From here the army has a destination, and that brings the road it walks into the choice.
  army.End = World().GetCityInfo(next).Name;
  army.Paths = Graph().RouteRoads(own, next);
  army.CurrentPath = 0;
  // Halfway between the two cities, 10 from each, so distance cannot decide. The answer follows
  // the direction of the road: walking from `own` gives `own`, and the same road taken the other
  // way gives `next`, though the army has not moved.
  army.Pos = {10, 0};
  EXPECT_EQ(EnterCityTarget(World(), Graph(), army), own);
  army.Paths = Graph().RouteRoads(next, own);
  EXPECT_EQ(EnterCityTarget(World(), Graph(), army), next);
  // With a destination but no road under it, only Start counts and the route is never read.
  army.Paths.clear();
  // The point is 5 from the start city and 25 from the other, so both are in reach and the start
  // city is still the answer. CurrentPath stays at 0 while the route is empty, so reading the road
  // here would run past its end.
  army.Pos = {-5, 0};
  EXPECT_EQ(EnterCityTarget(World(), Graph(), army), own);
}

TEST_F(ArmyPanelTest, HideHaltAndTheEnterCommand) {
  OpenMap();
  const int own = OwnCity();
  const int next = Graph().nearCity[static_cast<size_t>(own)].front();
  Army& marching = OwnArmy(own, 1);
  marching.End = World().GetCityInfo(next).Name;
  // The path points are worked out from the start and the destination, so End has to be set before
  // this, and the army is set marching only once it has points to follow.
  host.InitPathPoint(marching);
  host.SetRunning(marching);
  OpenOn(marching);
  Menu().OnMenuBtn(kHide);
  EXPECT_EQ(marching.Hide, 1);
  EXPECT_TRUE(Panel().IsOpen()) << "hiding keeps the panel open";
  EXPECT_TRUE(ctrl_->isPause);
  // A copy, taken before the halt. A reference would compare the route with itself and could not
  // show that halting leaves it alone.
  const std::vector<int> route = marching.Paths;
  Menu().OnMenuBtn(kHalt);
  EXPECT_EQ(marching.State, 0);
  EXPECT_EQ(marching.Paths, route) << "the route is kept";
  EXPECT_EQ(marching.End, World().GetCityInfo(next).Name);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_FALSE(ctrl_->isPause) << "the map runs on";

  // Fewer generals than free places: straight in. As many: the chooser.
  LeaveRoom(own, 3);
  // Two generals for three free places is fewer, so no question is asked. They fill two of the
  // places and leave one, which sets up the next army: one general for one place is no longer
  // fewer, and the chooser opens.
  Army& one = OwnArmy(own, 2);
  OpenOn(one);
  ASSERT_TRUE(Menu().enabled[kEnterCity]);
  Menu().OnMenuBtn(kEnterCity);
  // The army is gone from the list by now, so only its address is passed on for the search.
  EXPECT_FALSE(ArmyListed(World(), &one)) << "the whole army entered";
  EXPECT_FALSE(Enter().IsOpen());
  EXPECT_FALSE(ctrl_->isPause);
  Army& two = OwnArmy(own, 1);
  OpenOn(two);
  Menu().OnMenuBtn(kEnterCity);
  EXPECT_TRUE(Enter().IsOpen()) << "one general for one place";
  EXPECT_EQ(Enter().enterCount, 1);
  EXPECT_TRUE(ArmyListed(World(), &two));

  // A panel whose army left the map closes instead of acting.
  Enter().ClosePanel();
  OpenOn(two);
  // The panel still holds its pointer to the army. The command that follows has to notice that the
  // army is no longer listed, close the panel and let the map run on.
  Ctrl().RemoveArmy(two);
  Menu().OnMenuBtn(kHide);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_FALSE(ctrl_->isPause);
}

TEST_F(ArmyPanelTest, DialogsWhoseArmyLeftTheMapCloseInsteadOfActing) {
  OpenMap();
  const int own = OwnCity();
  const int next = Graph().nearCity[static_cast<size_t>(own)].front();
  // One place for an army of one general, so that a chooser which did act on the missing army
  // would have room to let him in, and the count of generals below would show it.
  LeaveRoom(own, 1);
  Army& army = OwnArmy(own, 1);
  ctrl_->SetPause();
  Picker().SetArmy(1, &army);
  Picker().OpenPanel();
  Enter().SetArmy(own, ArmyIndex(World(), &army), &army);
  Enter().OpenPanel();
  ASSERT_TRUE(Picker().IsOpen());
  ASSERT_TRUE(Enter().IsOpen());
  // The army panel is given its army while that still exists but is opened only after the army has
  // gone. This covers a panel that goes stale before opening, next to the two that go stale while
  // open.
  Panel().SetArmy(ArmyIndex(World(), &army), &army);
  Ctrl().RemoveArmy(army);
  // Counted after the army is removed, so nothing the removal itself does to the city can be taken
  // for an entry.
  const int generals = World().GetCityInfo(own).Generals.Count();
  Picker().SetCity(next);
  EXPECT_FALSE(Picker().IsOpen());
  Enter().OnOverBtn();
  EXPECT_FALSE(Enter().IsOpen());
  EXPECT_EQ(World().GetCityInfo(own).Generals.Count(), generals) << "nobody entered";
  EXPECT_FALSE(ctrl_->isPause);
  Panel().OpenPanel();
  EXPECT_FALSE(Panel().IsOpen()) << "the army panel shows no army that is gone";
}

// ---- The destination picker ----

TEST_F(ArmyPanelTest, PickerSendsTheArmyOrLeavesEverythingAsItWas) {
  OpenMap();
  const int own = OwnCity();
  const int next = Graph().nearCity[static_cast<size_t>(own)].front();
  Army& army = OwnArmy(own, 1);
  ctrl_->SetPause();
  // Mode 1 is for an army that is already on the map. The expedition dialog opens the picker in
  // mode 0, where choosing the start city takes the whole expedition back.
  Picker().SetArmy(1, &army);
  Picker().OpenPanel();
  Picker().SetCity(-1);
  EXPECT_TRUE(Picker().IsOpen()) << "a click away from every city";
  EXPECT_TRUE(army.End.empty());
  EXPECT_EQ(army.State, 0);

  // An unreachable city is refused: every road that touched it now leads nowhere else.
  int far = -1;
  for (int c = 0; c < World().CityCount() && far < 0; ++c)
    if (c != own && c != next) far = c;
  const std::string farName = World().GetCityInfo(far).Name;
  // Both ends of such a road become the far city itself, so it can no longer be reached from
  // anywhere. The neighbour was left out when the far city was chosen, so the road between the
  // first two cities survives.
  for (data::InfoBean::Path& road : World().Paths())
    if (road.Start == farName || road.End == farName) road.Start = road.End = farName;
  // The graph is derived from the roads, so the edit counts for route finding only after it is
  // built again.
  campaign::RoadGraph::Current().Build(World(), Ctrl().MapSizeOf(World().CurrentTime));
  Picker().SetCity(far);
  EXPECT_TRUE(Picker().IsOpen());
  EXPECT_TRUE(army.End.empty());

  // Garrisoned with no destination (mode 1): a new march from its start city, on the first point.
  Picker().SetCity(next);
  EXPECT_FALSE(Picker().IsOpen());
  EXPECT_FALSE(ctrl_->isPause);
  EXPECT_EQ(army.End, World().GetCityInfo(next).Name);
  EXPECT_EQ(army.State, 1);
  ASSERT_FALSE(army.CurrentPoint.empty());
  EXPECT_EQ(army.Pos.x, army.CurrentPoint.front().x);

  // Halted on the road: re-routed from where it stands, to another ruler's city too.
  Run(20);
  ctrl_->Rules().SetGarrison(army);
  const Vec2 stood = army.Pos;
  ctrl_->SetPause();
  Picker().SetArmy(1, &army);
  Picker().OpenPanel();
  Picker().SetCity(far);
  EXPECT_TRUE(Picker().IsOpen()) << "still unreachable from the road";
  // The target must belong to another ruler and be reachable from the neighbour, the end of the
  // road the army is on. The city cut off above has no route and so cannot be chosen here.
  int enemy = -1;
  for (int c = 0; c < World().CityCount() && enemy < 0; ++c) {
    const City& city = World().GetCityInfo(c);
    if (!city.King.empty() && city.King != PlayerName() && !Graph().RouteRoads(next, c).empty()) enemy = c;
  }
  ASSERT_GE(enemy, 0);
  Picker().SetCity(enemy);
  EXPECT_FALSE(Picker().IsOpen());
  EXPECT_EQ(army.End, World().GetCityInfo(enemy).Name);
  EXPECT_EQ(army.State, 1);
  EXPECT_EQ(army.Pos.x, stood.x);
  EXPECT_EQ(army.Pos.y, stood.y);
}

TEST_F(ArmyPanelTest, PickerModeZeroOnTheStartCityUndoesTheExpedition) {
  OpenMap();
  const int own = OwnCity();
  FillCity(own, 3);
  City& city = World().GetCityInfo(own);
  city.Money = 500;
  const int generals = city.Generals.Count();
  OpenExpedition(own);
  // One general out of at least three leaves others behind, so there is no question about giving
  // up the city. With a single general there is also no commander or strategist to choose, and the
  // picker opens at once.
  Expedition().OnSelectGeneral(city.Generals.EntryAt(1).second);
  Expedition().allBtn->Click();
  Expedition().OnSureBtn();
  ASSERT_TRUE(Picker().IsOpen());
  Army* army = Picker().army;
  ASSERT_TRUE(ArmyListed(World(), army));
  // By the time the picker opens, the expedition has really happened: the general and all 500 have
  // left the city. Choosing the start city must therefore put both back, and the figures are
  // compared with those taken before the dialog opened.
  EXPECT_EQ(city.Money, 0);
  EXPECT_EQ(city.Generals.Count(), generals - 1);
  Picker().SetCity(own);
  EXPECT_FALSE(ArmyListed(World(), army)) << "every general went back in";
  EXPECT_EQ(city.Generals.Count(), generals);
  EXPECT_EQ(city.Money, 500);
  EXPECT_FALSE(Picker().IsOpen());
  EXPECT_FALSE(ctrl_->isPause);
}

TEST_F(ArmyPanelTest, WhilePickingTheMapDragsButDoesNotZoomAndTheHintJumps) {
  OpenMap();
  Army& army = OwnArmy(OwnCity(), 1);
  ctrl_->CentreCamera({0, 0});
  ctrl_->SetPause();
  Picker().SetArmy(1, &army);
  Picker().OpenPanel();
  Run(1);
  // The size is read after a frame with the picker open, so a change can only come from the wheel
  // event that follows.
  const float size = ctrl_->mapCamera->orthographicSize();
  engine::Input::ScriptWheel(1);
  Run(2);
  EXPECT_EQ(ctrl_->mapCamera->orthographicSize(), size) << "no zoom";
  const engine::Vec3 before = ctrl_->mapCamera->GetObject().localPosition();
  const Vec2 from{400, 500};
  engine::Input::ScriptPointerDown(from);
  Run(1);
  // The pointer moves 10 at a time with a frame after each step, up to 60, so the map sees a drag
  // and not a click. The release comes at the last position, 60 along, and adds no movement of its
  // own.
  for (int i = 1; i <= 6; ++i) {
    engine::Input::ScriptPointerMove({from.x + 10.0f * static_cast<float>(i), from.y});
    Run(1);
  }
  engine::Input::ScriptPointerUp({from.x + 60, from.y});
  Run(2);
  EXPECT_NE(ctrl_->mapCamera->GetObject().localPosition().x, before.x) << "the drag moved the map";
  EXPECT_TRUE(Picker().IsOpen()) << "a drag picks nothing";

  engine::Object& hint = *Picker().selectEndItem;
  // Kept by value, since the hint is about to move. It jumps to the mirrored height, so a hint at
  // 200 goes to -200, and the exact comparison holds because only the sign changes.
  const float y = hint.localPosition().y;
  engine::Input::ScriptPointerMove(uitest::CenterOf(hint));
  Run(2);
  EXPECT_EQ(hint.localPosition().y, -y) << "the hint jumps away from the pointer";
}

// ---- The expedition ----

TEST_F(ArmyPanelTest, ALoneGeneralLeavesTheCityToNobodyAfterTheQuestion) {
  OpenMap();
  const int own = OwnCity();
  // With one general in the city, selecting him selects everybody. That is the condition for the
  // question about giving up the city.
  TrimCity(own, 1);
  City& city = World().GetCityInfo(own);
  const std::string name = city.Generals.EntryAt(0).first;
  const int armies = ArmyCount();
  OpenExpedition(own);
  EXPECT_FALSE(Expedition().sureBtn->interactable()) << "nothing selected yet";
  Expedition().OnSelectGeneral(GeneralIndex(name));
  EXPECT_TRUE(Expedition().sureBtn->interactable());
  Expedition().OnSureBtn();
  ASSERT_TRUE(Expedition().IsSureOpen());
  EXPECT_EQ(Expedition().sureTextTmp->text(), "全体出阵放弃" + city.Name + "城？");
  // The two answers are tried in turn on the same dialog. Refusing closes only the question and
  // keeps the selection, so the second confirmation needs no new click on the general.
  Expedition().OnAbandonCancel();
  EXPECT_FALSE(Expedition().IsSureOpen());
  EXPECT_TRUE(Expedition().IsOpen()) << "the dialog stays as it was";
  Expedition().OnSureBtn();
  Expedition().OnAbandonSure();
  // The sole general takes both posts without either list being shown. The city is given up on
  // both sides, losing its ruler and governor and vanishing from the player's table of cities.
  ASSERT_EQ(ArmyCount(), armies + 1);
  const Army& army = *World().armys.back();
  EXPECT_EQ(army.Major, name);
  EXPECT_EQ(army.Wise, name);
  EXPECT_EQ(army.Start, city.Name);
  EXPECT_EQ(army.State, 0);
  EXPECT_NE(MapScene::MarkerOf(army), nullptr);
  EXPECT_TRUE(city.King.empty());
  EXPECT_TRUE(city.Major.empty());
  EXPECT_FALSE(World().PlayerInfo().Cities.Contains(city.Name));
  EXPECT_TRUE(Picker().IsOpen());
  EXPECT_EQ(Picker().type, 0);
  EXPECT_TRUE(Expedition().selectIdx.empty());
}

TEST_F(ArmyPanelTest, SelectionCapAutoAndSorting) {
  OpenMap();
  const int own = OwnCity();
  FillCity(own, 5);
  // The limit is lowered before the dialog opens. At 2, with at least five generals in the city, a
  // third choice is possible to make and has to be refused.
  SetCap(2);
  OpenExpedition(own);
  ExpeditionPanel& e = Expedition();
  std::vector<int> shown;
  // Sequence counts from 1 while the selection holds indexes from 0, hence the subtraction here
  // and wherever a row is compared with a selection.
  for (const auto* g : e.generalList) shown.push_back(g->Sequence - 1);
  e.OnSelectGeneral(shown[0]);
  e.OnSelectGeneral(shown[1]);
  e.OnSelectGeneral(shown[2]);
  EXPECT_EQ(e.selectIdx, (std::vector<int>{shown[0], shown[1]})) << "past the cap nothing changes";
  e.OnSelectGeneral(shown[0]);
  EXPECT_EQ(e.selectIdx, (std::vector<int>{shown[1]})) << "a selected row leaves";

  // The name and troop-type buttons only refresh; strength reorders, and Auto then takes the strongest.
  for (int button : {0, 8}) {
    e.OnSortBtn(button);
    std::vector<int> now;
    for (const auto* g : e.generalList) now.push_back(g->Sequence - 1);
    EXPECT_EQ(now, shown) << button;
  }
  // Emptied so that Auto fills the list from nothing. It takes the rows from the top, so after
  // sorting by strength its choice must be the first two rows, in that order.
  e.selectIdx.clear();
  e.OnSortBtn(2);
  // The comparison is strict, so two generals of equal strength may stand in either order.
  EXPECT_TRUE(std::is_sorted(e.generalList.begin(), e.generalList.end(),
                             [](const auto* a, const auto* b) { return a->STR() > b->STR(); }));
  e.OnAutoBtn();
  EXPECT_EQ(e.selectIdx, (std::vector<int>{e.generalList[0]->Sequence - 1, e.generalList[1]->Sequence - 1}));
  const std::vector<int> full = e.selectIdx;
  e.OnAutoBtn();
  EXPECT_EQ(e.selectIdx, full) << "Auto at the cap changes nothing";
}

TEST_F(ArmyPanelTest, AllCarriesTheTreasuryAndTheCityOfficersArePickedAgain) {
  OpenMap();
  const int own = OwnCity();
  FillCity(own, 4);
  City& city = World().GetCityInfo(own);
  city.Money = 1234;
  // The governor is the weakest of those who stay; the expedition takes the first general.
  const std::string leaving = city.Generals.EntryAt(0).first;
  std::string weakest, strongest;
  // Only those who stay behind are compared. On equal strength the one met first is kept, both for
  // the weakest and for the strongest.
  for (const auto& [name, index] : city.Generals) {
    if (name == leaving) continue;
    if (weakest.empty() || Strength(name) < Strength(weakest)) weakest = name;
    if (strongest.empty() || Strength(name) > Strength(strongest)) strongest = name;
  }
  // With the weakest as governor, a city that merely kept its officer would be told apart from one
  // that chose again.
  city.Major = weakest;
  OpenExpedition(own);
  Expedition().OnSelectGeneral(GeneralIndex(leaving));
  Expedition().allBtn->Click();
  EXPECT_EQ(Expedition().moneyCarry, 1234);
  EXPECT_EQ(Expedition().moneyTmp->text(), "1234");
  Expedition().OnSureBtn();
  const Army& army = *World().armys.back();
  EXPECT_EQ(army.Money, 1234);
  EXPECT_EQ(city.Money, 0);
  EXPECT_EQ(army.Generals, (std::vector<std::string>{leaving}));
  // The ruler is a general too and comes before strength when he is among those who stay.
  // Otherwise the strongest of them becomes governor.
  const bool rulerStays = city.Generals.Contains(PlayerName());
  EXPECT_EQ(city.Major, rulerStays ? PlayerName() : strongest) << "the governor is chosen again";
  EXPECT_TRUE(city.Generals.Contains(city.Wise));
  EXPECT_EQ(Expedition().moneyCarry, 0);
}

TEST_F(ArmyPanelTest, APassShowsItsSignButTheQuestionReadsCity) {
  OpenMap();
  const int own = OwnCity();
  TrimCity(own, 1);
  City& city = World().GetCityInfo(own);
  // Turning one of the player's cities into a pass saves looking for a pass with a garrison. The
  // sign changes with the type, while the question keeps the word for a city.
  city.Type = 0;
  OpenExpedition(own);
  EXPECT_EQ(Expedition().infoTmp[1]->text(), city.Name + "关");
  Expedition().OnSelectGeneral(city.Generals.EntryAt(0).second);
  Expedition().OnSureBtn();
  EXPECT_EQ(Expedition().sureTextTmp->text(), "全体出阵放弃" + city.Name + "城？");
}

TEST_F(ArmyPanelTest, BackingOutKeepsTheSelectionAndCancelEmptiesIt) {
  OpenMap();
  const int own = OwnCity();
  FillCity(own, 3);
  City& city = World().GetCityInfo(own);
  city.Money = 300;
  const int generals = city.Generals.Count();
  const int armies = ArmyCount();
  OpenExpedition(own);
  // The generals are picked against the city's order, entry 2 before entry 0. The two orders can
  // then be told apart: the commander's list follows the city, while the selection and the
  // finished army follow the clicks.
  const int first = city.Generals.EntryAt(2).second;
  const int second = city.Generals.EntryAt(0).second;
  Expedition().OnSelectGeneral(first);
  Expedition().OnSelectGeneral(second);
  Expedition().moneySli->SetValue(120);
  // Two selected out of at least three: nobody is asked about giving up the city, but there is now
  // a commander to choose, so the appointment list opens in place of the dialog.
  Expedition().OnSureBtn();
  ASSERT_TRUE(Major().IsOpen());
  EXPECT_FALSE(Expedition().IsOpen());
  // The candidates are the selected generals in the city's order.
  ASSERT_EQ(Major().generalList.size(), 2u);
  EXPECT_EQ(Major().generalList[0]->Sequence - 1, second);
  EXPECT_EQ(Major().generalList[1]->Sequence - 1, first);
  Major().OnSelectGeneral(first);
  ASSERT_TRUE(Wise().IsOpen());
  // The back key undoes one step at a time, strategist to commander to expedition dialog. The army
  // is made only after the last choice, so until then there is nothing in the world to take back,
  // and the selection and the money survive.
  ctrl_->OnReturn();
  EXPECT_TRUE(Major().IsOpen()) << "from the strategist back to the commander";
  ctrl_->OnReturn();
  EXPECT_TRUE(Expedition().IsOpen()) << "from the commander back to the dialog";
  EXPECT_EQ(Expedition().selectIdx, (std::vector<int>{first, second}));
  EXPECT_EQ(Expedition().moneyCarry, 120);
  EXPECT_EQ(ArmyCount(), armies) << "no army yet";
  // Cancelling, unlike stepping back, drops the selection and the money and returns to the city
  // dialog. The next opening therefore starts empty and the same generals have to be selected
  // again.
  Expedition().OnCancelBtn();
  EXPECT_TRUE(Expedition().selectIdx.empty());
  EXPECT_EQ(Expedition().moneyCarry, 0);
  EXPECT_TRUE(CityDialog().IsOpen());
  EXPECT_EQ(city.Generals.Count(), generals);
  EXPECT_EQ(city.Money, 300);

  // Through to the end: commander, strategist, army; nothing is announced.
  CityDialog().cityMenuPanel->OnMenuBtn(CityMenu::kExpedition);
  Expedition().OnSelectGeneral(first);
  Expedition().OnSelectGeneral(second);
  Expedition().OnSureBtn();
  Major().OnSelectGeneral(first);
  Wise().OnSelectGeneral(first);
  ASSERT_EQ(ArmyCount(), armies + 1);
  const Army& army = *World().armys.back();
  EXPECT_EQ(army.Major, World().GetGeneralInfo(first).Name);
  EXPECT_EQ(army.Wise, World().GetGeneralInfo(first).Name) << "one general may hold both posts";
  EXPECT_EQ(army.Generals.front(), World().GetGeneralInfo(first).Name) << "in the order selected";
  // Officers named on the way out make no announcement, while the same lists opened from the army
  // panel do.
  EXPECT_TRUE(host.lines.empty());
  EXPECT_TRUE(Picker().IsOpen());
}

// ---- The army's appointments ----

TEST_F(ArmyPanelTest, ArmyAppointmentsAreAnnouncedAndReopenThePanel) {
  OpenMap();
  Army& army = OwnArmy(OwnCity(), 3);
  // The pointer to member lets one loop check both posts: it names the field of the army that the
  // command should have changed.
  struct Case {
    ArmyCommand command;
    std::string Army::*post;
    const char* words;
  };
  const Case cases[] = {{kArmyMajor, &Army::Major, "为主帅。"}, {kArmyWise, &Army::Wise, "为军师。"}};
  for (const Case& c : cases) {
    OpenOn(army);
    Menu().OnMenuBtn(c.command);
    AppointArmyPanel& list = c.command == kArmyMajor ? Major() : Wise();
    ASSERT_TRUE(list.IsOpen());
    EXPECT_FALSE(list.isExpedition);
    ASSERT_EQ(list.generalList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(list.generalList[i]->Name, army.Generals[i]) << "the army's order";
    // OwnArmy gave both posts to the first general, so choosing the third is a real change in
    // either round.
    const std::string chosen = army.Generals[2];
    list.OnSelectGeneral(GeneralIndex(chosen));
    EXPECT_EQ(army.*c.post, chosen);
    EXPECT_FALSE(list.IsOpen());
    EXPECT_TRUE(Panel().IsOpen());
    ASSERT_FALSE(host.lines.empty());
    EXPECT_EQ(host.lines.back(), "王: 命" + chosen + c.words);
    // The announcement is answered before the next round, so the second command does not start
    // with the first message still waiting.
    host.AnswerAll();
    Panel().ClosePanel();
  }
  // Backing out changes no post and goes back to the army panel.
  OpenOn(army);
  Menu().OnMenuBtn(kArmyMajor);
  ctrl_->OnReturn();
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_EQ(army.Major, army.Generals[2]);
}

// ---- Entering a city ----

TEST_F(ArmyPanelTest, TheChooserLimitsTheChoicesAndKeepsThemThroughSorting) {
  OpenMap();
  const int own = OwnCity();
  // Three generals for two places, so the army cannot go in as a whole and the command opens the
  // chooser.
  LeaveRoom(own, 2);
  Army& army = OwnArmy(own, 3);
  OpenOn(army);
  Menu().OnMenuBtn(kEnterCity);
  EnterCityPanel& enter = Enter();
  ASSERT_TRUE(enter.IsOpen());
  EXPECT_EQ(enter.numTmp->text(), "尚可入城武将  2");
  EXPECT_FALSE(enter.overBtn->interactable());
  const int a = GeneralIndex(army.Generals[0]), b = GeneralIndex(army.Generals[1]), c = GeneralIndex(army.Generals[2]);
  // The first two clicks take both places, so the third general is ignored and does not push out
  // an earlier one. Clicking a chosen general again frees his place, and the count goes from 0
  // back to 1.
  enter.OnSelectGeneral(c);
  enter.OnSelectGeneral(a);
  enter.OnSelectGeneral(b);
  EXPECT_EQ(enter.selectIdx, (std::vector<int>{c, a})) << "two places";
  EXPECT_EQ(enter.numTmp->text(), "尚可入城武将  0");
  enter.OnSelectGeneral(c);
  EXPECT_EQ(enter.numTmp->text(), "尚可入城武将  1");
  EXPECT_TRUE(enter.overBtn->interactable());
  enter.OnSortBtn(2);
  EXPECT_EQ(enter.selectIdx, (std::vector<int>{a})) << "sorting keeps the choices";
  ctrl_->OnReturn();
  EXPECT_FALSE(enter.IsOpen());
  EXPECT_TRUE(enter.selectIdx.empty()) << "the back key empties the choices";
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_EQ(army.Generals.size(), 3u) << "nobody moved";
}

TEST_F(ArmyPanelTest, ThePartsOfAnArmyThatEnter) {
  OpenMap();
  const int own = OwnCity();
  City& city = World().GetCityInfo(own);

  // Three places for three: the commander enters, the stronger of the two who stay commands, and the army
  // panel shows the rest.
  LeaveRoom(own, 3);
  Army& army = OwnArmy(own, 3, 40);
  OpenOn(army);
  Menu().OnMenuBtn(kEnterCity);
  // Copied now, because the entry changes the army's commander and its list, and the second half
  // takes the army off the map altogether.
  const std::string major = army.Major;
  const std::string b = army.Generals[1], c = army.Generals[2];
  Enter().OnSelectGeneral(GeneralIndex(major));
  Enter().OnOverBtn();
  EXPECT_TRUE(city.Generals.Contains(major));
  EXPECT_EQ(army.Generals, (std::vector<std::string>{b, c}));
  // The comparison is strict, so between two of equal strength the one who comes first in the army
  // takes command.
  EXPECT_EQ(army.Major, Strength(c) > Strength(b) ? c : b);
  EXPECT_TRUE(Panel().IsOpen()) << "a partial entry shows the army again";
  EXPECT_EQ(Panel().army, &army);
  // The money stays with the army as long as somebody remains in the field.
  EXPECT_EQ(army.Money, 40);

  // Everybody enters: the army goes, its money with the city (in full, past the city's money limit too),
  // and the map runs on.
  Panel().ClosePanel();
  // Ten below the limit with 100 arriving, the city ends up 90 above it. A sum cut at the limit
  // would come out as 10 more and not 100.
  city.Money = data::Setup::Instance().moneyLimit - 10;
  army.Money = 100;
  const int money = city.Money;
  OpenOn(army);
  Menu().OnMenuBtn(kEnterCity);
  // The commander took one of the three places, so two are left for two generals, and the chooser
  // opens again.
  ASSERT_TRUE(Enter().IsOpen()) << "as many generals as places";
  Enter().OnSelectGeneral(GeneralIndex(b));
  Enter().OnSelectGeneral(GeneralIndex(c));
  Enter().OnOverBtn();
  EXPECT_FALSE(ArmyListed(World(), &army));
  EXPECT_EQ(city.Money, money + 100);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_FALSE(ctrl_->isPause);
  // The army leaves the list at once; its marker is looked for after a couple of frames. This test
  // made one army, so no marker may be found at all.
  Run(2);
  EXPECT_EQ(engine::World::Instance().FindFirst<ArmyItem>(), nullptr) << "its marker went";
}

TEST_F(ArmyPanelTest, AnUnownedCityTakenThroughTheChooserNamesOnlyOfficersInIt) {
  OpenMap();
  const int own = OwnCity();
  City& city = World().GetCityInfo(own);
  // The city is emptied first and then taken from its ruler, which leaves it with no generals and
  // no owner.
  TrimCity(own, 0);
  Ctrl().RemoveCity(city);
  Army& army = OwnArmy(own, 3);
  // The strategist must be someone other than the commander here, so that he can stay outside
  // while the commander goes in.
  army.Wise = army.Generals[1];
  const std::string major = army.Major, wise = army.Wise;
  OpenOn(army);
  ASSERT_TRUE(Menu().enabled[kEnterCity]) << "a city of nobody can be entered";
  Panel().ClosePanel();
  // The chooser is opened directly. The emptied city may have places for more than three generals,
  // and the menu command would then send the whole army in without asking.
  Enter().SetArmy(own, ArmyIndex(World(), &army), &army);
  Enter().OpenPanel();
  Enter().OnSelectGeneral(GeneralIndex(major));
  Enter().OnOverBtn();
  // A single general entering is enough to take the city for the player. The officers carry over
  // from the army only if they went in: the strategist stayed with the army, so the new governor
  // fills that post in the city as well.
  EXPECT_EQ(city.King, PlayerName());
  EXPECT_TRUE(World().PlayerInfo().Cities.Contains(city.Name));
  EXPECT_EQ(city.Major, major) << "the commander entered and stays governor";
  EXPECT_EQ(city.Wise, major) << "the strategist stayed out: the one who serves there advises";
  EXPECT_EQ(World().GetGeneralInfo(GeneralIndex(major)).King, PlayerName());
  EXPECT_EQ(army.Wise, wise);
}

// ---- Finding a general ----

TEST_F(ArmyPanelTest, TheFinderShowsWhereAGeneralIsAndGoesThere) {
  OpenMap();
  const int own = OwnCity();
  Army& army = OwnArmy(own, 1);
  // The army's position and its marker on the map are set separately. Both are moved here so that
  // they agree when the finder goes to the army.
  army.Pos = OpenGround();
  MapScene::MarkerOf(army)->GetObject().SetLocalPosition({army.Pos.x, army.Pos.y, 0});
  const std::string marcher = army.Generals[0];
  ctrl_->SetPause();
  view_->menuPanel->OpenPanel();
  view_->menuPanel->OnMenu(MenuPanel::Find);
  FindPanel& find = Find();
  ASSERT_TRUE(find.IsOpen());
  EXPECT_EQ(find.generalList, PlayerGenerals(World(), PlayerName()));
  EXPECT_NE(std::find(find.generalList.begin(), find.generalList.end(), GeneralIndex(marcher)), find.generalList.end());
  find.SetGeneralInfo(GeneralIndex(marcher));
  EXPECT_TRUE(find.ShowsArmyNote());
  EXPECT_FALSE(find.titleObj->activeSelf());

  // A general in a city shows its figures; one whose city the ruler's table lacks keeps them.
  const City& city = World().GetCityInfo(own);
  const int resident = city.Generals.EntryAt(0).second;
  find.SetGeneralInfo(resident);
  EXPECT_FALSE(find.ShowsArmyNote());
  EXPECT_EQ(find.fieldTmp[0]->text(), city.Name);
  EXPECT_EQ(find.fieldTmp[5]->text(), std::to_string(city.Money));
  // Another of the player's cities is wanted, with a general in it. If there is none, a general in
  // a foreign city is made the player's, which gives the same case: one of his generals in a city
  // that his table does not list.
  int other = -1;
  for (int c = 0; c < World().CityCount() && other < 0; ++c)
    if (c != own && World().GetCityInfo(c).King == PlayerName() && World().GetCityInfo(c).Generals.Count() > 0)
      other = c;
  if (other < 0) {
    other = CityOf(false);
    World().GetGeneralInfo(World().GetCityInfo(other).Generals.EntryAt(0).second).King = PlayerName();
  }
  const int stranger = World().GetCityInfo(other).Generals.EntryAt(0).second;
  // The city keeps its owner and its generals and leaves only the ruler's table. The finder takes
  // its figures from there, so it keeps showing the previous city, while selecting the general
  // still opens the dialog of the city he is in.
  World().PlayerInfo().Cities.Erase(World().GetCityInfo(other).Name);
  find.SetGeneralInfo(stranger);
  EXPECT_EQ(find.fieldTmp[0]->text(), city.Name) << "the figures shown before";
  find.OnSelectGeneral(stranger);
  EXPECT_FALSE(find.IsOpen());
  EXPECT_TRUE(CityDialog().IsOpen());
  EXPECT_EQ(CityDialog().cIdx, other);
  CityDialog().ClosePanel();

  // Reopening rebuilds the list at its first row; the marcher leads to his army.
  World().GetGeneralInfo(stranger).King.clear();
  find.OpenPanel();
  EXPECT_EQ(std::find(find.generalList.begin(), find.generalList.end(), stranger), find.generalList.end());
  EXPECT_EQ(find.scrollViewV->ShownIndexes().front(), 0);
  find.OnSelectGeneral(GeneralIndex(marcher));
  EXPECT_FALSE(find.IsOpen());
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_EQ(Panel().army, &army);
  // The camera stands on the marker (kept inside the map): centring it there again moves nothing.
  const engine::Vec3 camera = ctrl_->mapCamera->GetObject().localPosition();
  ctrl_->CentreCamera(army.Pos);
  EXPECT_EQ(ctrl_->mapCamera->GetObject().localPosition().x, camera.x);
  EXPECT_EQ(ctrl_->mapCamera->GetObject().localPosition().y, camera.y);
}

// ---- Screenshots ----

void Shoot(engine::App& app, const std::string& file) {
  // The capture is checked before its picture is read. A fatal failure ends this helper and not
  // the test that called it, so the later screenshots are still tried.
  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  EXPECT_TRUE(shot.Value().SavePng((std::filesystem::temp_directory_path() / file).string()));
  // More than 20 different colours rules out a blank or single-coloured frame. It does not judge
  // the layout, which is left to whoever looks at the saved picture.
  EXPECT_GT(uitest::DistinctColours(shot.Value(), 0, 0, shot.Value().Width(), shot.Value().Height(), 2), 20) << file;
}

TEST_F(ArmyPanelTest, ScreenshotsOfTheExpeditionTheArmyPanelThePickerAndTheFinder) {
  OpenMap();
  const int own = OwnCity();
  FillCity(own, 4);
  OpenExpedition(own);
  // One general out of at least four, so confirming below leads straight to the destination
  // picker, with no question and no appointment lists in between.
  Expedition().OnSelectGeneral(World().GetCityInfo(own).Generals.EntryAt(1).second);
  Expedition().moneySli->SetValue(Expedition().moneySli->maxValue() / 2);
  Run(30);
  Shoot(app, "map_expedition.png");
  // The return button belongs to the shared interface and lies over the dialog, so it must be on
  // screen for the overlap check to mean anything.
  engine::ui::Button* back = ui::Misc::Instance()->returnBtn.Get();
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->GetObject().activeInHierarchy());
  for (const auto& header : Expedition().sortBtnList)
    EXPECT_FALSE(uitest::Overlap(back->GetObject(), header->GetObject())) << "the return button hides a column";
  Expedition().OnSureBtn();
  Run(30);
  Shoot(app, "map_select_end.png");
  Army* army = Picker().army;
  // Leaving the picker with the back key keeps the new army on the map, unlike choosing its start
  // city, so the same army can be shown in the next picture.
  ctrl_->OnReturn();
  ASSERT_TRUE(ArmyListed(World(), army));
  OpenOn(*army);
  Run(30);
  Shoot(app, "map_army_panel.png");
  ctrl_->OnReturn();
  // The pause is set again because the back key has just left the army panel, and the finder is
  // opened here directly and not from a menu over a paused map.
  ctrl_->SetPause();
  Find().OpenPanel();
  Find().SetGeneralInfo(Find().generalList.front());
  Run(30);
  Shoot(app, "map_find.png");
}

}  // namespace
}  // namespace maptest
