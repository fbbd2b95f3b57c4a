// A won war with captives, played through the game's root: a new game of the first scenario, an army of the
// player's strongest attacking a weak neighbouring city, the real battle front and battles with a scripted
// player, the captives scene where every captive is recruited, and the map again.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RealData.h"
#include "TempFolder.h"
#include "WarPlay.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "campaign/Invariants.h"
#include "campaign/RoadGraph.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "frontend/TimeScene.h"
#include "main/GameRoot.h"
#include "map/CityPanels.h"
#include "map/MapScene.h"
#include "prepare/PrepareScene.h"
#include "prepare/ToWarScene.h"
#include "scenes/SurrenderScene.h"
#include "ui/common/DialoguePanel.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

namespace InfoBean = data::InfoBean;
using campaign::SceneType;
using campaign::War;

// Plays a running game one frame at a time. The test sets up an attack, then alternates Play,
// which makes at most one move on whatever screen is up, with a single step of the app, until the
// map is current again. The root must exist before GoTo or Play is called, since both work on the
// scenes it runs. Play leaves the captives' names in recruited, and the checks after the loop hold
// them against the general records.
class CaptivesWarTest : public ::testing::Test {
 protected:
  void GoTo(SceneType type) {
    ASSERT_TRUE(ui::SceneLoader::LoadScene(type));
    // LoadScene only starts the switch; these frames let it finish before the scene is compared.
    root->app().Step(25);
    ASSERT_EQ(ui::SceneLoader::currentScene, type);
  }
  static data::Info& World() { return data::Info::Instance(); }

  // One frame of the scripted player on whatever screen is up.
  void Play() {
    // A true AnswerHub has used up this frame, so the scene below waits for the next one.
    if (ui::SceneLoader::IsSwitching() || gametest::AnswerHub()) return;
    engine::World& world = engine::World::Instance();
    if (auto* front = world.FindFirst<ToWarScene::ToWarSceneView>()) {
      if (front->InPanel()) return;
      engine::ui::Button& battle = *front->menuBtnList.at(ToWarScene::ToWarSceneView::kBattle);
      // Until the battle button can be pressed, each free frame goes to placing a general instead.
      if (battle.interactable()) {
        battle.Click();
        return;
      }
      gametest::PlaceNextFrontGeneral(*front);
      return;
    }
    if (auto* prepare = world.FindFirst<PrepareScene::PrepareSceneView>()) {
      if (prepare->warBtn && prepare->warBtn->GetObject().activeSelf()) prepare->warBtn->Click();
      return;
    }
    if (auto* captives = world.FindFirst<SurrenderScene::SurrenderSceneView>()) {
      SurrenderScene::SurrenderSceneController& ctrl = *captives->sceneCtrl;
      if (ctrl.IsOver()) return;
      // Taken before the click, while Current is still the captive being asked. A captive who
      // stays up for several frames is listed again, which the checks by name tolerate.
      if (ctrl.Current()) recruited.push_back(ctrl.Current()->Name);
      ++captivesShown;
      captives->menuPanel->menuBtnList.at(SurrenderScene::MenuPanel::Recruit)->Click();
      return;
    }
    // The count rises only while a battle controller exists and runs on across battles, so frames
    // 10, 20, 30 and so on get an answer.
    if (auto* ctrl = world.FindFirst<WarScene::WarSceneController>(); ctrl && ++battleFrames % 10 == 0)
      gametest::AnswerBattle(*ctrl);
  }

  testsupport::TempFolder folder{"captives_war"};
  // Declared after folder, so it is destroyed first, while the folder its config points to is
  // still there.
  std::unique_ptr<game::GameRoot> root;
  std::vector<std::string> recruited;
  int captivesShown = 0;
  long long battleFrames = 0;
};

TEST_F(CaptivesWarTest, AWonWarWithACapturedGeneralRecruitsHimAndReturnsToTheMap) {
  ASSERT_TRUE(testsupport::HasRealData()) << "the packaged data set is missing from " << testsupport::RealDataFolder();
  game::RootConfig config;
  config.settingsFile = folder.File("Settings.txt");
  config.dataFolder = folder.Path();
  root = std::make_unique<game::GameRoot>(config);
  GoTo(SceneType::Start);
  GoTo(SceneType::Time);
  auto* newGame = engine::World::Instance().FindFirst<TimeScene::TimeSceneView>();
  ASSERT_NE(newGame, nullptr);
  ASSERT_TRUE(newGame->timePanel->timeBtnList.at(0)->Click());
  newGame->kingListPanel->kingSelect = newGame->kingListPanel->kingList.at(0);
  newGame->OnSure();
  root->app().Step(25);
  ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::IA);
  while (gametest::AnswerHub()) root->app().Step(5);
  GoTo(SceneType::Map);
  auto* map = engine::World::Instance().FindFirst<MapScene::MapSceneController>();
  ASSERT_NE(map, nullptr);
  gametest::CloseCityPanel(*map);
  root->app().Step(2);

  // The hostile city nearest to the ruler's by road, worn out, attacked by two of his generals.
  data::Info& info = World();
  const std::string player = info.PlayerInfo().Name;
  const int target = gametest::MarchOnNearestNeighbour(*map);
  ASSERT_GE(target, 0);
  // Held by reference, so the check after the war reads the owner the war left.
  InfoBean::City& city = info.GetCityInfo(target);
  GoTo(SceneType::ToWar);

  bool sawCaptives = false, settledWhileCaptives = false;
  // The bound turns a war that gets stuck into a failed assertion instead of an endless loop.
  for (int frame = 0; frame < 200000; ++frame) {
    Play();
    root->app().Step(1);
    if (engine::World::Instance().FindFirst<SurrenderScene::SurrenderSceneView>()) {
      sawCaptives = true;
      auto* ctrl = engine::World::Instance().FindFirst<SurrenderScene::SurrenderSceneController>();
      // Sampled during the captives scene because the map clears isWarOver later; once true, the
      // flag stays true.
      if (ctrl->IsOver()) settledWhileCaptives = settledWhileCaptives || War::Instance().isWarOver;
    }
    if (!ui::SceneLoader::IsSwitching() && ui::SceneLoader::currentScene == SceneType::Map) break;
  }
  ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::Map) << "the war came back to the map";
  ASSERT_TRUE(sawCaptives) << "a won war with a captured general opens the captives scene";
  EXPECT_TRUE(settledWhileCaptives) << "the map opens with the war marked over";
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(recruited.empty());
  EXPECT_EQ(city.King, player) << "the city was taken";
  for (const std::string& name : recruited) {
    const InfoBean::General& g = info.GetGeneralInfo(info.generalIdx.At(name));
    EXPECT_EQ(g.King, player) << name << " serves the player";
    EXPECT_FALSE(g.IsPrion) << name;
    EXPECT_EQ(g.Active, 1) << name;
  }
  // On the map Play only answers the hub; these frames give the map time to clear isWarOver.
  for (int i = 0; i < 60; ++i) {
    Play();
    root->app().Step(1);
  }
  EXPECT_FALSE(War::Instance().isWarOver) << "the map has taken the war's end";
  for (const std::string& problem : campaign::CheckInvariants()) ADD_FAILURE() << problem;
  // The database, the war and the controller are shared by the whole process, so they are reset
  // for the next test.
  root->ResetGameState();
}

}  // namespace
