// The battle scene reached through the game's root: the scene table builds the real battle, not a stand-in,
// from the battle context of the first scenario.
#include <gtest/gtest.h>

#include "battle/WarScene.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "engine/Scene.h"
#include "main/GameRoot.h"
#include "ui/hub/SceneLoader.h"

namespace {

using campaign::SceneType;

TEST(WarSceneRootTest, TheRootOpensTheBattleOfAFilledBattleContext) {
  game::GameRoot root{game::RootConfig{}};
  data::Info::Instance().CurrentTime = 0;
  data::Info::Instance().GetKingInfo(0);  // the first use loads the scenario into a new database
  data::Info& info = data::Info::Instance();
  info.GetMorvuInfo(0);
  info.GetForceInfo(0);
  info.GetFormationInfo(0);
  campaign::War& war = campaign::War::Instance();
  war.SetLeftGeneral(0);
  war.SetRightGeneral(1);

  ASSERT_TRUE(ui::SceneLoader::LoadScene(SceneType::War));
  root.app().Step(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::War);
  auto* ctrl = engine::World::Instance().FindFirst<WarScene::WarSceneController>();
  ASSERT_NE(ctrl, nullptr);
  ASSERT_NE(ctrl->leftGeneral.Get(), nullptr);
  ASSERT_NE(ctrl->rightGeneral.Get(), nullptr);
  EXPECT_EQ(ctrl->leftGeneral->general, war.leftGeneral);
  EXPECT_EQ(ctrl->rightGeneral->general, war.rightGeneral);
  EXPECT_TRUE(ctrl->isPause);
  root.ResetGameState();
}

}  // namespace
