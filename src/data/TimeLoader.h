// The scenario loader: one scenario data file ("INI/TIMES" + digit) becomes the world of a new campaign, and
// the player's mod file of that scenario is merged into it.
#pragma once

#include <functional>
#include <string>

#include "data/NameLookup.h"

namespace data::Loader {

// What LoadMod did with the mod file.
enum class ModMerge {
  None,  // no mod folder or no file for the scenario, or no ruler to merge beside
  Merged,
  Refused,  // the file is faulty or would break the world: an error was logged and the scenario stands
            // without the mod
};

// A new game loads LoadTime, LoadMod and Check in this order (LoadScenario does all three); a restored saved
// game reloads only its roads with LoadPath. The data files are trusted: a missing mandatory key, a value that
// is not a number, a name entered twice in one ruler's or city's map or a name used twice in a table raises
// a DataError that ends the load. The mod file is the player's: it never ends a load.
class TimeLoader {
 public:
  // The data file of a scenario index: indexes 0 to 8 read the digit index + 1, index 9 the digit 0.
  // Another index is a programming error and throws std::out_of_range.
  static std::string FileName(int scenario);

  // Resets the database and reads the header, the rulers, the cities and passes, the roads and the generals
  // of the scenario into the new one, deriving when each not yet appeared general enters play. A file
  // without SYSTEM section logs "不存在SYSTEM！" and leaves the database empty.
  static void LoadTime(int scenario);

  // Merges the scenario's mod file into the current database: its rulers go before the bandits, who stay
  // last, its cities are handed to their rulers and its generals are appended, marked as mod generals. The
  // whole file is read and checked against the scenario before anything of it is merged; a faulty file
  // changes nothing. Besides the faults the reader finds, a file is refused when
  //   - a ruler or general of it has the name of one of the scenario, or a ruler of it is no general of it;
  //   - a city entry's number is no city of the scenario, or the entry names a ruler or officer nobody is,
  //     or hands over a city in which a ruler of the scenario stands himself;
  //   - a ruler or general of it holds a value outside what a world may hold (data/WorldLimits.h), judged
  //     after the merge's own clamps, or names a table entry that is not there;
  //   - a general of it stands in no city of the scenario or wears what is no item;
  //   - a serving general of it ("登") stands in a city that no ruler holds once the entries are applied,
  //     or is a ruler of the mod and stands in a city he does not hold;
  //   - merged into a copy of the world, it breaks a rule of data::CheckWorld that the scenario alone keeps
  //     (the first such problem is named).
  // A city entry whose name is not that of the city at its number was written for an older scenario: it
  // is passed over with a warning. A city handed to another ruler leaves its former holder's list, and the
  // generals in it serve the new one.
  // A refused file gives its reason in `fault` when one is passed (the player is told).
  static ModMerge LoadMod(int scenario, std::string* fault = nullptr);

  // Finishes a load: every general serving in a ruler's city takes that ruler's name, the ruler, city and
  // general name maps are rebuilt, and the post-load step runs.
  static void Check();

  // Where the record of general `index` of the current database was read, for a DataError about his `key`:
  // his GENERAL section of the scenario file, or for a mod general his GeneralInfo element of the mod file.
  static DataPlace GeneralPlace(int index, std::string key);

  // Replaces the road table from the scenario file and rebuilds the ruler, city and general name maps; for a
  // restored saved game, which carries no roads.
  static void LoadPath(int scenario);

  // LoadTime, LoadMod and Check: the world of a new game.
  static void LoadScenario(int scenario);

  // The last step of Check, which brings every general's level in line with his experience. Those rules live
  // in the campaign, above this library, so the campaign installs the step; empty means nothing runs.
  static void SetPostLoadStep(std::function<void()> step);
  static const std::function<void()>& PostLoadStep();
};

}  // namespace data::Loader
