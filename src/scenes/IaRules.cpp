/*
 * Applies the internal-affairs rules to the records: who comes of age, what generals do by order
 * or on their own, and which lists and lines the panels show. CheckPerson places newcomers or
 * returns them for the player to be told, and AddChildToKing then settles a general's child.
 * DoAutonomy walks the player's self-running places and sends each free general to DoSearch or
 * DoAffair, which mark him Busy. RefreshGeneral clears that mark for a new round of actions. Names
 * are resolved through the index maps and range-checked before a record is touched.
 */
#include "scenes/IaRules.h"

#include <string>

#include "campaign/Controller.h"
#include "engine/Log.h"

namespace IaScene {
namespace {

campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }

// The index stored under a name is checked against the table, so callers get either a valid record
// or null for an unknown name.
InfoBean::General* GeneralNamed(data::Info& info, const std::string& name) {
  const int* idx = info.generalIdx.Find(name);
  if (!idx || *idx < 0 || *idx >= info.GeneralCount()) return nullptr;
  return &info.GetGeneralInfo(*idx);
}

InfoBean::City* CityNamed(data::Info& info, const std::string& name) {
  const int* idx = info.cityIdx.Find(name);
  if (!idx || *idx < 0 || *idx >= info.CityCount()) return nullptr;
  return &info.GetCityInfo(*idx);
}

InfoBean::King* KingNamed(data::Info& info, const std::string& name) {
  const int* idx = info.kingIdx.Find(name);
  if (!idx || *idx < 0 || *idx >= info.KingCount()) return nullptr;
  return &info.GetKingInfo(*idx);
}

// First means the first entry in the order of the ruler's Cities map. Null when he holds none.
InfoBean::City* FirstPlaceOf(data::Info& info, const InfoBean::King& king) {
  if (king.Cities.Count() == 0) return nullptr;
  const int idx = king.Cities.EntryAt(0).second;
  return idx >= 0 && idx < info.CityCount() ? &info.GetCityInfo(idx) : nullptr;
}

void WarnNoFather(const InfoBean::General& child) {
  engine::Log::Warning("general " + child.Name + " names a father \"" + child.Blood +
                       "\" who is no general; he appears as a free person");
}

}  // namespace

// The empty City also keeps him out of AutonomyGenerals and AffairGeneralList, which skip generals
// without one.
void MakeFree(InfoBean::General& general) {
  general.Status = "野";
  general.City.clear();
  general.King.clear();
}

// Goes through those still marked "未" whose PosTime has come. Children of the player's ruler or of
// his generals are only listed, with their records unchanged, so a second call lists them again
// unless the caller has settled them. A child of another ruler's general joins his father's city,
// and whoever is left becomes free.
ChildLists CheckPerson(data::Info& info) {
  ChildLists lists;
  const std::string& ruler = info.PlayerInfo().Name;
  const int year = info.system.Year;
  for (int i = 0; i < info.GeneralCount(); ++i) {
    InfoBean::General& person = info.GetGeneralInfo(i);
    if (person.Status != "未" || person.PosTime > year) continue;
    // Tested before the father is looked up, so the ruler's own child is recognised by name alone
    // and does not count as a general's child.
    if (!person.Blood.empty() && person.Blood == ruler) {
      lists.kingChildren.push_back(i);
      continue;
    }
    if (!person.Blood.empty()) {
      InfoBean::General* father = GeneralNamed(info, person.Blood);
      if (!father) {
        WarnNoFather(person);
      } else if (father->King == ruler) {
        lists.generalChildren.push_back(i);
        continue;
      } else if (!father->King.empty()) {
        InfoBean::City* city = nullptr;
        // A father who serves a ruler but has no city places the child in that ruler's first
        // place. If neither gives a city, control falls through to MakeFree below.
        if (!father->City.empty()) {
          city = CityNamed(info, father->City);
        } else if (InfoBean::King* king = KingNamed(info, father->King)) {
          city = FirstPlaceOf(info, *king);
        }
        if (city) {
          Ctrl().AddPersonToCity(person, *city);
          continue;
        }
      }
    }
    MakeFree(person);
  }
  return lists;
}

// Finds the place as CheckPerson does, but looks the father up afresh, so the child goes where the
// father is at the time of this call.
void AddChildToKing(data::Info& info, InfoBean::General& child) {
  InfoBean::General* father = GeneralNamed(info, child.Blood);
  if (!father) {
    WarnNoFather(child);
    MakeFree(child);
    return;
  }
  InfoBean::City* city = nullptr;
  if (!father->City.empty()) {
    city = CityNamed(info, father->City);
  } else if (InfoBean::King* king = KingNamed(info, father->King)) {
    city = FirstPlaceOf(info, *king);
  }
  if (city) {
    Ctrl().AddPersonToCity(child, *city);
  } else {
    MakeFree(child);
  }
}

// Each limit belongs to the next picture: 14 holdings give 1 and 15 give 2, which BackgroundKey
// turns into "Image/IaBg3".
int BackgroundIndex(int holdings) {
  if (holdings < 5) return 0;
  if (holdings < 15) return 1;
  if (holdings < 25) return 2;
  if (holdings < 35) return 3;
  return 4;
}

std::string BackgroundKey(int index) { return "Image/IaBg" + std::to_string(index + 1); }

std::vector<int> AutonomyGenerals(data::Info& info, const InfoBean::City& city) {
  std::vector<int> list;
  for (const auto& [name, idx] : city.Generals) {
    if (idx < 0 || idx >= info.GeneralCount()) continue;
    const InfoBean::General& g = info.GetGeneralInfo(idx);
    if (!g.City.empty() && g.Busy != 1) list.push_back(idx);
  }
  return list;
}

// Uses the same bands as SearchBand but settles everything at once, without asking the player. An
// empty line means there is nothing to report, which includes an item search, whatever it brought.
std::string DoSearch(data::Info& info, InfoBean::General& general, InfoBean::City& city) {
  campaign::Controller& ctrl = Ctrl();
  general.Busy = 1;
  const int r = ctrl.Random().Range(0, 200);
  if (r >= 145) return {};
  if (r >= 75) {
    ctrl.SearchMorvu(info.PlayerInfo());
    return {};
  }
  if (r >= 60) {
    const int found = ctrl.SearchPerson(city);
    if (found < 0 || found >= info.GeneralCount()) return {};
    // Draws 0 to 39 join, so 40 of 100, against 50 of 100 when the ruler asks in person through
    // PersonJoins.
    if (ctrl.Random().Range(0, 100) >= 40) return {};
    InfoBean::General& person = info.GetGeneralInfo(found);
    ctrl.AddPersonToCity(person, city);
    return person.Name + "将军加入我方。";
  }
  if (r >= 30) {
    const int amount = ctrl.SearchMoney(general, city);
    return "【" + city.Name + "】增加" + std::to_string(amount) + "俩【金钱】。";
  }
  // Volunteers come only to places of Type 1. Elsewhere the draw yields nothing, though the
  // general's action is spent.
  if (city.Type != 1) return {};
  const int amount = ctrl.SearchReservist(general, city);
  return "【" + city.Name + "】增加" + std::to_string(amount) + "名【预备兵】。";
}

void DoAffair(InfoBean::General& general, InfoBean::City& city) {
  general.Busy = 1;
  if (city.Type == 1) {
    Ctrl().DoCityAffair(general, city);
  } else {
    Ctrl().DoGuanAffair(general, city);
  }
}

std::vector<AutonomyReport> DoAutonomy(data::Info& info) {
  // The places are collected before anyone acts, so the work below does not run while the ruler's
  // map is being walked.
  std::vector<int> places;
  for (const auto& [name, idx] : info.PlayerInfo().Cities)
    if (idx >= 0 && idx < info.CityCount() && info.GetCityInfo(idx).Autonomy != 0) places.push_back(idx);
  std::vector<AutonomyReport> reports;
  for (int c : places) {
    InfoBean::City& city = info.GetCityInfo(c);
    AutonomyReport report;
    report.city = c;
    // The list is fixed before the first action, so a person whom DoSearch brings in does not act
    // in this pass.
    const std::vector<int> generals = AutonomyGenerals(info, city);
    for (size_t p = 0; p < generals.size(); ++p) {
      InfoBean::General& g = info.GetGeneralInfo(generals[p]);
      bool search = false;
      switch (city.Autonomy) {
        case 1: search = true; break;
        case 2: search = false; break;
        // Alternates by position in the list: of five generals, those at 0, 2 and 4 search and the
        // other two do affairs.
        case 3: search = p % 2 == 0; break;
        case 4: search = Ctrl().Random().Range(0, 100) < 50; break;
        // This continues the loop over generals, not the one over places, so the place still gets
        // its closing line and its report.
        default: continue;  // an unknown mode: nobody acts
      }
      if (search) {
        std::string line = DoSearch(info, g, city);
        if (!line.empty()) report.lines.push_back(std::move(line));
      } else {
        DoAffair(g, city);
      }
    }
    report.lines.push_back(info.Message().AutonomyOver);
    reports.push_back(std::move(report));
  }
  return reports;
}

void RefreshGeneral(data::Info& info) {
  campaign::Controller& ctrl = Ctrl();
  ctrl.canShowAD = 0;
  ctrl.autonomyAffair = 0;
  // Prisoners share the general table and the Busy mark, so PersuadeAll can ask them again after
  // this.
  for (InfoBean::General& g : info.Generals()) g.Busy = 0;
}

std::string CityAffairLine(const InfoBean::City& city, int population, int defense) {
  if (city.Type == 1) {
    // One positive gain is enough for the line, which then names both: a population gain of 0 with
    // a defense gain of 3 is still told. Two gains of 0 give no line.
    if (population <= 0 && defense <= 0) return {};
    return city.Name + "人口增加" + std::to_string(population) + "人，防御力增加" + std::to_string(defense) + "。";
  }
  if (defense <= 0) return {};
  return city.Name + "防御力增加" + std::to_string(defense) + "。";
}

std::string DoCityAffair(data::Info& info, InfoBean::General& general) {
  if (general.City.empty()) return {};
  InfoBean::City* city = CityNamed(info, general.City);
  if (!city) return {};
  // Set only once the city is known, so a general without a valid city keeps his action.
  general.Busy = 1;
  if (city->Type == 1) {
    auto [p, d] = Ctrl().DoCityAffair(general, *city);
    return CityAffairLine(*city, p, d);
  }
  return CityAffairLine(*city, 0, Ctrl().DoGuanAffair(general, *city));
}

std::vector<int> AffairGeneralList(data::Info& info) {
  std::vector<int> list;
  const InfoBean::King& ruler = info.PlayerInfo();
  for (const auto& [cityName, c] : ruler.Cities) {
    if (c < 0 || c >= info.CityCount()) continue;
    for (const auto& [name, g] : info.GetCityInfo(c).Generals) {
      if (g < 0 || g >= info.GeneralCount()) continue;
      const InfoBean::General& general = info.GetGeneralInfo(g);
      // The ruler himself is left out by name. Busy generals stay in, unlike in AutonomyGenerals.
      if (!general.City.empty() && general.Name != ruler.Name) list.push_back(g);
    }
  }
  return list;
}

// Goes by allegiance instead of by place, so it also finds generals of the ruler who are in none
// of his cities.
std::vector<int> RulerGeneralList(data::Info& info) {
  std::vector<int> list;
  const std::string& ruler = info.PlayerInfo().Name;
  for (int i = 0; i < info.GeneralCount(); ++i)
    if (info.GetGeneralInfo(i).King == ruler) list.push_back(i);
  return list;
}

InfoBean::City* HeldCityOf(data::Info& info, const InfoBean::General& general) {
  if (general.City.empty()) return nullptr;
  // Searches only the player's own places, so a general in another ruler's city gives null.
  const int* c = info.PlayerInfo().Cities.Find(general.City);
  if (!c || *c < 0 || *c >= info.CityCount()) return nullptr;
  return &info.GetCityInfo(*c);
}

// The division drops the remainder: a population of 100000 gives 40 + 110 = 150, and 2499 gives
// 110.
int ShownReservistMax(const InfoBean::City& city) { return city.Type != 0 ? city.Population / 2500 + 110 : 0; }

// Does not ask whether the ruler holds a place, so it can be true while PrisonList is empty.
bool HasPrisoner(const data::Info& info) {
  for (const InfoBean::General& g : info.Generals())
    if (g.Prison == 1) return true;
  return false;
}

std::string DrawLine(const std::vector<std::string>& texts) {
  // An empty list leaves nothing to draw from, so At is asked for entry 0 without using the random
  // source.
  if (texts.empty()) return InfoBean::Message::At(texts, 0);
  return InfoBean::Message::At(texts, Ctrl().Random().Range(0, static_cast<int>(texts.size())));
}

std::string Replace(std::string text, const std::string& marker, const std::string& name) {
  // The search resumes behind the inserted name, so a name that itself contains the marker is not
  // replaced again without end. The marker must not be empty, because an empty one matches at
  // every position.
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + name.size()))
    text.replace(at, marker.size(), name);
  return text;
}

// The order is the priority, and one press does one thing: with a dialogue open over the save
// panel, the first press answers the dialogue and the next closes the panel. The exit toggle is
// reached when nothing else is open, and locked input swallows the press.
BackAction ChooseBackAction(const OpenState& o) {
  if (o.inputLocked) return BackAction::Ignore;
  if (o.dialogueOpen) return BackAction::AnswerDialogue;
  if (o.detailOpen) return BackAction::CloseDetail;
  if (o.searchOpen) return BackAction::CloseSearch;
  if (o.affairOpen) return BackAction::CloseAffair;
  if (o.itemsOpen) return BackAction::CloseItems;
  if (o.generalListOpen) return BackAction::CloseGeneralList;
  if (o.prisonOpen) return BackAction::ClosePrison;
  if (o.kingsOpen) return BackAction::CloseKings;
  if (o.saveOpen) return BackAction::CloseSave;
  if (o.loadOpen) return BackAction::CloseLoad;
  if (o.endTurnShown) return BackAction::HideEndTurn;
  return BackAction::ToggleExit;
}

}  // namespace IaScene
