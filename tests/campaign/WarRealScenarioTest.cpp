// Wars settled on the first scenario of the packaged data set: the world stays consistent war after war.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WarTestSupport.h"
#include "engine/Random.h"

namespace campaigntest {
namespace {

class WarRealScenarioTest : public OnFirstScenario<WarTest> {};

TEST_F(WarRealScenarioTest, TheLoadedScenarioIsSound) { ExpectSound(); }

// Expeditions between neighbouring cities of different rulers, their bouts with spoils, and the war's
// settlement, off and on the map, with the fates the captives screen or an automatic war would mark;
// clashes of armies of different rulers in between. After every war the world is checked.
TEST_F(WarRealScenarioTest, WarAfterWarTheWorldStaysSound) {
  Ctrl().SetRandomSource(nullptr);
  engine::Random::Seed(208);
  campaign::RandomSource& rng = Ctrl().Random();
  campaign::RoadGraph::Current().Build(World(), Ctrl().MapSize()[0]);
  World().PlayerKing = 0;
  OpenStocks();
  ExpectSound();

  auto generalsOf = [&](const std::vector<std::string>& names) {
    std::vector<InfoBean::General*> list;
    for (const std::string& name : names) list.push_back(&G(name));
    return list;
  };
  // Bouts of the i-th against the i-th, the side that wins the war taking most of them; then the fates
  // of the beaten side's generals.
  auto fight = [&](std::vector<InfoBean::General*> winners, std::vector<InfoBean::General*> losers,
                   InfoBean::City* winnerCity, InfoBean::Army* winnerArmy) {
    for (size_t i = 0; i < winners.size() && i < losers.size(); ++i) {
      bool upset = rng.Range(0, 100) < 30;
      InfoBean::General& w = upset ? *losers[i] : *winners[i];
      InfoBean::General& l = upset ? *winners[i] : *losers[i];
      Ctrl().OneWin(w, l);
      if (InfoBean::King* king = upset ? nullptr : &K(w.King)) Ctrl().Drop(*king, w, l, winnerCity, winnerArmy);
    }
    for (InfoBean::General* g : losers) {
      int fate = rng.Range(0, 100);
      if (fate < 30) {
        g->IsPrion = true;
      } else if (fate < 35) {
        g->Active = 0;
      } else if (fate < 40) {
        g->Prison = 1;
      }
    }
  };

  int wars = 0, clashes = 0;
  for (int round = 0; round < 4000; ++round) {
    host.scene = round % 2 ? campaign::SceneType::Map : campaign::SceneType::ToWar;
    host.view = false;
    const int from = rng.Range(0, World().CityCount());
    InfoBean::City& source = World().GetCityInfo(from);
    const std::vector<int>& near = campaign::RoadGraph::Current().Near(from);
    if (source.King.empty() || source.Generals.Count() < 2 || near.empty()) continue;
    const int to = near[static_cast<size_t>(rng.Range(0, static_cast<int>(near.size())))];
    InfoBean::City& target = World().GetCityInfo(to);
    if (target.King.empty() || target.King == source.King || target.Generals.Empty()) continue;

    // The expedition: all but one of the city's generals, five at most, and a third of its money.
    auto owned = std::make_unique<InfoBean::Army>();
    InfoBean::Army& army = *owned;
    army.King = source.King;
    World().armys.push_back(std::move(owned));
    std::vector<std::string> names = Names(source);
    names.resize(std::min<size_t>(names.size() - 1, 5));
    for (const std::string& name : names) Ctrl().MoveGeneral(G(name), source, army);
    Ctrl().FindArmyMajor(army);
    Ctrl().FindArmyWise(army);
    Ctrl().FindCityMajor(from);
    Ctrl().FindCityWise(from);
    army.Money = source.Money / 3;
    source.Money -= army.Money;
    army.Start = source.Name;
    army.End = target.Name;
    campaign::RoadGraph::Current().InitPath(army);
    army.State = 1;

    const int result = rng.Range(1, 3);
    if (result == 1) {
      fight(generalsOf(army.Generals), generalsOf(Names(target)), nullptr, &army);
    } else {
      fight(generalsOf(Names(target)), generalsOf(army.Generals), &target, nullptr);
    }
    Ctrl().ArmyVSCity(army, to, result);
    ++wars;
    ExpectSound();
    if (HasFailure()) return;

    // Now and then two armies of different rulers clash.
    if (World().armys.size() >= 2 && rng.Range(0, 3) == 0) {
      InfoBean::Army& a = *World().armys[static_cast<size_t>(rng.Range(0, static_cast<int>(World().armys.size())))];
      InfoBean::Army& b = *World().armys[static_cast<size_t>(rng.Range(0, static_cast<int>(World().armys.size())))];
      if (&a != &b && a.King != b.King) {
        host.view = true;
        fight(generalsOf(a.Generals), generalsOf(b.Generals), nullptr, &a);
        Ctrl().ArmyVSArmy(a, b);
        ++clashes;
        ExpectSound();
        if (HasFailure()) return;
      }
    }
  }
  // Until the realms have no city left that can send an expedition.
  EXPECT_GE(wars, 30);
  EXPECT_GT(clashes, 0);
}

}  // namespace
}  // namespace campaigntest
