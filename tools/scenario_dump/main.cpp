// scenario_dump [--assets DIR] [--data DIR] INDEX: loads scenario INDEX (from 0) as a new game does, with the
// mod file of the data folder DIR when one is given, and prints its rulers, its cities and the generals in
// each city.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "common/ScenarioFiles.h"
#include "common/ToolArgs.h"
#include "data/Info.h"
#include "data/ModPaths.h"
#include "data/Setup.h"
#include "data/TimeLoader.h"
#include "engine/Files.h"

namespace {

// Built while main still has the default root in force, so the list of scenarios and the default
// folder in the help text describe the built-in data set, whatever --assets says on the same
// command line.
std::string UsageText() {
  const std::string builtIn = engine::TextAssets::Root();
  return "usage: scenario_dump [--assets DIR] [--data DIR] INDEX\n"
         "Loads scenario INDEX as a new game does and prints its rulers (numbered from 1, the bandits last),\n"
         "its cities and the generals in each city.\n"
         "  INDEX         the scenario, counted from 0 (required): 0 to 9, where index I reads INI/TIMES<I+1>\n"
         "                and 9 reads INI/TIMES0; only those whose file the data set has (the built-in data\n"
         "                set has " +
         tools::NumberList(tools::ScenarioIndexes(builtIn)) +
         ")\n"
         "  --assets DIR  the packaged assets folder, holding INI/ (default: the built-in " +
         builtIn +
         ")\n"
         "  --data DIR    the app's data folder, whose Mod/Time<INDEX+1>.Data is merged into the scenario\n"
         "                (default: none, no mod)\n"
         "  -h, --help    print this help and exit\n"
         "Exit codes: 0 printed, 1 the scenario failed to load, 2 a refused command line.\n";
}

// Joins the map's keys with single spaces in the map's own order and ignores the values. An empty
// map gives "-", so a city with nobody in it still prints a visible entry.
std::string Names(const data::OrderedMap<std::string, int>& map) {
  std::string out;
  for (const auto& [name, index] : map) out += (out.empty() ? "" : " ") + name;
  return out.empty() ? "-" : out;
}

// Reads the shared Info instance, so StartGame must have filled it first.
void Print() {
  data::Info& info = data::Info::Instance();
  std::printf("scenario %d: %s, year %d, %d rulers, %d cities, %d roads, %d generals\n", info.CurrentTime,
              info.system.Time.c_str(), info.system.Year, info.KingCount(), info.CityCount(), info.PathCount(),
              info.GeneralCount());

  std::printf("\nrulers\n");
  int index = 0;
  for (const auto& king : info.Kings()) {
    // The index is raised before the comparison, so rows count from 1 and only the last one is
    // marked: with a KingCount of 12, the row numbered 12.
    bool robber = ++index == info.KingCount();
    std::printf("  %2d #%d %s  flag %d  select %d  type %d  cities %d  passes %d  generals %d%s\n", index,
                king.Sequence, king.Name.c_str(), king.FlagNum, king.Select, king.Type, king.CityNum(), king.GuanNum(),
                king.GeneralNum(), robber ? "  (bandits)" : "");
  }

  std::printf("\ncities\n");
  for (const auto& city : info.Cities()) {
    // Type 1 prints as a city and every other value as a pass. An empty ruler, governor or
    // strategist becomes "-", which keeps the columns readable.
    std::printf("  #%d %s (%s)  ruler %s  governor %s  strategist %s  population %d  defence %d  money %d\n",
                city.Sequence, city.Name.c_str(), city.Type == 1 ? "city" : "pass",
                city.King.empty() ? "-" : city.King.c_str(), city.Major.empty() ? "-" : city.Major.c_str(),
                city.Wise.empty() ? "-" : city.Wise.c_str(), city.Population, city.Defense, city.Money);
    std::printf("      serving: %s\n      free: %s\n", Names(city.Generals).c_str(), Names(city.Persons).c_str());
  }

  std::printf("\ngenerals in no city\n");
  for (const auto& g : info.Generals()) {
    // Generals with a city were already listed under it, as serving or free, so only those with an
    // empty City remain here.
    if (!g.City.empty()) continue;
    // 99999 marks a general whom no year brings in; any other PosTime is printed as the year
    // itself. A Boss of -1 adds nothing to the row.
    std::string year = g.PosTime == 99999 ? "never by time" : "from " + std::to_string(g.PosTime);
    std::printf("  #%d %s  %s  %s%s\n", g.Sequence, g.Name.c_str(), g.Status.c_str(), year.c_str(),
                g.Boss == -1 ? "" : ("  special " + std::to_string(g.Boss)).c_str());
  }
}

// The game's start-up as a new game does it: the data folders, the rule constants (the start years of the
// scenarios) and the world of the scenario with its mod. Faulty data files raise exceptions.
void StartGame(const std::string& assets, const std::string& dataFolder, int index) {
  // Both folders are set before either load below. An empty assets string leaves the default root
  // in place.
  if (!assets.empty()) engine::TextAssets::SetRoot(assets);
  data::ModPaths::SetBaseFolder(dataFolder);
  data::Setup::LoadSetup();
  data::Loader::TimeLoader::LoadScenario(index);
}

}  // namespace

// Checks run from cheap to costly: the command line, the folders, then the scenario's file, and
// only after that does the load begin. Each refusal returns before any game data is changed.
int main(int argc, char** argv) {
  std::string assets, dataFolder;
  std::optional<long long> index;
  tools::ToolArgs args("scenario_dump", UsageText());
  args.Text("--assets", "a folder", &assets);
  args.Text("--data", "a folder", &dataFolder);
  args.PlainNumber("INDEX", 0, 9, &index);
  // A value here ends the run with that exit code; an empty optional means carry on. The later
  // uses of *index rely on this, because INDEX is required and a missing one must have been
  // refused by now.
  if (std::optional<int> exit = args.Parse(argc, argv)) return *exit;
  if (!assets.empty() && !engine::Files::FolderExists(assets)) return args.NotFound("--assets", "no folder " + assets);
  if (!dataFolder.empty() && !engine::Files::FolderExists(dataFolder))
    return args.NotFound("--data", "no folder " + dataFolder);
  // The root has not been switched yet at this point, so a folder given with --assets has to be
  // looked at directly.
  const std::string root = assets.empty() ? engine::TextAssets::Root() : assets;
  const std::vector<long long> indexes = tools::ScenarioIndexes(root);
  // The range 0 to 9 alone is not enough: index 9 passes the parser, yet is refused here when the
  // data set lacks its file.
  if (std::find(indexes.begin(), indexes.end(), *index) == indexes.end())
    return args.NotFound("INDEX", "the data set in " + root + " has no scenario " + std::to_string(*index) +
                                      " (no file " + data::Loader::TimeLoader::FileName(static_cast<int>(*index)) +
                                      "); it has " + tools::NumberList(indexes));

  // Printing sits inside the try as well, so an exception from either step ends with a message on
  // stderr and exit code 1.
  try {
    StartGame(assets, dataFolder, static_cast<int>(*index));
    Print();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scenario_dump: %s\n", e.what());
    return 1;
  }
  return 0;
}
