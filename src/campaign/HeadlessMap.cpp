#include "campaign/HeadlessMap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "campaign/Clamp.h"
#include "campaign/Controller.h"
#include "campaign/RoadGraph.h"
#include "data/Setup.h"

namespace campaign {
namespace {

Controller& Ctrl() { return Controller::Instance(); }
data::Info& World() { return data::Info::Instance(); }

// The calendar ticks once this much game time has passed: 0.13 s at game speed 1, less when faster.
float TickPeriod() { return 0.13f + static_cast<float>(Ctrl().gameSpeed - 1) * -0.0025f; }

bool HasName(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

HeadlessMap::HeadlessMap() = default;

int HeadlessMap::CityIndex(const std::string& name) const {
  const int* index = World().cityIdx.Find(name);
  return index && *index >= 0 && *index < World().CityCount() ? *index : -1;
}

bool HeadlessMap::IsPlayers(const std::string& king) const {
  data::Info& info = World();
  if (king.empty() || info.PlayerKing < 0 || info.PlayerKing >= info.KingCount()) return false;
  return info.Kings().At(info.PlayerKing).Name == king;
}

void HeadlessMap::Open() {
  data::Info& info = World();
  const std::vector<engine::Vec2>& sizes = Ctrl().MapSize();
  engine::Vec2 size;
  if (info.CurrentTime >= 0 && info.CurrentTime < static_cast<int>(sizes.size()))
    size = sizes[static_cast<size_t>(info.CurrentTime)];
  RoadGraph::Current().Build(info, size);
  for (const std::unique_ptr<InfoBean::Army>& army : info.armys) Recover(*army);
  timeTick_ = 0;
  stopped_ = false;
  paused_ = false;
}

// ---- Markers as the rules see them ----

void HeadlessMap::InitArmyInfo(MapScene::ArmyItem* marker, int cIdx, InfoBean::Army& army) {
  army.ArmyItem = marker;
  const RoadGraph& roads = RoadGraph::Current();
  if (roads.HasCity(cIdx)) army.Pos = roads.cityPos[static_cast<size_t>(cIdx)];
}

void HeadlessMap::InitPathPoint(InfoBean::Army& army) {
  RoadGraph::Current().InitPath(army);
  if (!army.CurrentPoint.empty()) army.Pos = army.CurrentPoint.front();
  CheckDirection(army);
}

void HeadlessMap::SetKingDialogue(const std::string& text, std::function<void()> next) {
  if (keepLines) lines_.push_back(text);
  next();
}

void HeadlessMap::SetGeneralDialogue(const InfoBean::General& general, const std::string& text,
                                     std::function<void()> next) {
  if (keepLines) lines_.push_back(general.Name + ": " + text);
  next();
}

void HeadlessMap::Recover(InfoBean::Army& army) {
  if (!army.CurrentPoint.empty()) return;
  int start = CityIndex(army.Start);
  if (start < 0) return;
  InitArmyInfo(army.ArmyItem, start, army);
  if (army.End.empty() && army.State == 3) {
    // Beaten with no road planned: it flees to a neighbour of its start city.
    const std::vector<int>& near = RoadGraph::Current().Near(start);
    if (!near.empty()) {
      const int to = near[static_cast<size_t>(Ctrl().Random().Range(0, static_cast<int>(near.size())))];
      army.End = World().Cities().At(to).Name;
    }
  }
  if (army.End.empty()) {
    if (army.State == 3) army.State = 0;  // nowhere to flee: it stands beside the city
    return;
  }
  InitPathPoint(army);
  if (army.CurrentPoint.empty()) {
    // No road leads there: it stands beside the city instead of waiting for a road for ever.
    army.End.clear();
    army.State = 0;
    return;
  }
  SetEscape(army);
}

// ---- Calendar ----

int HeadlessMap::MonthDays(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 30, 31, 30, 31, 30};
  if (month < 1 || month > 12) return 30;
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

bool HeadlessMap::Frame(float dt) {
  if (stopped_) return false;
  if (!paused_) {
    timeTick_ += dt;
    if (timeTick_ > TickPeriod()) {
      timeTick_ = 0;
      DayTick();
    }
  }
  if (stopped_) return false;

  // Every army takes its step. An army removed by a war earlier in the frame is passed over; one created
  // during the frame (a fallen city's generals) starts with the next.
  const std::vector<std::unique_ptr<InfoBean::Army>>& live = World().armys;
  std::vector<InfoBean::Army*> armies;
  armies.reserve(live.size());
  for (const std::unique_ptr<InfoBean::Army>& army : live) armies.push_back(army.get());
  for (size_t i = 0; i < armies.size() && !paused_; ++i) {
    if (!armies[i]) continue;
    const int wars = tally_.cityWars + tally_.armyWars;
    const size_t count = live.size();
    Recover(*armies[i]);
    StepArmy(*armies[i], dt);
    if (wars == tally_.cityWars + tally_.armyWars && count == live.size()) continue;
    // Armies may have gone: those still to step are checked now, before a new one could take the place
    // of a gone one.
    for (size_t j = i + 1; j < armies.size(); ++j)
      if (armies[j] && std::none_of(live.begin(), live.end(), [&](const auto& a) { return a.get() == armies[j]; }))
        armies[j] = nullptr;
  }
  return true;
}

void HeadlessMap::RunYear(float dt) {
  while (Frame(dt)) {
  }
}

void HeadlessMap::DayTick() {
  InfoBean::TimeSystem& time = World().system;
  const int days = MonthDays(time.Month, time.Year);
  if (time.Day >= days) {
    // A date past the end of its month is put right, and nothing else happens on this tick.
    time.Day = 1;
    time.Month = 1;
    return;
  }
  time.Day += 1;
  if (time.Day >= days) {
    if (time.Month >= 12) {
      stopped_ = true;
      time.Day = 1;
      time.Month = 1;
      time.Year += 1;
      YearEnd();
      return;
    }
    time.Day = 1;
    time.Month += 1;
    if (time.Month == 2 || time.Month == 5 || time.Month == 8 || time.Month == 11) Ctrl().SeasonMoney();
    MonthAction();
    return;
  }
  const int cities = World().CityCount();
  if (time.Day == 5 || time.Day == 15 || time.Day == 25) {
    for (int c = 0; c < cities; ++c) ai.GeneralAction(c);
  } else if (time.Day == 10 || time.Day == 20) {
    for (int c = 0; c < cities; ++c) {
      ai.GeneralAction(c);
      ai.ForceAction(c);
      // The player's cities refill their troops as a computer ruler's do.
      if (IsPlayers(World().Cities().At(c).King)) ai.RefillTroops(c);
    }
  }
}

void HeadlessMap::MonthAction() {
  data::Info& info = World();
  // Idle armies standing at a city of their own ruler go in.
  for (size_t i = info.armys.size(); i-- > 0;) {
    if (i >= info.armys.size()) continue;
    InfoBean::Army& army = *info.armys[i];
    if (army.State != 0 || army.Start.empty() || !army.End.empty()) continue;
    int start = CityIndex(army.Start);
    if (start >= 0 && info.Cities().At(start).King == army.King) EnterCity(army, start);
  }
  const size_t before = info.armys.size();
  for (int c = 0; c < info.CityCount(); ++c) {
    if (IsPlayers(info.Cities().At(c).King)) {
      ai.Expedition(c);
    } else {
      ai.CityAction(c);
    }
  }
  if (info.armys.size() > before) tally_.expeditions += static_cast<int>(info.armys.size() - before);
  const size_t bands = info.bosses.size();
  ai.SetRandomEvent();
  if (info.bosses.size() > bands) ++tally_.bands;
  if (onMonth) onMonth();
}

void HeadlessMap::YearEnd() {
  data::Info& info = World();
  Controller& ctrl = Ctrl();
  const data::Setup& setup = data::Setup::Instance();
  for (InfoBean::General& general : info.Generals()) general.Busy = 0;
  const data::RandomEvent& events = info.RandomEvent();
  if (events.Open == 1 && events.Restore == 1) {
    for (const std::unique_ptr<data::Boss>& band : info.bosses) {
      for (const std::string& name : band->Generals) {
        const int* index = info.generalIdx.Find(name);
        if (!index) continue;
        InfoBean::General& g = info.Generals().At(*index);
        g.Loyal = ClampValue(100, 0, setup.loyalLimit);
        g.Spirit = ClampValue(100, 0, setup.spiritLimit);
        g.Tire = 0;
        g.HP = g.HPMax;
        g.MP = g.MPMax;
      }
    }
  }
  ctrl.AutoLevelUp();
  ctrl.YearMoney();
  ctrl.autonomyAffair = 0;
  ctrl.canShowAD = 1;
  if (onMonth) onMonth();
}

// ---- Marching ----

int HeadlessMap::ExtraSpeed(const InfoBean::Army& army) const {
  const int* index = World().generalIdx.Find(army.Major);
  int str = index ? World().Generals().At(*index).STR() : 0;
  return std::clamp(str / 20, 1, 15);
}

void HeadlessMap::CheckDirection(InfoBean::Army& army) const {
  if (army.CurrentPoint.empty()) return;
  engine::Vec2 p = army.CurrentPoint[static_cast<size_t>(army.NextPointId)];
  engine::Vec2 d = p - army.Pos;
  float length = engine::Length(d);
  float angle = length < 1e-15f ? 0.0f : std::acos(std::clamp(std::fabs(d.x) / length, 0.0f, 1.0f)) * 57.29578f;
  army.Direction = angle <= 30.0f ? 0 : (p.y > army.Pos.y ? 1 : 2);
  army.IsFlipped = !(p.x < army.Pos.x);
}

void HeadlessMap::NextRoad(InfoBean::Army& army) const {
  const std::vector<PathCity>& roads = RoadGraph::Current().pathInfos;
  army.CurrentPath += 1;
  army.NextPointId = 0;
  const size_t at = static_cast<size_t>(army.CurrentPath);
  if (at < army.Paths.size() && army.Paths[at] >= 0 && static_cast<size_t>(army.Paths[at]) < roads.size()) {
    army.CurrentPoint = roads[static_cast<size_t>(army.Paths[at])].Points;
  } else {
    army.CurrentPoint.clear();  // a route that leaves the map: the army stops
  }
}

void HeadlessMap::StepArmy(InfoBean::Army& army, float dt) {
  if (army.King.empty()) return;
  if ((army.State == 1 || army.State == 3) && !army.CurrentPoint.empty()) {
    army.NextPointId = std::clamp(army.NextPointId, 0, static_cast<int>(army.CurrentPoint.size()) - 1);
    engine::Vec2 p = army.CurrentPoint[static_cast<size_t>(army.NextPointId)];
    if (!(army.Pos == p)) {
      float speed = static_cast<float>(ExtraSpeed(army) +
                                       static_cast<int>(0.25f * static_cast<float>(20 * Ctrl().gameSpeed - 20)) + 10);
      if (army.State == 3) speed *= 1.5f;
      float step = dt * speed;
      engine::Vec2 d = p - army.Pos;
      float left = engine::Length(d);
      army.Pos = left <= step ? p : army.Pos + d / left * step;
    } else if (army.NextPointId + 1 < static_cast<int>(army.CurrentPoint.size())) {
      army.NextPointId += 1;
      CheckDirection(army);
    } else if (ArmyToCity(army)) {
      return;
    }
  }
  if (army.State != 3 && ArmyToArmy(army)) return;
  if (army.State == 2) {
    army.TimeTick += dt;
    if (army.TimeTick > 0.8f) {
      army.TimeTick = 0;
      SetRunning(army);
    }
  } else if (army.State == 3) {
    army.TimeTick += dt;
    if (army.TimeTick > 1.8f) {
      army.TimeTick = 0;
      SetRunning(army);
    }
  }
}

bool HeadlessMap::ArmyToCity(InfoBean::Army& army) {
  const RoadGraph& roads = RoadGraph::Current();
  const int road = army.CurrentPath >= 0 && army.CurrentPath < static_cast<int>(army.Paths.size())
                       ? army.Paths[static_cast<size_t>(army.CurrentPath)]
                       : -1;
  if (road < 0 || road >= static_cast<int>(roads.pathInfos.size())) {
    // Points without a road of the map under them: the army stops where it is.
    army.CurrentPoint.clear();
    army.State = 0;
    return true;
  }
  const int cIdx = roads.pathInfos[static_cast<size_t>(road)].End;
  InfoBean::City& city = World().Cities().At(cIdx);
  const bool lastRoad = army.CurrentPath + 1 >= static_cast<int>(army.Paths.size());
  if (!city.King.empty() && city.King != army.King) {
    // A fleeing army of the player passes hostile cities on its way; every other contact is a war.
    if (IsPlayers(army.King) && !IsPlayers(city.King) && army.State == 3 && !lastRoad) {
      NextRoad(army);
      return false;
    }
    ++tally_.cityWars;
    ai.ArmyVSCity(army, cIdx);
    return true;
  }
  if (lastRoad) {
    EnterCity(army, cIdx);
    return true;
  }
  NextRoad(army);
  return false;
}

bool HeadlessMap::ArmyToArmy(InfoBean::Army& army) {
  if (army.Generals.empty()) return false;
  for (const std::unique_ptr<InfoBean::Army>& other : World().armys) {
    InfoBean::Army& enemy = *other;
    if (&enemy == &army || enemy.Generals.empty() || enemy.King == army.King || enemy.State == 3) continue;
    if (engine::Length(enemy.Pos - army.Pos) < 10.0f) {
      ++tally_.armyWars;
      ai.ArmyVSArmy(army, enemy);
      return true;
    }
  }
  return false;
}

void HeadlessMap::EnterCity(InfoBean::Army& army, int cIdx) {
  data::Info& info = World();
  Controller& ctrl = Ctrl();
  InfoBean::City& city = info.Cities().At(cIdx);
  int room = city.GeneralMax() - city.Generals.Count();
  if (city.King.empty()) ctrl.AddCity(city, army);
  const std::string firstIn[] = {army.King, army.Major, army.Wise};
  for (const std::string& name : firstIn) {
    if (room <= 0) break;
    if (name.empty() || !HasName(army.Generals, name)) continue;
    const int* g = info.generalIdx.Find(name);
    if (!g) continue;
    ctrl.MoveGeneral(info.Generals().At(*g), army, city);
    --room;
  }
  while (room > 0 && !army.Generals.empty()) {
    const int* g = info.generalIdx.Find(army.Generals.back());
    if (!g) {
      army.Generals.pop_back();
      continue;
    }
    ctrl.MoveGeneral(info.Generals().At(*g), army, city);
    --room;
  }
  AddClamped(city.Money, army.Money, 0, data::Setup::Instance().moneyLimit);
  army.Money = 0;
  if (army.Generals.empty()) {
    ctrl.RemoveArmy(army);
    return;
  }
  ctrl.FindArmyMajor(army);
  ctrl.FindArmyWise(army);
  army.State = 0;
  army.Start = city.Name;
  army.End.clear();
  army.Paths.clear();
  army.CurrentPoint.clear();
  army.CurrentPath = 0;
  army.NextPointId = 0;
  // What does not fit marches on to the first free or own neighbour, if there is one.
  for (int n : RoadGraph::Current().Near(cIdx)) {
    if (n < 0 || n >= info.CityCount()) continue;
    const InfoBean::City& next = info.Cities().At(n);
    if (next.King.empty() || next.King == city.King) {
      army.End = next.Name;
      InitPathPoint(army);
      SetRunning(army);
      break;
    }
  }
}

}  // namespace campaign
