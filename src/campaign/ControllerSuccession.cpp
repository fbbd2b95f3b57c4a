// Succession and flight: moves of generals between cities, armies, prison and death; cities changing hands;
// the choice of leaders; a fallen ruler's realm passing on; the flight of a fallen city's generals.
#include <algorithm>
#include <memory>

#include "campaign/Clamp.h"
#include "campaign/Controller.h"
#include "campaign/RecordLookup.h"
#include "campaign/RoadGraph.h"
#include "campaign/War.h"

namespace campaign {
namespace {

// Every entry equal to the name goes and the others keep their order, so a name that is not listed
// changes nothing.
void RemoveName(std::vector<std::string>& names, const std::string& name) { std::erase(names, name); }

// Keeps an army's list free of duplicates and adds newcomers at the end. The order counts, because
// among equals the leader scan takes the first.
void Append(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

void Enter(InfoBean::City& city, const InfoBean::General& general) {
  city.Generals.TryAdd(general.Name, general.Sequence - 1);
}

// The war settlement reads these two marks to decide a general's fate, so a mark left standing
// after a move would be acted on again in his next lost battle.
void ClearMarks(InfoBean::General& general) {
  general.IsPrion = false;
  general.Prison = 0;
}

// The leader scan: the best value starts at 0 and only a strictly greater one takes over, so the first of
// equals wins and nobody is chosen on 0. A general named `stopAt` is chosen outright when met.
template <class Names, class Value>
std::string Best(const Names& names, Value value, const std::string& stopAt = {}) {
  std::string chosen;
  // With values 70, 85, 85 the second general is chosen: 85 beats 70, but the later 85 does not
  // beat 85. If no value is above 0 the result is an empty name.
  int best = 0;
  for (const std::string& name : names) {
    const InfoBean::General* general = GeneralNamed(name);
    if (!general) continue;
    // Returns at once, even when a stronger general was met earlier in the list. A name without a
    // general's record never gets this far.
    if (!stopAt.empty() && name == stopAt) return name;
    if (value(*general) > best) {
      best = value(*general);
      chosen = name;
    }
  }
  return chosen;
}

// The copy lets callers move generals out of the city while they walk the names; erasing from the
// city's own table during that walk would disturb it.
std::vector<std::string> NamesOf(const InfoBean::City& city) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(city.Generals.Count()));
  for (const auto& [name, index] : city.Generals) names.push_back(name);
  return names;
}

int Strength(const InfoBean::General& g) { return g.STR(); }
int Intellect(const InfoBean::General& g) { return g.INT(); }

// A general let go with no ruler to serve: a free person, findable in the city he stood in.
void SetFree(InfoBean::General& general, InfoBean::City* city) {
  // The general is not taken out of the list he stands in. The caller empties the city's or army's
  // Generals afterwards, as BreakUpRealm does.
  general.Status = "野";
  general.King.clear();
  general.City = city ? city->Name : std::string();
  ClearMarks(general);
  if (city) city->Persons.TryAdd(general.Name, general.Sequence - 1);
}

}  // namespace

bool Controller::MapIsCurrent() const { return Host().CurrentScene() == SceneType::Map; }

bool Controller::MapViewOpen() const { return MapIsCurrent() && Host().HasMapView(); }

// Decides whether the host handles the army or the caller must set its State itself. Without a map
// view the rules alone suffice, even for a null army; with a view the army also needs a marker.
bool Controller::RulesPlace(const InfoBean::Army* army) const {
  if (!Host().RunsMapRules()) return false;
  return !Host().HasMapView() || (army && Host().HasArmyMarker(*army));
}

// ---- Moves of one general ----

void Controller::MoveGeneral(InfoBean::General& general, InfoBean::City& fromCity, InfoBean::Army& toArmy) {
  // A general in an army has an empty City and serves the army's King. The name is erased from the
  // city here, so callers must not be iterating over the city's own table.
  fromCity.Generals.Erase(general.Name);
  Append(toArmy.Generals, general.Name);
  general.King = toArmy.King;
  general.City.clear();
  ClearMarks(general);
}

// The general takes whatever King the city has at this moment. When a city falls, AddCity must
// therefore run before the victors move in, or they would end up without a ruler.
void Controller::MoveGeneral(InfoBean::General& general, InfoBean::Army& fromArmy, InfoBean::City& toCity) {
  RemoveName(fromArmy.Generals, general.Name);
  Enter(toCity, general);
  general.King = toCity.King;
  general.City = toCity.Name;
  ClearMarks(general);
}

void Controller::MoveGeneral(InfoBean::General& general, InfoBean::Army& fromArmy, InfoBean::Army& toArmy) {
  RemoveName(fromArmy.Generals, general.Name);
  Append(toArmy.Generals, general.Name);
  general.King = toArmy.King;
  general.City.clear();
  ClearMarks(general);
}

// Only the ties to city and ruler are cut. Active is left as it is, and the succession of a dead
// ruler is up to the caller, which calls MoveKing.
void Controller::GeneralDead(InfoBean::General& general, InfoBean::City& city) {
  city.Generals.Erase(general.Name);
  general.King.clear();
  general.City.clear();
  ClearMarks(general);
}

void Controller::GeneralDead(InfoBean::General& general, InfoBean::Army& army) {
  RemoveName(army.Generals, general.Name);
  general.King.clear();
  general.City.clear();
  ClearMarks(general);
}

// Unlike the other moves this one leaves Prison at 1. The prisoner has neither King nor City until
// AddPrisonToCity places him again.
void Controller::MovePrison(InfoBean::General& general, InfoBean::City& fromCity) {
  fromCity.Generals.Erase(general.Name);
  general.King.clear();
  general.City.clear();
  general.IsPrion = false;
  general.Prison = 1;
}

void Controller::MovePrison(InfoBean::General& general, InfoBean::Army& fromArmy) {
  RemoveName(fromArmy.Generals, general.Name);
  general.King.clear();
  general.City.clear();
  general.IsPrion = false;
  general.Prison = 1;
}

// He may stand in his old city as a general or as a free person, so both lists are cleared. This
// must come before AddPrisonToCity, which overwrites the City name used to find the old place.
void Controller::AddPersonToCity(InfoBean::General& person, InfoBean::City& city) {
  if (!person.City.empty()) {
    if (InfoBean::City* before = CityNamed(person.City)) {
      before->Generals.Erase(person.Name);
      before->Persons.Erase(person.Name);
    }
  }
  AddPrisonToCity(person, city);
}

// Meant for someone who stands in no list: nothing is erased here, so a person still listed
// elsewhere would be listed twice. AddPersonToCity does that erasing first.
void Controller::AddPrisonToCity(InfoBean::General& person, InfoBean::City& city) {
  const data::Setup& setup = data::Setup::Instance();
  Enter(city, person);
  person.Status = "登";
  person.King = city.King;
  person.City = city.Name;
  // Loyalty starts at 90 or at the limit if that is lower; a limit of 80 would give 80.
  person.Loyal = ClampValue(90, 0, setup.loyalLimit);
  person.Tire = 0;
  person.IsPrion = false;
  person.Busy = 1;
  person.Spirit = setup.spiritLimit;
  person.Prison = 0;
}

// ---- Cities and armies ----

void Controller::AddCity(InfoBean::City& city, InfoBean::Army& army) {
  // A city that some other ruler still lists leaves his list first, so it is never owned twice.
  if (!city.King.empty() && city.King != army.King)
    if (InfoBean::King* former = KingNamed(city.King)) former->Cities.Erase(city.Name);
  // The leaders' names are copied from the army although those generals are not yet in the city;
  // the settlement moves them in right after this call.
  city.King = army.King;
  city.Major = army.Major;
  city.Wise = army.Wise;
  if (InfoBean::King* ruler = KingNamed(army.King)) ruler->Cities.TryAdd(city.Name, city.Sequence - 1);
}

// The ruler is looked up through city.King, so his list must be updated before the name is
// cleared. The generals stay in the city, and the caller has to move or release them.
void Controller::RemoveCity(InfoBean::City& city) {
  if (InfoBean::King* ruler = KingNamed(city.King)) ruler->Cities.Erase(city.Name);
  city.King.clear();
  city.Major.clear();
  city.Wise.clear();
}

// Marker and war let go of the army before it is destroyed. After the call the reference is dead
// if the army was in the map's list; an army outside the list is not destroyed.
void Controller::RemoveArmy(InfoBean::Army& army) {
  if (Host().HasArmyMarker(army)) Host().DestroyArmyMarker(army);
  War::Instance().Forget(&army);
  // By identity: two armies of one ruler may look alike. Erasing destroys the army.
  std::vector<std::unique_ptr<InfoBean::Army>>& armys = data::Info::Instance().armys;
  auto it = std::find_if(armys.begin(), armys.end(), [&](const auto& a) { return a.get() == &army; });
  if (it != armys.end()) armys.erase(it);
}

bool Controller::GetArmyItem(InfoBean::Army& army) { return Host().CreateArmyMarker(army); }

// ---- Leaders ----

void Controller::FindArmyMajor(InfoBean::Army& army) { army.Major = Best(army.Generals, Strength, army.King); }

// No name is given precedence here, so a ruler becomes Wise only by his own INT, whereas as Major
// he is chosen whatever his strength.
void Controller::FindArmyWise(InfoBean::Army& army) { army.Wise = Best(army.Generals, Intellect); }

void Controller::FindBossWise(data::Boss& boss) { boss.Wise = Best(boss.Generals, Intellect); }

void Controller::FindCityMajor(int cIdx) {
  InfoBean::City& city = data::Info::Instance().GetCityInfo(cIdx);
  city.Major = Best(NamesOf(city), Strength, city.King);
}

void Controller::FindCityWise(int cIdx) {
  InfoBean::City& city = data::Info::Instance().GetCityInfo(cIdx);
  city.Wise = Best(NamesOf(city), Intellect);
}

// ---- A fallen ruler ----

void Controller::MoveKing(int kIdx) {
  data::Info& info = data::Info::Instance();
  if (kIdx < 0 || kIdx >= info.KingCount()) return;
  InfoBean::King& fallen = info.Kings().At(kIdx);
  // The heir is the last entry of the ruler list; with 8 rulers that is index 7.
  InfoBean::King& heir = info.Kings().At(info.KingCount() - 1);
  fallen.Active = 0;
  // The bandits do not inherit from themselves, and a ruler out of play inherits nothing.
  if (&heir == &fallen || heir.Active == 0) {
    BreakUpRealm(fallen);
    return;
  }

  const bool onMap = MapIsCurrent();
  const bool view = MapViewOpen();
  std::vector<std::pair<std::string, int>> cities(fallen.Cities.begin(), fallen.Cities.end());
  for (const auto& [name, unused] : cities) {
    const int* index = info.cityIdx.Find(name);
    if (!index || *index < 0 || *index >= info.CityCount()) continue;
    InfoBean::City& city = info.Cities().At(*index);
    city.King = heir.Name;
    heir.Cities.TryAdd(city.Name, city.Sequence - 1);
    // The generals carry their ruler's name themselves, so changing only the city would leave them
    // serving the fallen one.
    for (const auto& [generalName, gIdx] : city.Generals)
      if (InfoBean::General* general = GeneralNamed(generalName)) general->King = heir.Name;
    if (view) Host().SetCity(*index);
  }
  fallen.Cities.Clear();

  for (const std::unique_ptr<InfoBean::Army>& army : info.armys) {
    if (army->King != fallen.Name) continue;
    army->King = heir.Name;
    for (const std::string& name : army->Generals)
      if (InfoBean::General* general = GeneralNamed(name)) general->King = heir.Name;
    if (onMap && Host().HasArmyMarker(*army)) Host().SetFlag(*army);
  }
}

void Controller::BreakUpRealm(InfoBean::King& fallen) {
  data::Info& info = data::Info::Instance();
  const bool view = MapViewOpen();
  // A copy, because the loop erases from fallen.Cities as it goes.
  std::vector<std::pair<std::string, int>> cities(fallen.Cities.begin(), fallen.Cities.end());
  for (const auto& [name, unused] : cities) {
    const int* index = info.cityIdx.Find(name);
    if (!index || *index < 0 || *index >= info.CityCount()) {
      fallen.Cities.Erase(name);
      continue;
    }
    InfoBean::City& city = info.Cities().At(*index);
    // Erased before the owner check, so that the list ends up empty even when a city turns out to
    // belong to someone else.
    fallen.Cities.Erase(name);
    // A city some other ruler holds only stood in the list by mistake; it stays with him.
    if (city.King != fallen.Name) continue;
    for (const std::string& generalName : NamesOf(city))
      if (InfoBean::General* general = GeneralNamed(generalName)) SetFree(*general, &city);
    city.Generals.Clear();
    RemoveCity(city);
    if (view) Host().SetCity(*index);
  }

  // The armies are collected first because RemoveArmy erases from info.armys, which would break a
  // loop over it. The pointers stay good, since erasing one entry does not move the other armies
  // in memory.
  std::vector<InfoBean::Army*> armies;
  for (const std::unique_ptr<InfoBean::Army>& army : info.armys)
    if (army->King == fallen.Name) armies.push_back(army.get());
  for (InfoBean::Army* army : armies) {
    for (const std::string& name : army->Generals)
      if (InfoBean::General* general = GeneralNamed(name)) SetFree(*general, nullptr);
    army->Generals.clear();
    RemoveArmy(*army);
  }
}

// ---- Flight ----

void Controller::EscapeFromCity(int cIdx, const std::string& cityKing) {
  // The former ruler's name comes as an argument because RemoveCity has already cleared city.King
  // by the time the settlement calls this.
  data::Info& info = data::Info::Instance();
  InfoBean::City& city = info.GetCityInfo(cIdx);

  auto owned = std::make_unique<InfoBean::Army>();
  InfoBean::Army& army = *owned;
  army.King = cityKing;
  for (const std::string& name : NamesOf(city))
    if (InfoBean::General* general = GeneralNamed(name)) MoveGeneral(*general, city, army);
  FindArmyMajor(army);
  FindArmyWise(army);

  // Towards the only neighbour; else an own city, else a free one, else any.
  const std::vector<int>& near = RoadGraph::Current().Near(cIdx);
  // Neighbours whose index lies outside the city list are dropped, so a city with two roads may
  // still count as having one neighbour.
  std::vector<int> known;
  for (int n : near)
    if (n >= 0 && n < info.CityCount()) known.push_back(n);
  int destination = -1;
  if (known.size() == 1) {
    destination = known[0];
  } else if (!known.empty()) {
    // Draws evenly among the neighbours that pass the test, or gives -1 if none does. With
    // neighbours 3, 7 and 9, of which 7 and 9 are own cities, Range(0, 2) picks one of those two.
    auto pick = [&](auto test) {
      std::vector<int> among;
      for (int n : known)
        if (test(info.Cities().At(n))) among.push_back(n);
      if (among.empty()) return -1;
      return among[static_cast<size_t>(Random().Range(0, static_cast<int>(among.size())))];
    };
    destination = pick([&](const InfoBean::City& c) { return c.King == cityKing; });
    if (destination < 0) destination = pick([](const InfoBean::City& c) { return c.King.empty(); });
    if (destination < 0) destination = pick([](const InfoBean::City&) { return true; });
  }
  army.Start = city.Name;
  // Without any usable neighbour End stays empty, and the army still joins the list.
  army.End = destination >= 0 ? info.Cities().At(destination).Name : std::string();
  // Only the pointer moves into the list; the army stays where it is in memory, so the reference
  // `army` remains valid below.
  info.armys.push_back(std::move(owned));

  const bool view = MapViewOpen();
  const bool marked = view && GetArmyItem(army);
  // On screen the fleeing army needs its marker; a map run without screens places it all the same.
  if (marked || (Host().RunsMapRules() && !Host().HasMapView())) {
    Host().InitArmyInfo(cIdx, army);
    Host().InitPathPoint(army);
    Host().SetEscape(army);
  } else {
    // The same state a beaten army gets in RetreatOrRemove when the host does not place it.
    army.State = 3;
  }

  // The moves above took out every general with a record; this drops names that have none.
  city.Generals.Clear();
  // Only the city's own fields are cleared. The former ruler's Cities list must already have been
  // updated by RemoveCity, and AddCity then enters the new owner.
  city.King.clear();
  city.Major.clear();
  city.Wise.clear();
  if (view) Host().SetCity(cIdx);
}

}  // namespace campaign
