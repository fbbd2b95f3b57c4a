#include "data/TimeLoader.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/DataError.h"
#include "data/FieldTable.h"
#include "data/ForceLoader.h"
#include "data/FormationLoader.h"
#include "data/Info.h"
#include "data/KeyReader.h"
#include "data/MagicLoader.h"
#include "data/ModFile.h"
#include "data/ModPaths.h"
#include "data/SectionReader.h"
#include "data/Setup.h"
#include "data/Text.h"
#include "data/WorldCheck.h"
#include "data/WorldLimits.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace data::Loader {
namespace {

namespace IB = InfoBean;

constexpr int kNeverByTime = 99999;

std::function<void()>& PostLoadStorage() {
  static std::function<void()> step;
  return step;
}

// KING01 .. KING09, KING10, ...
std::string Numbered(const char* prefix, int n) {
  std::string name(prefix);
  if (n < 10) name += '0';
  name += std::to_string(n);
  return name;
}

// "x y": two integers separated by one blank; a missing second number leaves y at 0.
engine::Vec2 ReadPoint(const KeyReader& keys, const std::string& key) {
  std::vector<std::string> parts = Text::Split(keys.Text(key), " ");
  engine::Vec2 p;
  p.x = static_cast<float>(keys.ParseInt(key, parts[0]));
  if (parts.size() > 1) p.y = static_cast<float>(keys.ParseInt(key, parts[1]));
  return p;
}

// "x,y x,y ...": a point with fewer than two parts (two blanks in a row, say) is (0, 0).
std::vector<engine::Vec2> ReadPolyline(const KeyReader& keys, const std::string& key) {
  std::vector<engine::Vec2> points;
  for (const std::string& piece : Text::Split(keys.Text(key), " ")) {
    std::vector<std::string> xy = Text::Split(piece, ",");
    engine::Vec2 p;
    if (xy.size() >= 2) {
      p.x = static_cast<float>(keys.ParseInt(key, xy[0]));
      p.y = static_cast<float>(keys.ParseInt(key, xy[1]));
    }
    points.push_back(p);
  }
  return points;
}

// Enters a name into a ruler's or city's map; a name already there is a fault of the data file.
void Enter(OrderedMap<std::string, int>& map, const std::string& name, int index, const KeyReader& keys,
           const char* what) {
  if (!map.TryAdd(name, index)) keys.Fail("NAME", "\"" + name + "\" is entered twice in " + what);
}

// The scenario header; YEAR is the year before the first month.
const FieldTable<IB::TimeSystem> kHeaderFields = {
    {"TIME", field::Text(&IB::TimeSystem::Time)},
    {"YEAR",
     field::Set(&IB::TimeSystem::Year, [](const KeyReader& r, const std::string& key) { return r.Int(key) + 1; })},
    {"TotalKing", field::Int(&IB::TimeSystem::TotalKing)},
    {"TotalCity", field::Int(&IB::TimeSystem::TotalCity)},
    {"TotalGeneral", field::Int(&IB::TimeSystem::TotalGeneral)},
};

const FieldTable<IB::King> kKingFields = {
    {"NAME", field::Text(&IB::King::Name)},
    {"FLAGNUM", field::Int(&IB::King::FlagNum)},
    {"SELECT", field::Int(&IB::King::Select)},
    {"Type", field::Int(&IB::King::Type)},
};

const FieldTable<IB::City> kCityFields = {
    {"NAME", field::Text(&IB::City::Name)},
    {"KING", field::Text(&IB::City::King)},
    {"MAJOR", field::Text(&IB::City::Major)},
    {"WISE", field::Text(&IB::City::Wise)},
    {"POPULATION", field::IntOr(&IB::City::Population, 0)},
    {"DEFENSE", field::IntOr(&IB::City::Defense, 0)},
    {"MONEY", field::IntOr(&IB::City::Money, 0)},
    {"POS", field::Set(&IB::City::Pos, ReadPoint)},
    {"FLAGPOS", field::Set(&IB::City::FlagPos, ReadPoint)},
    {"RATE", field::Int(&IB::City::Rate)},
    {"FLAGS", field::Int(&IB::City::Flags)},
};

const FieldTable<IB::Path> kRoadFields = {
    {"Start", field::Text(&IB::Path::Start)},
    {"End", field::Text(&IB::Path::End)},
    {"Length", field::Int(&IB::Path::Length)},
    {"Point", field::Set(&IB::Path::Point, ReadPolyline)},
};

// LoyalKing, BLOOD, BIOGRAPHY and every key from FLAGS on may be absent, which keeps the built-in value; so
// does an empty number or list among them. The slots are read in pairs, skill and stratagem of one number
// together.
const FieldTable<IB::General>& GeneralFields() {
  using G = IB::General;
  static const FieldTable<G> rows = [] {
    FieldTable<G> rows = {
        {"NAME", field::Text(&G::Name)},
        {"FACE", field::FilePath(&G::Face)},
        {"STR", field::Int(&G::BaseSTR)},
        {"INT", field::Int(&G::BaseINT)},
        {"BaseHP", field::Int(&G::HP, &G::HPMax)},
        {"BaseMP", field::Int(&G::MP, &G::MPMax)},
        {"Loyal", field::Int(&G::Loyal)},
        {"Spirit", field::Int(&G::Spirit)},
        {"POS", field::Split(&G::Pos, " ")},
        // An empty status leaves the general not yet appeared.
        {"Status",
         [](G& g, const KeyReader& keys, const std::string& key) {
           if (const std::string& status = keys.Text(key); !status.empty()) g.Status = status;
         }},
        {"BaseEXP", field::Int(&G::EXP)},
        {"CITY", field::Text(&G::City)},
        {"Weapon", field::Text(&G::Weapon)},
        {"Horse", field::Text(&G::Horse)},
        {"Thing", field::Text(&G::Thing)},
        {"BattleArray", field::Split(&G::BattleArray, " ")},
        {"UseBattleArray", field::Text(&G::UseBattleArray)},
        {"Force", field::Split(&G::Force, " ")},
        {"UseForce", field::Text(&G::UseForce)},
        {"LoyalKing", field::OptionalText(&G::LoyalKing)},
        {"BLOOD", field::OptionalText(&G::Blood)},
        {"CONSTANCY", field::Int(&G::Constancy)},
        {"TYPE", field::Int(&G::Type)},
        {"FLAGS", field::OptionalInt(&G::Flags)},
    };
    for (int i = 1; i <= 8; ++i) {
      std::string n = std::to_string(i);
      AppendRows(rows, {{"SKILL" + n, field::OptionalIntList(field::Slot(&G::SkillSlot, i))},
                        {"WISESKILL" + n, field::OptionalIntList(field::Slot(&G::WiseSkillSlot, i))}});
    }
    AppendRows(rows, {
                         {"Drop", field::OptionalInt(&G::Drop)},
                         {"Captured", field::OptionalInt(&G::Captured)},
                         {"NameNum", field::OptionalInt(&G::NameNum)},
                         {"SEX", field::OptionalInt(&G::Sex)},
                         {"Children", field::OptionalInt(&G::Children)},
                     });
    for (int i = 1; i <= 3; ++i) {
      std::string n = std::to_string(i);
      AppendRows(rows, {{"HIDEPROPERTIES" + n, field::OptionalIntList(field::Slot(&G::HidePropertiesSlot, i))}});
    }
    AppendRows(rows, {
                         {"PROBABILITY", field::OptionalInt(&G::Probability)},
                         {"PASSIVESKILL", field::OptionalInt(&G::PassiveSkill)},
                         {"PASSIVESKILLNUM", field::OptionalInt(&G::PassiveSkillNum)},
                         {"CLASS", field::OptionalInt(&G::Class)},
                         {"BOSS", field::OptionalInt(&G::Boss)},
                         {"BIOGRAPHY", field::OptionalText(&G::Biography)},
                         {"LINES", field::OptionalIntList(&G::Lines)},
                         {"MSLINES", field::OptionalInt(&G::MsLines)},
                         {"POSTIME", field::OptionalInt(&G::PosTime)},
                     });
    return rows;
  }();
  return rows;
}

IB::City ReadCity(const KeyReader& keys, int n) {
  IB::City city = ReadRecord(keys, kCityFields);
  city.Sequence = n;
  if (city.Wise.empty()) city.Wise = city.Major;
  city.Type = city.Population > 0 ? 1 : 0;
  return city;
}

IB::General ReadGeneral(const KeyReader& keys, int n) {
  IB::General g = ReadRecord(keys, GeneralFields());
  g.Sequence = n;
  return g;
}

// A general not yet appeared, with an entry per scenario, enters play in the start year of the first later
// scenario in which he is no longer "未" (plus 0 to 2 years), or never by time.
void DeriveAppearanceYear(IB::General& g, int scenario, const KeyReader& keys) {
  if (g.Status != "未" || g.Pos.size() <= 4 || g.PosTime != 0 || g.Boss != -1) return;
  const auto& years = Setup::Instance().controller.timeYear;
  for (size_t i = static_cast<size_t>(scenario) + 1; i < g.Pos.size(); ++i) {
    if (g.Pos[i] == "未") continue;
    if (i >= years.size())
      keys.Fail("POS", "entry " + std::to_string(i + 1) + " lies past the last of the " + std::to_string(years.size()) +
                           " scenarios");
    g.PosTime = years[i] + engine::Random::Range(0, 3);
    return;
  }
  g.PosTime = kNeverByTime;
}

// Appends every road section (any name holding PATH) that is not consumed yet, in file order; a road with
// neither end is skipped and not counted.
void ReadRoads(const SectionReader& reader, const std::unordered_set<std::string>& consumed) {
  Info& info = Info::Instance();
  int sequence = 0;
  for (const auto& [name, section] : reader.GetSections()) {
    if (!Text::Contains(name, "PATH") || consumed.count(name)) continue;
    IB::Path path = ReadRecord(KeyReader(reader.Source(), name, section), kRoadFields);
    if (path.Start.empty() && path.End.empty()) continue;
    path.Sequence = ++sequence;
    info.SetPathInfo(std::move(path));
  }
}

// The 0-based index of the first city of each name, in table order.
std::unordered_map<std::string, int> FirstCityOfName(const Info& info) {
  std::unordered_map<std::string, int> first;
  int index = 0;
  for (const IB::City& city : info.Cities()) first.emplace(city.Name, index++);
  return first;
}

// A serving general goes into his city's Generals, a free one into its Persons; other states go nowhere.
OrderedMap<std::string, int>* CityMapFor(IB::City& city, const std::string& status) {
  if (status == "登") return &city.Generals;
  if (status == "野") return &city.Persons;
  return nullptr;
}

// ---- Mod merge ----

// The item names a mod general may carry: those of the item table when it is loaded, else those of the
// item data file (a new game loads the item table only after the scenario).
std::unordered_set<std::string> ItemNames() {
  std::unordered_set<std::string> names;
  Info& info = Info::Instance();
  if (info.Morvus().Loaded()) {
    for (const IB::Morvu& item : info.Morvus()) names.insert(item.Name);
    return names;
  }
  SectionReader reader;
  reader.Open("INI/MORVU");
  for (const auto& [name, section] : reader.GetSections())
    if (Text::Contains(name, "ITEM"))
      if (const std::string* item = section.Find("Name")) names.insert(*item);
  return names;
}

// The tables the numbers and short names of a mod general refer to. A new game loads them only after the
// scenario, so any the database does not hold yet are read into a database of their own, which is dropped
// afterwards. A data set without one of the tables has nothing to check those values against.
using RuleTables = WorldTables;

RuleTables ReadRuleTables(Info& info) {
  std::unique_ptr<Info> current = Info::Exchange(std::make_unique<Info>());
  struct Restore {
    std::unique_ptr<Info>& current;
    ~Restore() { Info::Exchange(std::move(current)); }
  } restore{current};
  Info& scratch = Info::Instance();
  const bool magic = info.Magics().Loaded() || info.Wises().Loaded();
  if (!magic) MagicLoader::LoadMagic();
  if (!info.Formations().Loaded()) FormationLoader::LoadFormation();
  if (!info.Forces().Loaded()) ForceLoader::LoadForce();
  Info& skills = magic ? info : scratch;
  Info& formations = info.Formations().Loaded() ? info : scratch;
  Info& forces = info.Forces().Loaded() ? info : scratch;
  RuleTables tables;
  tables.skills = skills.MagicCount();
  tables.stratagems = skills.WiseCount();
  tables.properties = static_cast<int>(scratch.Message2().ProbabilityName.size());
  for (const IB::Formation& f : formations.Formations()) tables.formations.insert(f.Simple);
  for (const IB::Force& f : forces.Forces()) tables.troopTypes.insert(f.Warfare);
  return tables;
}

// The rule tables with the item names, as the world is judged at a merge.
WorldTables MergeTables(Info& info) {
  WorldTables tables = ReadRuleTables(info);
  tables.items = ItemNames();
  tables.itemCount = info.Morvus().Loaded() ? info.MorvuCount() : static_cast<int>(tables.items.size());
  return tables;
}

// Why a general's numbers or short names leave the game's tables, or "" when they do not.
std::string OutsideTables(const IB::General& g, const RuleTables& tables) {
  if (g.Type < 1 || g.Type > 15) return "body type " + std::to_string(g.Type) + " is not 1 to 15";
  if (g.Class < 0 || g.Class > 2) return "class " + std::to_string(g.Class) + " is not 0 to 2";
  auto numbered = [](int number, int count) { return number == -1 || count == 0 || (number >= 1 && number <= count); };
  for (int i = 1; i <= 8; ++i) {
    const std::vector<int>& skill = g.SkillSlot(i);
    if (skill.size() >= 2 && !numbered(skill[1], tables.skills))
      return "Skill" + std::to_string(i) + " names skill " + std::to_string(skill[1]) + ", which the skill table (" +
             std::to_string(tables.skills) + ") does not hold";
    const std::vector<int>& wise = g.WiseSkillSlot(i);
    if (wise.size() >= 2 && !numbered(wise[1], tables.stratagems))
      return "WiseSkill" + std::to_string(i) + " names stratagem " + std::to_string(wise[1]) +
             ", which the stratagem table (" + std::to_string(tables.stratagems) + ") does not hold";
  }
  if (g.PassiveSkill >= 1 && tables.skills > 0 && g.PassiveSkill > tables.skills)
    return "PassiveSkill " + std::to_string(g.PassiveSkill) + " is beyond the skill table (" +
           std::to_string(tables.skills) + ")";
  for (int i = 1; i <= 3; ++i) {
    const std::vector<int>& slot = g.HidePropertiesSlot(i);
    if (!slot.empty() && !numbered(slot[0], tables.properties))
      return "HideProperties" + std::to_string(i) + " names property " + std::to_string(slot[0]) +
             ", which is not one of the " + std::to_string(tables.properties) + " special properties";
  }
  auto known = [](const std::unordered_set<std::string>& table, const std::string& name) {
    return table.empty() || table.count(name) > 0;
  };
  for (const std::string& f : g.BattleArray)
    if (!known(tables.formations, f)) return "\"" + f + "\" in BattleArray is no formation";
  if (!known(tables.formations, g.UseBattleArray)) return "UseBattleArray \"" + g.UseBattleArray + "\" is no formation";
  for (const std::string& f : g.Force)
    if (!known(tables.troopTypes, f)) return "\"" + f + "\" in Force is no troop type";
  if (!known(tables.troopTypes, g.UseForce)) return "UseForce \"" + g.UseForce + "\" is no troop type";
  return {};
}

std::string Element(const char* kind, size_t index, const std::string& name) {
  std::string out = std::string(kind) + " #" + std::to_string(index + 1);
  if (!name.empty()) out += " \"" + name + "\"";
  return out + ": ";
}

// Whether a mod's city entry still names the city at its number. One that does not was written for an
// older scenario whose city has been renamed or renumbered since; it is passed over with a warning, and
// whatever of the mod relied on it is judged without it.
bool NamesItsCity(const ModCityInfo& c, const Info& info) {
  return c.Sequence >= 1 && c.Sequence <= info.CityCount() && info.Cities().At(c.Sequence - 1).Name == c.Name;
}

int Clamp(int value, int limit) { return std::clamp(value, 0, std::max(limit, 0)); }

// The values the game keeps within the rule limits start within them. The editor stores numbers as typed,
// so strength and intellect below 0 and a health maximum below 1 are brought up here.
void ClampToLimits(IB::General& g) {
  const Setup& setup = Setup::Instance();
  g.BaseSTR = std::max(g.BaseSTR, 0);
  g.BaseINT = std::max(g.BaseINT, 0);
  g.HPMax = std::max(Clamp(g.HPMax, setup.hmLimit), std::min(1, setup.hmLimit));
  g.HP = std::max(Clamp(g.HP, g.HPMax), std::min(1, g.HPMax));
  g.MPMax = Clamp(g.MPMax, setup.hmLimit);
  g.MP = Clamp(g.MP, g.MPMax);
  g.Loyal = Clamp(g.Loyal, setup.loyalLimit);
  g.Spirit = Clamp(g.Spirit, setup.spiritLimit);
  g.EXP = Clamp(g.EXP, setup.expLimit);
}

// Checks a mod against the loaded scenario; returns the first fault, or "" when it may be merged.
std::string Validate(const ModDocument& mod, Info& info, const WorldTables& tables) {
  std::unordered_set<std::string> rulers, generals;
  for (const IB::King& king : info.Kings()) rulers.insert(king.Name);
  for (const IB::General& general : info.Generals()) generals.insert(general.Name);
  const std::unordered_set<std::string> scenarioRulers = rulers;
  for (size_t i = 0; i < mod.kings.size(); ++i)
    if (!rulers.insert(mod.kings[i].Name).second)
      return Element("KingInfo", i, mod.kings[i].Name) + "the scenario has a ruler of that name already";
  for (size_t i = 0; i < mod.generals.size(); ++i)
    if (!generals.insert(mod.generals[i].Name).second)
      return Element("GeneralInfo", i, mod.generals[i].Name) + "the scenario has a general of that name already";
  // A ruler is also a general of the same name.
  for (size_t i = 0; i < mod.kings.size(); ++i)
    if (!generals.count(mod.kings[i].Name))
      return Element("KingInfo", i, mod.kings[i].Name) + "there is no general of that name";

  // Who holds each city once the entries are applied, in file order as the merge applies them.
  std::vector<std::string> holders;
  for (const IB::City& city : info.Cities()) holders.push_back(city.King);
  for (size_t i = 0; i < mod.cities.size(); ++i) {
    const ModCityInfo& c = mod.cities[i];
    if (c.Sequence < 1 || c.Sequence > info.CityCount())
      return Element("CityInfo", i, c.Name) + "city number " + std::to_string(c.Sequence) +
             " is not a city of the scenario (1 to " + std::to_string(info.CityCount()) + ")";
    if (!NamesItsCity(c, info)) continue;
    if (!c.King.empty() && !rulers.count(c.King))
      return Element("CityInfo", i, c.Name) + "there is no ruler \"" + c.King + "\"";
    for (const std::string* officer : {&c.Major, &c.Wise})
      if (!officer->empty() && !generals.count(*officer))
        return Element("CityInfo", i, c.Name) + "there is no general \"" + *officer + "\"";
    // A city changes hands with the generals serving in it, but not from under a ruler who stands in it
    // himself: he would go on reigning as somebody else's general.
    const IB::City& city = info.Cities().At(c.Sequence - 1);
    if (c.King != city.King)
      for (const auto& [name, index] : city.Generals)
        if (name != c.King && scenarioRulers.count(name))
          return Element("CityInfo", i, c.Name) + "the ruler " + name +
                 " stands in the city himself, so it cannot be handed to " +
                 (c.King.empty() ? std::string("nobody") : "\"" + c.King + "\"");
    holders[static_cast<size_t>(c.Sequence - 1)] = c.King;
  }

  if (mod.generals.empty()) return {};
  std::unordered_set<std::string> modRulers;
  for (const IB::King& king : mod.kings) modRulers.insert(king.Name);
  std::unordered_map<std::string, int> cities = FirstCityOfName(info);
  const std::unordered_set<std::string>& items = tables.items;
  const WorldLimits limits(Setup::Instance(), tables, info.CurrentTime);
  for (size_t i = 0; i < mod.kings.size(); ++i) {
    std::string fault;
    limits.Ruler(mod.kings[i], static_cast<int>(i) + 1, [&fault](const LimitFault& f) {
      if (fault.empty()) fault = f.InElement("KingInfo");
    });
    if (!fault.empty()) return fault;
  }
  for (size_t i = 0; i < mod.generals.size(); ++i) {
    const IB::General& g = mod.generals[i];
    if (std::string outside = OutsideTables(g, tables); !outside.empty())
      return Element("GeneralInfo", i, g.Name) + outside;
    auto city = cities.find(g.City);
    if (city == cities.end()) return Element("GeneralInfo", i, g.Name) + "there is no city \"" + g.City + "\"";
    // A serving general serves the ruler of his city, and a ruler of the mod serves himself.
    if (g.Status == "登") {
      const std::string& holder = holders[static_cast<size_t>(city->second)];
      if (holder.empty())
        return Element("GeneralInfo", i, g.Name) + "serves (Status 登) in \"" + g.City + "\", which no ruler holds";
      if (modRulers.count(g.Name) && holder != g.Name)
        return Element("GeneralInfo", i, g.Name) + "is a ruler but serves in \"" + g.City + "\", which \"" + holder +
               "\" holds";
    }
    for (const std::string* item : {&g.Weapon, &g.Horse, &g.Thing}) {
      if (item == &g.Thing && item->empty()) continue;  // the one slot that may stay empty
      if (!items.count(*item)) return Element("GeneralInfo", i, g.Name) + "\"" + *item + "\" is not an item";
    }
    // What the merge brings into range is judged as merged; the rest as the file has it.
    IB::General merged = g;
    ClampToLimits(merged);
    std::string fault;
    limits.General(merged, static_cast<int>(i) + 1, nullptr, [&fault](const LimitFault& f) {
      if (fault.empty()) fault = f.InElement("GeneralInfo");
    });
    if (!fault.empty()) return fault;
  }
  return {};
}

// Merges a checked mod into a database; nothing in here can fail.
void Merge(ModDocument mod, Info& info) {
  // The mod's rulers go before the bandits, who stay last. The mod rulers are numbered on from the count
  // with the bandits, so the first of them shares the bandits' Sequence; saved games carry both numbers as
  // they are, and rulers are told apart by their place in the table, never by Sequence.
  IB::King robber = std::move(info.Kings().Back());
  int sequence = info.KingCount();
  info.RemoveRobber();
  for (IB::King& king : mod.kings) {
    king.Sequence = sequence++;
    info.SetKingInfo(std::move(king));
  }
  info.SetKingInfo(std::move(robber));

  for (const ModCityInfo& c : mod.cities) {
    if (!NamesItsCity(c, info)) continue;
    int index = c.Sequence - 1;
    IB::City& city = info.Cities().At(index);
    city.King = c.King;
    city.Major = c.Major;
    city.Wise = c.Wise;
    // A city has one owner: one the scenario gave it to loses it (a file from the editor only holds
    // cities the scenario leaves unowned, so this matters for edited files alone).
    bool entered = false;
    for (IB::King& king : info.Kings()) {
      if (!entered && king.Name == c.King) {
        king.Cities.TryAdd(city.Name, index);
        entered = true;
      } else if (const int* held = king.Cities.Find(city.Name); held && *held == index) {
        king.Cities.Erase(city.Name);
      }
    }
  }

  std::unordered_map<std::string, int> cities = FirstCityOfName(info);
  int index = info.GeneralCount();
  for (IB::General& g : mod.generals) {
    ClampToLimits(g);
    g.IsMod = true;
    g.Sequence = index + 1;
    if (auto found = cities.find(g.City); found != cities.end())
      if (OrderedMap<std::string, int>* map = CityMapFor(info.Cities().At(found->second), g.Status))
        map->TryAdd(g.Name, index);
    info.SetGeneralInfo(std::move(g));
    ++index;
  }
}

// The steps of a load that the world check relies on: every general serving in a ruler's city takes that
// ruler's name, and the ruler, city and general name maps are rebuilt (a name used twice raises a DataError).
void ServeRulersAndIndex(Info& info) {
  for (const IB::King& king : info.Kings())
    for (const auto& [cityName, cityIndex] : king.Cities)
      for (const auto& [generalName, generalIndex] : info.Cities().At(cityIndex).Generals)
        info.Generals().At(generalIndex).King = king.Name;
  info.SetKingName();
  info.SetCityName();
  info.SetGeneralName();
}

// A database of its own holding a copy of the world just loaded: header, rulers, cities and generals.
std::unique_ptr<Info> CopyOfWorld(const Info& info) {
  auto copy = std::make_unique<Info>();
  copy->CurrentTime = info.CurrentTime;
  copy->system = info.system;
  copy->Kings() = info.Kings();
  copy->Cities() = info.Cities();
  copy->Generals() = info.Generals();
  return copy;
}

// Merges a checked mod into a copy of the world and runs the world check on the scenario alone and on the
// merged world. Returns the first problem of the merged world that the scenario alone does not have, or ""
// when the merge brings in none; so a packaged scenario with faults of its own refuses no mod for them.
// Problems are told apart by their text, counted: one the merge makes worse reads differently and counts
// as new. A scenario that uses a name twice fails its own load in Check, so it is not compared here.
std::string BreakOfMerge(const ModDocument& mod, const Info& info, const WorldTables& tables) {
  std::unique_ptr<Info> alone = CopyOfWorld(info);
  try {
    ServeRulersAndIndex(*alone);
  } catch (const DataError&) {
    return {};
  }
  std::unordered_map<std::string, int> known;
  for (std::string& problem : CheckWorld(*alone, Setup::Instance(), tables)) ++known[std::move(problem)];

  std::unique_ptr<Info> merged = CopyOfWorld(info);
  Merge(mod, *merged);
  try {
    ServeRulersAndIndex(*merged);
  } catch (const DataError& error) {
    return std::string("the merged world would not load: ") + error.what();
  }
  for (const std::string& problem : CheckWorld(*merged, Setup::Instance(), tables)) {
    auto found = known.find(problem);
    if (found == known.end() || found->second == 0) return "the merged world would break: " + problem;
    --found->second;
  }
  return {};
}

// The file a data-file asset was read from: the app's override file when there is one, else the asset.
std::string SourceOf(const std::string& asset) {
  std::string local = SectionReader::OverridePath(asset);
  return !local.empty() && engine::Files::FileExists(local) ? local : asset;
}

}  // namespace

std::string TimeLoader::FileName(int scenario) {
  if (scenario < 0 || scenario > 9)
    throw std::out_of_range("scenario index " + std::to_string(scenario) + " is not one of 0 to 9");
  return "INI/TIMES" + std::to_string(scenario == 9 ? 0 : scenario + 1);
}

void TimeLoader::LoadTime(int scenario) {
  std::string file = FileName(scenario);
  Info::Reset();
  Info& info = Info::Instance();
  info.CurrentTime = scenario;

  SectionReader reader;
  reader.Open(file);
  if (!reader.HasSection("SYSTEM")) {
    engine::Log::Error("不存在SYSTEM！");
    engine::Log::Warning(file + " has no SYSTEM section: the scenario stays empty");
    return;
  }
  // Sections read as rulers and cities are not read again as roads, whatever their names.
  std::unordered_set<std::string> consumed{"SYSTEM"};

  IB::TimeSystem system = ReadRecord(reader.Keys("SYSTEM"), kHeaderFields);
  info.system = system;

  // The totals are upper bounds: each step stops at the first missing section.
  for (int n = 1; n <= system.TotalKing; ++n) {
    std::string name = Numbered("KING", n);
    if (!reader.HasSection(name)) break;
    IB::King king = ReadRecord(reader.Keys(name), kKingFields);
    king.Sequence = n;
    info.SetKingInfo(std::move(king));
    consumed.insert(name);
  }

  for (int n = 1; n <= system.TotalCity; ++n) {
    std::string name = Numbered("CITY", n);
    if (!reader.HasSection(name)) break;
    KeyReader keys = reader.Keys(name);
    IB::City city = ReadCity(keys, n);
    for (IB::King& king : info.Kings()) {
      if (king.Name != city.King) continue;
      Enter(king.Cities, city.Name, n - 1, keys, "its ruler's cities");
      break;
    }
    info.SetCityInfo(std::move(city));
    consumed.insert(name);
  }

  ReadRoads(reader, consumed);

  std::unordered_map<std::string, int> cities = FirstCityOfName(info);
  for (int n = 1; n <= system.TotalGeneral; ++n) {
    std::string name = "GENERAL" + std::to_string(n);
    if (!reader.HasSection(name)) break;
    KeyReader keys = reader.Keys(name);
    IB::General general = ReadGeneral(keys, n);
    if (auto found = cities.find(general.City); found != cities.end())
      if (OrderedMap<std::string, int>* map = CityMapFor(info.Cities().At(found->second), general.Status))
        Enter(*map, general.Name, n - 1, keys, "his city");
    DeriveAppearanceYear(general, scenario, keys);
    info.SetGeneralInfo(std::move(general));
  }
  reader.Close();
}

ModMerge TimeLoader::LoadMod(int scenario, std::string* refusal) {
  std::string folder = ModPaths::GetModPath();
  std::string path = ModPaths::ModFile(scenario);
  if (folder.empty() || !engine::Files::FolderExists(folder) || !engine::Files::FileExists(path)) return ModMerge::None;
  Info& info = Info::Instance();
  if (info.KingCount() == 0) {
    engine::Log::Warning("mod file " + path + " is not merged: the scenario has no rulers");
    return ModMerge::None;
  }

  engine::Result<ModDocument> mod = ModFile::Load(path);
  std::string fault = mod.Error();
  if (mod) {
    const WorldTables tables = MergeTables(info);
    fault = Validate(*mod, info, tables);
    if (fault.empty()) fault = BreakOfMerge(*mod, info, tables);
  }
  if (!fault.empty()) {
    engine::Log::Error("mod file " + path + " is not merged, the scenario is played without it: " + fault);
    if (refusal) *refusal = fault;
    return ModMerge::Refused;
  }
  for (size_t i = 0; i < mod->cities.size(); ++i) {
    const ModCityInfo& c = mod->cities[i];
    if (!NamesItsCity(c, info))
      engine::Log::Warning("mod file " + path + ": " + Element("CityInfo", i, c.Name) + "city " +
                           std::to_string(c.Sequence) + " of the scenario is \"" +
                           info.Cities().At(c.Sequence - 1).Name + "\", so the entry is passed over");
  }
  size_t kings = mod->kings.size(), generals = mod->generals.size();
  Merge(std::move(*mod), info);
  engine::Log::Info("mod file " + path + " merged: " + std::to_string(kings) + " rulers, " + std::to_string(generals) +
                    " generals");
  return ModMerge::Merged;
}

void TimeLoader::Check() {
  ServeRulersAndIndex(Info::Instance());
  if (const std::function<void()>& step = PostLoadStep()) step();
}

DataPlace TimeLoader::GeneralPlace(int index, std::string key) {
  const Info& info = Info::Instance();
  const IB::General& general = info.Generals().At(index);
  if (!general.IsMod)
    return {SourceOf(FileName(info.CurrentTime)), "GENERAL" + std::to_string(general.Sequence), std::move(key)};
  // The mod's generals follow the scenario's, in the order of their elements.
  int element = 0;
  for (int i = 0; i <= index; ++i) element += info.Generals().At(i).IsMod ? 1 : 0;
  return {ModPaths::ModFile(info.CurrentTime), "GeneralInfo #" + std::to_string(element), std::move(key)};
}

void TimeLoader::LoadPath(int scenario) {
  std::string file = FileName(scenario);
  Info& info = Info::Instance();
  info.ResetPath();
  SectionReader reader;
  reader.Open(file);
  ReadRoads(reader, {});
  info.Paths().MakeLoaded();  // the table is replaced, even by an empty one
  reader.Close();
  info.SetKingName();
  info.SetCityName();
  info.SetGeneralName();
}

void TimeLoader::LoadScenario(int scenario) {
  LoadTime(scenario);
  LoadMod(scenario);
  Check();
}

void TimeLoader::SetPostLoadStep(std::function<void()> step) { PostLoadStorage() = std::move(step); }
const std::function<void()>& TimeLoader::PostLoadStep() { return PostLoadStorage(); }

}  // namespace data::Loader
