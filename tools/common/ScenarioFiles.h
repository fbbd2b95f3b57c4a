// Which scenarios a data set has: the scenario indexes whose data file is in a packaged-assets folder.
#pragma once

#include <string>
#include <vector>

namespace tools {

// The scenario indexes 0 to 9 whose data file, named as the scenario loader names it, is a file under the
// packaged-assets folder `assetsRoot`.
std::vector<long long> ScenarioIndexes(const std::string& assetsRoot);

}  // namespace tools
