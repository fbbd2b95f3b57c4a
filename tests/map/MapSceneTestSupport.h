// Helpers of the map scene tests: a headless app over the packaged data set with the first scenario
// started as a new game, the common hub, the scenes the map leads to as stand-ins, and a host that takes
// the dialogue lines down and answers them when the test says so.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RealData.h"
#include "TempFolder.h"
#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "campaign/RoadGraph.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "map/CityPanels.h"
#include "map/MapCampaignHost.h"
#include "map/MapScene.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace maptest {

// The game's map host with the lines written down instead of shown; each waits for Answer() unless
// answerAtOnce is set.
class RecordingHost final : public MapScene::MapCampaignHost {
 public:
  std::vector<std::string> lines;
  std::deque<std::function<void()>> pending;
  bool answerAtOnce = false;
  int closed = 0;
  engine::Vec2 screen;  // none unless a test sets one (the map's edge scrolling reads it)

  engine::Vec2 ScreenSize() const override { return screen; }
  void SetKingDialogue(const std::string& text, std::function<void()> next) override { Say("王: " + text, next); }
  void SetGeneralDialogue(const data::InfoBean::General& general, const std::string& text,
                          std::function<void()> next) override {
    Say(general.Name + ": " + text, std::move(next));
  }
  void CloseDialogue() override { ++closed; }
  // Runs the oldest waiting continuation; false when none waits.
  bool Answer() {
    if (pending.empty()) return false;
    std::function<void()> next = std::move(pending.front());
    pending.pop_front();
    if (next) next();
    return true;
  }
  void AnswerAll() {
    while (Answer()) {
    }
  }

 private:
  void Say(std::string line, std::function<void()> next) {
    lines.push_back(std::move(line));
    if (answerAtOnce) {
      if (next) next();
    } else {
      pending.push_back(std::move(next));
    }
  }
};

// A panel seat filled by a test: it records its openings and the target it was given.
class StandInPanel final : public MapScene::ArmyPanelBase {
 public:
  int opened = 0;
  int lastIndex = -1;
  using PanelBase::OpenPanel;
  void OpenPanel() override {
    ++opened;
    GetObject().SetActive(true);
  }
  void OpenPanel(int idx) override {
    lastIndex = idx;
    OpenPanel();
  }
  bool ClosePanel() override {
    GetObject().SetActive(false);
    return true;
  }
};

class MapSceneTest : public testsupport::RealDataTest<::testing::Test> {
 protected:
  void SetUp() override {
    testsupport::RealDataTest<::testing::Test>::SetUp();
    savedSetup_ = data::Setup::Instance();
    ResetState();
    engine::Preferences::SetPath(folder_.File("Settings.txt"));
    campaign::Controller& ctrl = campaign::Controller::Instance();
    ctrl.LoadSetup();
    ctrl.SetHost(&host);
    ui::HubLayout::Build();
    engine::World::Instance().RegisterScene("Map", MapScene::Build);
    // The battle front belongs to a library above this one: an empty scene in its place.
    for (ui::SceneType type : {ui::SceneType::ToWar, ui::SceneType::Victory, ui::SceneType::IA, ui::SceneType::Start})
      if (!engine::World::Instance().HasScene(std::string(ui::SceneName(type))))
        engine::World::Instance().RegisterScene(std::string(ui::SceneName(type)),
                                                [](engine::Scene&) { engine::Object::Create("Screen"); });
    campaign::HeadlessCampaign::StartNewGame(0);
  }
  void TearDown() override {
    if (OnRealData()) {
      ResetState();
      engine::Preferences::SetPath("");
      data::Setup::Instance() = savedSetup_;
    }
    testsupport::RealDataTest<::testing::Test>::TearDown();
  }
  static void ResetState() {
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    campaign::Controller::Reset();
    campaign::War::Reset();
    data::Setup::Instance() = data::Setup();
  }

  // Opens the map as the current scene and runs its first frame (the opening).
  MapScene::MapSceneController& Open(uint64_t seed = 1) {
    engine::Random::Seed(seed);
    ui::SceneLoader::currentScene = ui::SceneType::Map;
    EXPECT_TRUE(engine::World::Instance().LoadScene("Map"));
    app.Step(1);
    auto* ctrl = engine::World::Instance().FindFirst<MapScene::MapSceneController>();
    EXPECT_NE(ctrl, nullptr);
    // The first entry shows the ruler's city panel over the paused map; the map's own tests start after the
    // player has closed it (a stand-in seat stays as its test left it).
    if (auto* city = dynamic_cast<MapScene::CityPanel*>(ctrl->sceneView->cityPanel.Get()); city && city->IsOpen()) {
      city->ClosePanel();
      if (host.pending.empty()) ctrl->SetResume();  // a waiting dialogue keeps the map paused
      app.Step(1);
    }
    return *ctrl;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      app.Step(1);
      ui::TimerManager::instance().AdvanceTime();
    }
  }

  static data::Info& World() { return data::Info::Instance(); }
  static campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }
  static const campaign::RoadGraph& Graph() { return campaign::RoadGraph::Current(); }
  static int PlayerKing() { return World().PlayerKing; }
  static const std::string& PlayerName() { return World().GetKingInfo(PlayerKing()).Name; }

  // The first city held by a ruler (the player's or another's, by `players`), and one of its generals.
  int CityOf(bool players) const {
    for (int c = 0; c < World().CityCount(); ++c) {
      const data::InfoBean::City& city = World().GetCityInfo(c);
      if (city.King.empty() || city.Generals.Count() == 0) continue;
      if ((city.King == PlayerName()) == players) return c;
    }
    return -1;
  }
  // A new army of the ruler of city c standing at the map point, led by the city's first general, with a
  // marker of the running map.
  data::InfoBean::Army& AddArmy(MapScene::MapSceneController& ctrl, int c, engine::Vec2 at) {
    const data::InfoBean::City& city = World().GetCityInfo(c);
    auto army = std::make_unique<data::InfoBean::Army>();
    army->King = city.King;
    army->Major = city.Generals.EntryAt(0).first;
    army->Generals = {army->Major};
    army->Start = city.Name;
    data::InfoBean::Army& added = *army;
    World().armys.push_back(std::move(army));
    MapScene::LinkMarker(added, ctrl.CreateArmyMarker());
    host.InitArmyInfo(c, added);
    added.Pos = at;
    return added;
  }
  data::Boss& AddBand(MapScene::MapSceneController& ctrl, engine::Vec2 at) {
    auto band = std::make_unique<data::Boss>();
    const data::InfoBean::General& leader = World().GetGeneralInfo(0);
    band->King = band->Major = leader.Name;
    band->Generals = {leader.Name};
    band->Pos = at;
    data::Boss& added = *band;
    World().bosses.push_back(std::move(band));
    ctrl.CreateBossMarker()->InitBossInfo(added, at.x, at.y);
    return added;
  }
  // A map point away from every city: the middle of a road whose ends lie far apart.
  engine::Vec2 OpenGround(float clearance = 60) const {
    for (const campaign::PathCity& road : Graph().pathInfos) {
      if (road.Points.size() < 2) continue;
      engine::Vec2 p = road.Points[road.Points.size() / 2];
      bool clear = true;
      for (engine::Vec2 c : Graph().cityPos) clear = clear && std::hypot(p.x - c.x, p.y - c.y) > clearance;
      if (clear) return p;
    }
    ADD_FAILURE() << "no road runs clear of the cities";
    return {};
  }
  static engine::Vec2 ScreenOf(MapScene::MapSceneController& ctrl, engine::Vec2 map) {
    engine::Vec3 s = ctrl.mapCamera->WorldToScreen({map.x, map.y, 10});
    return {s.x, s.y};
  }
  // Puts the camera over a map point, within the map.
  static void LookAt(MapScene::MapSceneController& ctrl, engine::Vec2 map) { ctrl.CentreCamera(map); }
  // A stand-in in a seat of the view.
  StandInPanel* Seat(engine::Handle<ui::PanelBase>& seat) {
    StandInPanel* panel = MakeStandIn();
    seat = panel;
    return panel;
  }
  StandInPanel* MakeStandIn() {
    engine::Object* object = engine::Object::Create("StandIn");
    object->SetActive(false);
    return object->AddBehaviour<StandInPanel>();
  }

  RecordingHost host;
  testsupport::TempFolder folder_{"map_tests"};
  engine::App app{engine::AppConfig::Headless()};

 private:
  data::Setup savedSetup_;
};

}  // namespace maptest
