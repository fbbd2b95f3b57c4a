// From the strategy map to the battle front and back, with the mouse: two armies meet on the map, the battle
// front opens on their war, a right click shows a general's details, the retreat is confirmed, and the map
// takes the war's end.
#include <gtest/gtest.h>

#include "../map/MapSceneTestSupport.h"
#include "ScreenshotSupport.h"
#include "prepare/ToWarScene.h"

namespace {

class FrontFromMapTest : public maptest::MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    engine::World::Instance().RegisterScene("ToWar", ToWarScene::Build);
    ToWarScene::ToWarSceneController::randLeft = false;
  }
  void Click(const engine::Object& o, int button = SDL_BUTTON_LEFT) { uitest::Tap(app, uitest::CenterOf(o), button); }
};

TEST_F(FrontFromMapTest, AWarStartedOnTheMapIsFoughtOnTheFrontAndEndsOnTheMap) {
  MapScene::MapSceneController& map = Open();
  map.SetResume();
  const engine::Vec2 ground = OpenGround();
  data::InfoBean::Army& mine = AddArmy(map, CityOf(true), ground);
  AddArmy(map, CityOf(false), {ground.x + 3, ground.y});
  Run(2);
  ASSERT_TRUE(map.IsWar());
  host.AnswerAll();
  Run(25);
  ASSERT_EQ(ui::SceneLoader::currentScene, ui::SceneType::ToWar);
  auto* view = engine::World::Instance().FindFirst<ToWarScene::ToWarSceneView>();
  ASSERT_NE(view, nullptr);
  campaign::War& war = campaign::War::Instance();
  EXPECT_EQ(war.rightArmy, &mine);
  EXPECT_EQ(view->rightGeneralItem->nameTmp->text(), campaign::Controller::AddTextLength(mine.Generals.at(0)));

  engine::Object& row = *view->rightScrollItem->scrollViewV->ShownRow(0);
  Click(row, SDL_BUTTON_RIGHT);
  ui::Misc& hub = *ui::Misc::Instance();
  EXPECT_TRUE(hub.generalPanel->IsInfoOpen());
  engine::Input::ScriptBack();
  app.Step(2);
  EXPECT_FALSE(hub.generalPanel->IsInfoOpen());
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::ToWar) << "the back key never leaves the front";

  Click(view->menuBtnList.at(ToWarScene::ToWarSceneView::kRetreat)->GetObject());
  ASSERT_TRUE(view->buttonObj->activeSelf());
  Click(view->sureOverBtn->GetObject());
  ASSERT_TRUE(hub.dialoguePanel->IsOpen());
  app.Step(30);  // the dialogue slides in
  for (int i = 0; i < 3 && !ui::SceneLoader::IsSwitching(); ++i) Click(hub.dialoguePanel->exitBtn->GetObject());
  EXPECT_TRUE(ui::SceneLoader::IsSwitching());
  Run(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::Map);
  EXPECT_FALSE(war.isWarOver) << "the map has taken the war's end";
}

}  // namespace
