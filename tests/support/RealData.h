// The data set the game ships with, for the tests that play on a real scenario.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AssetScope.h"
#include "data/Info.h"
#include "engine/Files.h"

namespace testsupport {

// The packaged assets folder the build was configured with.
inline std::string RealDataFolder() { return GAME_ASSETS_DIR; }

// Whether the packaged data set is there: its rule constants, the first scenario and the item table.
inline bool HasRealData() {
  const std::string root = RealDataFolder();
  for (const char* file : {"/INI/SETUP", "/INI/TIMES1", "/INI/MORVU"})
    if (!engine::Files::FileExists(root + file)) return false;
  return true;
}

// Brings a scenario into the database through its lazy tables, as a new game reaches them: the rulers (which
// load the whole scenario with its checks), the items and the roads. The database is asked for afresh each
// time, since a load replaces it.
inline void LoadScenarioTables(int scenario) {
  data::Info::Instance().CurrentTime = scenario;
  data::Info::Instance().GetKingInfo(0);
  data::Info::Instance().GetMorvuInfo(0);
  data::Info::Instance().GetPathInfo(0);
}

// The tests of Base on the packaged data set, which is in the tree: a test fails where it is missing. While a
// test runs the assets are the data set, with no data folder over it; afterwards the old folders come back
// and the database is empty. A derived SetUp goes on only when OnRealData().
template <class Base = ::testing::Test>
class RealDataTest : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
    if (!HasRealData()) GTEST_FAIL() << "the packaged data set is not in " << RealDataFolder();
    assets_.emplace(RealDataFolder(), "");
  }
  void TearDown() override {
    assets_.reset();
    data::Info::Reset();
    Base::TearDown();
  }
  bool OnRealData() const { return assets_.has_value(); }

 private:
  std::optional<AssetScope> assets_;
};

}  // namespace testsupport
