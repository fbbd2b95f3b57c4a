// The scenario loader: one scenario data file ("INI/TIMES" + digit) becomes the world of a new campaign, and
// the player's mod file of that scenario is merged into it.
#pragma once

#include <functional>
#include <string>

namespace data::Loader {

// What LoadMod did with the mod file.
enum class ModMerge {
  None,  // no mod folder or no file for the scenario, or no ruler to merge beside
  Merged,
  Refused,  // the file is faulty: an error was logged and the scenario stands without the mod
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
  // changes nothing.
  static ModMerge LoadMod(int scenario);

  // Finishes a load: every general serving in a ruler's city takes that ruler's name, the ruler, city and
  // general name maps are rebuilt, and the post-load step runs.
  static void Check();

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
