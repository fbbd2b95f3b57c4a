// The map of the first scenario drawn in placeholder art: the map picture with its roads, the cities with
// their flags, armies and the date; and again with the main menu open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "MapSceneTestSupport.h"
#include "ScreenshotSupport.h"
#include "engine/Input.h"
#include "engine/Screenshot.h"
#include "engine/ui/RectTransform.h"

namespace maptest {
namespace {

using uitest::DistinctColours;

// Screen rectangles have y going up from the bottom edge while image rows go down from the top, so
// the rect's upper edge y1 gives the first row: in a picture 720 high, y 600 to 700 becomes rows
// 20 to 120. Clamping trims a rect that hangs over the edge of the picture.
int ColoursIn(const engine::Image& image, engine::ScreenRect r) {
  const int w = image.Width();
  const int h = image.Height();
  int x0 = std::clamp(static_cast<int>(r.x0), 0, w), x1 = std::clamp(static_cast<int>(r.x1), 0, w);
  int y0 = std::clamp(h - static_cast<int>(r.y1), 0, h), y1 = std::clamp(h - static_cast<int>(r.y0), 0, h);
  return DistinctColours(image, x0, y0, x1, y1, 2);
}

// The object must carry a RectTransform. A missing rect is recorded with EXPECT, since ASSERT
// cannot be used in a function that returns a value, and the default rect lets the caller go on.
engine::ScreenRect RectOf(const engine::Object& object) {
  auto r = object.GetBehaviour<engine::ui::RectTransform>()->screenRect();
  EXPECT_TRUE(r.has_value()) << object.name();
  return r.value_or(engine::ScreenRect{});
}

TEST_F(MapSceneTest, TheScenarioMapShowsCitiesFlagsArmiesAndTheDate) {
  Ctrl().isFirstEnter = true;
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  // Two armies on the road out of the ruler's city, one of them on its way.
  const int own = CityOf(true);
  const int theirs = CityOf(false);
  const int next = Graph().nearCity[static_cast<size_t>(own)].front();
  data::InfoBean::Army& army = AddArmy(ctrl, own, {});
  // The destination goes in before InitPathPoint, which is handed nothing but the army, and the
  // army is set running once its path is there.
  army.End = World().GetCityInfo(next).Name;
  host.InitPathPoint(army);
  host.SetRunning(army);
  AddArmy(ctrl, theirs, Graph().cityPos[static_cast<size_t>(theirs)]);
  Ctrl().gameSpeed = 10;
  Run(150);
  // army.Pos is read after the long run, as the army has moved by then; the two further steps
  // bring the new view to the screen before the capture.
  ctrl.CentreCamera(army.Pos);
  Run(2);

  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  const engine::Image& image = shot.Value();
  EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / "map_scene.png").string()));
  // The pictures are placeholders, so the checks ask for a minimum of colours and no exact pixels:
  // an area where nothing was drawn stays nearly flat and falls below its bound.
  EXPECT_GT(ColoursIn(image, {0, 0, static_cast<float>(image.Width()), static_cast<float>(image.Height())}), 40)
      << "many colours";
  EXPECT_GT(ColoursIn(image, RectOf(ctrl.sceneView->timeItem->timeTmp->GetObject())), 4) << "text in the calendar";
  MapScene::CityItem& city = *ctrl.map2D->cityItemList[static_cast<size_t>(own)];
  EXPECT_GT(ColoursIn(image, RectOf(city.cityImg->GetObject())), 3) << "the city";
  EXPECT_GT(ColoursIn(image, RectOf(city.flagImg->GetObject())), 3) << "its flag";
  EXPECT_GT(ColoursIn(image, RectOf(MapScene::MarkerOf(army)->armyAnimator->GetObject())), 3) << "the army";

  ctrl.OnReturn();
  Run(20);
  auto menu = engine::Screenshot::Capture(app);
  ASSERT_TRUE(menu.Ok()) << menu.Error();
  EXPECT_TRUE(menu.Value().SavePng((std::filesystem::temp_directory_path() / "map_scene_menu.png").string()));
  EXPECT_GT(ColoursIn(menu.Value(), RectOf(ctrl.sceneView->menuPanel->menuObj.Get()[0])), 6) << "the menu";
}

TEST_F(MapSceneTest, TheTargetListOfTwelveShowsItsRowsAndScrolls) {
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  const int own = CityOf(true);
  const engine::Vec2 cityAt = Graph().cityPos[static_cast<size_t>(own)];
  // Eleven armies one unit apart, at x offsets 0 to 10, and the city itself make the twelve
  // targets expected below.
  for (int i = 0; i < 11; ++i) AddArmy(ctrl, own, {cityAt.x + static_cast<float>(i), cityAt.y});
  LookAt(ctrl, cityAt);
  Run(1);
  // The tap position depends on the camera, so it is worked out after LookAt and a step.
  engine::Input::ScriptTap(ScreenOf(ctrl, cityAt));
  Run(3);
  MapScene::TargetPanel& targets = *ctrl.sceneView->targetPanel;
  ASSERT_TRUE(targets.IsListOpen());
  ASSERT_EQ(targets.targetData.size(), 12u);
  Run(20);
  auto top = engine::Screenshot::Capture(app);
  ASSERT_TRUE(top.Ok()) << top.Error();
  EXPECT_TRUE(top.Value().SavePng((std::filesystem::temp_directory_path() / "map_targets.png").string()));
  MapScene::TargetListPanel& list = *targets.targetListPanel;
  EXPECT_GT(ColoursIn(top.Value(), RectOf(list.ShownRow(0)->GetObject())), 3) << "the first row's label";

  list.scrollViewV->ScrollTo(11);
  Run(2);
  auto bottom = engine::Screenshot::Capture(app);
  ASSERT_TRUE(bottom.Ok()) << bottom.Error();
  EXPECT_TRUE(bottom.Value().SavePng((std::filesystem::temp_directory_path() / "map_targets_end.png").string()));
  // The row must be shown before its label can be measured, so this check stands before the
  // dereference.
  ASSERT_NE(list.ShownRow(11), nullptr);
  EXPECT_GT(ColoursIn(bottom.Value(), RectOf(list.ShownRow(11)->GetObject())), 3) << "the last row, scrolled to";
}

}  // namespace
}  // namespace maptest
