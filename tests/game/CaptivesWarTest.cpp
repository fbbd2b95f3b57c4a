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
#include "app/TimeScene.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "campaign/Invariants.h"
#include "campaign/RoadGraph.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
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

class CaptivesWarTest : public ::testing::Test {
 protected:
  void GoTo(SceneType type) {
    ASSERT_TRUE(ui::SceneLoader::LoadScene(type));
    root->app().Step(25);
    ASSERT_EQ(ui::SceneLoader::currentScene, type);
  }
  static data::Info& World() { return data::Info::Instance(); }
  static campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }

  // Answers the hub's dialogue that waits, the second panel first.
  static bool AnswerHub() {
    ui::Misc& hub = *ui::Misc::Instance();
    for (ui::Common::DialoguePanel* d : {hub.dialoguePanel1.Get(), hub.dialoguePanel.Get()}) {
      if (!d || !d->IsOpen() || !d->exitBtn->interactable()) continue;
      if (d->isLogging) d->exitBtn->Click();
      d->exitBtn->Click();
      return true;
    }
    return ui::Misc::IsDialogueOpen();
  }

  // One frame of the scripted player on whatever screen is up.
  void Play() {
    if (ui::SceneLoader::IsSwitching() || AnswerHub()) return;
    engine::World& world = engine::World::Instance();
    if (auto* front = world.FindFirst<ToWarScene::ToWarSceneView>()) {
      if (front->InPanel()) return;
      engine::ui::Button& battle = *front->menuBtnList.at(ToWarScene::ToWarSceneView::kBattle);
      if (battle.interactable()) {
        battle.Click();
        return;
      }
      War& war = War::Instance();
      for (size_t i = 0; i < war.rightFlag.size(); ++i)
        if (war.rightFlag[i]) {
          front->OnSelectGeneral(static_cast<int>(i), war.rightGeneralList[i]->Sequence - 1);
          break;
        }
      return;
    }
    if (auto* prepare = world.FindFirst<PrepareScene::PrepareSceneView>()) {
      if (prepare->warBtn && prepare->warBtn->GetObject().activeSelf()) prepare->warBtn->Click();
      return;
    }
    if (auto* captives = world.FindFirst<SurrenderScene::SurrenderSceneView>()) {
      SurrenderScene::SurrenderSceneController& ctrl = *captives->sceneCtrl;
      if (ctrl.IsOver()) return;
      if (ctrl.Current()) recruited.push_back(ctrl.Current()->Name);
      ++captivesShown;
      captives->menuPanel->menuBtnList.at(SurrenderScene::MenuPanel::Recruit)->Click();
      return;
    }
    if (auto* ctrl = world.FindFirst<WarScene::WarSceneController>(); ctrl && ++battleFrames % 10 == 0) {
      WarScene::WarSceneView* view = ctrl->sceneView.Get();
      if (!view) return;
      WarScene::DialoguePanel* talk = view->dialoguePanel.Get();
      if (talk && talk->IsOpen()) {
        engine::ui::Button* next = talk->nextBtn.Get();
        auto* rect = next ? next->GetObject().GetBehaviour<engine::ui::RectTransform>() : nullptr;
        if (std::optional<engine::ScreenRect> r = rect ? rect->screenRect() : std::nullopt)
          engine::Input::ScriptTap({r->center().x, r->y0 + 4});
      } else if (view->menuPanel.Get() && view->menuPanel->IsOpen()) {
        engine::Input::ScriptBack();
      }
    }
  }

  testsupport::TempFolder folder{"captives_war"};
  std::unique_ptr<game::GameRoot> root;
  std::vector<std::string> recruited;
  int captivesShown = 0;
  long long battleFrames = 0;
};

TEST_F(CaptivesWarTest, AWonWarWithACapturedGeneralRecruitsHimAndReturnsToTheMap) {
  if (!testsupport::HasRealData()) GTEST_SKIP() << "no packaged data set";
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
  while (AnswerHub()) root->app().Step(5);
  GoTo(SceneType::Map);
  auto* map = engine::World::Instance().FindFirst<MapScene::MapSceneController>();
  ASSERT_NE(map, nullptr);
  if (auto* panel = dynamic_cast<MapScene::CityPanel*>(map->sceneView->cityPanel.Get()); panel && panel->IsOpen())
    panel->ClosePanel();
  root->app().Step(2);

  // The ruler's city and the hostile city nearest to it by road.
  data::Info& info = World();
  const std::string player = info.PlayerInfo().Name;
  const int own = info.cityIdx.At(info.GetGeneralInfo(info.generalIdx.At(player)).City);
  const campaign::RoadGraph& roads = campaign::RoadGraph::Current();
  int target = -1;
  for (int c = 0; c < info.CityCount(); ++c) {
    const InfoBean::City& other = info.GetCityInfo(c);
    if (other.King.empty() || other.King == player || other.Generals.Count() == 0 ||
        roads.Distance(own, c) >= campaign::RoadGraph::kNoRoad)
      continue;
    if (target < 0 || roads.Distance(own, c) < roads.Distance(own, target)) target = c;
  }
  ASSERT_GE(target, 0);
  InfoBean::City& city = info.GetCityInfo(target);
  // Its defenders are worn out, without troops, and willing to serve anybody.
  std::vector<std::string> defenders;
  for (const auto& [name, idx] : city.Generals) {
    InfoBean::General& g = info.GetGeneralInfo(idx);
    g.HP = 1;
    g.MP = 0;
    g.Tire = 100;
    g.Loyal = 0;
    g.Constancy = 0;
    g.SoldierCur = 0;
    g.KnightCur = 0;
    defenders.push_back(name);
  }
  // Two of the player's generals march out of his city as an army, strong and fresh.
  InfoBean::City& home = info.GetCityInfo(own);
  auto made = std::make_unique<InfoBean::Army>();
  made->King = player;
  made->Start = home.Name;
  InfoBean::Army& army = *made;
  info.armys.push_back(std::move(made));
  std::vector<std::string> sent;
  for (const auto& [name, idx] : home.Generals)
    if (sent.size() < 2 && name != player) sent.push_back(name);
  ASSERT_EQ(sent.size(), 2u);
  for (const std::string& name : sent) {
    InfoBean::General& g = info.GetGeneralInfo(info.generalIdx.At(name));
    g.BaseSTR = 150;
    g.HP = g.HPMax;
    Ctrl().MoveGeneral(g, home, army);
  }
  Ctrl().FindArmyMajor(army);
  Ctrl().FindArmyWise(army);
  Ctrl().FindCityMajor(own);
  Ctrl().FindCityWise(own);
  Ctrl().Host().InitArmyInfo(map->CreateArmyMarker(), own, army);
  army.Pos = roads.cityPos[static_cast<size_t>(target)];
  War::Instance().AttackWar(army, city);
  GoTo(SceneType::ToWar);

  bool sawCaptives = false, settledWhileCaptives = false;
  for (int frame = 0; frame < 200000; ++frame) {
    Play();
    root->app().Step(1);
    if (engine::World::Instance().FindFirst<SurrenderScene::SurrenderSceneView>()) {
      sawCaptives = true;
      auto* ctrl = engine::World::Instance().FindFirst<SurrenderScene::SurrenderSceneController>();
      if (ctrl->IsOver()) settledWhileCaptives = settledWhileCaptives || War::Instance().isWarOver;
    }
    if (!ui::SceneLoader::IsSwitching() && ui::SceneLoader::currentScene == SceneType::Map) break;
  }
  ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::Map) << "the war came back to the map";
  ASSERT_TRUE(sawCaptives) << "a won war with a captured general opens the captives scene";
  EXPECT_TRUE(settledWhileCaptives) << "the map opens with the war marked over";
  ASSERT_FALSE(recruited.empty());
  EXPECT_EQ(city.King, player) << "the city was taken";
  for (const std::string& name : recruited) {
    const InfoBean::General& g = info.GetGeneralInfo(info.generalIdx.At(name));
    EXPECT_EQ(g.King, player) << name << " serves the player";
    EXPECT_FALSE(g.IsPrion) << name;
    EXPECT_EQ(g.Active, 1) << name;
  }
  for (int i = 0; i < 60; ++i) {
    Play();
    root->app().Step(1);
  }
  EXPECT_FALSE(War::Instance().isWarOver) << "the map has taken the war's end";
  for (const std::string& problem : campaign::CheckInvariants()) ADD_FAILURE() << problem;
  root->ResetGameState();
}

}  // namespace
