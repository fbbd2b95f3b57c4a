// The map scene headless on the first scenario: the opening, the mouse camera, picking, the back chain,
// pause, the return from a war, the year end, the war encounters and the markers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "MapSceneTestSupport.h"
#include "campaign/MapRules.h"
#include "campaign/WarReturn.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "map/MapArt.h"

namespace maptest {
namespace {

using engine::Input;
using engine::Vec2;

// A destination picker that writes down the city it was handed.
class StandInPicker final : public MapScene::CityPickerBase {
 public:
  // Starts at a value that is no city index, so a tap that did not reach the picker cannot be
  // mistaken for one on city 0.
  int lastCity = -2;
  void SetCity(int cityId) override { lastCity = cityId; }
};

// The setting is written on every notch, even one that changes nothing: at the minimum of 200 the
// size stays, yet 200 must be found in the file.
TEST_F(MapSceneTest, TheWheelZoomsByTenWithinTheBoundsAndSavesTheSettingEachTime) {
  MapScene::MapSceneController& ctrl = Open();
  struct Case {
    int from;
    float wheel;
    int to;
  };
  for (const Case& c : {Case{200, 1, 200}, Case{345, -1, 350}, Case{300, 1, 290}}) {
    SCOPED_TRACE(c.from);
    ctrl.mapCamera->SetOrthographicSize(static_cast<float>(c.from));
    // The stored value is removed and the removal saved, so the number read back afterwards can
    // only have been written by this notch.
    engine::Preferences::Instance().DeleteKey("MapCameraSize");
    engine::Preferences::Instance().Save();
    Input::ScriptWheel(c.wheel);
    Run(1);
    EXPECT_EQ(ctrl.mapCamera->orthographicSize(), static_cast<float>(c.to));
    EXPECT_EQ(Ctrl().MapCameraSize, c.to);
    engine::Preferences::SetPath(folder_.File("Settings.txt"));  // read back from the file
    EXPECT_EQ(engine::Preferences::Instance().GetInt("MapCameraSize", -1), c.to);
  }
}

// Each frame in which the two fingers are moved or held changes the size by 20, whatever the
// distance covered. Fingers closing zoom out; anything else, including fingers held still, zooms
// in.
TEST_F(MapSceneTest, APinchZoomsByTwentyAFrameWithinTheBoundsAndSavesTheSetting) {
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  LookAt(ctrl, OpenGround());
  struct Case {
    const char* what;
    int from;
    float fromDistance, toDistance;
    int moves;
    int to;
  };
  // From 300, three frames of spreading give 300 - 60 = 240; from 260, four of closing give 340.
  // Five steps from 230 would reach 130 and stop at 200, and five from 320 would reach 420 and
  // stop at 350.
  const Case cases[] = {
      {"fingers apart: closer each frame", 300, 100, 250, 3, 240},
      {"fingers closing: farther each frame", 260, 300, 120, 4, 340},
      {"fingers held still: closer too", 300, 200, 200, 2, 260},
      {"closer stops at the nearest size", 230, 50, 400, 5, 200},
      {"farther stops at the widest size", 320, 400, 50, 5, 350},
      {"only the frame they went down: nothing", 280, 100, 300, 0, 280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ctrl.mapCamera->SetOrthographicSize(static_cast<float>(c.from));
    // Set along with the camera because the row without moves writes nothing, and the check of the
    // setting below still has to find its starting size.
    Ctrl().MapCameraSize = c.from;
    Input::ScriptPinch({630, 300}, c.fromDistance, c.toDistance, c.moves);
    // More frames run than there are moves, so the exact size afterwards also shows that the zoom
    // ends with the gesture.
    Run(c.moves + 3);
    EXPECT_EQ(ctrl.mapCamera->orthographicSize(), static_cast<float>(c.to));
    EXPECT_EQ(Ctrl().MapCameraSize, c.to);
    // With no moves nothing is saved, and the file still holds the size of the row before.
    if (c.moves > 0) {
      engine::Preferences::SetPath(folder_.File("Settings.txt"));  // read back from the file
      EXPECT_EQ(engine::Preferences::Instance().GetInt("MapCameraSize", -1), c.to);
    }
    EXPECT_FALSE(ctrl.isPause) << "a pinch picks nothing";
  }
  // The wheel still zooms by ten once a touch screen has been seen.
  ctrl.mapCamera->SetOrthographicSize(300);
  Input::ScriptWheel(1);
  Run(1);
  EXPECT_EQ(ctrl.mapCamera->orthographicSize(), 290.0f);
}

TEST_F(MapSceneTest, ADragStartsPastFivePixelsWithoutAJumpAndThenFollowsOneToOne) {
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  LookAt(ctrl, {0, 0});
  engine::Object& camera = ctrl.mapCamera->GetObject();
  const engine::Vec3 start = camera.localPosition();
  // Map units per screen pixel: the orthographic size is half the visible height, so twice that
  // height is spread over the camera's pixel height.
  const float k = 2 * ctrl.mapCamera->orthographicSize() / ctrl.mapCamera->pixelHeight();
  const Vec2 down{630, 300};
  Input::ScriptPointerDown(down);
  Run(1);
  Input::ScriptPointerMove({635, 295});
  Run(2);
  EXPECT_EQ(camera.localPosition(), start) << "5 pixels move nothing";
  Input::ScriptPointerMove({636, 300});
  Run(2);
  EXPECT_EQ(camera.localPosition(), start) << "the drag starts at 6 pixels without a jump";
  // Measured from the point where the drag started, 636,300, and not from where the finger went
  // down: 20 pixels left and 20 up move the camera 20 * k right and 20 * k down.
  Input::ScriptPointerMove({616, 320});
  Run(1);
  EXPECT_NEAR(camera.localPosition().x, start.x + 20 * k, 1e-3f);
  EXPECT_NEAR(camera.localPosition().y, start.y - 20 * k, 1e-3f);
  Input::ScriptPointerUp({616, 320});
  Run(2);
  EXPECT_FALSE(ctrl.isPause) << "a drag never picks";
}

// The panels here only record what they are opened with. The opened counts run on through the
// whole test, so closing a panel does not set them back and each step expects one more than the
// last.
TEST_F(MapSceneTest, AClickOpensThePanelOfTheOneTargetUnderItOrTheListOfSeveral) {
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  MapScene::MapSceneView& view = *ctrl.sceneView;
  StandInPanel* city = Seat(view.cityPanel);
  StandInPanel* army = MakeStandIn();
  view.armyPanel = army;
  const int own = CityOf(true);
  ASSERT_GE(own, 0);
  const Vec2 ground = OpenGround();
  const Vec2 cityAt = Graph().cityPos[static_cast<size_t>(own)];

  // Far beyond the reach of any tap on the map, so a record parked here exists without being a
  // candidate. Each step then brings in just the targets it needs.
  const Vec2 away{1e6f, 1e6f};  // parked off the map
  data::InfoBean::Army& marching = AddArmy(ctrl, own, away);
  data::Boss& band = AddBand(ctrl, away);
  // The camera is centred on the point first and a frame is run, so that the tap computed from it
  // falls inside the screen. The frames after the tap let the press and release be handled.
  auto click = [&](Vec2 map) {
    LookAt(ctrl, map);
    Run(1);
    Input::ScriptTap(ScreenOf(ctrl, map));
    Run(3);
  };
  auto closeAll = [&] {
    city->ClosePanel();
    army->ClosePanel();
    ctrl.SetResume();
  };

  // A tap 25 map units beside the city's centre still counts as a hit on it.
  click({cityAt.x + 25, cityAt.y});
  EXPECT_EQ(city->opened, 1);
  EXPECT_EQ(city->lastIndex, own);
  EXPECT_TRUE(ctrl.isPause);
  closeAll();

  marching.Pos = ground;
  click(ground);
  EXPECT_EQ(army->opened, 1);
  EXPECT_EQ(army->army, &marching);
  EXPECT_EQ(army->armyId, 0);
  EXPECT_EQ(army->boss, nullptr);
  closeAll();

  marching.Pos = away;
  band.Pos = ground;
  click(ground);
  EXPECT_EQ(army->opened, 2);
  EXPECT_EQ(army->boss, &band);
  EXPECT_EQ(army->bossId, 0);
  EXPECT_EQ(army->army, nullptr);
  closeAll();

  // An army over the city and a band beside it: the list, the city first.
  marching.Pos = {cityAt.x + 5, cityAt.y};
  band.Pos = {cityAt.x, cityAt.y + 5};
  Run(1);
  click(cityAt);
  MapScene::TargetPanel& targets = *view.targetPanel;
  ASSERT_TRUE(targets.IsListOpen());
  // The list is ordered by kind, not by distance: city, then army, then band. Choosing a row
  // closes the list and opens the same panel that a direct tap would have opened.
  ASSERT_EQ(targets.targetData.size(), 3u);
  EXPECT_EQ(targets.targetData[0].type, MapScene::TargetData::City);
  EXPECT_EQ(targets.targetData[1].type, MapScene::TargetData::Army);
  EXPECT_EQ(targets.targetData[2].type, MapScene::TargetData::Boss);
  ASSERT_NE(targets.targetListPanel->ShownRow(0), nullptr);
  EXPECT_EQ(targets.targetListPanel->ShownRow(0)->nameTmp()->text(), World().GetCityInfo(own).Name + "城");
  EXPECT_TRUE(ctrl.isPause);
  targets.targetListPanel->ShownRow(1)->button()->Click();
  EXPECT_FALSE(targets.IsListOpen());
  EXPECT_EQ(army->opened, 3);
  EXPECT_EQ(army->army, &marching);
}

TEST_F(MapSceneTest, TwelveTargetsUnderOneClickAllReachTheListAndTheLastIsPickedAfterAScroll) {
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  MapScene::MapSceneView& view = *ctrl.sceneView;
  StandInPanel* army = MakeStandIn();
  view.armyPanel = army;
  Seat(view.cityPanel);
  const int own = CityOf(true);
  const Vec2 cityAt = Graph().cityPos[static_cast<size_t>(own)];
  // The city, nine armies and two bands within reach of one tap.
  std::vector<data::InfoBean::Army*> armies;
  // The armies stand 0 to 8 units to the right of the city and the bands 3 above and below, so one
  // tap reaches all of them: 1 + 9 + 2 = 12 targets.
  for (int i = 0; i < 9; ++i) armies.push_back(&AddArmy(ctrl, own, {cityAt.x + static_cast<float>(i), cityAt.y}));
  AddBand(ctrl, {cityAt.x, cityAt.y + 3});
  data::Boss& lastBand = AddBand(ctrl, {cityAt.x, cityAt.y - 3});
  LookAt(ctrl, cityAt);
  Run(1);
  Input::ScriptTap(ScreenOf(ctrl, cityAt));
  Run(3);
  MapScene::TargetPanel& targets = *view.targetPanel;
  ASSERT_TRUE(targets.IsListOpen());
  ASSERT_EQ(targets.targetData.size(), 12u);
  MapScene::TargetListPanel& list = *targets.targetListPanel;
  EXPECT_EQ(list.scrollViewV->count(), 12);
  ASSERT_NE(list.ShownRow(0), nullptr) << "the list opens on its first row";
  // The scroll view builds rows only for what is visible, so a row's object must be asked for
  // after scrolling to it and may be null before.
  EXPECT_EQ(list.ShownRow(11), nullptr) << "the twelfth is out of view until scrolled to";
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(targets.targetData[static_cast<size_t>(i)].army, armies[static_cast<size_t>(i - 1)]);

  list.scrollViewV->ScrollTo(11);
  // The scroll takes a frame to bring the new rows in; only then is the twelfth there to be
  // clicked.
  Run(1);
  MapScene::MapTargetScrollItem* last = list.ShownRow(11);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->targetData.boss, &lastBand);
  last->button()->Click();
  EXPECT_FALSE(targets.IsListOpen());
  EXPECT_EQ(army->opened, 1);
  EXPECT_EQ(army->boss, &lastBand);
  // The index is the place in the world's list of bands, not in the target list: the last row is
  // 11 there, but the second band is 1.
  EXPECT_EQ(army->bossId, 1);
  army->ClosePanel();
  ctrl.SetResume();

  // A second tap with fewer candidates shows them from the first row, none of the old ones left.
  for (size_t i = 1; i < World().armys.size(); ++i) World().armys[i]->Pos = {1e6f, 1e6f};
  for (auto& band : World().bosses) band->Pos = {1e6f, 1e6f};
  Run(1);
  Input::ScriptTap(ScreenOf(ctrl, cityAt));
  Run(3);
  ASSERT_TRUE(targets.IsListOpen());
  ASSERT_EQ(targets.targetData.size(), 2u);
  EXPECT_EQ(list.scrollViewV->count(), 2);
  ASSERT_NE(list.ShownRow(0), nullptr);
  EXPECT_EQ(list.ShownRow(0)->nameTmp()->text(), World().GetCityInfo(own).Name + "城");
  EXPECT_EQ(list.ShownRow(1)->targetData.army, armies[0]);
  EXPECT_EQ(list.ShownRow(2), nullptr);
}

// SetPos takes the wanted top-left corner of the box in screen pixels, with y counted upwards. It
// converts the point to design units and then moves the box back inside the design screen if it
// sticks out.
TEST_F(MapSceneTest, TheMenuBoxGoesToAScreenPointAndStaysWholeOnScreen) {
  MapScene::MenuPanel& menu = *Open().sceneView->menuPanel;
  engine::Object& box = *menu.menuObj;
  // The box is 280 x 470 design units; the design screen is 1260 x 600.
  struct Case {
    const char* what;
    Vec2 screen;
    Vec2 point;
    Vec2 centre;  // where the box's centre lands, from the canvas centre
  };
  // For 0,600 the centre is 0 + 140 - 630 = -490 across and 600 - 235 - 300 = 65 up. For 500,400
  // the box would end at 400 - 470 = -70, so it is raised until its bottom is at 0, which puts the
  // centre at -65.
  const Case cases[] = {
      {"the top-left corner", {1260, 600}, {0, 600}, {-490, 65}},
      {"past the bottom right: moved in", {1260, 600}, {2000, -50}, {490, -65}},
      {"too low: moved up", {1260, 600}, {500, 400}, {10, -65}},
      {"left of the screen: moved in", {1260, 600}, {-30, 590}, {-490, 55}},
      {"a screen of twice the pixels", {2520, 1200}, {1260, 900}, {140, -65}},
      {"a wider screen keeps to the design width", {1600, 600}, {2000, 600}, {490, 65}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The host supplies the screen size, so each row changes it before SetPos reads it. At 2520 x
    // 1200 the point 1260,900 becomes 630,450 in design units.
    host.screen = c.screen;
    menu.SetPos(c.point.x, c.point.y);
    EXPECT_NEAR(box.localPosition().x, c.centre.x, 1e-3f);
    EXPECT_NEAR(box.localPosition().y, c.centre.y, 1e-3f);
  }
  // The last row is 1600 wide at the design height of 600: 1600 - 1260 = 340.
  EXPECT_EQ(Ctrl().ScreenWidthSub, 340) << "the side margin of the last screen, in design units";
  // Without a point the box returns to the middle of the canvas.
  menu.SetPos();
  EXPECT_EQ(box.localPosition().x, 0.0f);
  EXPECT_EQ(box.localPosition().y, 0.0f);
  host.screen = {};
}

TEST_F(MapSceneTest, OfTwoCitiesInReachTheFirstIsPicked) {
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  StandInPanel* city = Seat(ctrl.sceneView->cityPanel);
  // Two cities moved next to each other: the tap between them opens the one of the lower index.
  std::vector<Vec2>& cities = campaign::RoadGraph::Current().cityPos;
  // The cities lie 40 units apart, so the point between them is 20 from each and both are in
  // reach. Only one city becomes a target, so its panel opens directly and no list appears.
  cities[1] = {cities[0].x + 40, cities[0].y};
  const Vec2 between{cities[0].x + 20, cities[0].y};
  ctrl.PickAt(ScreenOf(ctrl, between));
  EXPECT_EQ(city->lastIndex, 0);
}

// While the destination picker is open, picking hands over the city's index and opens no city
// panel. InPanel is still true afterwards: the picker blocks the map but is exempt from its own
// block.
TEST_F(MapSceneTest, AnOpenDestinationPickerTakesTheTapEvenThoughItBlocks) {
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  engine::Object* pickerObj = engine::Object::Create("StandInPicker");
  // The picker's object stays inactive until it has been seated in the view, and counts as open
  // only once it is activated below.
  pickerObj->SetActive(false);
  auto* picker = pickerObj->AddBehaviour<StandInPicker>();
  ctrl.sceneView->selectEndPanel = picker;
  StandInPanel* city = Seat(ctrl.sceneView->cityPanel);
  pickerObj->SetActive(true);
  const int target = CityOf(false);
  const Vec2 at = Graph().cityPos[static_cast<size_t>(target)];
  LookAt(ctrl, at);
  Run(1);
  ctrl.PickAt(ScreenOf(ctrl, at));
  EXPECT_EQ(picker->lastCity, target) << "the picker gets the city under the tap";
  EXPECT_EQ(city->opened, 0);
  EXPECT_TRUE(ctrl.sceneView->InPanel());
}

TEST_F(MapSceneTest, AnArmyOrBandGoneWhileItsRowShowsOpensNothing) {
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  StandInPanel* army = MakeStandIn();
  ctrl.sceneView->armyPanel = army;
  data::InfoBean::Army& gone = AddArmy(ctrl, CityOf(false), OpenGround());
  MapScene::TargetPanel& targets = *ctrl.sceneView->targetPanel;
  targets.AddArmyTarget(0, &gone);
  targets.AddCityTarget(0, &World().GetCityInfo(0));
  // Paused by hand, as a tap on several targets would have done, so that the check at the end
  // shows the click itself set the map running again.
  ctrl.SetPause();
  targets.OpenPanel();
  // The row was filled while the army existed and still shows it. The click has to compare with
  // the world's present list before opening anything.
  World().armys.clear();
  targets.targetListPanel->ShownRow(0)->button()->Click();
  EXPECT_EQ(army->opened, 0);
  EXPECT_FALSE(ctrl.isPause) << "the map runs on";
  Run(2);
  EXPECT_EQ(engine::World::Instance().FindFirst<MapScene::ArmyItem>(), nullptr) << "its marker went at the frame end";
}

// Back acts on one layer at a time. Inside the menu the quit confirmation is a layer of its own,
// so it takes two presses to get from there to the running map.
TEST_F(MapSceneTest, TheBackKeyClosesThePanelsInTheirOrderAndOpensTheMenuOverNothing) {
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  MapScene::MapSceneView& view = *ctrl.sceneView;
  MapScene::MenuPanel& menu = *view.menuPanel;
  Input::ScriptBack();
  Run(1);
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_TRUE(ctrl.isPause);
  EXPECT_TRUE(view.InPanel());
  menu.OnMenu(MapScene::MenuPanel::Quit);
  EXPECT_TRUE(menu.IsConfirmShown());
  Input::ScriptBack();
  Run(1);
  EXPECT_TRUE(menu.IsOpen()) << "the first back hides the confirmation only";
  EXPECT_FALSE(menu.IsConfirmShown());
  Input::ScriptBack();
  Run(1);
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_FALSE(ctrl.isPause);

  // Parents reopen: the store goes back to the city panel; a commander picker of an expedition to it.
  StandInPanel* city = Seat(view.cityPanel);
  StandInPanel* store = Seat(view.storePanel);
  StandInPanel* expedition = Seat(view.expeditionPanel);
  StandInPanel* major = Seat(view.appointArmyMajorPanel);
  // The view asks this function each time the commander picker closes. The variable is captured by
  // reference, so changing it below sends the same picker back to the army panel instead of the
  // expedition.
  bool isExpedition = true;
  view.appointArmyMajorIsExpedition = [&] { return isExpedition; };
  store->OpenPanel();
  ctrl.OnReturn();
  EXPECT_FALSE(store->IsOpen());
  EXPECT_EQ(city->opened, 1);
  // The city panel stands before the army's commander picker in the back chain. Left open, it
  // would take the next OnReturn in the picker's place; the expedition panel is closed below for
  // the same reason.
  city->ClosePanel();
  major->OpenPanel();
  ctrl.OnReturn();
  EXPECT_EQ(expedition->opened, 1);
  expedition->ClosePanel();
  StandInPanel* army = MakeStandIn();
  view.armyPanel = army;
  isExpedition = false;
  major->OpenPanel();
  ctrl.OnReturn();
  EXPECT_EQ(army->opened, 1);

  // An empty seat counts as closed: with the army panel open and nothing else, it closes and the map runs.
  ctrl.SetPause();
  ctrl.OnReturn();
  EXPECT_FALSE(army->IsOpen());
  EXPECT_FALSE(ctrl.isPause);
}

TEST_F(MapSceneTest, TheMenuOffersOnlyTheScreensTheGameHasAndQuitLeavesWithoutSaving) {
  MapScene::MapSceneController& ctrl = Open();
  MapScene::MenuPanel& menu = *ctrl.sceneView->menuPanel;
  ctrl.OnReturn();
  ASSERT_TRUE(menu.IsOpen());
  EXPECT_TRUE(menu.menuBtnList[MapScene::MenuPanel::Rulers]->interactable());
  EXPECT_TRUE(menu.menuBtnList[MapScene::MenuPanel::Quit]->interactable());
  EXPECT_TRUE(menu.menuBtnList[MapScene::MenuPanel::Find]->interactable());
  EXPECT_TRUE(menu.menuBtnList[MapScene::MenuPanel::Settings]->interactable());
  // The ruler list belongs to the shared hub and not to the map's view, yet InPanel counts it and
  // the map's back key closes it and lets the map run again.
  menu.menuBtnList[MapScene::MenuPanel::Rulers]->Click();
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(ui::Misc::Instance()->kingPanel->kingListPanel->IsOpen());
  EXPECT_TRUE(ctrl.sceneView->InPanel());
  ctrl.OnReturn();
  EXPECT_FALSE(ui::Misc::Instance()->kingPanel->kingListPanel->IsOpen());
  EXPECT_FALSE(ctrl.isPause);

  ctrl.OnReturn();
  menu.menuBtnList[MapScene::MenuPanel::Quit]->Click();
  menu.sureBtn->Click();
  // A scene switch is spread over several frames, so the new scene is checked only after enough of
  // them have run.
  Run(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::Start);
}

TEST_F(MapSceneTest, PauseAndABlockingPanelStopTheCalendarTheArmiesAndTheFlags) {
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  data::InfoBean::Army& army = AddArmy(ctrl, CityOf(false), {});
  // The destination must be a neighbour of the starting city on the road graph. The route is laid
  // by InitPathPoint before SetRunning sets the army marching.
  army.End = World().GetCityInfo(Graph().nearCity[static_cast<size_t>(CityOf(false))].front()).Name;
  host.InitPathPoint(army);
  host.SetRunning(army);
  Run(30);
  const int day = World().system.Day;
  const Vec2 pos = army.Pos;
  EXPECT_TRUE(MapScene::MarkerOf(army)->armyAnimator->isPlaying());

  // Takes the day and the position afresh on each call, so the check stands for whatever moment
  // the map was stopped at.
  auto expectFrozen = [&](const char* why) {
    SCOPED_TRACE(why);
    const int d = World().system.Day;
    const Vec2 p = army.Pos;
    Run(60);
    EXPECT_EQ(World().system.Day, d);
    EXPECT_EQ(army.Pos, p);
  };
  ctrl.SetPause();
  expectFrozen("pause");
  EXPECT_FALSE(ctrl.sceneView->timeItem->IsOpen()) << "the calendar hides";
  EXPECT_FALSE(MapScene::MarkerOf(army)->armyAnimator->isPlaying());
  EXPECT_FALSE(MapScene::MarkerOf(army)->flagAnimator->isPlaying());
  EXPECT_FALSE(ctrl.map2D->cityItemList[0]->flagAnim->isPlaying());
  // The map is already paused, so this is a second pause in a row. Pause is a flag and not a
  // counter, and a single resume is enough.
  ctrl.SetPause();
  ctrl.SetResume();
  EXPECT_TRUE(MapScene::MarkerOf(army)->armyAnimator->isPlaying()) << "one resume undoes any number of pauses";
  EXPECT_TRUE(ctrl.map2D->cityItemList[0]->flagAnim->isPlaying());

  // The panel is opened directly, without SetPause, so the map must stand still because of the
  // open panel alone.
  ctrl.sceneView->menuPanel->OpenPanel();
  expectFrozen("a blocking panel");
  ctrl.sceneView->menuPanel->ClosePanel();
  Run(60);
  EXPECT_NE(army.Pos, pos);
  EXPECT_NE(World().system.Day, day);
}

TEST_F(MapSceneTest, TheFirstEntryCentresOnTheRulersCityAndPausesALaterOneKeepsTheCameraInside) {
  // The city panel's seat filled as the scene is built, before it opens.
  static StandInPanel* cityPanel = nullptr;
  // The variable is static and keeps its value between runs in one process, so it is cleared
  // before the scene is built again.
  cityPanel = nullptr;
  // Opening the scene on a first entry opens the city panel at once, too early for the test to
  // seat its own afterwards. The scene's builder is therefore replaced by one that seats it as
  // part of the build.
  engine::World::Instance().RegisterScene("Map", [this](engine::Scene& scene) {
    MapScene::Build(scene);
    cityPanel = Seat(engine::World::Instance().FindFirst<MapScene::MapSceneView>()->cityPanel);
  });
  const data::InfoBean::General& ruler = World().GetGeneralInfo(*World().generalIdx.Find(PlayerName()));
  const int cityIndex = *World().cityIdx.Find(ruler.City);
  Ctrl().isFirstEnter = true;
  {
    MapScene::MapSceneController& ctrl = Open();
    EXPECT_FALSE(Ctrl().isFirstEnter);
    EXPECT_TRUE(ctrl.isPause);
    ASSERT_NE(cityPanel, nullptr);
    EXPECT_EQ(cityPanel->lastIndex, cityIndex) << "the ruler's city panel opens";
    const Vec2 city = Graph().cityPos[static_cast<size_t>(cityIndex)];
    engine::Vec3 cam = ctrl.mapCamera->GetObject().localPosition();
    // Centred on the city unless the map's edge holds the camera back.
    const Vec2 size = Ctrl().MapSizeOf(0);
    const float halfH = ctrl.mapCamera->orthographicSize();
    // The orthographic size is half the visible height, and the screen's aspect ratio turns it
    // into half the width. The camera's centre must stay that far inside the map's edge on both
    // axes.
    const float halfW = halfH * static_cast<float>(Ctrl().ScreenWidth) / static_cast<float>(Ctrl().ScreenHeight);
    EXPECT_NEAR(cam.x, std::clamp(city.x, -(size.x / 2 - halfW), size.x / 2 - halfW), 1e-3f);
    EXPECT_NEAR(cam.y, std::clamp(city.y, -(size.y / 2 - halfH), size.y / 2 - halfH), 1e-3f);
  }
  // Puts the ordinary builder back, so the openings below have no recording city panel.
  engine::World::Instance().RegisterScene("Map", MapScene::Build);
  Ctrl().isFirstEnter = true;
  {
    MapScene::MapSceneController& ctrl = Open();
    EXPECT_FALSE(ctrl.isPause) << "without a city panel the first entry runs the map";
  }
  // A saved position far past the right and lower edges. The saved zoom must be applied before the
  // clamp: at size 350 the lowest allowed centre is 350 above the map's lower edge.
  Ctrl().CurrentMapPos = {1e5f, -1e5f, 0};
  Ctrl().MapCameraSize = 350;
  MapScene::MapSceneController& again = Open();
  EXPECT_FALSE(again.isPause);
  const Vec2 size = Ctrl().MapSizeOf(0);
  engine::Vec3 cam = again.mapCamera->GetObject().localPosition();
  EXPECT_EQ(again.mapCamera->orthographicSize(), 350);
  EXPECT_LE(std::abs(cam.x), size.x / 2);
  EXPECT_NEAR(cam.y, -(size.y / 2 - 350), 1e-3f) << "clamped with the current zoom";
}

// The scene takes its opening for a return from war because isWarOver is set and the scene before
// it was ToWar. The flag is cleared on the way, so a later entry will not report the same war
// again.
TEST_F(MapSceneTest, TheReturnFromAWarSpeaksTheLevelUpsInOrderThenTheMapRunsOn) {
  campaign::War& war = campaign::War::Instance();
  const int own = CityOf(true);
  const std::string name = World().GetCityInfo(own).Generals.EntryAt(0).first;
  data::InfoBean::General& general = World().GetGeneralInfo(*World().generalIdx.Find(name));
  // Enough experience to pass the next level and the one after it, so one general yields two
  // separate lines.
  general.EXP = Ctrl().GetNextExp(general.Level + 1);  // two levels' worth
  // Read before the scene opens, since the return raises the general's level in the record itself.
  const int level = general.Level;
  war.rightGeneralList = {&general};
  war.isWarOver = true;
  war.type = 0;
  ui::SceneLoader::currentScene = ui::SceneType::ToWar;
  MapScene::MapSceneController& ctrl = Open();
  EXPECT_FALSE(war.isWarOver);
  EXPECT_TRUE(ctrl.isPause);
  // Only the first line is out yet: each further line waits for the answer to the one before, and
  // the map stays paused until the last is answered.
  ASSERT_EQ(host.lines.size(), 1u);
  EXPECT_EQ(host.lines[0], "王: 战斗结束");
  host.AnswerAll();
  ASSERT_EQ(host.lines.size(), 3u);
  EXPECT_NE(host.lines[1].find(general.Name + "等级升为第" + std::to_string(level + 1) + "级"), std::string::npos);
  EXPECT_NE(host.lines[2].find(general.Name + "等级升为第" + std::to_string(level + 2) + "级"), std::string::npos);
  EXPECT_FALSE(ctrl.isPause) << "the campaign goes on";
  EXPECT_GE(host.closed, 1);
}

TEST_F(MapSceneTest, TheYearEndLeadsThroughTheDialogueToInternalAffairs) {
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  World().system.Month = 12;
  // Puts the calendar at the end of December, so a few frames carry it into the next year. The
  // scene change hangs on the answer to the ruler's line, not on the date alone.
  World().system.Day = campaign::MapRules::MonthDays(12, World().system.Year) - 1;
  const int year = World().system.Year;
  Run(10);
  EXPECT_EQ(World().system.Year, year + 1);
  EXPECT_TRUE(ctrl.isPause);
  ASSERT_FALSE(host.lines.empty());
  EXPECT_EQ(host.lines.back(), "王: 内政时间到了……");
  host.Answer();
  Run(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::IA);
  EXPECT_EQ(Ctrl().canShowAD, 1);
}

// Encounters are built by hand and given to RunEncounter, which keeps each kind separate from how
// it comes about on the map. The battle front opens only after both lines are answered.
TEST_F(MapSceneTest, EachEncounterSpeaksItsLinesThenFillsTheWarAndOpensTheBattleFront) {
  const int own = CityOf(true);
  const int theirs = CityOf(false);
  ASSERT_GE(own, 0);
  ASSERT_GE(theirs, 0);
  using Kind = campaign::MapEncounter::Kind;
  for (Kind kind : {Kind::Defense, Kind::Attack, Kind::Armies, Kind::Band}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // The previous round ended on the battle front with a filled war, so the war, the recorded
    // lines and the scene loader all start over.
    campaign::War::Reset();
    host.lines.clear();
    host.pending.clear();
    ui::SceneLoader::Reset();
    MapScene::MapSceneController& ctrl = Open();
    ctrl.SetResume();
    const Vec2 ground = OpenGround();
    data::InfoBean::Army& mine = AddArmy(ctrl, own, ground);
    data::InfoBean::Army& enemy = AddArmy(ctrl, theirs, ground);
    campaign::MapEncounter e;
    e.kind = kind;
    e.camera = ground;
    e.lines = {{mine.Major, "第一句"}, {enemy.Major, "第二句"}};
    // Each side is described by what it fights with: an army, a city with its index, or a band on
    // the computer's side. The fields left unset tell the war which sort of encounter it is.
    switch (kind) {
      case Kind::Defense:
        e.computer.army = &enemy;
        e.player.city = &World().GetCityInfo(own);
        e.player.cityIndex = own;
        break;
      case Kind::Attack:
        e.player.army = &mine;
        e.computer.city = &World().GetCityInfo(theirs);
        e.computer.cityIndex = theirs;
        break;
      case Kind::Armies:
        e.computer.army = &enemy;
        e.player.army = &mine;
        break;
      case Kind::Band:
        e.computer.band = &AddBand(ctrl, ground);
        e.player.army = &mine;
        break;
    }
    ctrl.SetPause();
    ctrl.RunEncounter(e);
    EXPECT_EQ(host.lines.size(), 1u) << "one line at a time";
    host.Answer();
    EXPECT_EQ(host.lines.size(), 2u);
    // The first answer brings only the second line; the scene must not start to change while there
    // is still something to say.
    EXPECT_EQ(ui::SceneLoader::IsSwitching(), false);
    host.Answer();
    EXPECT_TRUE(ui::SceneLoader::IsSwitching());
    // Indexed by the encounter's kind in the order of the loop above, whose codes differ from the
    // war's: a defence is kind 0 but war type 1, and an attack is kind 1 but war type 0.
    const int types[] = {1, 0, 2, 3};  // the war's kind: attack 0, defence 1, armies 2, band 3
    EXPECT_EQ(campaign::War::Instance().type, types[static_cast<int>(kind)]);
    EXPECT_EQ(Ctrl().CurrentMapPos, ctrl.mapCamera->GetObject().localPosition()) << "the camera was saved";
    Run(25);
    EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::ToWar);
  }
}

TEST_F(MapSceneTest, TwoArmiesMeetingOnTheMapStartAWarThroughTheScene) {
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  const Vec2 ground = OpenGround();
  data::InfoBean::Army& mine = AddArmy(ctrl, CityOf(true), ground);
  // Three map units apart is close enough to meet, so the map's own step starts the war without
  // any call from the test.
  data::InfoBean::Army& enemy = AddArmy(ctrl, CityOf(false), {ground.x + 3, ground.y});
  Run(2);
  EXPECT_TRUE(ctrl.IsWar());
  EXPECT_TRUE(ctrl.isPause);
  ASSERT_FALSE(host.lines.empty());
  host.AnswerAll();
  EXPECT_EQ(campaign::War::Instance().leftArmy, &enemy) << "the computer's army first";
  EXPECT_EQ(campaign::War::Instance().rightArmy, &mine);
  Run(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::ToWar);
  // The map's markers went with it and the map forgot them, so a war lost on the front can remove an army.
  EXPECT_EQ(MapScene::MarkerOf(mine), nullptr);
  EXPECT_EQ(MapScene::MarkerOf(enemy), nullptr);
  for (const std::unique_ptr<data::Boss>& band : World().bosses) EXPECT_EQ(MapScene::MarkerOf(*band), nullptr);
}

TEST_F(MapSceneTest, MarkersDrawTheirRecords) {
  MapScene::MapSceneController& ctrl = Open();
  MapScene::Map2D& map = *ctrl.map2D;
  ASSERT_EQ(static_cast<int>(map.cityItemList.size()), World().CityCount());
  // City images by population band, and the name with its blank.
  data::InfoBean::City& city = World().GetCityInfo(0);
  // One population for each band, so the four rounds go through images 0 to 3. The record is
  // changed first and the marker redrawn by SetCity.
  for (int population : {0, 100, 50000, 400000}) {
    city.Population = population;
    host.SetCity(0);
    EXPECT_EQ(map.cityItemList[0]->cityImg->sprite(),
              MapScene::MapArt::CityPicture(MapScene::Map2D::CityImageIndex(population)));
  }
  city.Name = "甲乙";
  host.SetCity(0);
  EXPECT_EQ(map.cityItemList[0]->nameTmp->text(), "甲 乙");
  // Flags: the letter up to flag number 9999.
  const int owner = *World().kingIdx.Find(World().GetCityInfo(CityOf(true)).King);
  data::InfoBean::King& king = World().GetKingInfo(owner);
  for (int flag : {9999, 10000}) {
    king.FlagNum = flag;
    host.SetCity(CityOf(true));
    // The first character of the name, which takes three bytes in UTF-8 for the Chinese names used
    // here.
    EXPECT_EQ(map.cityItemList[static_cast<size_t>(CityOf(true))]->flagTmp->text(),
              flag > 9999 ? "" : king.Name.substr(0, 3));
  }
  // A band's marker bound twice keeps one handler and lists the members live.
  data::Boss& band = AddBand(ctrl, OpenGround());
  // Markers may be bound again to the same record. The click handler must be replaced and not
  // added, or one click would open the panel twice.
  MapScene::MarkerOf(band)->InitBossInfo(band, band.Pos.x, band.Pos.y);
  EXPECT_TRUE(MapScene::MarkerOf(band)->flagAnimator->GetObject().GetBehaviour<engine::ui::Image>()->sprite())
      << "a band that appears while the map stands shows its flag";
  EXPECT_EQ(MapScene::MarkerOf(band)->button->onClick.listenerCount(), 1);
  // The name is added to the band's record after the marker was bound. The marker sees two members
  // because it refers to the record's own list and holds no copy.
  band.Generals.push_back(World().GetGeneralInfo(1).Name);
  EXPECT_EQ(MapScene::MarkerOf(band)->armyGeneral->size(), 2u);
  // An army marker follows its record's position and state.
  data::InfoBean::Army& army = AddArmy(ctrl, CityOf(false), {12, 34});
  // Standing before it ever marches, it shows the first picture of its pose, not a bare box.
  auto* figure = MapScene::MarkerOf(army)->armyAnimator->GetObject().GetBehaviour<engine::ui::Image>();
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->sprite());
  // State 3 heading up is the losing pose seen from behind, whose flag sits 0.015 to the left; the
  // marker scales that offset by kOffsetScale. One frame is enough for it to take over position,
  // pose and flag.
  army.State = 3;
  army.Direction = 1;
  Run(1);
  EXPECT_EQ(MapScene::MarkerOf(army)->GetObject().localPosition(), (engine::Vec3{12, 34, 0}));
  EXPECT_EQ(MapScene::MarkerOf(army)->armyAnimator->Frames(), ui::Misc::Instance()->upLoseArmySprite);
  EXPECT_NEAR(MapScene::MarkerOf(army)->flagObj->localPosition().x, -0.015f * MapScene::ArmyItem::kOffsetScale, 1e-4f);
}

// The state of the world that two runs must agree on.
std::string Snapshot() {
  std::ostringstream out;
  data::Info& info = data::Info::Instance();
  out << info.system.Year << "/" << info.system.Month << "/" << info.system.Day << ";";
  for (const auto& army : info.armys)
    out << army->Major << "@" << army->Pos.x << "," << army->Pos.y << "s" << army->State << ";";
  for (int c = 0; c < info.CityCount(); ++c) out << info.GetCityInfo(c).King << info.GetCityInfo(c).Money << ";";
  return out.str();
}

// The shared rules stepped without a scene: the campaign rules' marker calls reach the rules' record side
// (as the scene's host passes them on), the lines are answered at once, and the map stands still while
// paused.
class DirectMap final : public campaign::CampaignHost, public campaign::MapHost {
 public:
  // The rules get this same object as their host, and the overrides below pass the campaign's
  // calls back into the rules. The base classes are constructed before this member, so the
  // reference can be handed over here.
  campaign::MapRules rules{*this};
  bool paused = false;

  bool StandsStill() const override { return paused; }
  campaign::SceneType CurrentScene() const override { return campaign::SceneType::Map; }
  bool RunsMapRules() const override { return true; }
  void InitArmyInfo(int cIdx, data::InfoBean::Army& army) override { rules.InitArmyInfo(cIdx, army); }
  void InitPathPoint(data::InfoBean::Army& army) override { rules.InitPathPoint(army); }
  void SetEscape(data::InfoBean::Army& army) override { rules.SetEscape(army); }
  void SetVictory(data::InfoBean::Army& army) override { rules.SetVictory(army); }
  void RefreshArmy(data::InfoBean::Army& army) override { rules.RefreshArmy(army); }
  void SetRunning(data::InfoBean::Army& army) override { rules.SetRunning(army); }
  void SetPause() override { paused = true; }
  void SetResume() override { paused = false; }
};

TEST_F(MapSceneTest, TwoSeededRunsAgreeAndTheSceneStepsTheSharedRules) {
  host.answerAtOnce = true;
  constexpr int kFrames = 700;  // two months and more at game speed 20
  // Seeding comes last, after the new game has been set up, so the numbers drawn from then on
  // start at the same point in each run.
  auto newGame = [&](uint64_t seed) {
    data::Info::Reset();
    campaign::HeadlessCampaign::StartNewGame(0);
    Ctrl().gameSpeed = 20;
    engine::Random::Seed(seed);
  };
  int64_t stepped = 0;
  auto scene = [&](uint64_t seed) {
    host.lines.clear();
    newGame(seed);
    MapScene::MapSceneController& ctrl = Open(seed);
    for (int i = 0; i < kFrames; ++i) {
      // Scripted input: a wheel notch and a drag move the view and nothing else.
      if (i == 100) Input::ScriptWheel(-1);
      if (i == 120) Input::ScriptPointerDown({600, 300});
      if (i == 122) Input::ScriptPointerMove({650, 280});
      if (i == 124) Input::ScriptPointerUp({650, 280});
      // Pauses from dialogues and panels are lifted at once so that the calendar goes on; a pause
      // for a war is left alone. The run without a scene below uses the same condition.
      if (ctrl.isPause && !ctrl.IsWar()) ctrl.SetResume();
      Run(1);
      if (ui::SceneLoader::IsSwitching()) break;  // a war takes the map away: the records stand frozen
    }
    // Both the frame count and the snapshot are taken before the switch is allowed to finish: the
    // controller goes away with its scene, and the records are to be compared as they stood when
    // the map stopped.
    stepped = ctrl.SteppedFrames();
    std::string state = Snapshot();
    Run(25);  // the switch, if one began, ends
    return state;
  };
  // A separate new game just to learn the starting month. It runs before the real ones, which each
  // begin by resetting the database.
  const int month = [&] {
    newGame(7);
    return World().system.Month;
  }();
  const std::string first = scene(7);
  EXPECT_NE(World().system.Month, month) << "the calendar ran";
  // The same seed a second time, with the same scripted input, must end in exactly the same state.
  // Anything drawn from another source of chance would show here.
  EXPECT_EQ(scene(7), first);

  // The same game stepped straight through the rules: seeded as the scene opens, the opening's one roll for
  // the music, then the frames.
  newGame(7);
  engine::Random::Seed(7);
  ui::SceneLoader::currentScene = ui::SceneType::Map;
  DirectMap direct;
  // The controller's host is changed before the rules open, so that every call they cause goes to
  // this object and none to the scene's host.
  Ctrl().SetHost(&direct);
  direct.rules.Open();
  for (const auto& army : World().armys) direct.rules.RecoverArmy(*army);
  // The result is thrown away; only the draw matters. Without it each later random number would be
  // one place off from the scene's run, and the two would drift apart.
  Ctrl().Random().Range(0, 100);
  // Runs exactly as many steps as the scene counted, not kFrames, since a war may have ended the
  // scene's run early.
  for (int64_t i = 0; i < stepped; ++i) {
    if (direct.paused && !direct.rules.IsWar()) direct.paused = false;
    direct.rules.Step(1.0f / 60.0f, direct.paused);
  }
  // The other host is a local variable, so the controller must be given the fixture's host again
  // before that one is destroyed at the end of the test.
  Ctrl().SetHost(&host);
  EXPECT_EQ(Snapshot(), first);
}

}  // namespace
}  // namespace maptest
