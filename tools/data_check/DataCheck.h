// The data-set check: loads every scenario of a data set with every table through the game's own loaders
// and reports what the game would trip over later: names that resolve to nothing, numbers outside the
// tables they index, roads that lead nowhere or off the map, lists too short for the rules that read them
// by position, and skill or stratagem effects that no record carries.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace datacheck {

// One fault: where names the data file ("INI/MAGIC") or the scenario's file ("INI/TIMES2").
struct Problem {
  std::string where;
  std::string what;

  std::string Line() const { return where + ": " + what; }
};

// What was loaded, for the summary line.
struct Totals {
  int scenarios = 0;
  int rulers = 0;  // over all scenarios, bandits included
  int cities = 0;
  int roads = 0;
  int generals = 0;
  int troopTypes = 0;
  int formations = 0;
  int skills = 0;
  int combos = 0;
  int stratagems = 0;
  int items = 0;
};

struct Report {
  std::vector<Problem> problems;  // in the order found: setup, tables, then scenario by scenario
  Totals totals;

  bool Clean() const { return problems.empty(); }
};

// Checks the data set under the packaged-assets root (engine::TextAssets::Root()). Mod files and the
// data-folder overrides are switched off while it runs; the game-rule constants and the database are
// given back as they were. Every scenario index 0 to 9 whose file exists is loaded; a data set without
// any scenario file is a problem of its own.
Report CheckDataSet();

// The command line "data_check [--assets DIR]": the problems one per line on `out`, or a one-line summary
// when there are none. Returns 0 for a clean data set, 1 when problems were found, 2 for a bad command line
// or a missing folder (the message goes to `err`); with --help or -h the usage goes to `out` and it returns 0.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace datacheck
