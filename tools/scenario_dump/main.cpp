// scenario_dump [--assets DIR] [--data DIR] INDEX: loads scenario INDEX (0 to 9) as a new game does, with the
// mod file of the data folder DIR when one is given, and prints its rulers, its cities and the generals in
// each city.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "data/Info.h"
#include "data/ModPaths.h"
#include "data/Setup.h"
#include "data/TimeLoader.h"
#include "engine/Files.h"
#include "engine/NumberText.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: scenario_dump [--assets DIR] [--data DIR] INDEX\n"
               "  --assets DIR  the packaged assets folder (holding INI/), instead of the built-in one\n"
               "  --data DIR    the app's data folder, whose Mod/Time<INDEX+1>.Data is merged\n");
  return 2;
}

std::string Names(const data::OrderedMap<std::string, int>& map) {
  std::string out;
  for (const auto& [name, index] : map) out += (out.empty() ? "" : " ") + name;
  return out.empty() ? "-" : out;
}

void Print() {
  data::Info& info = data::Info::Instance();
  std::printf("scenario %d: %s, year %d, %d rulers, %d cities, %d roads, %d generals\n", info.CurrentTime,
              info.system.Time.c_str(), info.system.Year, info.KingCount(), info.CityCount(), info.PathCount(),
              info.GeneralCount());

  std::printf("\nrulers\n");
  int index = 0;
  for (const auto& king : info.Kings()) {
    bool robber = ++index == info.KingCount();
    std::printf("  %2d #%d %s  flag %d  select %d  type %d  cities %d  passes %d  generals %d%s\n", index,
                king.Sequence, king.Name.c_str(), king.FlagNum, king.Select, king.Type, king.CityNum(),
                king.GuanNum(), king.GeneralNum(), robber ? "  (bandits)" : "");
  }

  std::printf("\ncities\n");
  for (const auto& city : info.Cities()) {
    std::printf("  #%d %s (%s)  ruler %s  governor %s  strategist %s  population %d  defence %d  money %d\n",
                city.Sequence, city.Name.c_str(), city.Type == 1 ? "city" : "pass",
                city.King.empty() ? "-" : city.King.c_str(), city.Major.empty() ? "-" : city.Major.c_str(),
                city.Wise.empty() ? "-" : city.Wise.c_str(), city.Population, city.Defense, city.Money);
    std::printf("      serving: %s\n      free: %s\n", Names(city.Generals).c_str(), Names(city.Persons).c_str());
  }

  std::printf("\ngenerals in no city\n");
  for (const auto& g : info.Generals()) {
    if (!g.City.empty()) continue;
    std::string year = g.PosTime == 99999 ? "never by time" : "from " + std::to_string(g.PosTime);
    std::printf("  #%d %s  %s  %s%s\n", g.Sequence, g.Name.c_str(), g.Status.c_str(), year.c_str(),
                g.Boss == -1 ? "" : ("  special " + std::to_string(g.Boss)).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets, dataFolder, indexText;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if ((arg == "--assets" || arg == "--data") && i + 1 < argc) {
      (arg == "--assets" ? assets : dataFolder) = argv[++i];
    } else if (indexText.empty() && !arg.starts_with("--")) {
      indexText = arg;
    } else {
      return Usage();
    }
  }
  std::optional<int> index = engine::ParseInt(indexText);
  if (!index || *index < 0 || *index > 9) return Usage();
  if (!assets.empty()) {
    if (!engine::Files::FolderExists(assets)) {
      std::fprintf(stderr, "scenario_dump: no folder %s\n", assets.c_str());
      return 1;
    }
    engine::TextAssets::SetRoot(assets);
  }
  data::ModPaths::SetBaseFolder(dataFolder);

  try {
    data::Setup::LoadSetup();  // the start years of the scenarios
    data::Loader::TimeLoader::LoadScenario(*index);
    Print();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scenario_dump: %s\n", e.what());
    return 1;
  }
  return 0;
}
