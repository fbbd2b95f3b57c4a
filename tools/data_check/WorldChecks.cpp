// Checks of one loaded scenario: its rulers, cities, roads and generals against one another, against the
// shared tables and against the rule constants.
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/SectionReader.h"
#include "data/TimeLoader.h"
#include "data_check/Checks.h"

namespace datacheck::detail {
namespace {

namespace IB = data::InfoBean;
using std::to_string;

// Rounds for the message alone: InsideMap compares the exact values, so a point at x = -0.3 is
// rejected although it prints as 0.
std::string PointText(engine::Vec2 p) {
  std::string text(1, '(');
  text += to_string(std::lround(p.x));
  text += ", ";
  text += to_string(std::lround(p.y));
  return text + ")";
}

// Whether a data-file name is `prefix` followed by digits only (KING07, GENERAL12).
bool IsNumberedSection(const std::string& name, const std::string& prefix) {
  // The name must be longer than the prefix, so a bare KING does not count. KINGDOM passes this
  // test and fails the digit test below. The length is tested first because the iterator offset
  // below needs it.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// One pass over one loaded scenario. The checks read the records and append what they find to the
// shared problem list, then go on with the next record, so a single run reports many faults at
// once. Nothing is corrected in the data.
class WorldCheck {
 public:
  WorldCheck(int scenario, data::Info& info, const Tables& tables, const data::Setup& setup, Problems& problems)
      : scenario_(scenario),
        file_(data::Loader::TimeLoader::FileName(scenario)),
        info_(info),
        tables_(tables),
        setup_(setup),
        problems_(problems) {}

  // No check uses the result of an earlier one, so the order here sets the order in which problems
  // are added and nothing else. A new check can stand anywhere in the list.
  void Run() {
    CheckHeader();
    CheckSections();
    CheckRulers();
    CheckCities();
    CheckRoads();
    for (int i = 0; i < info_.GeneralCount(); ++i) CheckGeneral(info_.Generals().At(i));
    CheckSpecialGenerals();
  }

 private:
  // Files a problem under the scenario's own data file. Faults inside the flag colour file bypass
  // this and go to problems_ directly under that file's name.
  void Add(const std::string& what) { problems_.Add(file_, what); }

  // These two helpers share their names with record types, which is why the types are written
  // IB::General and IB::City throughout the class.
  static std::string General(const IB::General& g) { return "general " + to_string(g.Sequence) + " " + Quote(g.Name); }
  static std::string City(const IB::City& c) { return "city " + to_string(c.Sequence) + " " + Quote(c.Name); }

  // Both edges belong to the map: 0 and the full width or height are still inside.
  bool InsideMap(engine::Vec2 p) const {
    engine::Vec2 size = MapSize();
    return p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y;
  }
  engine::Vec2 MapSize() const {
    const auto& sizes = setup_.controller.MapSize;
    // The size list may be shorter than the number of scenarios. A scenario past its end gets a
    // default Vec2 instead of an index out of range.
    return scenario_ < static_cast<int>(sizes.size()) ? sizes[static_cast<size_t>(scenario_)] : engine::Vec2{};
  }
  std::string MapText() const {
    return "the " + to_string(static_cast<int>(MapSize().x)) + " x " + to_string(static_cast<int>(MapSize().y)) +
           " map";
  }

  void CheckHeader() {
    // The scenario number must be a valid index of timeYear, as there is no fallback here like the
    // one in MapSize.
    int year = setup_.controller.timeYear[static_cast<size_t>(scenario_)];
    if (info_.system.Year != year)
      Add("YEAR + 1 is " + to_string(info_.system.Year) + " but TimeYear of the rule constants says " +
          to_string(year));
    // Titles are indexed from 0: with 5 entries scenarios 0 to 4 have one and scenario 5 is
    // reported. Without the item table there is no header to judge by, so the test is skipped.
    if (tables_.items && scenario_ >= static_cast<int>(info_.morvuSystem.Times.size()))
      Add("no scenario title: the item file's header names " + to_string(info_.morvuSystem.Times.size()) +
          " scenarios (Times01 to Times0" + to_string(rules::kScenarioTitles) + ")");
  }

  // The loader reads KING01, CITY01 and GENERAL1 on and stops at the first number missing or past the
  // total of SYSTEM; every numbered section it did not reach is lost.
  void CheckSections() {
    // Reads the file a second time, because the loaded records cannot show which sections the
    // loader left out.
    data::SectionReader reader;
    reader.Open(file_);
    int kings = 0, cities = 0, generals = 0;
    for (const auto& [name, section] : reader.GetSections()) {
      // The bool adds 0 or 1, so a name is counted under the one prefix it matches.
      kings += IsNumberedSection(name, "KING");
      cities += IsNumberedSection(name, "CITY");
      generals += IsNumberedSection(name, "GENERAL");
    }
    // Sections KING01, KING02 and KING04 with TotalKing 4 give 3 sections but 2 read, which is
    // reported. A total larger than an unbroken run of sections passes, since nothing is lost.
    auto compare = [&](const char* kind, int sections, int loaded, const char* total, int totalValue) {
      if (sections != loaded)
        Add(to_string(sections) + " " + kind + " sections but " + to_string(loaded) + " read (" + total + " " +
            to_string(totalValue) + "; reading stops at the first missing number)");
    };
    compare("KING", kings, info_.KingCount(), "TotalKing", info_.system.TotalKing);
    compare("CITY", cities, info_.CityCount(), "TotalCity", info_.system.TotalCity);
    compare("GENERAL", generals, info_.GeneralCount(), "TotalGeneral", info_.system.TotalGeneral);
  }

  // Null when no general bears the name. The pointer refers to the record inside info_, so nothing
  // is copied or owned.
  const IB::General* FindGeneral(const std::string& name) const {
    const int* index = info_.generalIdx.Find(name);
    return index ? &info_.Generals().At(*index) : nullptr;
  }

  // The ruler at the last index stands for the bandits. He needs a general of his name, but the
  // tests of where that general serves, of owned cities, of flag number and of SELECT pass him
  // over.
  void CheckRulers() {
    const int count = info_.KingCount();
    if (count < 2) {
      Add(to_string(count) + " rulers; at least one besides the bandits (the last ruler) is needed");
      // Leaving here also skips the flag colours, which are checked at the end of this method.
      return;
    }
    bool playable = false;
    std::set<int> flags;
    for (int i = 0; i < count; ++i) {
      const IB::King& king = info_.Kings().At(i);
      std::string who = (i == count - 1 ? "the bandits' ruler " : "ruler ") + Quote(king.Name);
      const IB::General* general = FindGeneral(king.Name);
      if (!general) {
        Add(who + " has no general of his name");
      } else if (i < count - 1 && (general->Status != "登" || !king.Cities.Contains(general->City))) {
        Add(who + " does not serve in one of his cities");
      }
      // From here on the tests concern real rulers alone, so a SELECT value on the bandits does
      // not make the scenario playable.
      if (i == count - 1) continue;
      playable = playable || king.Select >= 1;
      if (king.Cities.Empty()) Add(who + " owns no city");
      // A number out of range is never put into the set. Two rulers with FLAGNUM 0 therefore give
      // two range problems and no report of a shared flag.
      if (king.FlagNum < 1 || king.FlagNum > rules::kMaxFlag)
        Add(who + ": FLAGNUM " + to_string(king.FlagNum) + " is no flag (1 to " + to_string(rules::kMaxFlag) + ")");
      else if (!flags.insert(king.FlagNum).second)
        Add(who + ": FLAGNUM " + to_string(king.FlagNum) + " is another ruler's flag");
    }
    if (!playable) Add("no ruler the player can take (SELECT 1 or more)");
    CheckFlagColours();
  }

  // The flag colours of INI/FLAGCOLOR ("FLAG<nn>=r,g,b"): every ruler's flag (the bandits' RobberFlag
  // included) has one, and any two rulers of the scenario wear colours a player tells apart at a glance, on
  // the map, on the flags and on their generals' armour. A data set without the file has grey flags and is
  // not checked here.
  void CheckFlagColours() {
    data::SectionReader reader;
    reader.Open(kFlagColourFile);
    // A file that cannot be opened ends the check without a problem; a file that opens but lacks
    // the section is reported below.
    if (reader.Error()) return;
    const data::IniSection* colours = reader.FindSection("FLAGCOLOR");
    if (!colours) {
      problems_.Add(kFlagColourFile, "has no section FLAGCOLOR");
      return;
    }
    struct Worn {
      std::string who;
      int flag;
      std::array<float, 3> lab;
    };
    // Holds just the rulers whose colour was found and parsed, so one already reported does not
    // turn up again in the comparison of pairs.
    std::vector<Worn> worn;
    const int count = info_.KingCount();
    for (int i = 0; i < count; ++i) {
      const IB::King& king = info_.Kings().At(i);
      // FlagNum 0 stands for the bandits' flag. A real ruler with 0 is looked up the same way, in
      // addition to his range problem from CheckRulers.
      const int flag = king.FlagNum == 0 ? setup_.controller.robberFlag : king.FlagNum;
      char name[16];
      // Pads to two digits, so flag 7 looks up FLAG07 and flag 12 FLAG12.
      std::snprintf(name, sizeof name, "FLAG%02d", flag);
      const std::string* value = colours->Find(name);
      std::string who = Quote(king.Name) + " (flag " + to_string(flag) + ")";
      if (!value) {
        // A missing entry is filed under the scenario, which asks for the flag; an unreadable
        // value is filed under the colour file, where it stands.
        Add("ruler " + who + " has no flag colour " + name + " in " + kFlagColourFile);
        continue;
      }
      std::optional<std::array<int, 3>> rgb = ParseColour(*value);
      if (!rgb) {
        problems_.Add(kFlagColourFile, std::string(name) + " " + Quote(*value) + " is no colour (r,g,b from 0 to 255)");
        continue;
      }
      worn.push_back({who, flag, Lab(*rgb)});
    }
    // The inner loop starts behind the outer one, so a pair is compared once and no ruler with
    // himself. Three rulers give the pairs 0-1, 0-2 and 1-2.
    for (size_t a = 0; a < worn.size(); ++a)
      for (size_t b = a + 1; b < worn.size(); ++b) {
        // Straight-line distance in L, a and b. Black against white is about 100 apart, and two
        // equal colours are 0 apart, so a shared flag is caught here too.
        float d = std::sqrt(Square(worn[a].lab[0] - worn[b].lab[0]) + Square(worn[a].lab[1] - worn[b].lab[1]) +
                            Square(worn[a].lab[2] - worn[b].lab[2]));
        // The exact distance decides; rounding happens in the message, so both printed numbers can
        // look equal for a near miss.
        if (d < rules::kMinFlagColourDistance)
          Add("rulers " + worn[a].who + " and " + worn[b].who + " wear flag colours too alike (" +
              to_string(std::lround(d)) + " apart in CIELAB, at least " +
              to_string(std::lround(rules::kMinFlagColourDistance)) + " needed)");
      }
  }

  static float Square(float v) { return v * v; }

  // Accepts exactly three groups of digits joined by two commas: "12,200,7" gives 12, 200 and 7.
  // Blanks and signs are refused, as is a fourth group.
  static std::optional<std::array<int, 3>> ParseColour(const std::string& text) {
    std::array<int, 3> rgb{};
    size_t at = 0;
    for (size_t i = 0; i < 3; ++i) {
      size_t end = text.find(',', at);
      // The first two parts must end at a comma and the third must not. "1,2" fails at the second
      // part, "1,2,3,4" at the third.
      if ((i < 2) != (end != std::string::npos)) return std::nullopt;
      std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      // These tests must precede std::stoi, which throws on an empty part and on a number too
      // large for int. Three digits at most keep the value below 1000.
      if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](char c) {
            return c >= '0' && c <= '9';
          }))
        return std::nullopt;
      rgb[i] = std::stoi(part);
      if (rgb[i] > 255) return std::nullopt;
      // After the third part end is npos and this wraps to 0, which does no harm because the loop
      // is over.
      at = end + 1;
    }
    return rgb;
  }

  // sRGB (D65) to CIELAB.
  static std::array<float, 3> Lab(const std::array<int, 3>& rgb) {
    // Undoes the sRGB transfer curve, which is a straight line near black and a power above it. 10
    // / 255 = 0.039 takes the line, 11 / 255 = 0.043 the power.
    auto linear = [](int v) {
      float c = static_cast<float>(v) / 255.0f;
      return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    const float r = linear(rgb[0]), g = linear(rgb[1]), b = linear(rgb[2]);
    // Dividing x and z by the white point brings white to about 1 in x, y and z, so greys end up
    // with a and b near 0.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // The straight branch replaces the cube root near 0, where that is too steep. Both meet at 216
    // / 24389 with the value 6 / 29.
    auto f = [](float t) { return t > 216.0f / 24389.0f ? std::cbrt(t) : (24389.0f / 27.0f * t + 16.0f) / 116.0f; };
    // White has f = 1 and so L = 100; black has f = 16 / 116 and so L = 0.
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
  }

  // Cities name their ruler and officers by text, and an empty name means there is none. An
  // unknown ruler's name is reported, but the city still counts as owned in the tests that follow.
  void CheckCities() {
    for (const IB::City& city : info_.Cities()) {
      std::string who = City(city);
      if (!city.King.empty() && !info_.kingIdx.Contains(city.King))
        Add(who + ": KING " + Quote(city.King) + " is no ruler");
      // An empty post is passed over here. A filled one gets at most one problem: the name is
      // unknown, or the general exists but serves elsewhere.
      for (const auto& [key, officer] : {std::pair{"MAJOR", &city.Major}, std::pair{"WISE", &city.Wise}}) {
        if (officer->empty()) continue;
        if (!info_.generalIdx.Contains(*officer))
          Add(who + ": " + key + " " + Quote(*officer) + " is no general");
        else if (!city.Generals.Contains(*officer))
          Add(who + ": " + key + " " + Quote(*officer) + " does not serve in the city");
      }
      // An owned city needs a governor and at least one general, while an empty WISE is accepted.
      // A city without a ruler must have no generals at all.
      if (!city.King.empty() && city.Major.empty()) Add(who + " belongs to a ruler but has no governor (MAJOR)");
      if (!city.King.empty() && city.Generals.Empty()) Add(who + " belongs to a ruler but no general serves in it");
      if (city.King.empty() && !city.Generals.Empty())
        Add(who + " belongs to no ruler, yet " + to_string(city.Generals.Count()) + " generals serve in it");
      if (city.Generals.Count() > city.GeneralMax())
        Add(who + ": " + to_string(city.Generals.Count()) + " serving generals, room for " +
            to_string(city.GeneralMax()));
      if (!InsideMap(city.Pos)) Add(who + ": POS " + PointText(city.Pos) + " lies outside " + MapText());
      if (!InsideMap(city.FlagPos)) Add(who + ": FLAGPOS " + PointText(city.FlagPos) + " lies outside " + MapText());
      // Both ends of these ranges are allowed, so a city may start with 0 or with exactly the
      // limit.
      if (city.Population < 0 || city.Population > setup_.populationLimit)
        Add(who + ": POPULATION " + to_string(city.Population) + " outside 0 to " + to_string(setup_.populationLimit));
      if (city.Defense < 0 || city.Defense > setup_.defenseLimit)
        Add(who + ": DEFENSE " + to_string(city.Defense) + " outside 0 to " + to_string(setup_.defenseLimit));
      if (city.Money < 0 || city.Money > setup_.moneyLimit)
        Add(who + ": MONEY " + to_string(city.Money) + " outside 0 to " + to_string(setup_.moneyLimit));
    }
  }

  // Tests each road by itself and collects the usable ones as an adjacency list over city indexes,
  // from which the second half finds cities without a road and cities cut off.
  void CheckRoads() {
    const int cities = info_.CityCount();
    std::vector<std::vector<int>> neighbours(static_cast<size_t>(cities));
    for (const IB::Path& road : info_.Paths()) {
      std::string who = "road " + to_string(road.Sequence) + " (" + road.Start + " - " + road.End + ")";
      // Both pointers are null for unknown names. The tests below that need the city records or
      // their indexes ask for both first.
      const int* start = info_.cityIdx.Find(road.Start);
      const int* end = info_.cityIdx.Find(road.End);
      for (const auto& [key, name, index] :
           {std::tuple{"Start", &road.Start, start}, std::tuple{"End", &road.End, end}})
        if (!index) Add(who + ": " + key + " " + Quote(*name) + " is no city");
      if (start && end && *start == *end) Add(who + " leads from a city to itself");
      if (road.Length <= 0) Add(who + ": Length " + to_string(road.Length));
      if (road.Point.size() < 2) Add(who + " has " + to_string(road.Point.size()) + " points, at least 2 needed");
      for (engine::Vec2 p : road.Point)
        if (!InsideMap(p)) Add(who + ": point " + PointText(p) + " lies outside " + MapText());
      // Marching walks the polyline from one city to the other.
      if (start && end && road.Point.size() >= 2) {
        // Direction matters: the first point belongs to the Start city and the last to the End
        // city. A polyline stored backwards between two different places gives both problems.
        const IB::City& from = info_.Cities().At(*start);
        const IB::City& to = info_.Cities().At(*end);
        if (!(road.Point.front() == from.Pos)) Add(who + " does not begin at " + Quote(from.Name) + "'s POS");
        if (!(road.Point.back() == to.Pos)) Add(who + " does not end at " + Quote(to.Name) + "'s POS");
      }
      // A road is entered at both ends, as it joins its cities either way. A road from a city to
      // itself is left out, so a city with no other road is still reported as having none.
      if (start && end && *start != *end) {
        neighbours[static_cast<size_t>(*start)].push_back(*end);
        neighbours[static_cast<size_t>(*end)].push_back(*start);
      }
    }
    // The search below starts at city 0 and needs it to exist.
    if (cities == 0) return;
    for (int i = 0; i < cities; ++i)
      if (neighbours[static_cast<size_t>(i)].empty()) Add(City(info_.Cities().At(i)) + " has no road");
    // Every city must be reachable from every other one.
    std::vector<bool> seen(static_cast<size_t>(cities), false);
    // Searches the graph from city 0. As roads count both ways, reaching the rest from one city
    // proves that any city can reach any other.
    std::vector<int> todo{0};
    seen[0] = true;
    int reached = 1;
    while (!todo.empty()) {
      int at = todo.back();
      todo.pop_back();
      for (int next : neighbours[static_cast<size_t>(at)])
        if (!seen[static_cast<size_t>(next)]) {
          // Marked when pushed, not when popped, so a city with several roads is stacked and
          // counted once. With roads 0-1 and 1-2 and a lone city 3, reached ends at 3 of 4.
          seen[static_cast<size_t>(next)] = true;
          ++reached;
          todo.push_back(next);
        }
    }
    if (reached != cities) {
      std::string cut;
      // Lists the unreached cities by name. If city 0 is itself the lone one, the list holds the
      // others instead.
      for (int i = 0; i < cities; ++i)
        if (!seen[static_cast<size_t>(i)]) cut += (cut.empty() ? "" : ", ") + info_.Cities().At(i).Name;
      Add("the road graph is not connected: " + Counted(static_cast<size_t>(cities - reached), "city", "cities") +
          " cannot be reached from " + Quote(info_.Cities().At(0).Name) + " (" + cut + ")");
    }
  }

  void CheckItem(const IB::General& g, const char* slot, const std::string& name, const char* type) {
    if (!tables_.items) return;
    // The item is found by name. An unknown name ends the check, since type, reservation and class
    // can be read only from the record; those three are then tested independently, so one item may
    // give several problems.
    const int* index = info_.morvuIdx.Find(name);
    if (!index) {
      Add(General(g) + ": " + slot + " " + Quote(name) + " is no item");
      return;
    }
    const IB::Morvu& item = info_.Morvus().At(*index);
    if (item.Type != type) Add(General(g) + ": " + slot + " " + Quote(name) + " is a " + item.Type);
    const std::vector<int>& only = item.GeneralsExclusive;
    // An empty list leaves the item open to anyone; otherwise it must hold the general's Sequence
    // number.
    if (!only.empty() && std::find(only.begin(), only.end(), g.Sequence) == only.end())
      Add(General(g) + ": " + slot + " " + Quote(name) + " is reserved for other generals");
    // Class 0 items are for warriors and versatile generals, class 1 items for officials and versatile ones.
    if ((item.Class == 0 && g.Class == 1) || (item.Class == 1 && g.Class == 0))
      Add(General(g) + ": " + slot + " " + Quote(name) + " of CLASS " + to_string(item.Class) +
          " cannot be worn by a general of CLASS " + to_string(g.Class));
  }

  // A general's codes of troop types or formations, and the one in use.
  void CheckCodes(const IB::General& g, const char* key, const std::vector<std::string>& codes, const char* useKey,
                  const std::string& use, const data::OrderedMap<std::string, int>& table, const char* kind) {
    // An unknown code in the list is reported by itself, apart from the question of which code is
    // in use.
    for (const std::string& code : codes)
      if (!table.Contains(code)) Add(General(g) + ": " + key + " code " + Quote(code) + " is no " + kind);
    // Tests against the general's own list, not the table. With an empty list, whatever he uses is
    // reported.
    if (std::find(codes.begin(), codes.end(), use) == codes.end())
      Add(General(g) + ": " + useKey + " " + Quote(use) + " is not one of his " + key);
  }

  // A slot holds a level and a number counted from 1, and -1,-1 marks it empty. The tests form a
  // chain, so the size is settled before the entries are read and a slot gives one problem at
  // most.
  void CheckSlots(const IB::General& g, const char* key, bool skills) {
    const int count = skills ? info_.MagicCount() : info_.WiseCount();
    for (int i = 1; i <= rules::kSkillSlots; ++i) {
      const std::vector<int>& slot = skills ? g.SkillSlot(i) : g.WiseSkillSlot(i);
      std::string where = General(g) + ": " + key + to_string(i);
      if (slot.size() != 2) {
        Add(where + " must be \"level,number\"");
      } else if ((slot[0] == -1) != (slot[1] == -1)) {
        // With one entry -1 and the other not, as in "-1,5", the slot is neither empty nor usable.
        // Past this test both entries are -1 or neither is.
        Add(where + " " + to_string(slot[0]) + "," + to_string(slot[1]) + " is half empty");
      } else if (slot[1] != -1 && (slot[1] < 1 || slot[1] > count)) {
        // With 40 skills, "5,40" passes and "5,41" or "5,0" is reported.
        Add(where + " names " + (skills ? "skill " : "stratagem ") + to_string(slot[1]) + ", which does not exist (" +
            to_string(count) + (skills ? " skills)" : " stratagems)"));
      } else if (slot[0] != -1 && (slot[0] < 1 || slot[0] > setup_.lvLimit)) {
        Add(where + " unlocks at level " + to_string(slot[0]) + ", which no general reaches (1 to LvLimit " +
            to_string(setup_.lvLimit) + ")");
      }
    }
  }

  void CheckRange(const IB::General& g, const char* key, int value, int least, int most) {
    if (value < least || value > most)
      Add(General(g) + ": " + key + " " + to_string(value) + " outside " + to_string(least) + " to " + to_string(most));
  }

  // Names and numbers that may be absent are tested for their empty value first ("", -1 or 0,
  // depending on the field), so a field left blank on purpose raises no problem.
  void CheckGeneral(const IB::General& g) {
    std::string who = General(g);
    if (g.Status != "登" && g.Status != "野" && g.Status != "未") Add(who + ": Status " + Quote(g.Status));
    if (!g.City.empty() && !info_.cityIdx.Contains(g.City)) Add(who + ": CITY " + Quote(g.City) + " is no city");
    if (g.Status == "登" && g.City.empty()) Add(who + " serves (Status 登) but has no CITY");
    if (static_cast<int>(g.Pos.size()) != 10)
      Add(who + ": POS has " + to_string(g.Pos.size()) + " entries, one per scenario (10) needed");
    if (g.Status == "未" && g.PosTime == 0) Add(who + " has not appeared yet but has no year to appear (POSTIME)");
    if (!g.Blood.empty() && !info_.generalIdx.Contains(g.Blood))
      Add(who + ": BLOOD " + Quote(g.Blood) + " is no general");
    if (!g.LoyalKing.empty() && !info_.kingIdx.Contains(g.LoyalKing))
      Add(who + ": LoyalKing " + Quote(g.LoyalKing) + " is no ruler");

    // Weapon and horse are looked up even when the name is empty; the third slot is optional.
    CheckItem(g, "Weapon", g.Weapon, "JEWEL_WEAPON");
    CheckItem(g, "Horse", g.Horse, "JEWEL_HORSE");
    if (!g.Thing.empty()) CheckItem(g, "Thing", g.Thing, "JEWEL_THING");
    // Captured is an item number from 1, with -1 for none. The upper end is known only when the
    // item table is loaded.
    if (tables_.items && g.Captured != -1 && (g.Captured < 1 || g.Captured > info_.MorvuCount()))
      Add(who + ": Captured names item " + to_string(g.Captured) + ", which does not exist (" +
          to_string(info_.MorvuCount()) + " items)");
    if (g.Drop != -1 && (g.Drop < 2000 || g.Drop > 2004))
      Add(who + ": Drop " + to_string(g.Drop) + " is no spoils list");

    // Each of these groups needs its table. Without it the codes and numbers could not be judged,
    // so the group is skipped.
    if (tables_.forces) CheckCodes(g, "Force", g.Force, "UseForce", g.UseForce, info_.forceSimpleIdx, "troop type");
    if (tables_.formations)
      CheckCodes(g, "BattleArray", g.BattleArray, "UseBattleArray", g.UseBattleArray, info_.formationSimpleIdx,
                 "formation");
    if (tables_.magic) {
      CheckSlots(g, "SKILL", true);
      CheckSlots(g, "WISESKILL", false);
      // Here 0 stands for none, unlike the -1 of the skill slots; a negative number is reported.
      if (g.PassiveSkill != 0 && (g.PassiveSkill < 1 || g.PassiveSkill > info_.MagicCount()))
        Add(who + ": PASSIVESKILL " + to_string(g.PassiveSkill) + " is no skill (0 for none, else 1 to " +
            to_string(info_.MagicCount()) + ")");
    }
    // Just the property number is tested, with -1 for an unused slot; the value beside it may be
    // anything.
    for (int i = 1; i <= 3; ++i) {
      const std::vector<int>& slot = g.HidePropertiesSlot(i);
      if (slot.size() != 2)
        Add(who + ": HIDEPROPERTIES" + to_string(i) + " must be \"number,value\"");
      else if (slot[0] != -1 && (slot[0] < 1 || slot[0] > rules::kHiddenProperties))
        Add(who + ": HIDEPROPERTIES" + to_string(i) + " names property " + to_string(slot[0]) + " (1 to " +
            to_string(rules::kHiddenProperties) + ")");
    }
    // Line numbers count from 1, so the size of the list is itself a valid number.
    if (tables_.message2) {
      int lines = static_cast<int>(tables_.message2Record.LinesMS.size());
      if (g.MsLines < 1 || g.MsLines > lines)
        Add(who + ": MSLINES " + to_string(g.MsLines) + " is none of the " + to_string(lines) + " LINESMS lines");
      int two = static_cast<int>(tables_.message2Record.LinesBossTwo.size());
      for (int line : g.Lines)
        if (line < 1 || line > two)
          Add(who + ": LINES names line " + to_string(line) + " of the " + to_string(two) + " LINES_BOSS_TWO lines");
    }

    CheckRange(g, "TYPE", g.Type, rules::kMinBodyType, rules::kMaxBodyType);
    CheckRange(g, "CLASS", g.Class, 0, 2);
    CheckRange(g, "BaseHP", g.HPMax, 0, setup_.hmLimit);
    CheckRange(g, "BaseMP", g.MPMax, 0, setup_.hmLimit);
    CheckRange(g, "Loyal", g.Loyal, 0, setup_.loyalLimit);
    CheckRange(g, "Spirit", g.Spirit, 0, setup_.spiritLimit);
    CheckRange(g, "BaseEXP", g.EXP, 0, setup_.expLimit);
    if (g.Boss != -1 && (g.Boss < 1 || g.Boss > 8)) Add(who + ": BOSS " + to_string(g.Boss) + " is no special kind");
  }

  // Band leaders and members (kinds 3 to 8) and the temporary generals (kind 2) come only from the pools of
  // unplaced special generals; one who does not stand there never appears.
  void CheckSpecialGenerals() {
    // Counts, by special kind, the generals that pass the test below. One who fails is left out,
    // so the sole general of a kind can cause two problems: his own and the missing kind.
    std::map<int, int> pooled;
    for (const IB::General& g : info_.Generals()) {
      if (g.Boss < 2 || g.Boss > 8) continue;
      if (!data::Info::IsUnplacedSpecial(g, g.Boss)) {
        Add(General(g) + " of special kind " + to_string(g.Boss) +
            " never appears: it needs POSTIME 99999, no CITY, Status 未 and a 未 in POS");
        continue;
      }
      ++pooled[g.Boss];
      // More than three numbers are accepted; fewer are reported, though the general still counts
      // for his kind.
      if (g.Boss == 2 && g.Lines.size() < 3)
        Add(General(g) + ": a temporary general needs three LINES numbers, not " + to_string(g.Lines.size()));
    }
    // Reading a kind that was never counted creates it with 0, so the loop needs no lookup first.
    for (int kind = 2; kind <= 8; ++kind)
      if (!pooled[kind]) Add("no general of special kind " + to_string(kind) + " for the random events");
  }

  int scenario_;
  // Serves both as the heading of the problems and as the path CheckSections opens.
  std::string file_;
  // The references here and below belong to the caller and must outlive the object, which
  // CheckWorld ensures by using it within one call.
  data::Info& info_;
  // Also tells which shared tables were loaded, and so which checks can run.
  const Tables& tables_;
  const data::Setup& setup_;
  Problems& problems_;
};

}  // namespace

void CheckWorld(int scenario, data::Info& info, const Tables& tables, const data::Setup& setup, Problems& problems) {
  WorldCheck(scenario, info, tables, setup, problems).Run();
}

}  // namespace datacheck::detail
