// A war the player starts with the mouse: a new game of the first scenario, the map at game speed 20, an
// expedition of two generals from the ruler's city with its commander and strategist, a click on the
// nearest hostile city, the march, the attack's lines, and the battle front opening on the right war.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RealData.h"
#include "ScreenshotSupport.h"
#include "TempFolder.h"
#include "campaign/Controller.h"
#include "campaign/RoadGraph.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "frontend/TimeScene.h"
#include "main/GameRoot.h"
#include "map/ArmyPanels.h"
#include "map/CityPanels.h"
#include "map/ExpeditionPanel.h"
#include "map/MapScene.h"
#include "ui/common/DialoguePanel.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

using campaign::SceneType;
using engine::Input;
using engine::Vec2;

void GoTo(game::GameRoot& root, SceneType type) {
  ASSERT_TRUE(ui::SceneLoader::LoadScene(type));
  root.app().Step(25);
  ASSERT_EQ(ui::SceneLoader::currentScene, type);
}

// The tap on the centre of a widget.
void Click(game::GameRoot& root, const engine::Object& object) { uitest::Tap(root.app(), uitest::CenterOf(object)); }

Vec2 ScreenOf(MapScene::MapSceneController& map, Vec2 point) {
  const engine::Vec3 s = map.mapCamera->WorldToScreen({point.x, point.y, 10});
  return {s.x, s.y};
}

// Drags the map with the mouse towards the map point until it stands near the middle of the screen, or
// as near as the edge of the map lets it come.
void DragInView(game::GameRoot& root, MapScene::MapSceneController& map, Vec2 point) {
  const engine::Camera& camera = *map.mapCamera;
  const Vec2 middle{static_cast<float>(camera.pixelWidth()) / 2, static_cast<float>(camera.pixelHeight()) / 2};
  float last = -1;
  for (int attempt = 0; attempt < 30; ++attempt) {
    const Vec2 at = ScreenOf(map, point);
    const Vec2 gap{middle.x - at.x, middle.y - at.y};
    const float distance = std::hypot(gap.x, gap.y);
    if (distance < 60 || (last >= 0 && std::abs(last - distance) < 1)) {
      EXPECT_LT(std::abs(gap.x), middle.x - 40);
      EXPECT_LT(std::abs(gap.y), middle.y - 40);
      return;
    }
    last = distance;
    const Vec2 step{std::clamp(gap.x, -200.0f, 200.0f), std::clamp(gap.y, -150.0f, 150.0f)};
    const Vec2 from{middle.x - step.x / 2, middle.y - step.y / 2};
    Input::ScriptPointerDown(from);
    root.app().Step(1);
    for (int i = 1; i <= 8; ++i) {
      const float t = static_cast<float>(i) / 8;
      Input::ScriptPointerMove({from.x + step.x * t, from.y + step.y * t});
      root.app().Step(1);
    }
    Input::ScriptPointerUp({from.x + step.x, from.y + step.y});
    root.app().Step(2);
  }
  ADD_FAILURE() << "the map did not follow the mouse";
}

TEST(ExpeditionWarTest, AnExpeditionClickedOntoAHostileCityMarchesAndOpensItsWar) {
  ASSERT_TRUE(testsupport::HasRealData()) << "the packaged data set is missing from " << testsupport::RealDataFolder();
  testsupport::TempFolder folder{"expedition_war"};
  game::RootConfig config;
  config.settingsFile = folder.File("Settings.txt");
  config.dataFolder = folder.Path();
  game::GameRoot root{config};
  GoTo(root, SceneType::Start);
  GoTo(root, SceneType::Time);
  auto* newGame = engine::World::Instance().FindFirst<TimeScene::TimeSceneView>();
  ASSERT_NE(newGame, nullptr);
  ASSERT_TRUE(newGame->timePanel->timeBtnList.at(0)->Click());
  newGame->kingListPanel->kingSelect = newGame->kingListPanel->kingList.at(0);
  newGame->OnSure();
  root.app().Step(25);
  ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::IA);

  data::Info& info = data::Info::Instance();
  campaign::Controller& ctrl = campaign::Controller::Instance();
  ctrl.gameSpeed = 20;
  const int ruler = info.generalIdx.At(info.PlayerInfo().Name);
  const int own = info.cityIdx.At(info.GetGeneralInfo(ruler).City);
  data::InfoBean::City& city = info.GetCityInfo(own);
  ASSERT_GE(city.Generals.Count(), 3) << "the ruler's city sends two and keeps the rest";
  GoTo(root, SceneType::Map);
  auto* map = engine::World::Instance().FindFirst<MapScene::MapSceneController>();
  ASSERT_NE(map, nullptr);
  MapScene::MapSceneView& view = *map->sceneView;
  auto& cityPanel = *dynamic_cast<MapScene::CityPanel*>(view.cityPanel.Get());
  ASSERT_TRUE(cityPanel.IsOpen()) << "the first entry shows the ruler's city";
  ASSERT_EQ(cityPanel.cIdx, own);

  // The nearest city of another ruler by road: the army meets no other on the way.
  const campaign::RoadGraph& roads = campaign::RoadGraph::Current();
  int target = -1;
  for (int c = 0; c < info.CityCount(); ++c) {
    const data::InfoBean::City& other = info.GetCityInfo(c);
    if (other.King.empty() || other.King == city.King || roads.Distance(own, c) >= campaign::RoadGraph::kNoRoad)
      continue;
    if (target < 0 || roads.Distance(own, c) < roads.Distance(own, target)) target = c;
  }
  ASSERT_GE(target, 0);

  // The expedition: two generals, then the commander and the strategist.
  Click(root, cityPanel.cityMenuPanel->menuBtnList[MapScene::CityMenu::kExpedition]->GetObject());
  auto& expedition = *dynamic_cast<MapScene::CityMenu::ExpeditionPanel*>(view.expeditionPanel.Get());
  ASSERT_TRUE(expedition.IsOpen());
  Click(root, *expedition.scrollViewV->ShownRow(0));
  Click(root, *expedition.scrollViewV->ShownRow(1));
  ASSERT_EQ(expedition.selectIdx.size(), 2u);
  const std::string first = info.GetGeneralInfo(expedition.selectIdx[0]).Name;
  const std::string second = info.GetGeneralInfo(expedition.selectIdx[1]).Name;
  Click(root, expedition.sureBtn->GetObject());
  auto& major = *dynamic_cast<MapScene::AppointArmyPanel*>(view.appointArmyMajorPanel.Get());
  ASSERT_TRUE(major.IsOpen());
  Click(root, *major.scrollViewV->ShownRow(0));
  auto& wise = *dynamic_cast<MapScene::AppointArmyPanel*>(view.appointArmyWisePanel.Get());
  ASSERT_TRUE(wise.IsOpen());
  Click(root, *wise.scrollViewV->ShownRow(1));
  auto& picker = *dynamic_cast<MapScene::SelectEndPanel*>(view.selectEndPanel.Get());
  ASSERT_TRUE(picker.IsOpen());
  data::InfoBean::Army* army = picker.army;
  ASSERT_NE(army, nullptr);
  EXPECT_EQ(army->Generals, (std::vector<std::string>{first, second}));
  EXPECT_FALSE(army->Major.empty());
  EXPECT_FALSE(army->Wise.empty());

  // The hostile city is dragged into view and clicked; the army marches.
  DragInView(root, *map, roads.cityPos[static_cast<size_t>(target)]);
  ASSERT_TRUE(picker.IsOpen()) << "dragging picks nothing";
  uitest::Tap(root.app(), ScreenOf(*map, roads.cityPos[static_cast<size_t>(target)]));
  ASSERT_FALSE(picker.IsOpen());
  EXPECT_EQ(army->End, info.GetCityInfo(target).Name);
  EXPECT_EQ(army->State, 1);

  // The attack is announced; each line is clicked on until the battle front opens.
  ui::Common::DialoguePanel& dialogue = *ui::Misc::Instance()->dialoguePanel;
  int frames = 0;
  while (!dialogue.IsOpen() && frames < 60 * 60) {
    root.app().Step(1);
    ++frames;
  }
  ASSERT_TRUE(dialogue.IsOpen()) << "no contact within a minute";
  EXPECT_EQ(army->State, 1) << "it stopped at the city, still marching";
  std::vector<std::string> said;
  for (int lines = 0; lines < 12 && ui::SceneLoader::currentScene == SceneType::Map; ++lines) {
    if (dialogue.IsOpen()) {
      std::string text;
      for (const std::string& character : dialogue.strList) text += character;
      said.push_back(text);
      Click(root, dialogue.exitBtn->GetObject());  // the whole text
      Click(root, dialogue.exitBtn->GetObject());  // what follows
    }
    root.app().Step(5);
  }
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front(), "我方" + army->Major + "部队进攻" + info.GetCityInfo(target).Name + "！");
  root.app().Step(25);
  ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::ToWar);
  const campaign::War& war = campaign::War::Instance();
  EXPECT_EQ(war.type, 0);
  EXPECT_EQ(war.rightArmy, army);
  EXPECT_EQ(war.leftCity, &info.GetCityInfo(target));
  EXPECT_EQ(war.rightKing, info.PlayerKing);
  root.ResetGameState();
}

}  // namespace
