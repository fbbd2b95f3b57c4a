// Helpers of the loader tests: a folder of data files that the game's own loaders read, and the error a
// load raises.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AssetScope.h"
#include "DataTestSupport.h"
#include "TempFolder.h"
#include "data/DataError.h"
#include "data/Info.h"
#include "data/TableLoaders.h"

namespace datatest {

// While it lives, the packaged assets are a temporary folder of data files, the database starts empty and
// its lazy tables load through the game's own loaders.
class DataFiles {
 public:
  DataFiles() : assets_(folder_.Path(), ""), loaders_(data::DefaultTableLoaders()) {}

  // Writes the asset `name` ("INI/SOLDIER").
  void Write(const std::string& name, const std::string& text) const { folder_.Write(name, text); }

 private:
  testsupport::TempFolder folder_{"data_tests"};
  testsupport::AssetScope assets_;
  LoaderScope loaders_;
};

// The DataError that `load` raises; a load that raises none fails the test.
inline data::DataError ErrorOf(const std::function<void()>& load) {
  try {
    load();
  } catch (const data::DataError& e) {
    return e;
  }
  ADD_FAILURE() << "no DataError was raised";
  return data::DataError("", "", "", "none");
}

}  // namespace datatest
