// Points the game's packaged assets and its data folder somewhere else for one test.
#pragma once

#include <string>
#include <utility>

#include "data/SectionReader.h"
#include "engine/Files.h"

namespace testsupport {

// The asset root (where INI/... is read) and the data folder (whose files override the packaged ones) while
// it lives; both are given back afterwards.
class AssetScope {
 public:
  AssetScope(std::string assetRoot, std::string dataFolder)
      : oldRoot_(engine::TextAssets::Root()), oldData_(data::SectionReader::DataFolder()) {
    engine::TextAssets::SetRoot(std::move(assetRoot));
    data::SectionReader::SetDataFolder(std::move(dataFolder));
  }
  ~AssetScope() {
    engine::TextAssets::SetRoot(oldRoot_);
    data::SectionReader::SetDataFolder(oldData_);
  }
  AssetScope(const AssetScope&) = delete;
  AssetScope& operator=(const AssetScope&) = delete;

 private:
  std::string oldRoot_;
  std::string oldData_;
};

}  // namespace testsupport
