// What a world may hold. For every number of the calendar, the rulers, cities, generals, armies and bands:
// its range; for every name or number that stands for a record or a table entry: that it finds one. The
// setup's rule limits give the ranges they name (loyalty, spirit, fatigue, HP and MP maxima, experience,
// level, population, defence, money); every other number gets a bound under which no rule of a campaign
// as long as the longest year limit can overflow its arithmetic with it.
//
// One statement for every way a world comes in or goes out: the scenario loader and the mod merge judge a
// world by it through data::CheckWorld, the save load refuses a slot whose world breaks it, and the save
// write refuses to write one (so no slot is written that the load would refuse).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>

#include "data/Boss.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "data/ShortText.h"

namespace data {

// The tables the records of a world name. A table the data set does not have (empty, or a count of 0) is
// not checked against.
struct WorldTables {
  std::unordered_set<std::string> items;  // item names
  int itemCount = 0;                      // the item table's size; ruler item lists are indexes into it
  int skills = 0;                         // skills, numbered from 1 (also the passive skills)
  int stratagems = 0;                     // stratagems, numbered from 1
  int properties = 0;                     // special properties, numbered from 1
  std::unordered_set<std::string> formations;
  std::unordered_set<std::string> troopTypes;
  // Whether every ruler's item list must hold every item of the table. A running game gives every ruler
  // the whole table at its start (counts of 0 included) and the rules look items up in it; a scenario
  // just loaded has given nobody items yet.
  bool everyItemListed = false;

  // From the tables the database has loaded (the special properties only when its dialogue texts are).
  static WorldTables Of(const Info& info);
};

// The kinds of records, in the order they are judged.
enum class RecordKind { Calendar, Ruler, City, General, Army, Band };

// One value the world may not hold.
struct LimitFault {
  RecordKind kind = RecordKind::Calendar;
  int position = 0;       // 1-based among the records of its kind
  std::string name;       // the record's name, "" when it has none
  std::string attribute;  // the attribute (field) name as the save and mod files write it
  std::string label;      // the value in words, as the world check names it ("strength")
  std::string value;      // as found: a number, or a quoted name
  std::string rule;       // what it breaks: "outside [0, 100]", "not an item"

  // "AllGeneral #3 \"name\": BaseSTR 2147483647 is outside [0, 10000]", the element named by the reader.
  std::string InElement(const std::string& element) const;
  // "strength is 2147483647, outside [0, 10000]", for the world check's own lines about a record.
  std::string InWords() const;
};

class WorldLimits {
 public:
  // The bounds no rule limit gives.
  static constexpr int kAbilityMax = 10000;  // base strength and intellect; added ones lie within +-this
  static constexpr int kTroopMax = 1000;     // soldiers and knights of one general (the rules stop at 100)
  static constexpr int kCountMax = 1000000;  // counters, item counts, reservists, months and other numbers
  static constexpr int kSkillLevelMax = 1000;
  // An army brings its money into a city in full, past the money limit, so money is held to a bound of its
  // own: a thousand cities' worth of the limit (more than every city of a world could send to one), and never
  // past half an int, so that two such sums still fit in one.
  static int MoneyMax(const Setup& setup);

  using Sink = std::function<void(LimitFault)>;

  WorldLimits(const Setup& setup, WorldTables tables, int scenario);

  // The calendar: the year from the scenario's start year to that plus the longest year limit + 1, the
  // month 1 to 12, the day within its month.
  void Calendar(const InfoBean::TimeSystem& time, const Sink& sink) const;
  // One record's values, its references to the tables, and (for a record of `world`) its references to
  // the world's other records by name. `world` may be null: a lone record (a mod's general before the
  // merge) is judged by its values and the tables alone.
  void Ruler(const InfoBean::King& king, int position, const Sink& sink) const;
  void City(const InfoBean::City& city, int position, const Info* world, const Sink& sink) const;
  void General(const InfoBean::General& general, int position, const Info* world, const Sink& sink) const;
  void Army(const InfoBean::Army& army, int position, const Info* world, const Sink& sink) const;

  // The city and ruler names of one world as its name maps hold them, for the lookups of all its records:
  // a check of the whole world makes them once rather than hashing every name through the maps.
  struct WorldNames {
    explicit WorldNames(const Info& world);
    const Info& world;
    ShortNameSet cities, kings;
  };
  // As above, for a record of the world the names were taken from.
  void General(const InfoBean::General& general, int position, const WorldNames& names, const Sink& sink) const;
  void Army(const InfoBean::Army& army, int position, const WorldNames& names, const Sink& sink) const;
  void Band(const Boss& band, int position, const Sink& sink) const;

  // Every record of the world in the order above (calendar, rulers, cities, generals, armies, bands).
  void Run(const Info& world, const Sink& sink) const;
  // The first fault of the world, or an empty fault (empty attribute) when it holds.
  LimitFault First(const Info& world) const;

  // The days of a month of a year (February has 29 in a leap year); 30 for a month that is not 1 to 12.
  static int MonthDays(int month, int year);

  // A set of table names that is hashed at any size (the standard set walks a small one name by name).
  using NameSet = ShortNameSet;

 private:
  // What the world's name lookups need: its name maps, or the names taken from them.
  struct Places {
    const Info* world;
    const WorldNames* names;
    bool City(const std::string& name) const {
      return names ? names->cities.count(name) != 0 : world->cityIdx.Contains(name);
    }
    bool Ruler(const std::string& name) const {
      return names ? names->kings.count(name) != 0 : world->kingIdx.Contains(name);
    }
  };
  void General(const InfoBean::General& general, int position, const Places& places, const Sink& sink) const;
  void Army(const InfoBean::Army& army, int position, const Places& places, const Sink& sink) const;

  const Setup& setup_;
  WorldTables tables_;
  NameSet items_, formations_, troopTypes_;  // the names of tables_, for the lookups of every record
  int startYear_;
  int lastYear_;
};

}  // namespace data
