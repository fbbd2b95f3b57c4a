// Internal affairs reached through the game's root as a player reaches it: the title, the scenario stand-in
// and a new game of the first scenario; the end of the turn opens the map, and the year end comes back here
// with a new automatic save.
#include <gtest/gtest.h>

#include "RealData.h"
#include "ScreenshotSupport.h"
#include "TempFolder.h"
#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "campaign/MapRules.h"
#include "data/Info.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "main/GameRoot.h"
#include "map/MapScene.h"
#include "saves/Record.h"
#include "scenes/IaScene.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

using campaign::SceneType;

// Runs the whole game root headlessly along a player's route, with settings and saves in a
// temporary folder. GoTo loads a scene and steps until it is current, AnswerAll clears the
// dialogues that would block the next tap, and the tests then read the shared world and the
// scene's controller. The new game has to start before internal affairs opens, since that entry
// writes the automatic save. Each test ends by resetting the game state, which lives in shared
// objects.
void GoTo(game::GameRoot& root, SceneType type) {
  ASSERT_TRUE(ui::SceneLoader::LoadScene(type));
  root.app().Step(25);
  ASSERT_EQ(ui::SceneLoader::currentScene, type);
}

// Closes one dialogue in each round, dialoguePanel1 before dialoguePanel, and steps 30 frames so a
// following one can open. The limit of 50 rounds ends the loop even if a dialogue never closes.
void AnswerAll(game::GameRoot& root) {
  for (int i = 0; i < 50 && ui::Misc::IsDialogueOpen(); ++i) {
    ui::Misc& hub = *ui::Misc::Instance();
    for (ui::Common::DialoguePanel* p : {hub.dialoguePanel1.Get(), hub.dialoguePanel.Get()})
      if (p->GetObject().activeSelf() && p->exitBtn->interactable()) {
        // While isLogging is set one click is not enough, so the panel gets an extra one before
        // the click that closes it.
        if (p->isLogging) p->exitBtn->Click();
        p->exitBtn->Click();
        break;
      }
    root.app().Step(30);
  }
}

TEST(IaRouteTest, ANewGameOpensHereTheTurnEndsOnTheMapAndTheYearEndComesBack) {
  ASSERT_TRUE(testsupport::HasRealData()) << "the packaged data set is missing from " << testsupport::RealDataFolder();
  testsupport::TempFolder folder{"ia_route"};
  game::RootConfig config;
  config.settingsFile = folder.File("Settings.txt");
  config.dataFolder = folder.Path();
  // The folder is declared before the root and so outlives it; anything the root still writes
  // while closing finds its folder in place.
  game::GameRoot root{config};
  GoTo(root, SceneType::Start);
  GoTo(root, SceneType::Time);
  campaign::HeadlessCampaign::StartNewGame(0);  // what the new-game screen will do
  GoTo(root, SceneType::IA);
  auto* ctrl = engine::World::Instance().FindFirst<IaScene::IaSceneController>();
  ASSERT_NE(ctrl, nullptr) << "the real scene is registered";
  EXPECT_TRUE(engine::Files::FileExists(saves::Record::Instance().GetRecordPath(0))) << "the automatic save";
  EXPECT_FALSE(IaScene::IaSceneController::autosaveFailed);
  AnswerAll(root);

  IaScene::IaMenuPanel& menu = *ctrl->sceneView->iaMenuPanel;
  // The first tap only opens the confirmation; the turn ends with the tap on sureOverBtn.
  uitest::Tap(root.app(), uitest::CenterOf(menu.menuBtnList.at(IaScene::IaMenuPanel::EndTurn)->GetObject()));
  ASSERT_TRUE(menu.buttonObj->activeSelf());
  uitest::Tap(root.app(), uitest::CenterOf(menu.sureOverBtn->GetObject()));
  root.app().Step(25);
  ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::Map);
  // Whatever greets the first entry over the paused map, the back key closes it.
  auto* map = engine::World::Instance().FindFirst<MapScene::MapSceneController>();
  ASSERT_NE(map, nullptr);
  for (int i = 0; i < 3 && map->isPause; ++i) {
    engine::Input::ScriptBack();
    root.app().Step(3);
  }
  ASSERT_FALSE(map->isPause);

  data::Info& info = data::Info::Instance();
  const int year = info.system.Year;
  info.system.Month = 12;
  // The clock is set to the day before December's last, so a few frames of the running map carry
  // it over the year end instead of a whole year being played.
  info.system.Day = campaign::MapRules::MonthDays(12, year) - 1;
  root.app().Step(10);
  // Dialogues shown at the year end would hold up the change of scene, so they are answered before
  // the last frames run.
  AnswerAll(root);
  root.app().Step(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::IA);
  EXPECT_EQ(info.system.Year, year + 1);
  auto preview = saves::Record::Instance().PreviewRecord(0);
  ASSERT_TRUE(preview.Ok());
  EXPECT_EQ(preview.Value().Year, year + 1) << "saved again at the new year's entry";
  root.ResetGameState();
}

TEST(IaRouteTest, BeforeAnyGameBeganOnlyTheEndOfTheTurnWorks) {
  ASSERT_TRUE(testsupport::HasRealData()) << "the packaged data set is missing from " << testsupport::RealDataFolder();
  testsupport::TempFolder folder{"ia_route_empty"};
  game::RootConfig config;
  config.settingsFile = folder.File("Settings.txt");
  config.dataFolder = folder.Path();
  game::GameRoot root{config};
  GoTo(root, SceneType::Start);
  // Internal affairs is opened straight from the title with no new game, so the world has no
  // rulers.
  GoTo(root, SceneType::IA);
  auto* ctrl = engine::World::Instance().FindFirst<IaScene::IaSceneController>();
  ASSERT_NE(ctrl, nullptr);
  IaScene::IaMenuPanel& menu = *ctrl->sceneView->iaMenuPanel;
  for (int j = 0; j < IaScene::IaMenuPanel::kCommands; ++j)
    EXPECT_EQ(menu.menuBtnList.at(static_cast<size_t>(j))->interactable(), j == IaScene::IaMenuPanel::EndTurn) << j;
  // Called directly, past the disabled button: the command itself must also do nothing without a
  // game, and above all must not load a scenario.
  menu.OnMenu(IaScene::IaMenuPanel::Affair);
  EXPECT_EQ(data::Info::Instance().KingCount(), 0) << "no scenario loaded behind the player's back";
  root.ResetGameState();
}

}  // namespace
