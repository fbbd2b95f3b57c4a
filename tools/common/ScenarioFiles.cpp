/*
 * Probes the assets folder for the data file of each scenario index and returns those found in
 * ascending order, empty if none exists.
 */
#include "common/ScenarioFiles.h"

#include "data/TimeLoader.h"
#include "engine/Files.h"

namespace tools {

std::vector<long long> ScenarioIndexes(const std::string& assetsRoot) {
  std::vector<long long> indexes;
  for (int scenario = 0; scenario <= 9; ++scenario)
    if (engine::Files::FileExists(engine::Files::Join(assetsRoot, data::Loader::TimeLoader::FileName(scenario))))
      indexes.push_back(scenario);
  return indexes;
}

}  // namespace tools
