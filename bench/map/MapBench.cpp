// A whole frame of the strategy map, the step of the map rules and the drawing, on the first scenario at
// game speed 1: every city held by one computer ruler (nobody fights), one of his armies marching on every
// road and sent on again when it arrives, and three boss bands standing with their flags waving.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "campaign/RoadGraph.h"
#include "data/Info.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "map/MapCampaignHost.h"
#include "map/MapScene.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/SceneLoader.h"

namespace {

data::Info& World() { return data::Info::Instance(); }

// One road's army: where it goes next, and its record while it is on the map.
struct RoadArmy {
  int road = 0;
  // Direction of the next trip, not of the one under way: Send reads it and then flips it.
  bool forward = true;
  // Not owned, since the record belongs to World().armys. Once the record has left that list this
  // pointer may dangle, so it is only compared in Listed, never followed.
  data::InfoBean::Army* army = nullptr;
};

// Compares addresses alone, so it can be asked about a record that no longer exists. A null slot
// simply finds no match.
bool Listed(const data::InfoBean::Army* army) {
  for (const auto& a : World().armys)
    if (a.get() == army) return true;
  return false;
}

void Send(MapScene::MapSceneController& ctrl, campaign::CampaignHost& host, RoadArmy& slot, const std::string& king,
          const std::string& major) {
  const campaign::PathCity& road = campaign::RoadGraph::Current().pathInfos[static_cast<size_t>(slot.road)];
  const int from = slot.forward ? road.Start : road.End;
  const int to = slot.forward ? road.End : road.Start;
  // Flipped after both ends are read, so a road from city 3 to city 7 is marched 3 to 7 first,
  // then 7 to 3.
  slot.forward = !slot.forward;
  auto army = std::make_unique<data::InfoBean::Army>();
  army->King = king;
  army->Major = major;
  army->Generals = {major};
  army->Start = World().GetCityInfo(from).Name;
  army->End = World().GetCityInfo(to).Name;
  // Taken before the move, which empties the local pointer. The record itself stays at the same
  // address when the list takes it over.
  slot.army = army.get();
  World().armys.push_back(std::move(army));
  MapScene::LinkMarker(*slot.army, ctrl.CreateArmyMarker());
  host.InitArmyInfo(from, *slot.army);
  host.InitPathPoint(*slot.army);
  host.SetRunning(*slot.army);
}

void BM_MapFrame(benchmark::State& state) {
  engine::TextAssets::SetRoot(GAME_ASSETS_DIR);
  engine::Assets::SetRoot(GAME_ASSETS_DIR);
  engine::App app(engine::AppConfig::Headless());
  app.SetHeadlessRendering(true);
  campaign::Controller::Reset();
  campaign::Controller& ctrl = campaign::Controller::Instance();
  ctrl.LoadSetup();
  ctrl.gameSpeed = 1;
  MapScene::MapCampaignHost host;
  ctrl.SetHost(&host);
  ui::HubLayout::Build();
  engine::World::Instance().RegisterScene("Map", MapScene::Build);
  campaign::HeadlessCampaign::StartNewGame(0);

  // Every city and general to the first computer ruler.
  data::Info& info = World();
  // The lowest king index that is not the player's: 1 if the player is king 0, otherwise 0.
  int owner = 0;
  while (owner == info.PlayerKing) ++owner;
  const std::string king = info.GetKingInfo(owner).Name;
  for (int c = 0; c < info.CityCount(); ++c) info.GetCityInfo(c).King = king;
  // Generals without a city keep the king they had.
  for (int g = 0; g < info.GeneralCount(); ++g)
    if (!info.GetGeneralInfo(g).City.empty()) info.GetGeneralInfo(g).King = king;

  // Seeded after the new game is set up, so the numbers drawn from here on don't depend on how
  // many the setup used.
  engine::Random::Seed(1);
  ui::SceneLoader::currentScene = ui::SceneType::Map;
  engine::World::Instance().LoadScene("Map");
  app.Step(1);
  auto* map = engine::World::Instance().FindFirst<MapScene::MapSceneController>();
  if (!map) {
    state.SkipWithError("the map did not open");
    return;
  }
  map->SetResume();
  const campaign::RoadGraph& graph = campaign::RoadGraph::Current();
  std::vector<RoadArmy> roads;
  // Only the even entries get a slot: six entries give roads 0, 2 and 4. The way back comes from
  // the flip in Send.
  for (size_t r = 0; r < graph.pathInfos.size(); r += 2) roads.push_back({static_cast<int>(r), true, nullptr});
  // The remainder lets generals lead several armies when there are more slots than generals: with
  // 5 generals, slot 7 gets general 2.
  for (size_t i = 0; i < roads.size(); ++i)
    Send(*map, host, roads[i], king, info.GetGeneralInfo(static_cast<int>(i % info.GeneralCount())).Name);
  for (int b = 0; b < 3; ++b) {
    auto band = std::make_unique<data::Boss>();
    band->King = band->Major = info.GetGeneralInfo(b).Name;
    band->Generals = {band->Major};
    const auto& points = graph.pathInfos[static_cast<size_t>(b * 2) % graph.pathInfos.size()].Points;
    // The middle point of the road, index 4 of 9.
    band->Pos = points[points.size() / 2];
    data::Boss& added = *band;
    info.bosses.push_back(std::move(band));
    map->CreateBossMarker()->InitBossInfo(added, added.Pos.x, added.Pos.y);
  }
  // Runs the first frame with the new armies and bands outside the samples.
  app.Step(1);

  std::vector<double> frames;
  for (auto _ : state) {
    // Refilling happens before t0, so median_ms leaves it out, while the benchmark's own time per
    // iteration includes it.
    for (size_t i = 0; i < roads.size(); ++i)
      if (!Listed(roads[i].army))
        Send(*map, host, roads[i], king, info.GetGeneralInfo(static_cast<int>(i % info.GeneralCount())).Name);
    if (map->isPause) map->SetResume();
    auto t0 = std::chrono::steady_clock::now();
    app.Step(1);
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(frames.begin(), frames.end());
  // With 600 samples this is index 300, the upper of the two middle values.
  state.counters["median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
  state.counters["armies"] = static_cast<double>(info.armys.size());
  state.counters["bands"] = static_cast<double>(info.bosses.size());
}

}  // namespace

// The fixed count makes each run time the same number of frames, and real time also covers work
// done off the main thread.
BENCHMARK(BM_MapFrame)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
