// The strategy map reached through the game's root as a player reaches it: the title, the scenario and
// internal-affairs stand-ins, the map (a new game of the first scenario), the year end back to internal
// affairs and the map again.
#include <gtest/gtest.h>

#include "RealData.h"
#include "TempFolder.h"
#include "campaign/Controller.h"
#include "campaign/MapRules.h"
#include "data/Info.h"
#include "engine/Scene.h"
#include "frontend/TimeScene.h"
#include "main/GameRoot.h"
#include "map/MapScene.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

using campaign::SceneType;

void GoTo(game::GameRoot& root, SceneType type) {
  ASSERT_TRUE(ui::SceneLoader::LoadScene(type));
  root.app().Step(25);
  ASSERT_EQ(ui::SceneLoader::currentScene, type);
}

// Answers the common dialogue: the first press shows the whole text, the second runs what follows.
void Answer(game::GameRoot& root) {
  ui::Common::DialoguePanel& panel = *ui::Misc::Instance()->dialoguePanel;
  ASSERT_TRUE(panel.IsOpen());
  panel.exitBtn->Click();
  root.app().Step(1);
  panel.exitBtn->Click();
  root.app().Step(1);
}

TEST(MapRouteTest, FromTheTitleToTheMapAndThroughTheYearEndBack) {
  ASSERT_TRUE(testsupport::HasRealData()) << "the packaged data set is missing from " << testsupport::RealDataFolder();
  testsupport::TempFolder folder{"map_route"};
  game::RootConfig config;
  config.settingsFile = folder.File("Settings.txt");
  config.dataFolder = folder.Path();
  game::GameRoot root{config};
  GoTo(root, SceneType::Start);
  GoTo(root, SceneType::Time);
  // A new game of the first scenario with its first ruler, confirmed on the new-game screen.
  auto* newGame = engine::World::Instance().FindFirst<TimeScene::TimeSceneView>();
  ASSERT_NE(newGame, nullptr);
  ASSERT_TRUE(newGame->timePanel->timeBtnList.at(0)->Click());
  newGame->kingListPanel->kingSelect = newGame->kingListPanel->kingList.at(0);
  newGame->OnSure();
  root.app().Step(25);
  ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::IA);
  GoTo(root, SceneType::Map);
  data::Info& info = data::Info::Instance();
  ASSERT_GT(info.KingCount(), 0);
  EXPECT_EQ(info.CurrentTime, 0);
  EXPECT_FALSE(campaign::Controller::Instance().isFirstEnter) << "the first entry is over";
  auto* map = engine::World::Instance().FindFirst<MapScene::MapSceneController>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(MapScene::MapSceneController::Current(), map);
  // The ruler's city panel greets the first entry over the paused map; the back key closes it.
  EXPECT_TRUE(map->isPause);
  ASSERT_TRUE(map->sceneView->cityPanel->IsOpen());
  map->OnReturn();
  root.app().Step(1);
  EXPECT_FALSE(map->isPause);

  // The last day of the year: the ruler's word, then internal affairs.
  const int year = info.system.Year;
  info.system.Month = 12;
  info.system.Day = campaign::MapRules::MonthDays(12, year) - 1;
  root.app().Step(10);
  EXPECT_EQ(info.system.Year, year + 1);
  Answer(root);
  root.app().Step(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::IA);
  EXPECT_EQ(MapScene::MapSceneController::Current(), nullptr);
  GoTo(root, SceneType::Map);
  map = engine::World::Instance().FindFirst<MapScene::MapSceneController>();
  ASSERT_NE(map, nullptr);
  root.app().Step(20);
  EXPECT_EQ(info.system.Year, year + 1) << "the same campaign goes on";
  EXPECT_GT(info.system.Day + info.system.Month, 2) << "the calendar runs again";
  root.ResetGameState();
}

}  // namespace
