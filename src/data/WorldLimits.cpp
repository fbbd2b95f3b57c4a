/*
 * Measures the records of a world against number ranges and name tables and passes each fault to
 * the caller's sink; it changes no record and does not stop at a fault. Each check wraps the sink
 * in a RecordSink that adds the record's kind, position and name. A table that is empty or has a
 * count of zero switches off the checks that depend on it, so a world can be judged with only part
 * of its tables. Run takes a whole world through the checks, and First keeps just the earliest
 * fault.
 */
#include "data/WorldLimits.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace data {
namespace {

namespace IB = InfoBean;

// The quotes keep an empty name visible in a message.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Reports the faults of one record under its kind, position and name.
class RecordSink {
 public:
  // The name is the record's own and outlives the sink; a record without one passes none.
  RecordSink(const WorldLimits::Sink& sink, RecordKind kind, int position, const std::string* name = nullptr)
      : sink_(sink), kind_(kind), position_(position), name_(name) {}

  // The fault is built and handed over at once. A record without a name, such as an army, gives an
  // empty one, which InElement then leaves out.
  void Report(const std::string& attribute, const std::string& label, std::string value, std::string rule) const {
    sink_(LimitFault{kind_, position_, name_ ? *name_ : std::string(), attribute, label, std::move(value),
                     std::move(rule)});
  }

  // A number within [lo, hi].
  void Range(const char* attribute, const char* label, int64_t value, int64_t lo, int64_t hi) const {
    // Both ends are allowed. The 64-bit parameters take int fields as well as bounds made from a
    // container's size without narrowing.
    if (value < lo || value > hi) OutOfRange(attribute, label, value, lo, hi);
  }
  // A number within [lo, hi], or one of the values standing for "none".
  void RangeOr(const char* attribute, const char* label, int value, int none, int64_t lo, int64_t hi) const {
    // The value for "none" passes even though it lies outside the range: a Captured of -1 is
    // accepted while 0, below its range of 1 to itemCount, is reported.
    if (value != none) Range(attribute, label, value, lo, hi);
  }
  // A name found in a set (not checked when the set is empty); "" is allowed when `emptyAllowed`.
  void Known(const char* attribute, const char* label, const std::string& name, const WorldLimits::NameSet& known,
             bool emptyAllowed, const char* what) const {
    if (known.empty() || (emptyAllowed && name.empty()) || known.count(name)) return;
    Report(attribute, label, Quoted(name), std::string("not ") + what);
  }

 private:
  // Out of line: nearly every value is within its range, and the check stays small where it is made.
  [[gnu::noinline]] void OutOfRange(const char* attribute, const char* label, int64_t value, int64_t lo,
                                    int64_t hi) const {
    // A month of 13 gives the value "13" and the rule "outside [1, 12]".
    Report(attribute, label, std::to_string(value), "outside [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
  }

  // Held by reference, as is the name, so a RecordSink should live no longer than the check that
  // makes it.
  const WorldLimits::Sink& sink_;
  RecordKind kind_;
  int position_;
  const std::string* name_;
};

// The largest value of a setup limit as a bound (a setup file could give a negative one).
int64_t Limit(int value) { return std::max(value, 0); }

}  // namespace

// Copies what the limits need out of the database, so the result does not follow later changes of
// its tables. It does not set everyItemListed, which keeps its default.
WorldTables WorldTables::Of(const Info& info) {
  WorldTables tables;
  for (const IB::Morvu& item : info.Morvus()) tables.items.insert(item.Name);
  tables.itemCount = info.MorvuCount();
  tables.skills = info.MagicCount();
  tables.stratagems = info.WiseCount();
  // The number of special properties is the number of their names in the message texts; while
  // those are not loaded, the count keeps its default.
  if (const IB::Message2* texts = info.LoadedMessage2())
    tables.properties = static_cast<int>(texts->ProbabilityName.size());
  // Formations are known by Simple and troop types by Warfare, since those are the texts a
  // general's BattleArray and Force entries are compared with.
  for (const IB::Formation& f : info.Formations()) tables.formations.insert(f.Simple);
  for (const IB::Force& f : info.Forces()) tables.troopTypes.insert(f.Warfare);
  return tables;
}

// For a place in a data file. With the element GENERAL, position 4 and name X, a Class of 3 reads:
// GENERAL #4 "X": Class 3 is outside [0, 2].
std::string LimitFault::InElement(const std::string& element) const {
  std::string where = element + " #" + std::to_string(position);
  if (!name.empty()) where += " " + Quoted(name);
  return where + ": " + attribute + " " + value + " is " + rule;
}

// For a sentence about a record already named: the same fault reads "class is 3, outside [0, 2]",
// and the caller puts the owner before it.
std::string LimitFault::InWords() const { return label + " is " + value + ", " + rule; }

// The lookup sets are filled from the member tables_, because the parameter has already been moved
// from by then. The setup is kept by reference and read at each check, whereas the years are
// worked out once here.
WorldLimits::WorldLimits(const Setup& setup, WorldTables tables, int scenario)
    : setup_(setup),
      tables_(std::move(tables)),
      items_(tables_.items.begin(), tables_.items.end()),
      formations_(tables_.formations.begin(), tables_.formations.end()),
      troopTypes_(tables_.troopTypes.begin(), tables_.troopTypes.end()) {
  const auto& years = setup.controller.timeYear;
  // A scenario number outside the list takes the nearest entry: with ten years, 12 reads the last
  // and -1 the first. The list must hold at least one year.
  startYear_ = years[static_cast<size_t>(std::clamp(scenario, 0, static_cast<int>(years.size()) - 1))];
  int longest = 0;
  for (int limit : setup.yearLimit) longest = std::max(longest, limit);
  // The longest of the year limits counts, capped at kCountMax, and one more year is allowed after
  // it: a start in 200 with limits of 30 and 50 years gives 251. Negative limits count as 0.
  lastYear_ = startYear_ + std::min(longest, kCountMax) + 1;
}

int WorldLimits::MonthDays(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 30, 31, 30, 31, 30};
  // Calendar asks for the days even when the month itself is faulty; this answer keeps the table
  // index in range and still gives the day a bound.
  if (month < 1 || month > 12) return 30;
  // The Gregorian leap rule: 204 and 400 are leap years, 200 is not.
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

void WorldLimits::Calendar(const IB::TimeSystem& time, const Sink& sink) const {
  RecordSink r(sink, RecordKind::Calendar, 1);
  r.Range("Year", "the year", time.Year, startYear_, lastYear_);
  r.Range("Month", "the month", time.Month, 1, 12);
  // The upper bound follows the record's own month and year, so day 29 in month 2 passes only in a
  // leap year.
  r.Range("Day", "the day", time.Day, 1, MonthDays(time.Month, time.Year));
  r.Range("TotalKing", "the ruler total", time.TotalKing, 0, kCountMax);
  r.Range("TotalGeneral", "the general total", time.TotalGeneral, 0, kCountMax);
  r.Range("TotalCity", "the city total", time.TotalCity, 0, kCountMax);
}

void WorldLimits::Ruler(const IB::King& king, int position, const Sink& sink) const {
  RecordSink r(sink, RecordKind::Ruler, position, &king.Name);
  r.Range("FlagNum", "flag", king.FlagNum, 0, kCountMax);
  r.Range("Select", "music", king.Select, 0, kCountMax);
  r.Range("Type", "behaviour", king.Type, 0, kCountMax);
  r.Range("Active", "state", king.Active, 0, 1);
  for (const auto& [item, count] : king.Morvus) {
    // Item numbers in a ruler's store count from 0, so a table of 50 items allows 0 to 49. A
    // general's Captured counts from 1 instead.
    if (tables_.itemCount > 0 && (item < 0 || item >= tables_.itemCount))
      r.Report("MorvuId", "item", std::to_string(item),
               "no item of the table (0 to " + std::to_string(tables_.itemCount - 1) + ")");
    if (count < 0 || count > kCountMax)
      r.Report("MorvuNum", "count of item " + std::to_string(item), std::to_string(count),
               "outside [0, " + std::to_string(kCountMax) + "]");
  }
  // Asked only when the tables demand a complete store. The first missing item is reported and the
  // loop ends, so a ruler with an empty store gives one line and not one per item.
  if (tables_.everyItemListed)
    for (int item = 0; item < tables_.itemCount; ++item)
      if (!king.Morvus.Contains(item)) {
        r.Report("MorvuId", "item list", "of " + std::to_string(king.Morvus.Count()) + " items",
                 "without item " + std::to_string(item) + " of the table");
        break;
      }
}

int WorldLimits::MoneyMax(const Setup& setup) {
  // The setup gives the limit in thousands. The product is made in 64 bits, since a limit of
  // 3000000 would overflow an int, and is then capped at half the int range, so that two sums at
  // the bound can still be added in an int.
  const int64_t bound = std::min<int64_t>(int64_t{1000} * Limit(setup.moneyLimit), std::numeric_limits<int>::max() / 2);
  return static_cast<int>(bound);
}

void WorldLimits::City(const IB::City& city, int position, const Info* world, const Sink& sink) const {
  RecordSink r(sink, RecordKind::City, position, &city.Name);
  r.Range("Type", "type", city.Type, 0, 1);
  // Limit turns a negative setup value into 0, so the range stays in order and only 0 is accepted.
  r.Range("Population", "population", city.Population, 0, Limit(setup_.populationLimit));
  r.Range("Defense", "defence", city.Defense, 0, Limit(setup_.defenseLimit));
  r.Range("Money", "money", city.Money, 0, MoneyMax(setup_));
  r.Range("Rate", "rate", city.Rate, -kCountMax, kCountMax);
  r.Range("Reservist", "reservists", city.Reservist, 0, kCountMax);
  r.Range("Autonomy", "autonomy", city.Autonomy, 0, 4);
  (void)world;
}

// The names are gathered once, for checks that look up many records in turn. A name added to the
// maps afterwards is not found here, so make a new object when the world's rulers or cities
// change.
WorldLimits::WorldNames::WorldNames(const Info& world) : world(world) {
  for (const auto& [name, index] : world.cityIdx) cities.Insert(name);
  for (const auto& [name, index] : world.kingIdx) kings.Insert(name);
}

// With a null world the city and ruler names are not looked up; the general's own values are still
// judged.
void WorldLimits::General(const IB::General& g, int position, const Info* world, const Sink& sink) const {
  General(g, position, Places{world, nullptr}, sink);
}

// Gives the lookups the names collected beforehand, which suits a pass over all generals of a
// world.
void WorldLimits::General(const IB::General& g, int position, const WorldNames& names, const Sink& sink) const {
  General(g, position, Places{&names.world, &names}, sink);
}

// As with the generals, a null world leaves out only the test of the start and end cities.
void WorldLimits::Army(const IB::Army& army, int position, const Info* world, const Sink& sink) const {
  Army(army, position, Places{world, nullptr}, sink);
}

void WorldLimits::Army(const IB::Army& army, int position, const WorldNames& names, const Sink& sink) const {
  Army(army, position, Places{&names.world, &names}, sink);
}

void WorldLimits::General(const IB::General& g, int position, const Places& places, const Sink& sink) const {
  RecordSink r(sink, RecordKind::General, position, &g.Name);
  r.Range("BaseSTR", "strength", g.BaseSTR, 0, kAbilityMax);
  r.Range("BaseINT", "intellect", g.BaseINT, 0, kAbilityMax);
  r.Range("AddSTR", "added strength", g.AddSTR, -kAbilityMax, kAbilityMax);
  r.Range("AddINT", "added intellect", g.AddINT, -kAbilityMax, kAbilityMax);
  r.Range("HPMax", "HP maximum", g.HPMax, 0, Limit(setup_.hmLimit));
  r.Range("MPMax", "MP maximum", g.MPMax, 0, Limit(setup_.hmLimit));
  // Current HP and MP are bounded by the record's own maximum. A negative maximum counts as 0
  // here, so HPMax -5 with HP 0 is reported once, for the maximum, and not again for HP.
  r.Range("HP", "HP", g.HP, 0, std::max(g.HPMax, 0));
  r.Range("MP", "MP", g.MP, 0, std::max(g.MPMax, 0));
  r.Range("Loyal", "loyalty", g.Loyal, 0, Limit(setup_.loyalLimit));
  r.Range("Spirit", "spirit", g.Spirit, 0, Limit(setup_.spiritLimit));
  r.Range("Level", "level", g.Level, 0, Limit(setup_.lvLimit));
  r.Range("EXP", "experience", g.EXP, 0, Limit(setup_.expLimit));
  r.Range("Tire", "fatigue", g.Tire, 0, Limit(setup_.tireLimit));
  r.Range("Prison", "prison state", g.Prison, 0, 1);
  r.Range("Constancy", "constancy", g.Constancy, -kCountMax, kCountMax);
  // Body types: the ordinary figures 1 to 15 and the big ones of the setup (0, a record's default, draws none).
  int bodies = 15;
  // The highest allowed figure is the largest of 15 and the setup's big ones, capped at kCountMax:
  // big figures 20 and 31 allow 0 to 31.
  for (int big : setup_.bigBodyType) bodies = std::max(bodies, big);
  r.Range("Type", "body type", g.Type, 0, std::min(bodies, kCountMax));
  r.RangeOr("Drop", "spoils class", g.Drop, -1, 0, kCountMax);
  if (tables_.itemCount > 0) r.RangeOr("Captured", "capture item", g.Captured, -1, 1, tables_.itemCount);
  r.Range("NameNum", "name length", g.NameNum, 0, kCountMax);
  r.Range("Sex", "sex", g.Sex, 0, kCountMax);
  r.Range("Children", "children", g.Children, 0, kCountMax);
  r.Range("Probability", "property chance", g.Probability, 0, 100);
  r.Range("PassiveSkillNum", "passive skill uses", g.PassiveSkillNum, 0, kCountMax);
  r.Range("Class", "class", g.Class, 0, 2);
  r.Range("Boss", "special kind", g.Boss, -1, 8);
  // -1 marks a line that is not set. MsLines below accepts the same value by starting its range at
  // -1.
  for (int line : g.Lines) r.RangeOr("Lines", "line", line, -1, 0, kCountMax);
  r.Range("MsLines", "instant-kill line", g.MsLines, -1, kCountMax);
  r.Range("PosTime", "appearance year", g.PosTime, -kCountMax, kCountMax);
  r.Range("SoldierMax", "soldier maximum", g.SoldierMax, 0, kTroopMax);
  r.Range("SoldierCur", "soldiers", g.SoldierCur, 0, kTroopMax);
  r.Range("KnightMax", "knight maximum", g.KnightMax, 0, kTroopMax);
  r.Range("KnightCur", "knights", g.KnightCur, 0, kTroopMax);
  r.Range("Win", "wins", g.Win, 0, kCountMax);
  r.Range("Lose", "losses", g.Lose, 0, kCountMax);
  r.Range("Busy", "busy state", g.Busy, 0, 1);
  r.Range("Active", "state", g.Active, 0, 1);
  r.Range("Month", "months left", g.Month, 0, kCountMax);

  // Skill, stratagem and property slots: [unlock level, number] and [property, value]; -1 for none.
  auto numbered = [&](const auto& attribute, const char* label, int number, int count, const char* table) {
    // Numbers count from 1, so 0 is a fault here; -1 means none, and a count of 0 means there is
    // no table to judge by. With 100 skills, 120 is reported as "no skill (1 to 100)". The
    // attribute comes as a callable, so its text is built only for a fault.
    if (number == -1 || count == 0 || (number >= 1 && number <= count)) return;
    r.Report(attribute(), label, std::to_string(number),
             std::string("no ") + table + " (1 to " + std::to_string(count) + ")");
  };
  // A slot's attribute is its family's name and number ("Skill3"), put together for a fault only.
  auto slot = [&](const char* family, int i, const std::vector<int>& values, int count, const char* table,
                  bool levelFirst) {
    auto attribute = [family, i] { return family + std::to_string(i); };
    // Both numbers are read below, so a shorter slot is reported and left at once.
    if (values.size() < 2) {
      r.Report(attribute(), "slot", "of " + std::to_string(values.size()) + " numbers", "not a pair");
      return;
    }
    // The two kinds of slot hold their numbers in opposite order: a skill slot {10, 42} is skill
    // 42 unlocked at level 10, a property slot {3, 50} is property 3 with value 50.
    const int number = levelFirst ? values[1] : values[0];
    const int other = levelFirst ? values[0] : values[1];
    numbered(attribute, "slot", number, count, table);
    if (levelFirst) {
      // The bounds are tested before Range tests them again, because calling it directly would
      // build the attribute's text for every good slot too. An unlock level of -1 passes.
      if (other != -1 && (other < 0 || other > kSkillLevelMax))
        r.Range(attribute().c_str(), "unlock level", other, 0, kSkillLevelMax);
    } else if (other < -kCountMax || other > kCountMax) {
      r.Range(attribute().c_str(), "property value", other, -kCountMax, kCountMax);
    }
  };
  // The slot accessors count from 1, and the same number ends the attribute's name in a report.
  for (int i = 1; i <= 8; ++i) {
    slot("Skill", i, g.SkillSlot(i), tables_.skills, "skill", true);
    slot("WiseSkill", i, g.WiseSkillSlot(i), tables_.stratagems, "stratagem", true);
  }
  for (int i = 1; i <= 3; ++i)
    slot("HideProperties", i, g.HidePropertiesSlot(i), tables_.properties, "special property", false);
  // 0 and -1 stand for no passive skill.
  r.Range("PassiveSkill", "passive skill", g.PassiveSkill, -1, kCountMax);
  // 0 must be kept away from numbered, which would report it; -1 passes there by itself. The range
  // above still bounds the number when no skill table is loaded.
  if (g.PassiveSkill != 0)
    numbered([] { return std::string("PassiveSkill"); }, "passive skill", g.PassiveSkill, tables_.skills, "skill");

  // A general may go without any item ("" for none); what he wears must be an item.
  r.Known("Weapon", "weapon", g.Weapon, items_, true, "an item");
  r.Known("Horse", "horse", g.Horse, items_, true, "an item");
  r.Known("Thing", "other item", g.Thing, items_, true, "an item");
  // An empty list is written "", which reads back as one empty entry: "" stands for none here too.
  for (const std::string& f : g.BattleArray) r.Known("BattleArray", "formation", f, formations_, true, "a formation");
  // What is in use is compared with the whole table only, not with the general's own list; the
  // same goes for the troop type below.
  r.Known("UseBattleArray", "formation in use", g.UseBattleArray, formations_, true, "a formation");
  for (const std::string& f : g.Force) r.Known("Force", "troop type", f, troopTypes_, true, "a troop type");
  r.Known("UseForce", "troop type in use", g.UseForce, troopTypes_, true, "a troop type");

  if (!places.world) return;
  // An empty name passes, since a general in an army has no city. These two tests ask only whether
  // the names exist; whether they fit together is left to the caller.
  if (!g.City.empty() && !places.City(g.City)) r.Report("City", "city", Quoted(g.City), "no city");
  if (!g.King.empty() && !places.Ruler(g.King)) r.Report("King", "ruler", Quoted(g.King), "no ruler");
}

void WorldLimits::Army(const IB::Army& army, int position, const Places& places, const Sink& sink) const {
  RecordSink r(sink, RecordKind::Army, position);
  // An army takes what its city holds, which may be past the money limit (see MoneyMax).
  r.Range("Money", "money", army.Money, 0, MoneyMax(setup_));
  r.Range("State", "state", army.State, 0, 3);
  r.Range("Hide", "hidden state", army.Hide, 0, 1);
  r.Range("Direction", "direction", army.Direction, 0, 2);
  // The position may be one past the last road: a route of 3 roads allows 0 to 3, and an empty
  // route only 0.
  r.Range("CurrentPath", "road on its route", army.CurrentPath, 0, static_cast<int64_t>(army.Paths.size()));
  r.Range("NextPointId", "next point", army.NextPointId, 0, kCountMax);
  if (!places.world) return;
  // The attribute is told by the address and not the text, because an army may start and end in
  // the same city.
  for (const std::string* city : {&army.Start, &army.End})
    if (!city->empty() && !places.City(*city))
      r.Report(city == &army.Start ? "Start" : "End", "city", Quoted(*city), "no city");
}

void WorldLimits::Band(const Boss& band, int position, const Sink& sink) const {
  RecordSink r(sink, RecordKind::Band, position);
  r.Range("Type", "type", band.Type, 3, 6);
  r.Range("Month", "months left", band.Month, 0, kCountMax);
}

// Judges the records one by one and does not compare them with each other, apart from looking up
// names. Positions restart at 1 for each kind, and empty army and band slots are not counted.
void WorldLimits::Run(const Info& world, const Sink& sink) const {
  Calendar(world.system, sink);
  int position = 0;
  for (const IB::King& king : world.Kings()) Ruler(king, ++position, sink);
  position = 0;
  for (const IB::City& city : world.Cities()) City(city, ++position, &world, sink);
  position = 0;
  for (const IB::General& general : world.Generals()) General(general, ++position, &world, sink);
  position = 0;
  for (const auto& army : world.armys)
    if (army) Army(*army, ++position, &world, sink);
  position = 0;
  for (const auto& band : world.bosses)
    if (band) Band(*band, ++position, sink);
}

// A world within its limits gives a fault with an empty attribute. That is also how the callback
// knows that nothing has been kept yet, since every report made here names an attribute. The whole
// world is still walked after the first fault, as a sink cannot stop the run.
LimitFault WorldLimits::First(const Info& world) const {
  LimitFault first;
  Run(world, [&first](LimitFault fault) {
    if (first.attribute.empty()) first = std::move(fault);
  });
  return first;
}

}  // namespace data
