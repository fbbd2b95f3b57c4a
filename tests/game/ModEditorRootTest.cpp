// The mod editor reached as the player reaches it: the title, a new game, the mod editor, a scenario, the list;
// a delete and a delete-all on the player's data folder, and a new game that takes what is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/TimeLoader.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "frontend/StartScene.h"
#include "frontend/TimeScene.h"
#include "main/GameRoot.h"
#include "mod/ModEditState.h"
#include "mod/ModScene.h"
#include "ui/hub/SceneLoader.h"

namespace {

using campaign::SceneType;
using ModScene::EditState;

TEST(ModEditorRootTest, FromTheTitleToTheListWhereDeleteAndDeleteAllWork) {
  testsupport::TempFolder folder{"mod_root"};
  EditState::Instance() = EditState();
  game::RootConfig config;
  config.dataFolder = folder.Path();
  game::GameRoot root(config);
  engine::App& app = root.app();
  ASSERT_TRUE(ui::SceneLoader::LoadScene(SceneType::Start));
  app.Step(30);
  auto* title = engine::World::Instance().FindFirst<StartScene::StartSceneView>();
  ASSERT_NE(title, nullptr);
  ASSERT_TRUE(title->startBtn->Click());
  app.Step(30);
  auto* time = engine::World::Instance().FindFirst<TimeScene::TimeSceneView>();
  ASSERT_NE(time, nullptr);
  ASSERT_TRUE(time->timePanel->modBtn->Click());
  app.Step(30);
  ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::Mod);
  auto* view = engine::World::Instance().FindFirst<ModScene::ModSceneView>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->timePanel->timeBtnList.at(0)->Click());
  app.Step(2);
  ModScene::GeneralListPanel* list = view->generalListPanel.Get();
  ASSERT_TRUE(list->IsOpen());
  ASSERT_TRUE(engine::Files::FileExists(folder.File("Mod/Time1.Data")));

  // Two generals, one of them the ruler of the first unowned city, made as the editing pages would.
  EditState& state = EditState::Instance();
  data::Info& info = data::Info::Instance();
  auto item = [&](const char* type) {
    for (const auto& m : info.Morvus())
      if (m.Type == type) return m.Name;
    return std::string();
  };
  for (const char* name : {"新王", "新将"}) {
    state.currentType = 0;
    state.InitGeneral();
    auto& g = *state.currentGeneral();
    g.Name = name;
    g.City = state.cityList.at(0).Name;
    g.IsKing = std::string(name) == "新王";
    g.Weapon = item("JEWEL_WEAPON");
    g.Horse = item("JEWEL_HORSE");
    state.facePicture = engine::Image(2, 2);
    ASSERT_TRUE(state.CheckGeneral());
    ASSERT_TRUE(state.OnSureBtn().finished);
  }
  list->OpenPanel(0);
  ASSERT_EQ(list->scrollViewV->count(), 2);

  // Delete the ruler: the other general takes his city.
  list->OnSelectGeneral(0);
  ASSERT_TRUE(list->deleteBtn->Click());
  ASSERT_EQ(state.generalList.size(), 1u);
  EXPECT_EQ(state.cityList.at(0).King, "新将");
  EXPECT_FALSE(engine::Files::FileExists(folder.File("Mod/Face1/新王.png")));

  // A new game of the scenario takes him in as a ruler.
  data::Loader::TimeLoader::LoadScenario(0);
  EXPECT_NE(data::Info::Instance().kingIdx.Find("新将"), nullptr);

  // Back to the scenario panel and the same pick again: the editor's world is the scenario alone once more.
  view->sceneCtrl->OnReturn();
  app.Step(30);
  ASSERT_TRUE(view->timePanel->IsOpen());
  ASSERT_TRUE(view->timePanel->timeBtnList.at(0)->Click());
  app.Step(2);
  EXPECT_EQ(data::Info::Instance().kingIdx.Find("新将"), nullptr);
  ASSERT_EQ(list->scrollViewV->count(), 1);

  // Delete-all, confirmed, leaves the file of the scenario's unowned cities again.
  const std::string fresh = "<CityInfo Sequence=\"" + std::to_string(state.cityList.at(0).Sequence) + "\"";
  ASSERT_TRUE(list->deleteAllBtn->Click());
  ASSERT_TRUE(list->sureBtn->Click());
  EXPECT_TRUE(state.generalList.empty());
  EXPECT_EQ(list->scrollViewV->count(), 0);
  EXPECT_FALSE(engine::Files::FolderExists(folder.File("Mod/Face1")));
  EXPECT_NE(engine::Files::ReadText(folder.File("Mod/Time1.Data")).value_or("").find(fresh), std::string::npos);
  EXPECT_EQ(state.cityList.at(0).King, "");
  EditState::Instance() = EditState();
}

}  // namespace
