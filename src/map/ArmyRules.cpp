/*
 * Answers what the map's army dialogs need to know from the records, and carries out the two
 * actions that change them. Checks and sheets only read the database, while forming an army and
 * entering a city move generals through the shared campaign controller. Selections are plain
 * vectors of general table indexes: the toggles edit them in place, and the forming or entering
 * step later walks them in order. Records refer to each other by name, so cities and generals are
 * found through the database's name indexes, with -1 for no match.
 */
#include "map/ArmyRules.h"

#include <algorithm>
#include <cmath>

#include "campaign/Controller.h"
#include "campaign/RoadGraph.h"
#include "data/Info.h"
#include "map/CityRules.h"

namespace MapScene {
namespace {

// Stands both for a value kept from the player and for one that does not exist, such as the
// destination of an army without a route.
const char* const kHidden = "---";

campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }

bool Has(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// The index tests come first because c may be -1 from a failed name lookup, and HasCity guards the
// read of cityPos. Distance is a straight line between markers: an army 18 across and 24 down from
// the city is exactly 30 away and still gets in.
bool CanEnter(const data::Info& info, const campaign::RoadGraph& roads, const Army& army, int c) {
  if (c < 0 || c >= info.CityCount() || !roads.HasCity(c)) return false;
  const City& city = info.Cities().At(c);
  if (!city.King.empty() && city.King != army.King) return false;
  if (city.Generals.Count() >= city.GeneralMax()) return false;
  const engine::Vec2 at = roads.cityPos[static_cast<size_t>(c)];
  return std::hypot(army.Pos.x - at.x, army.Pos.y - at.y) <= kEnterCityReach;
}

int CityIndex(const data::Info& info, const std::string& name) {
  const int* c = name.empty() ? nullptr : info.cityIdx.Find(name);
  return c ? *c : -1;
}

int FaceOf(const data::Info& info, const std::string& name) {
  const int* g = name.empty() ? nullptr : info.generalIdx.Find(name);
  return g ? *g : -1;
}

}  // namespace

bool ArmyListed(const data::Info& info, const Army* army) { return ArmyIndex(info, army) >= 0; }

// Compares addresses without reading through the pointer, so it can be asked about a record that
// has already been removed.
int ArmyIndex(const data::Info& info, const Army* army) {
  if (!army) return -1;
  for (size_t i = 0; i < info.armys.size(); ++i)
    if (info.armys[i].get() == army) return static_cast<int>(i);
  return -1;
}

int EnterCityTarget(const data::Info& info, const campaign::RoadGraph& roads, const Army& army) {
  // An army without a route stands by its start city only; Paths is never read then.
  if (army.End.empty() || army.Paths.empty()) {
    const int start = CityIndex(info, army.Start);
    return CanEnter(info, roads, army, start) ? start : -1;
  }
  // Keeps the position inside the route: with three roads, a CurrentPath of 3 reads road 2 and -1
  // reads road 0. The empty route was handled above, so the upper bound is at least 0.
  const int at = std::clamp(army.CurrentPath, 0, static_cast<int>(army.Paths.size()) - 1);
  const int road = army.Paths[static_cast<size_t>(at)];
  if (road < 0 || static_cast<size_t>(road) >= roads.pathInfos.size()) return -1;
  const campaign::PathCity& path = roads.pathInfos[static_cast<size_t>(road)];
  // When both ends of the road qualify, its Start wins.
  if (CanEnter(info, roads, army, path.Start)) return path.Start;
  if (CanEnter(info, roads, army, path.End)) return path.End;
  return -1;
}

ArmyCommands CheckArmyCommands(const data::Info& info, const campaign::RoadGraph& roads, const Army* army,
                               const std::string& playerName, int difficulty) {
  ArmyCommands commands;
  if (!army || army->King != playerName) return commands;
  // Everything is switched on first and exceptions are taken away, so a command added to the enum
  // is usable unless a line below restricts it.
  commands.enabled.fill(true);
  if (difficulty >= 2 && army->State == 3) commands.enabled[kChangeEnd] = false;
  commands.cityId = EnterCityTarget(info, roads, *army);
  commands.enabled[kEnterCity] = commands.cityId >= 0;
  return commands;
}

ArmySheet DescribeArmy(const data::Info& info, const Army& army, const std::string& terrain,
                       const std::string& playerName, int difficulty) {
  ArmySheet sheet;
  sheet.faceGeneral = FaceOf(info, army.Major);
  sheet.name = army.King + "军";
  // Portrait and name are already set, so they survive this early return.
  if (difficulty >= 2 && army.King != playerName) {
    sheet.major = sheet.wise = sheet.target = sheet.generals = sheet.soldiers = sheet.money = sheet.terrain = kHidden;
    return sheet;
  }
  sheet.major = army.Major;
  sheet.wise = army.Wise;
  sheet.target = army.End.empty() ? kHidden : army.End;
  sheet.generals = std::to_string(army.Generals.size());
  sheet.soldiers = std::to_string(army.SoldiersNum());
  sheet.money = std::to_string(army.Money);
  sheet.terrain = terrain;
  return sheet;
}

ArmySheet DescribeBand(const data::Info& info, const data::Boss& band, const std::string& terrain) {
  ArmySheet sheet;
  sheet.faceGeneral = FaceOf(info, band.Major);
  sheet.name = band.King + "军";
  sheet.major = band.Major;
  sheet.wise = band.Wise;
  sheet.target = kHidden;
  sheet.generals = std::to_string(band.Generals.size());
  sheet.soldiers = std::to_string(band.SoldiersNum());
  sheet.money = "0";
  sheet.terrain = terrain;
  return sheet;
}

// ---- The expedition ----

bool ToggleExpedition(std::vector<int>& selected, int generalIndex, int cap) {
  // The result is not a "changed" flag, unlike ToggleEntry's. With cap 2 and {4, 7} selected,
  // clicking 9 leaves the list alone yet returns true, while clicking 4 leaves {7} and returns
  // false.
  auto it = std::find(selected.begin(), selected.end(), generalIndex);
  if (it != selected.end()) {
    selected.erase(it);
    return false;
  }
  if (static_cast<int>(selected.size()) < cap) selected.push_back(generalIndex);
  return true;
}

void AutoExpedition(std::vector<int>& selected, const std::vector<General*>& shown, int cap) {
  for (const General* g : shown) {
    if (static_cast<int>(selected.size()) >= cap) return;
    // Sequence counts from 1, the selection from 0. With cap 3, {5} selected and Sequences 6, 2,
    // 9, 4 shown, 6 is already in, 2 and 9 join, and the result is {5, 1, 8}.
    const int idx = g->Sequence - 1;
    if (!Has(selected, idx)) selected.push_back(idx);
  }
}

std::string AbandonQuestion(const City& city) { return "全体出阵放弃" + city.Name + "城？"; }

void SortExpedition(std::vector<General*>& list, int button) {
  switch (button) {
    // Stable sorting keeps equal generals in the order they were already shown in.
    case 6: std::stable_sort(list.begin(), list.end(), General::SpiritComparer{}); break;
    case 7: std::stable_sort(list.begin(), list.end(), General::TireComparer{}); break;
    case 9: std::stable_sort(list.begin(), list.end(), General::SoldierComparer{}); break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: CityMenu::SortGenerals(list, button); break;
    default: break;
  }
}

std::array<std::string, 10> ExpeditionRow(data::Info& info, const General& g) {
  std::string arms;
  // An arm not in the index leaves the column's text empty before padding.
  if (const int* type = info.forceSimpleIdx.Find(g.UseForce)) arms = info.GetForceInfo(*type).Name;
  return {campaign::Controller::AddTextLength(g.Name),
          std::to_string(g.Level),
          std::to_string(g.STR()),
          std::to_string(g.INT()),
          std::to_string(g.HP),
          std::to_string(g.MP),
          std::to_string(g.Spirit),
          std::to_string(g.Tire),
          campaign::Controller::AddTextLength(arms),
          std::to_string(g.SoldierCur + g.KnightCur)};
}

void FormArmy(data::Info& info, int cIdx, Army& army, const std::vector<int>& selected, int money) {
  City& city = info.GetCityInfo(cIdx);
  army.King = city.King;
  army.Start = city.Name;
  army.End.clear();
  // A city with 500 asked for 800 gives 500, and a negative request gives 0. The inner max keeps
  // the upper bound from falling below 0, which clamp requires.
  const int carried = std::clamp(money, 0, std::max(city.Money, 0));
  army.Money = carried;
  city.Money -= carried;
  for (int g : selected)
    if (g >= 0 && g < info.GeneralCount()) Ctrl().MoveGeneral(info.GetGeneralInfo(g), city, army);
  // Officers are chosen only after all moves, since the old ones may be among those who left.
  if (city.Generals.Count() > 0) {
    Ctrl().FindCityMajor(cIdx);
    Ctrl().FindCityWise(cIdx);
  } else {
    Ctrl().RemoveCity(city);
  }
}

// ---- Entering a city ----

bool ToggleEntry(std::vector<int>& chosen, int generalIndex, int places) {
  // Here places is the total for the whole choice, not what remains. With places 2 and {3, 8}
  // chosen, 5 is refused until 3 or 8 is clicked away.
  if (places <= 0) return false;
  auto it = std::find(chosen.begin(), chosen.end(), generalIndex);
  if (it != chosen.end()) {
    chosen.erase(it);
    return true;
  }
  if (static_cast<int>(chosen.size()) >= places) return false;
  chosen.push_back(generalIndex);
  return true;
}

std::string PlacesText(int placesLeft) { return "尚可入城武将  " + std::to_string(placesLeft); }

bool EnterChosen(data::Info& info, int cIdx, Army& army, const std::vector<int>& chosen) {
  campaign::Controller& ctrl = Ctrl();
  City& city = info.GetCityInfo(cIdx);
  // Read before AddCity gives the city an owner; the officer checks at the end and the result
  // depend on it.
  const bool taken = city.King.empty();
  if (taken) ctrl.AddCity(city, army);
  for (int g : chosen) {
    if (g < 0 || g >= info.GeneralCount()) continue;
    General& general = info.GetGeneralInfo(g);
    // A chosen general who is no longer in the army is passed over, so an outdated choice moves
    // nobody.
    if (std::find(army.Generals.begin(), army.Generals.end(), general.Name) == army.Generals.end()) continue;
    const std::string name = general.Name;
    ctrl.MoveGeneral(general, army, city);
    // Runs after the move, so the successor is sought once the old commander has left.
    if (army.Major == name) ctrl.FindArmyMajor(army);
    if (army.Wise == name) ctrl.FindArmyWise(army);
  }
  // The officers a taken city was given by the army serve in it, or others are chosen from its generals.
  if (taken && !city.Generals.Contains(city.Major)) ctrl.FindCityMajor(cIdx);
  if (taken && !city.Generals.Contains(city.Wise)) ctrl.FindCityWise(cIdx);
  return taken;
}

// ---- Finding a general ----

std::vector<int> PlayerGenerals(const data::Info& info, const std::string& kingName) {
  std::vector<int> list;
  for (int g = 0; g < info.GeneralCount(); ++g)
    if (info.Generals().At(g).King == kingName) list.push_back(g);
  return list;
}

Army* ArmyOfGeneral(data::Info& info, const std::string& name) {
  // The pointer belongs to the database's list; a caller that keeps it can test it later with
  // ArmyListed.
  for (const auto& army : info.armys)
    if (campaign::Controller::ListHas(army->Generals, name)) return army.get();
  return nullptr;
}

}  // namespace MapScene
