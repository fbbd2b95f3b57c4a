/*
 * Turns the campaign calendar, moves the armies along the roads and deals with what happens when
 * sides meet. Step is called once per frame: it may advance the date by one day, then steps a
 * snapshot of the armies one after another, each moving towards its next road point before it
 * looks for contacts. Contacts between computer sides are settled at once through the ai member;
 * those of a human player freeze the map and go to the host as a MapEncounter, which StartWar maps
 * to a battle. Open has to come first, because routes and city positions are read from the road
 * graph it builds.
 */
#include "campaign/MapRules.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "campaign/Clamp.h"
#include "campaign/Controller.h"
#include "campaign/RoadGraph.h"
#include "campaign/Tournament.h"
#include "campaign/War.h"
#include "data/Setup.h"
#include "data/ShortText.h"
#include "data/WorldLimits.h"

namespace campaign {
namespace {

Controller& Ctrl() { return Controller::Instance(); }
data::Info& World() { return data::Info::Instance(); }

bool HasName(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Gives -1 for an unknown name and also for an index outside the city table, so callers need just
// one test for a usable city.
int CityIndex(const std::string& name) {
  const int* index = World().cityIdx.Find(name);
  return index && *index >= 0 && *index < World().CityCount() ? *index : -1;
}

bool MapViewOpen() {
  CampaignHost& host = Ctrl().Host();
  return host.CurrentScene() == SceneType::Map && host.HasMapView();
}

// The scenario index is clamped into the table, so a world with no valid scenario number still
// gets a year instead of reading out of bounds.
int ScenarioStartYear() {
  const std::array<int, 10>& years = Ctrl().timeYear();
  const int scenario = std::clamp(World().CurrentTime, 0, static_cast<int>(years.size()) - 1);
  return years[static_cast<size_t>(scenario)];
}

// Every "%s" of the text replaced by the name.
std::string Fill(std::string text, const std::string& name) {
  // The search resumes behind the inserted name, so a name that itself contains "%s" is not
  // expanded again and the loop ends.
  for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + name.size()))
    text.replace(at, 2, name);
  return text;
}

}  // namespace

MapRules::MapRules(MapHost& host) : host_(host) {}

// An ownerless side (empty name) is not the player's, and with no valid player ruler chosen nobody
// is.
bool MapRules::IsPlayers(const std::string& king) const {
  data::Info& info = World();
  if (king.empty() || info.PlayerKing < 0 || info.PlayerKing >= info.KingCount()) return false;
  return info.Kings().At(info.PlayerKing).Name == king;
}

// True for the player's own ruler as well when the host lets the computer play him, so this is the
// test for who decides, while IsPlayers is the test for whose side it is.
bool MapRules::Computer(const std::string& king) const { return host_.ComputerPlaysPlayer() || !IsPlayers(king); }

// ---- Opening and the frame step ----

void MapRules::Open() {
  data::Info& info = World();
  const std::vector<engine::Vec2>& sizes = Ctrl().MapSize();
  // Stays at its default value when the setup has no map size for the current scenario.
  engine::Vec2 size;
  if (info.CurrentTime >= 0 && info.CurrentTime < static_cast<int>(sizes.size()))
    size = sizes[static_cast<size_t>(info.CurrentTime)];
  RoadGraph::Current().Build(info, size);
  timeTick_ = 0;
  isStop_ = false;
  isWar_ = false;
}

// Does nothing while the host stands still, while a war is being fought or after the year has
// ended, so neither the date nor an army moves then.
void MapRules::Step(float dt, bool still) {
  if (still || isWar_ || isStop_) return;
  timeTick_ += dt;
  // The counter restarts at zero and drops the surplus, so one frame brings at most one day
  // however long it was. At game speed 1 the period is 0.13, which takes 8 frames of 1/60.
  if (timeTick_ > TickPeriod(Ctrl().gameSpeed)) {
    timeTick_ = 0;
    DayTick();
  }

  const data::Info& world = World();
  const std::vector<std::unique_ptr<InfoBean::Army>>& live = world.armys;
  // The frame's snapshot reuses the list of the last frame (taken, so that a nested step gets its own).
  std::vector<InfoBean::Army*> armies = std::move(spareArmies_);
  armies.clear();
  armies.reserve(live.size());
  for (const std::unique_ptr<InfoBean::Army>& army : live) armies.push_back(army.get());
  // Hints go by place in the list, so after armies have left, a slot may hold the hint of another
  // army; ExtraSpeed checks the name before it trusts one.
  if (majorHints_.size() < armies.size()) majorHints_.resize(armies.size(), -1);
  // The contact search reads where the armies stand from placed_ while they step. An army's step moves
  // that army alone, unless it settles a war or enters a city (a change) or the list changes: its entry
  // is written after its step, and after a change every entry is taken again.
  struct Placing {
    bool& on;
    // Runs on each way out of Step, an exception included, so that a later contact search does not
    // read places that are no longer kept up to date.
    ~Placing() { on = false; }
  } placing{placing_};
  PlaceArmies();
  slots_.resize(armies.size());
  // slots_ links the place in the snapshot with the place in placed_; the two part ways as soon as
  // an army leaves the live list.
  for (size_t i = 0; i < armies.size(); ++i) slots_[i] = i;
  placing_ = true;
  for (size_t i = 0; i < armies.size(); ++i) {
    // Tested before each army, because the day tick or an earlier army may just have ended the
    // year, started a war or paused the map.
    if (isWar_ || isStop_ || host_.StandsStill()) break;
    if (!armies[i]) continue;
    const int changes = changes_;
    const size_t count = live.size();
    host_.BeforeArmyStep(*armies[i]);
    StepArmy(*armies[i], dt, &majorHints_[i], world);
    // Equal counters mean that no other army moved or vanished, so writing back this one position
    // is enough. The army must not be touched otherwise, since it may have been removed during its
    // own step.
    if (changes == changes_ && count == live.size()) {
      placed_.x[slots_[i]] = armies[i]->Pos.x;
      placed_.y[slots_[i]] = armies[i]->Pos.y;
      continue;
    }
    // Armies may have gone: those still to step are checked now, before a new one could take the place
    // of a gone one.
    for (size_t j = i + 1; j < armies.size(); ++j) {
      if (!armies[j]) continue;
      auto at = std::find_if(live.begin(), live.end(), [&](const auto& a) { return a.get() == armies[j]; });
      if (at == live.end()) {
        // A null entry is skipped by the loop above; the pointer is compared with the live list
        // but not followed, because its army may be gone.
        armies[j] = nullptr;
      } else {
        slots_[j] = static_cast<size_t>(at - live.begin());
      }
    }
    // Armies created during the frame enter placed_ here and can be met at once, but they are not
    // in the snapshot and take their first step in the next frame.
    PlaceArmies();
  }
  // Handing the list back keeps its capacity for the next frame.
  spareArmies_ = std::move(armies);
}

// Rebuilds the three parallel arrays in the order of the live list. Coordinates lie apart from the
// pointers so that the contact search can load four x or four y values together.
void MapRules::PlaceArmies() {
  const std::vector<std::unique_ptr<InfoBean::Army>>& live = World().armys;
  const size_t count = live.size();
  placed_.army.resize(count);
  placed_.x.resize(count);
  placed_.y.resize(count);
  for (size_t i = 0; i < count; ++i) {
    InfoBean::Army* army = live[i].get();
    placed_.army[i] = army;
    placed_.x[i] = army->Pos.x;
    placed_.y[i] = army->Pos.y;
  }
}

// ---- Calendar ----

float MapRules::TickPeriod(int gameSpeed) { return 0.13f + static_cast<float>(gameSpeed - 1) * -0.0025f; }

// A month outside 1 to 12 counts 30 days. February follows the Gregorian rule: 1900 has 28 days,
// 2000 and 2024 have 29.
int MapRules::MonthDays(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 30, 31, 30, 31, 30};
  if (month < 1 || month > 12) return 30;
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

// The limit itself is already outside: with a start in year 200 and a limit of 50, year 249 passes
// and year 250 does not.
bool MapRules::WithinYearLimit(int year) {
  const std::array<int, 3>& limits = data::Setup::Instance().yearLimit;
  const int limit = limits[static_cast<size_t>(std::clamp(Ctrl().difficulty, 0, 2))];
  return year - ScenarioStartYear() < limit;
}

void MapRules::DayTick() {
  InfoBean::TimeSystem& time = World().system;
  const int days = MonthDays(time.Month, time.Year);
  if (time.Day >= days) {
    // A date past the end of its month is put right, and nothing else happens on this tick.
    time.Day = 1;
    time.Month = 1;
    return;
  }
  time.Day += 1;
  // Reaching the last day's number rolls over at once, so a month of 31 days shows the days 1 to
  // 30.
  if (time.Day >= days) {
    if (time.Month >= 12) {
      // The date is set to the first day of the new year before the host hears of it, so the year
      // limit is tested against the new year. Step stays blocked until isStop_ is cleared, as Open
      // does.
      isStop_ = true;
      time.Day = 1;
      time.Month = 1;
      time.Year += 1;
      Ctrl().Host().SetPause();
      host_.YearEnded(WithinYearLimit(time.Year));
      return;
    }
    time.Day = 1;
    time.Month += 1;
    // The season's money comes before the month's actions, so the cities act with it already
    // booked.
    if (time.Month == 2 || time.Month == 5 || time.Month == 8 || time.Month == 11) Ctrl().SeasonMoney();
    MonthAction();
    return;
  }
  const int cities = World().CityCount();
  if (time.Day == 5 || time.Day == 15 || time.Day == 25) {
    for (int c = 0; c < cities; ++c) ai.GeneralAction(c);
  } else if (time.Day == 10 || time.Day == 20) {
    for (int c = 0; c < cities; ++c) {
      // Both calls are made for one city before the next city's turn, so later cities see what
      // earlier ones did.
      ai.GeneralAction(c);
      ai.ForceAction(c);
      // The player's cities refill their troops as a computer ruler's do when the computer plays him.
      if (host_.ComputerPlaysPlayer() && IsPlayers(World().Cities().At(c).King)) ai.RefillTroops(c);
    }
  }
}

void MapRules::MonthAction() {
  data::Info& info = World();
  // Idle armies standing at a city of their own ruler go in, last to first (an army that enters leaves).
  for (size_t i = info.armys.size(); i-- > 0;) {
    // Going backwards, a removed army shifts only entries already visited; this test covers the
    // case that more than one has left.
    if (i >= info.armys.size()) continue;
    InfoBean::Army& army = *info.armys[i];
    if (army.State != 0 || !Computer(army.King) || army.Start.empty() || !army.End.empty()) continue;
    const int start = CityIndex(army.Start);
    // The city may have changed hands while the army stood there, so its owner is compared again.
    if (start >= 0 && info.Cities().At(start).King == army.King) EnterCity(army, start);
  }
  // Only the net growth of the list over all city actions is counted as expeditions.
  const size_t before = info.armys.size();
  for (int c = 0; c < info.CityCount(); ++c) {
    if (host_.ComputerPlaysPlayer() && IsPlayers(info.Cities().At(c).King)) {
      ai.Expedition(c);
    } else {
      ai.CityAction(c);
    }
  }
  if (info.armys.size() > before) tally_.expeditions += static_cast<int>(info.armys.size() - before);
  const size_t bands = info.bosses.size();
  ai.SetRandomEvent();
  if (info.bosses.size() > bands) ++tally_.bands;
  host_.MonthChanged();
}

// Closes a year: generals are freed, the generals of roaming bands are restored if the event
// settings ask for it, and then levels, money and the tournament follow. It needs no map object,
// so a host can call it from YearEnded.
void MapRules::TimeOver() {
  data::Info& info = World();
  Controller& ctrl = Ctrl();
  const data::Setup& setup = data::Setup::Instance();
  for (InfoBean::General& general : info.Generals()) general.Busy = 0;
  const data::RandomEvent& events = info.RandomEvent();
  if (events.Open == 1 && events.Restore == 1) {
    for (const std::unique_ptr<data::Boss>& band : info.bosses) {
      for (const std::string& name : band->Generals) {
        const int* index = info.generalIdx.Find(name);
        // A band may list a name that the general table lacks; it is passed over.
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
  // When called from YearEnded the calendar already shows the new year, and that is the year
  // passed on here.
  Tournament::Instance().DecideAtYearEnd(info.system.Year, ScenarioStartYear());
  ctrl.canShowAD = 1;
}

// ---- The record side of an army marker ----

void MapRules::InitArmyInfo(int cIdx, InfoBean::Army& army) const {
  const RoadGraph& roads = RoadGraph::Current();
  // A city unknown to the road graph leaves the army where it is.
  if (roads.HasCity(cIdx)) army.Pos = roads.cityPos[static_cast<size_t>(cIdx)];
}

// Plans the route from Start to End and puts the army on its first point. Callers must look at
// CurrentPoint afterwards, since it is empty when no road was found.
void MapRules::InitPathPoint(InfoBean::Army& army) const {
  RoadGraph::Current().InitPath(army);
  if (army.CurrentPoint.empty()) {
    // No road leads there: the army stands beside its start city instead of waiting for a road for ever.
    army.End.clear();
    army.State = 0;
    const int start = CityIndex(army.Start);
    if (RoadGraph::Current().HasCity(start)) army.Pos = RoadGraph::Current().cityPos[static_cast<size_t>(start)];
    return;
  }
  army.Pos = army.CurrentPoint.front();
  CheckDirection(army);
}

// Also ends the pauses after a victory or a rout; an army that has lost its route meanwhile
// becomes idle instead of marching nowhere.
void MapRules::SetRunning(InfoBean::Army& army) const {
  if (army.CurrentPoint.empty()) {
    army.State = 0;
    return;
  }
  army.State = 1;
  CheckDirection(army);
}

// State 2 is not among the moving states, so the army stands until StepArmy has counted more than
// 0.8 on TimeTick, which is why the counter restarts here.
void MapRules::SetVictory(InfoBean::Army& army) const {
  army.State = 2;
  army.TimeTick = 0;
  CheckDirection(army);
}

// In state 3 the army moves half as fast again, opens no contact with other armies and is ignored
// by theirs, until TimeTick passes 1.8 and it marches normally.
void MapRules::SetEscape(InfoBean::Army& army) const {
  army.State = 3;
  army.TimeTick = 0;
  CheckDirection(army);
}

void MapRules::SetGarrison(InfoBean::Army& army) const { army.State = 0; }

// Turns a beaten army round. With one road left the road graph plans the escape alone, with none a
// random neighbour of the start city is the goal, and with several the road it stands on is
// reversed first.
void MapRules::RefreshArmy(InfoBean::Army& army) const {
  const RoadGraph& roads = RoadGraph::Current();
  if (army.Paths.size() == 1) {
    roads.EscapePath(army);
  } else if (army.Paths.empty()) {
    const std::vector<int>& near = roads.Near(CityIndex(army.Start));
    if (near.empty()) {
      // Nowhere to flee: it stands beside the city.
      army.End.clear();
      army.CurrentPoint.clear();
      army.State = 0;
      return;
    }
    const int to = near[static_cast<size_t>(Ctrl().Random().Range(0, static_cast<int>(near.size())))];
    army.End = World().Cities().At(to).Name;
    roads.InitPath(army);
    SetEscape(army);
  } else {
    const int at = std::clamp(army.CurrentPath, 0, static_cast<int>(army.Paths.size()) - 1);
    const int road = army.Paths[static_cast<size_t>(at)];
    if (road >= 0 && static_cast<size_t>(road) < roads.pathInfos.size()) {
      const PathCity& current = roads.pathInfos[static_cast<size_t>(road)];
      // Start and end are swapped: an army beaten on the road from A to B now starts at B and
      // heads for A.
      army.Start = World().Cities().At(current.End).Name;
      army.End = World().Cities().At(current.Start).Name;
    }
    roads.EscapePath(army);
  }
  CheckDirection(army);
}

bool MapRules::ChangePath(int cityId, InfoBean::Army& army) const {
  if (!RoadGraph::Current().ChangePath(cityId, army)) return false;
  // Only an idle army is set marching; a victorious or fleeing one keeps its state and finishes
  // its pause first.
  if (army.State == 0) SetRunning(army);
  CheckDirection(army);
  return true;
}

// Restores a usable position from the record alone, on opening the map or whenever the route is
// missing. An army whose start city is unknown is left untouched.
void MapRules::RecoverArmy(InfoBean::Army& army) const {
  if (!army.CurrentPoint.empty()) {
    // On its road, where it stood.
    army.NextPointId = std::clamp(army.NextPointId, 0, static_cast<int>(army.CurrentPoint.size()) - 1);
    CheckDirection(army);
    return;
  }
  const int start = CityIndex(army.Start);
  if (start < 0) return;
  if (!army.End.empty()) {
    // The retreat that the settlement of a lost war prepared.
    InitArmyInfo(start, army);
    InitPathPoint(army);
    if (!army.CurrentPoint.empty()) SetEscape(army);
  } else if (army.State == 3) {
    // Beaten with no road planned: it flees from where it stands to a neighbour of its start city.
    RefreshArmy(army);
    if (!army.CurrentPoint.empty()) SetEscape(army);
  } else {
    // Puts the army on its start city; calling this again every frame changes nothing more.
    InitArmyInfo(start, army);
  }
}

int MapRules::ExtraSpeed(const InfoBean::Army& army) { return ExtraSpeed(army, nullptr, World()); }

int MapRules::ExtraSpeed(const InfoBean::Army& army, int* hint, const data::Info& info) {
  const data::Table<InfoBean::General>& generals = info.Generals();
  // The hint is the commander's index found last time for this army; names are unique, so a general of
  // that index who bears the name is the one the lookup would find.
  const InfoBean::General* major = nullptr;
  if (hint && *hint >= 0 && *hint < generals.Count()) {
    const InfoBean::General& g = generals.At(*hint);
    if (data::SameShortText(g.Name, army.Major)) major = &g;
  }
  if (!major) {
    const int* index = info.generalIdx.Find(army.Major);
    // The result is stored even on failure, where -1 forces a fresh lookup next time.
    if (hint) *hint = index ? *index : -1;
    if (index) major = &generals.At(*index);
  }
  // Strength 95 gives 95 / 20 = 4; a missing commander counts as strength 0 and is raised to the
  // minimum of 1.
  return std::clamp((major ? major->STR() : 0) / 20, 1, 15);
}

float MapRules::Speed(const InfoBean::Army& army, int gameSpeed) { return Speed(army, gameSpeed, nullptr, World()); }

float MapRules::Speed(const InfoBean::Army& army, int gameSpeed, int* hint, const data::Info& world) {
  // With strength 95 at game speed 3 this is 4 + 10 + 10 = 24 map units per unit of time, and 36
  // when fleeing.
  float speed = static_cast<float>(ExtraSpeed(army, hint, world) +
                                   static_cast<int>(0.25f * static_cast<float>(20 * gameSpeed - 20)) + 10);
  if (army.State == 3) speed *= 1.5f;
  return speed;
}

void MapRules::CheckDirection(InfoBean::Army& army) {
  if (army.CurrentPoint.empty()) return;
  army.NextPointId = std::clamp(army.NextPointId, 0, static_cast<int>(army.CurrentPoint.size()) - 1);
  const engine::Vec2 p = army.CurrentPoint[static_cast<size_t>(army.NextPointId)];
  const engine::Vec2 d = p - army.Pos;
  const float length = engine::Length(d);
  // The angle is measured from the horizontal, whatever the side. A step of (10, 5) gives about 27
  // degrees and direction 0, (5, 10) gives about 63 and direction 1, and (5, -10) gives direction
  // 2. A target on the spot counts as horizontal, which avoids dividing by zero.
  const float angle = length < 1e-15f ? 0.0f : std::acos(std::clamp(std::fabs(d.x) / length, 0.0f, 1.0f)) * 57.29578f;
  army.Direction = angle <= 30.0f ? 0 : (p.y > army.Pos.y ? 1 : 2);
  army.IsFlipped = !(p.x < army.Pos.x);
}

// ---- Contacts ----

void MapRules::StepArmy(InfoBean::Army& army, float dt) { StepArmy(army, dt, nullptr, World()); }

// One frame of one army: move or turn to the next point, arrive at a city, look for enemies, then
// count down a pause. It returns at once after a contact, because the army may no longer exist.
void MapRules::StepArmy(InfoBean::Army& army, float dt, int* majorHint, const data::Info& world) {
  if (army.King.empty()) return;
  if ((army.State == 1 || army.State == 3) && !army.CurrentPoint.empty()) {
    army.NextPointId = std::clamp(army.NextPointId, 0, static_cast<int>(army.CurrentPoint.size()) - 1);
    const engine::Vec2 p = army.CurrentPoint[static_cast<size_t>(army.NextPointId)];
    // Exact comparison works because the last move assigns the point itself instead of adding a
    // step that could overshoot.
    if (!(army.Pos == p)) {
      const float step = dt * Speed(army, Ctrl().gameSpeed, majorHint, world);
      const engine::Vec2 d = p - army.Pos;
      const float left = engine::Length(d);
      army.Pos = left <= step ? p : army.Pos + d / left * step;
    } else if (army.NextPointId + 1 < static_cast<int>(army.CurrentPoint.size())) {
      // Choosing the next point uses up this frame; the army moves again in the next one.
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

// Continues on the following road of the route, starting from its first point.
void MapRules::NextRoad(InfoBean::Army& army) const {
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

// Sets isWar_ and pauses before the host is told, so no further army steps on the frozen map. The
// change counter is raised because the host may alter records, which makes Step read all places
// again.
void MapRules::Freeze(MapEncounter& encounter, engine::Vec2 battlefield) {
  isWar_ = true;
  ++changes_;
  Ctrl().Host().SetPause();
  Ctrl().CheckWarScene({battlefield.x, battlefield.y, 0});
  host_.Encounter(encounter);
}

// Called at the end of a road. True means that the army's step is over and that it may be gone;
// false means it goes on along its route.
bool MapRules::ArmyToCity(InfoBean::Army& army) {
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
    const engine::Vec2 cityPos = roads.cityPos[static_cast<size_t>(cIdx)];
    if (IsPlayers(city.King) && !host_.ComputerPlaysPlayer()) {
      ++tally_.cityWars;
      MapEncounter war;
      war.kind = MapEncounter::Kind::Defense;
      war.computer.army = &army;
      war.player.city = &city;
      war.player.cityIndex = cIdx;
      war.camera = cityPos;
      war.lines.push_back({army.Major, "我方" + city.Name + "被敌方" + army.Major + "部队进攻！"});
      Freeze(war, cityPos);
      return true;
    }
    // A fleeing army of the player passes hostile cities on its way but the last.
    if (IsPlayers(army.King) && army.State == 3 && !lastRoad) {
      NextRoad(army);
      return false;
    }
    ++tally_.cityWars;
    if (Computer(army.King)) {
      ++changes_;
      ai.ArmyVSCity(army, cIdx);
      return true;
    }
    MapEncounter war;
    war.kind = MapEncounter::Kind::Attack;
    war.computer.city = &city;
    war.computer.cityIndex = cIdx;
    war.player.army = &army;
    war.camera = cityPos;
    war.lines.push_back({army.Major, "我方" + army.Major + "部队进攻" + city.Name + "！"});
    Freeze(war, army.Pos);
    return true;
  }
  // Entering happens on the last road alone: free or friendly cities on the way are passed without
  // being claimed.
  if (lastRoad) {
    EnterCity(army, cIdx);
    return true;
  }
  NextRoad(army);
  return false;
}

namespace {

// Within 10 map units. Distance comes first in the contact search: nearly every other army is far away,
// and the names need not be compared then. An axis apart by 10 or more puts the length at 10 or more as
// well, without the root.
bool InReach(engine::Vec2 other, engine::Vec2 self) {
  const engine::Vec2 apart = other - self;
  // Offsets (6, 7) are 9.2 apart and in reach; (8, 8) passes the axis test but is 11.3 apart and
  // is not. Exactly 10 is out of reach.
  return !(std::fabs(apart.x) >= 10.0f || std::fabs(apart.y) >= 10.0f) && engine::Length(apart) < 10.0f;
}

}  // namespace

// Searches from the given index and leaves the index of the find in it, so the caller continues
// with the one after. Both branches go in list order and therefore meet the same army first.
InfoBean::Army* MapRules::NextInReach(const InfoBean::Army& army, size_t& from) const {
  const engine::Vec2 self = army.Pos;
  if (placing_) {
    // The frame's places, in the order of the database's list (see Step).
    const size_t count = placed_.army.size();
    const float* xs = placed_.x.data();
    const float* ys = placed_.y.data();
    auto found = [&](size_t at) {
      // Compares the stored places bit by bit with the records. The searching army is exempt,
      // since it has moved already and its entry is written after its step.
      assert(placed_.army[at] == &army || (std::memcmp(&placed_.army[at]->Pos.x, xs + at, sizeof(float)) == 0 &&
                                           std::memcmp(&placed_.army[at]->Pos.y, ys + at, sizeof(float)) == 0));
      return placed_.army[at] != &army && InReach({xs[at], ys[at]}, self);
    };
    size_t at = from;
#if defined(__SSE2__)
    // Four at a time, those within 10 on both axes; only they are looked at one by one.
    const __m128 selfX = _mm_set1_ps(self.x), selfY = _mm_set1_ps(self.y), reach = _mm_set1_ps(10.0f);
    // Masks off the sign bit, which gives the absolute value of four floats at once.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    for (; at + 4 <= count; at += 4) {
      const __m128 dx = _mm_and_ps(_mm_sub_ps(_mm_loadu_ps(xs + at), selfX), magnitude);
      const __m128 dy = _mm_and_ps(_mm_sub_ps(_mm_loadu_ps(ys + at), selfY), magnitude);
      const int near = _mm_movemask_ps(_mm_and_ps(_mm_cmplt_ps(dx, reach), _mm_cmplt_ps(dy, reach)));
      if (near == 0) continue;
      // The lanes are tested from the lowest up, which keeps the order of the list.
      for (size_t k = 0; k < 4; ++k)
        if ((near >> k & 1) && found(at + k)) {
          from = at + k;
          return placed_.army[at + k];
        }
    }
#endif
    // Takes the remainder, such as entries 8 and 9 of ten armies, or the whole list where SSE2 is
    // not available.
    for (; at < count; ++at)
      if (found(at)) {
        from = at;
        return placed_.army[at];
      }
    from = count;
    return nullptr;
  }
  const std::vector<std::unique_ptr<InfoBean::Army>>& live = World().armys;
  for (; from < live.size(); ++from)
    if (live[from].get() != &army && InReach(live[from]->Pos, self)) return live[from].get();
  return nullptr;
}

bool MapRules::ArmyToArmy(InfoBean::Army& army) {
  if (army.Generals.empty()) return false;
  for (size_t at = 0; InfoBean::Army* other = NextInReach(army, at); ++at) {
    InfoBean::Army& enemy = *other;
    // Armies without generals, of the same ruler or in flight are no opponents; the search goes on
    // behind them.
    if (enemy.Generals.empty() || enemy.King == army.King || enemy.State == 3) continue;
    ++tally_.armyWars;
    const bool mine = IsPlayers(army.King), theirs = IsPlayers(enemy.King);
    if ((!mine && !theirs) || host_.ComputerPlaysPlayer()) {
      ++changes_;
      ai.ArmyVSArmy(army, enemy);
      return true;
    }
    MapEncounter war;
    war.kind = MapEncounter::Kind::Armies;
    // The roles follow who is the player's, not who ran into whom, so the battle gets its sides
    // right either way.
    war.computer.army = mine ? &enemy : &army;
    war.player.army = mine ? &army : &enemy;
    war.camera = army.Pos;
    war.lines.push_back({army.Major, mine ? "我方" + army.Major + "部队进攻敌方" + enemy.Major + "部队！"
                                          : "我方" + army.Major + "部队遭遇敌方" + enemy.Major + "部队！"});
    Freeze(war, war.player.army->Pos);
    return true;
  }
  if (host_.ComputerPlaysPlayer() || army.Hide != 0 || !IsPlayers(army.King)) return false;
  data::Info& info = World();
  for (const std::unique_ptr<data::Boss>& band : info.bosses) {
    if (band->Generals.empty() || !(engine::Length(band->Pos - army.Pos) < 10.0f)) continue;
    ++tally_.armyWars;
    const std::vector<std::string>& lines = info.Message2().LinesBoss;
    // Types 3 to 6 become 0 to 3, and other values are pulled to the nearer end.
    const int kind = std::clamp(band->Type, 3, 6) - 3;
    MapEncounter war;
    war.kind = MapEncounter::Kind::Band;
    war.computer.band = band.get();
    war.player.army = &army;
    war.camera = army.Pos;
    // Each kind has three challenges in a row, followed from index 12 by one answer per kind. Type
    // 5 is kind 2: a challenge from 6 to 8 and answer 14. A list that is too short raises an
    // exception through at().
    const int drawn = kind * 3 + Ctrl().Random().Range(0, 3);
    war.lines.push_back({band->Major, lines.at(static_cast<size_t>(drawn))});
    war.lines.push_back({army.Major, Fill(lines.at(static_cast<size_t>(12 + kind)), army.Major)});
    Freeze(war, army.Pos);
    return true;
  }
  return false;
}

// Moves in as many generals as the city has room for, along with all the money. An emptied army is
// deleted; a remainder stays at the city or marches on.
void MapRules::EnterCity(InfoBean::Army& army, int cIdx) {
  data::Info& info = World();
  Controller& ctrl = Ctrl();
  ++changes_;
  InfoBean::City& city = info.Cities().At(cIdx);
  int room = city.GeneralMax() - city.Generals.Count();
  if (city.King.empty()) ctrl.AddCity(city, army);
  // These names go in first and are copied, so changes to the army during the moves do not disturb
  // the loop. A man named twice is skipped the second time, as he has left the army's list.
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
      // An unknown name is dropped without using up room; left in place it would stay last and the
      // loop would not end.
      army.Generals.pop_back();
      continue;
    }
    ctrl.MoveGeneral(info.Generals().At(*g), army, city);
    --room;
  }
  BringMoneyIn(city, army);
  if (MapViewOpen()) ctrl.Host().SetCity(cIdx);
  if (army.Generals.empty()) {
    // The army must not be used after this, hence the immediate return.
    ctrl.RemoveArmy(army);
    return;
  }
  // The former holders of these posts may just have moved into the city, so both are chosen anew
  // from those left.
  ctrl.FindArmyMajor(army);
  ctrl.FindArmyWise(army);
  SetGarrison(army);
  army.Start = city.Name;
  army.End.clear();
  army.Paths.clear();
  army.CurrentPoint.clear();
  army.CurrentPath = 0;
  army.NextPointId = 0;
  if (!Computer(army.King)) return;  // the player's army waits for his command
  // What does not fit marches on to the first free or own neighbour, if there is one.
  for (int n : RoadGraph::Current().Near(cIdx)) {
    if (n < 0 || n >= info.CityCount()) continue;
    const InfoBean::City& next = info.Cities().At(n);
    if (next.King.empty() || next.King == city.King) {
      army.End = next.Name;
      InitPathPoint(army);
      // If no road was found, InitPathPoint has emptied the route and this leaves the army idle.
      SetRunning(army);
      break;
    }
  }
}

// Each kind reads just the two pointers that ArmyToCity or ArmyToArmy filled in for it; those
// records must still exist when this is called.
void MapRules::StartWar(const MapEncounter& encounter) {
  War& war = War::Instance();
  const MapEncounter::Side& computer = encounter.computer;
  const MapEncounter::Side& player = encounter.player;
  switch (encounter.kind) {
    case MapEncounter::Kind::Defense: war.DefenseWar(*computer.army, *player.city); break;
    case MapEncounter::Kind::Attack: war.AttackWar(*player.army, *computer.city); break;
    case MapEncounter::Kind::Armies: war.ArmyWar(*computer.army, *player.army); break;
    case MapEncounter::Kind::Band: war.BossWar(*computer.band, *player.army); break;
  }
}

// The sum is built in 64 bits, so two large amounts cannot overflow before the cap applies. With a
// cap of 1000, a city holding 900 and an army bringing 300 end at 1000 and 0; the other 200 are
// lost.
void BringMoneyIn(InfoBean::City& city, InfoBean::Army& army) {
  const int64_t sum = static_cast<int64_t>(city.Money) + army.Money;
  city.Money = static_cast<int>(std::min<int64_t>(sum, data::WorldLimits::MoneyMax(data::Setup::Instance())));
  army.Money = 0;
}

}  // namespace campaign
