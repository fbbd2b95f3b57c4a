// War settlement: what a finished war does to the generals, armies, cities and rulers on both sides.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "campaign/Clamp.h"
#include "campaign/Controller.h"
#include "campaign/RecordLookup.h"
#include "campaign/RoadGraph.h"
#include "campaign/War.h"

namespace campaign {
namespace {

// The least share of HP, MP and spirit a general comes back from a war with, by difficulty.
constexpr std::array<float, 3> kRecoveryFloor{0.1f, 0.2f, 0.3f};

bool ArmyOnMap(const InfoBean::Army* army) {
  for (const std::unique_ptr<InfoBean::Army>& a : data::Info::Instance().armys)
    if (a.get() == army) return true;
  return false;
}

// A captive carried off from the strategy map may break free: a strong one (STR above 80) in 40 of 100
// cases. Off the map nobody escapes.
bool Escapes(Controller& ctrl, const InfoBean::General& general, bool needsView) {
  if (ctrl.Host().CurrentScene() != SceneType::Map) return false;
  if (needsView && !ctrl.Host().RunsMapRules()) return false;
  return general.STR() > 80 && ctrl.Random().Range(0, 100) <= 39;
}

// Money handed over in full: the receiver is clamped to the limit, the giver keeps nothing.
void HandOver(int& from, int& to) {
  AddClamped(to, from, 0, data::Setup::Instance().moneyLimit);
  from = 0;
}

// The army turns back on the road it walks: it now runs from that road's end city to its start city.
void TurnBack(InfoBean::Army& army) {
  if (army.Paths.empty() || army.CurrentPath < 0 || army.CurrentPath >= static_cast<int>(army.Paths.size())) return;
  const RoadGraph& graph = RoadGraph::Current();
  int road = army.Paths[static_cast<size_t>(army.CurrentPath)];
  if (road < 0 || road >= static_cast<int>(graph.pathInfos.size())) return;
  const PathCity& path = graph.pathInfos[static_cast<size_t>(road)];
  data::Info& info = data::Info::Instance();
  if (path.Start < 0 || path.Start >= info.CityCount() || path.End < 0 || path.End >= info.CityCount()) return;
  army.Start = info.Cities().At(path.End).Name;
  army.End = info.Cities().At(path.Start).Name;
}

std::vector<std::string> NamesOf(const InfoBean::City& city) {
  std::vector<std::string> names;
  for (const auto& [name, index] : city.Generals) names.push_back(name);
  return names;
}

}  // namespace

// ---- After-war adjustments of one general ----

void Controller::WinAdd(InfoBean::General& general) {
  const data::Setup& setup = data::Setup::Instance();
  AddClamped(general.Loyal, 5, 0, setup.loyalLimit);
  AddClamped(general.Tire, -2, 0, setup.tireLimit);
  AddClamped(general.EXP, static_cast<int64_t>(general.Level) * 32, 0, setup.expLimit);
  AddClamped(general.Spirit, 5, 0, setup.spiritLimit);
}

void Controller::LoseSub(InfoBean::General& general) {
  const data::Setup& setup = data::Setup::Instance();
  const size_t d = static_cast<size_t>(DifficultyIndex());
  AddClamped(general.EXP, static_cast<int64_t>(general.Level) * 10, 0, setup.expLimit);

  const std::string player = PlayerKingName();
  const bool playerSide = !player.empty() && general.King == player;
  // A constant general loses a little loyalty whatever it stands at; another loses more, but only while
  // it is above the threshold.
  int64_t loyal = general.Loyal;
  if (general.Constancy > 3) {
    loyal -= 3;
  } else if (loyal > (playerSide ? setup.playerLoyal[d] : setup.aiLoyal[d])) {
    loyal -= 5;
  }
  general.Loyal = ClampValue(loyal, 0, setup.loyalLimit);

  // Spirit never stays above the ceiling of a beaten side.
  const int ceiling = playerSide ? setup.playerSpirit[d] : setup.aiSpirit[d];
  int64_t spirit = general.Spirit;
  if (spirit > ceiling) spirit -= 3;
  general.Spirit = ClampValue(spirit, 0, ceiling);
}

void Controller::CheckGeneralWarOver(InfoBean::General& general) {
  const data::Setup& setup = data::Setup::Instance();
  general.Spirit = ClampValue(general.Spirit, 1, setup.spiritLimit);
  const float floor = kRecoveryFloor[static_cast<size_t>(DifficultyIndex())];
  auto raise = [floor](int& value, int max) {
    if (max <= 0) return;
    if (static_cast<float>(value) / static_cast<float>(max) < floor)
      value = static_cast<int>(floor * static_cast<float>(max));
  };
  raise(general.HP, general.HPMax);
  raise(general.MP, general.MPMax);
  // The spirit share is a true ratio of 100.
  if (static_cast<float>(general.Spirit) / 100.0f < floor)
    general.Spirit = ClampValue(static_cast<int>(floor * 100.0f), 0, setup.spiritLimit);
}

// ---- Losses of a fought-over city ----

namespace {

// value -= 2 * (value * (base + R(0, spread)) / 20000), then clamped to [lo, hi] (lo wins over a lower hi).
void Shrink(Controller& ctrl, int& value, int base, int spread, int lo, int hi) {
  int64_t v = value;
  v -= 2 * (v * (base + ctrl.Random().Range(0, spread)) / 20000);
  value = ClampValue(v, lo, hi);
}

}  // namespace

void Controller::CityWin(InfoBean::City& cInfo) {
  const data::Setup& setup = data::Setup::Instance();
  if (cInfo.Type == 1) Shrink(*this, cInfo.Population, 500, 200, 1000, setup.populationLimit);
  if (cInfo.Defense > 0) Shrink(*this, cInfo.Defense, 500, 200, 100, setup.defenseLimit);
}

void Controller::CityLose(InfoBean::City& cInfo) {
  const data::Setup& setup = data::Setup::Instance();
  if (cInfo.Type == 1) Shrink(*this, cInfo.Population, 1500, 500, 1000, setup.populationLimit);
  if (cInfo.Defense > 0) Shrink(*this, cInfo.Defense, 1500, 500, 100, setup.defenseLimit);
  // The conqueror finds a fifth to a third of the treasury; rich cities need the 64-bit product.
  if (cInfo.Money > 0) {
    int64_t money = static_cast<int64_t>(cInfo.Money) * (3000 + Random().Range(0, 2000)) / 15000;
    cInfo.Money = ClampValue(money, 0, setup.moneyLimit);
  }
}

// ---- Settlements ----

namespace {

// The after-war adjustment of one side, with the level-ups at once when the war was fought on the map.
void AdjustSide(Controller& ctrl, const std::vector<std::string>& names, bool won) {
  const bool onMap = ctrl.Host().CurrentScene() == SceneType::Map;
  for (const std::string& name : names) {
    InfoBean::General* general = GeneralNamed(name);
    if (!general) continue;
    if (won) {
      ctrl.WinAdd(*general);
    } else {
      ctrl.LoseSub(*general);
    }
    if (onMap) ctrl.GeneralLevelUp(*general);
    ctrl.CheckGeneralWarOver(*general);
  }
}

// The marked fates of a beaten army's generals: beheaded, imprisoned, or carried off into the winner's
// city or army unless he escapes. True when the army's ruler fell among them.
bool ArmyFates(Controller& ctrl, InfoBean::Army& army, InfoBean::City* toCity, InfoBean::Army* toArmy,
               bool escapeNeedsView) {
  bool rulerFell = false;
  const std::vector<std::string> names = army.Generals;
  for (const std::string& name : names) {
    InfoBean::General* general = GeneralNamed(name);
    if (!general) continue;
    const bool ruler = name == army.King;
    if (general->Active == 0) {
      ctrl.GeneralDead(*general, army);
    } else if (general->Prison == 1) {
      ctrl.MovePrison(*general, army);
    } else if (general->IsPrion) {
      if (Escapes(ctrl, *general, escapeNeedsView)) {
        general->IsPrion = false;
        continue;
      }
      if (toCity) {
        ctrl.MoveGeneral(*general, army, *toCity);
      } else if (toArmy) {
        ctrl.MoveGeneral(*general, army, *toArmy);
      }
    } else {
      continue;
    }
    rulerFell = rulerFell || ruler;
  }
  return rulerFell;
}

void ClearMarks(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (InfoBean::General* general = GeneralNamed(name)) {
      general->IsPrion = false;
      general->Prison = 0;
    }
}

// A beaten army with generals left turns back on its road under new leaders; one without is removed.
void RetreatOrRemove(Controller& ctrl, InfoBean::Army& army) {
  if (army.Generals.empty()) {
    ctrl.RemoveArmy(army);
    return;
  }
  ctrl.FindArmyMajor(army);
  ctrl.FindArmyWise(army);
  TurnBack(army);
  if (ctrl.RulesPlace(&army)) {
    ctrl.Host().RefreshArmy(army);
    ctrl.Host().SetEscape(army);
  } else {
    army.State = 3;
    if (!army.Start.empty() && !army.End.empty()) RoadGraph::Current().EscapePath(army);
  }
}

}  // namespace

void Controller::ArmyVSCity(InfoBean::Army& army, int cIdx, int result) {
  data::Info& info = data::Info::Instance();
  if ((result != 1 && result != 2) || cIdx < 0 || cIdx >= info.CityCount()) return;
  InfoBean::City& city = info.Cities().At(cIdx);

  if (result == 2) {
    // The city holds.
    CityWin(city);
    const int armyKing = KingIndexOf(army.King);
    AdjustSide(*this, NamesOf(city), true);
    AdjustSide(*this, army.Generals, false);
    const bool rulerFell = ArmyFates(*this, army, &city, nullptr, false);
    // The money is handed over before the succession: a realm that breaks up takes its armies with it,
    // and only an army of the map's list can be taken.
    HandOver(army.Money, city.Money);
    const bool listed = ArmyOnMap(&army);
    if (rulerFell && armyKing >= 0) MoveKing(armyKing);
    if (!listed || ArmyOnMap(&army)) RetreatOrRemove(*this, army);
    ClearMarks(NamesOf(city));
  } else {
    // The city falls.
    CityLose(city);
    AdjustSide(*this, army.Generals, true);
    AdjustSide(*this, NamesOf(city), false);
    bool rulerFell = false;
    for (const std::string& name : NamesOf(city)) {
      InfoBean::General* general = GeneralNamed(name);
      if (!general) continue;
      const bool ruler = name == city.King;
      if (general->Active == 0) {
        GeneralDead(*general, city);
      } else if (general->Prison == 1) {
        MovePrison(*general, city);
      } else if (general->IsPrion) {
        if (Escapes(*this, *general, false)) {
          general->IsPrion = false;
          continue;
        }
        MoveGeneral(*general, city, army);
      } else {
        continue;
      }
      rulerFell = rulerFell || ruler;
    }
    if (rulerFell) {
      const int cityKing = KingIndexOf(city.King);
      if (cityKing >= 0) MoveKing(cityKing);
    }
    // Read after the succession: the survivors flee under the heir.
    const std::string formerKing = city.King;
    RemoveCity(city);
    if (!city.Generals.Empty()) EscapeFromCity(cIdx, formerKing);
    AddCity(city, army);
    HandOver(army.Money, city.Money);
    const std::vector<std::string> names = army.Generals;
    for (const std::string& name : names)
      if (InfoBean::General* general = GeneralNamed(name)) MoveGeneral(*general, army, city);
    RemoveArmy(army);
    const std::string player = PlayerKingName();
    if (!player.empty() && city.King == player) city.Reservist = 0;
  }
  if (MapViewOpen()) Host().SetCity(cIdx);
}

void Controller::ArmyVSArmy(InfoBean::Army& winner, InfoBean::Army& loser) {
  if (&winner == &loser) return;
  if (RulesPlace(&winner)) {
    Host().SetVictory(winner);
  } else {
    winner.State = 2;
  }
  const int loserKing = KingIndexOf(loser.King);
  AdjustSide(*this, winner.Generals, true);
  AdjustSide(*this, loser.Generals, false);
  const bool rulerFell = ArmyFates(*this, loser, nullptr, &winner, true);
  HandOver(loser.Money, winner.Money);
  const bool listed = ArmyOnMap(&loser);
  if (rulerFell && loserKing >= 0) MoveKing(loserKing);
  if (!listed || ArmyOnMap(&loser)) RetreatOrRemove(*this, loser);
  ClearMarks(winner.Generals);
}

void Controller::WinBoss() {
  War& war = War::Instance();
  if (war.rightArmy) AdjustSide(*this, war.rightArmy->Generals, true);
  if (war.leftBoss) RemoveBoss(*war.leftBoss);
}

void Controller::LoseBoss() {
  InfoBean::Army* army = War::Instance().rightArmy;
  if (!army) return;
  TurnBack(*army);
  army->State = 3;
  if (!army->Start.empty() && !army->End.empty()) RoadGraph::Current().EscapePath(*army);
}

void Controller::RemoveBoss(data::Boss& boss) {
  if (Host().HasBossMarker(boss)) Host().DestroyBossMarker(boss);
  War::Instance().Forget(&boss);
  // By identity: erasing destroys the band.
  std::vector<std::unique_ptr<data::Boss>>& bosses = data::Info::Instance().bosses;
  auto it = std::find_if(bosses.begin(), bosses.end(), [&](const auto& b) { return b.get() == &boss; });
  if (it != bosses.end()) bosses.erase(it);
}

}  // namespace campaign
