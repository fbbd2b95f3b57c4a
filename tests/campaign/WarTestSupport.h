// Helpers of the war tests: a map host that records what the rules ask of the map, and a small world of
// rulers, cities, roads, generals and armies to fight over.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CampaignTestSupport.h"
#include "campaign/CampaignHost.h"
#include "campaign/RoadGraph.h"
#include "campaign/War.h"
#include "data/WorldCheck.h"

namespace campaigntest {

// Plays the map scene: which scene is current, whether the map view exists, and a log of marker calls.
// A marker is only the host's note that a record has one.
class MapHost : public campaign::CampaignHost {
 public:
  campaign::SceneType scene = campaign::SceneType::None;
  bool view = false;
  std::vector<std::string> calls;  // "SetCity 3", "SetEscape 甲", ...

  campaign::SceneType CurrentScene() const override { return scene; }
  bool HasMapView() const override { return view; }
  bool CreateArmyMarker(InfoBean::Army& army) override {
    calls.push_back("CreateArmyMarker");
    Mark(army);
    return true;
  }
  bool HasArmyMarker(const InfoBean::Army& army) const override { return marked_.count(&army) > 0; }
  bool HasBossMarker(const data::Boss& boss) const override { return marked_.count(&boss) > 0; }
  void InitArmyInfo(int cIdx, InfoBean::Army& army) override {
    calls.push_back("InitArmyInfo " + std::to_string(cIdx) + " " + army.King);
    CampaignHost::InitArmyInfo(cIdx, army);
  }
  void InitPathPoint(InfoBean::Army& army) override { calls.push_back("InitPathPoint " + army.King); }
  void SetEscape(InfoBean::Army& army) override {
    calls.push_back("SetEscape " + army.King);
    CampaignHost::SetEscape(army);
  }
  void SetVictory(InfoBean::Army& army) override {
    calls.push_back("SetVictory " + army.King);
    CampaignHost::SetVictory(army);
  }
  void RefreshArmy(InfoBean::Army& army) override { calls.push_back("RefreshArmy " + army.King); }
  void SetFlag(InfoBean::Army& army) override { calls.push_back("SetFlag " + army.King); }
  void DestroyArmyMarker(InfoBean::Army& army) override {
    calls.push_back("DestroyArmyMarker " + army.King);
    marked_.erase(&army);
  }
  void DestroyBossMarker(data::Boss& boss) override {
    calls.push_back("DestroyBossMarker " + boss.King);
    marked_.erase(&boss);
  }
  void SetCity(int cIdx) override { calls.push_back("SetCity " + std::to_string(cIdx)); }

  // A record made by a test gets a marker, as the map would have given it.
  void Mark(const InfoBean::Army& army) { marked_.insert(&army); }
  void Mark(const data::Boss& boss) { marked_.insert(&boss); }

  // Whether the log holds a call.
  bool Called(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }

 private:
  std::set<const void*> marked_;  // the records with a marker, by identity
};

// Every test starts with the controller on a recording map host (no scene, no map view), an empty road
// graph and a fresh battle context, and leaves them that way.
class WarTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    campaign::War::Reset();
    campaign::RoadGraph::Current().Clear();
    host.calls.clear();
    host.scene = campaign::SceneType::None;
    host.view = false;
    Ctrl().SetHost(&host);
  }
  void TearDown() override {
    campaign::RoadGraph::Current().Clear();
    campaign::War::Reset();
    CampaignTest::TearDown();
  }

  // A general serving in a city of its ruler.
  InfoBean::General& Serve(const std::string& name, InfoBean::City& city, int str = 50, int intellect = 50) {
    InfoBean::General& g = AddGeneral(name, city.King, str, intellect);
    g.City = city.Name;
    g.Loyal = 80;
    g.Spirit = 70;
    city.Generals.Set(name, IndexOf(g));
    return g;
  }
  // An army of a ruler on the map, with its generals (made here unless they exist) and leaders chosen.
  InfoBean::Army& March(const std::string& king, const std::vector<std::string>& names, const std::string& start = {},
                        const std::string& end = {}) {
    auto army = std::make_unique<InfoBean::Army>();
    army->King = king;
    army->Start = start;
    army->End = end;
    army->State = 1;
    for (const std::string& name : names) {
      const int* known = World().generalIdx.Find(name);
      InfoBean::General& g = known ? World().GetGeneralInfo(*known) : AddGeneral(name, king);
      g.King = king;
      g.City.clear();
      if (!known) {
        g.Loyal = 80;
        g.Spirit = 70;
      }
      army->Generals.push_back(name);
    }
    InfoBean::Army& added = *army;
    World().armys.push_back(std::move(army));
    Ctrl().FindArmyMajor(added);
    Ctrl().FindArmyWise(added);
    return added;
  }
  // Roads between cities by name (each a straight line of three points), then the graph of the map.
  void Roads(const std::vector<std::pair<std::string, std::string>>& roads) {
    for (const auto& [from, to] : roads) {
      InfoBean::Path path;
      path.Sequence = World().PathCount() + 1;
      path.Start = from;
      path.End = to;
      path.Length = 10;
      float y = static_cast<float>(path.Sequence) * 10;
      path.Point = {{0, y}, {5, y}, {10, y}};
      World().SetPathInfo(std::move(path));
    }
    campaign::RoadGraph::Current().Build(World(), {1000, 1000});
  }
  // The army stands on the road between two cities, walking it from `from` to `to`.
  void PutOnRoad(InfoBean::Army& army, const std::string& from, const std::string& to) {
    army.Start = from;
    army.End = to;
    campaign::RoadGraph::Current().InitPath(army);
    army.NextPointId = 2;
  }

  InfoBean::General& G(const std::string& name) { return World().GetGeneralInfo(World().generalIdx.At(name)); }
  InfoBean::City& C(const std::string& name) { return World().GetCityInfo(World().cityIdx.At(name)); }
  InfoBean::King& K(const std::string& name) { return World().GetKingInfo(World().kingIdx.At(name)); }
  int CityIndex(const std::string& name) { return World().cityIdx.At(name); }
  int KingIndex(const std::string& name) { return World().kingIdx.At(name); }
  bool OnMap(const InfoBean::Army* army) {
    for (const auto& a : World().armys)
      if (a.get() == army) return true;
    return false;
  }
  // The army of a ruler on the map, or null.
  InfoBean::Army* ArmyOf(const std::string& king) {
    for (const auto& a : World().armys)
      if (a->King == king) return a.get();
    return nullptr;
  }
  static std::vector<std::string> Names(const InfoBean::City& city) {
    std::vector<std::string> names;
    for (const auto& [name, index] : city.Generals) names.push_back(name);
    return names;
  }

  // The world stays consistent: owners, places and limits.
  void ExpectSound() {
    std::vector<std::string> problems = data::CheckWorld();
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << "broken:" << all;
  }

  MapHost host;
};

// Three realms and the bandits: 甲 (the player's), 乙 and 丙, and 贼 as the last ruler record. Cities 甲城
// (甲), 乙城 and 乙关 (乙), 丙城 (丙), 贼寨 (贼) and 空城 (nobody's), each with 100000 people, defence 1000
// and money 1000. Roads: 甲城-乙城, 乙城-乙关, 乙城-丙城, 甲城-空城, 乙关-空城, 丙城-贼寨.
class ThreeRealms : public WarTest {
 protected:
  void SetUp() override {
    WarTest::SetUp();
    for (const char* king : {"甲", "乙", "丙", "贼"}) AddKing(king);
    World().PlayerKing = 0;
    for (auto [city, king] : std::vector<std::pair<const char*, const char*>>{
             {"甲城", "甲"}, {"乙城", "乙"}, {"乙关", "乙"}, {"丙城", "丙"}, {"贼寨", "贼"}, {"空城", ""}}) {
      InfoBean::City& c = AddCity(city, king, 100000);
      c.Defense = 1000;
      c.Money = 1000;
    }
    Roads({{"甲城", "乙城"}, {"乙城", "乙关"}, {"乙城", "丙城"}, {"甲城", "空城"}, {"乙关", "空城"}, {"丙城", "贼寨"}});
  }
};

}  // namespace campaigntest
