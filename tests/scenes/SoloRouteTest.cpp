// The tournament and the battle through the game's root: while a tournament runs, the end of a battle goes
// back to it; once another game is loaded, the same battle's end goes to the battle front.
#include <gtest/gtest.h>

#include "RealData.h"
#include "TempFolder.h"
#include "battle/WarScene.h"
#include "campaign/HeadlessCampaign.h"
#include "campaign/Tournament.h"
#include "campaign/War.h"
#include "engine/Scene.h"
#include "main/GameRoot.h"
#include "saves/Record.h"
#include "ui/hub/SceneLoader.h"

namespace {

using campaign::SceneType;

// A battle of the first two generals, ended at once with the left one beaten; the scene its end opens.
SceneType FightOneBattle(game::GameRoot& root) {
  campaign::War& war = campaign::War::Instance();
  war.SetLeftGeneral(0);
  war.SetRightGeneral(1);
  war.BakeGeneral();
  EXPECT_TRUE(ui::SceneLoader::LoadScene(SceneType::War));
  root.app().Step(25);
  auto* battle = engine::World::Instance().FindFirst<WarScene::WarSceneController>();
  EXPECT_NE(battle, nullptr);
  if (!battle) return SceneType::None;
  war.loseSide = campaign::WarSide::Left;
  battle->WarOver();
  root.app().Step(25);
  return ui::SceneLoader::currentScene;
}

TEST(SoloRouteTest, ATournamentOfOneGameNeverReachesTheBattlesOfTheNext) {
  ASSERT_TRUE(testsupport::HasRealData()) << "the packaged data set is missing from " << testsupport::RealDataFolder();
  testsupport::TempFolder folder{"solo_route"};
  game::RootConfig config;
  config.settingsFile = folder.File("Settings.txt");
  config.dataFolder = folder.Path();
  game::GameRoot root{config};
  // What the battle's end opens, as empty screens.
  for (const char* name : {"Solo", "ToWar"})
    engine::World::Instance().RegisterScene(name, [](engine::Scene&) { engine::Object::Create("Screen"); });
  campaign::HeadlessCampaign::StartNewGame(0);
  ASSERT_TRUE(saves::Record::Instance().SaveRecord(1).ok);

  campaign::Tournament& tournament = campaign::Tournament::Instance();
  tournament.matchState = 1;  // due at the year end, and under way
  tournament.isMatchBegin = true;
  tournament.topGeneralList = {{0}, {2}};
  tournament.downGeneralList = {{1}};
  EXPECT_EQ(FightOneBattle(root), SceneType::Solo);

  const saves::RecordResult loaded = saves::Record::Instance().LoadRecord(1);
  ASSERT_TRUE(loaded.ok) << loaded.message;
  EXPECT_EQ(tournament.matchState, 0);
  EXPECT_FALSE(tournament.isMatchBegin);
  EXPECT_TRUE(tournament.topGeneralList.empty() && tournament.downGeneralList.empty());
  EXPECT_EQ(FightOneBattle(root), SceneType::ToWar);
  root.ResetGameState();
}

}  // namespace
