// The map of the first scenario drawn in placeholder art: the map picture with its roads, the cities with
// their flags, armies and the date; and again with the main menu open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "MapSceneTestSupport.h"
#include "ScreenshotSupport.h"
#include "engine/Screenshot.h"
#include "engine/ui/RectTransform.h"

namespace maptest {
namespace {

using uitest::DistinctColours;

int ColoursIn(const engine::Image& image, engine::ScreenRect r) {
  const int w = image.Width();
  const int h = image.Height();
  int x0 = std::clamp(static_cast<int>(r.x0), 0, w), x1 = std::clamp(static_cast<int>(r.x1), 0, w);
  int y0 = std::clamp(h - static_cast<int>(r.y1), 0, h), y1 = std::clamp(h - static_cast<int>(r.y0), 0, h);
  return DistinctColours(image, x0, y0, x1, y1, 2);
}

engine::ScreenRect RectOf(const engine::Object& object) {
  auto r = object.GetBehaviour<engine::ui::RectTransform>()->screenRect();
  EXPECT_TRUE(r.has_value()) << object.name();
  return r.value_or(engine::ScreenRect{});
}

TEST_F(MapSceneTest, TheScenarioMapShowsCitiesFlagsArmiesAndTheDate) {
  if (!OnRealData()) return;
  Ctrl().isFirstEnter = true;
  MapScene::MapSceneController& ctrl = Open();
  ctrl.SetResume();
  // Two armies on the road out of the ruler's city, one of them on its way.
  const int own = CityOf(true);
  const int theirs = CityOf(false);
  const int next = Graph().nearCity[static_cast<size_t>(own)].front();
  data::InfoBean::Army& army = AddArmy(ctrl, own, {});
  army.End = World().GetCityInfo(next).Name;
  host.InitPathPoint(army);
  host.SetRunning(army);
  AddArmy(ctrl, theirs, Graph().cityPos[static_cast<size_t>(theirs)]);
  Ctrl().gameSpeed = 10;
  Run(150);
  ctrl.CentreCamera(army.Pos);
  Run(2);

  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  const engine::Image& image = shot.Value();
  EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / "map_scene.png").string()));
  EXPECT_GT(ColoursIn(image, {0, 0, static_cast<float>(image.Width()), static_cast<float>(image.Height())}), 40)
      << "many colours";
  EXPECT_GT(ColoursIn(image, RectOf(ctrl.sceneView->timeItem->timeTmp->GetObject())), 4) << "text in the calendar";
  MapScene::CityItem& city = *ctrl.map2D->cityItemList[static_cast<size_t>(own)];
  EXPECT_GT(ColoursIn(image, RectOf(city.cityImg->GetObject())), 3) << "the city";
  EXPECT_GT(ColoursIn(image, RectOf(city.flagImg->GetObject())), 3) << "its flag";
  EXPECT_GT(ColoursIn(image, RectOf(army.ArmyItem->armyAnimator->GetObject())), 3) << "the army";

  ctrl.OnReturn();
  Run(20);
  auto menu = engine::Screenshot::Capture(app);
  ASSERT_TRUE(menu.Ok()) << menu.Error();
  EXPECT_TRUE(menu.Value().SavePng((std::filesystem::temp_directory_path() / "map_scene_menu.png").string()));
  EXPECT_GT(ColoursIn(menu.Value(), RectOf(ctrl.sceneView->menuPanel->menuObj.Get()[0])), 6) << "the menu";
}

}  // namespace
}  // namespace maptest
