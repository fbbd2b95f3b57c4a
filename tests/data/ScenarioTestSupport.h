// Helpers of the scenario and mod tests: the sample scenario folder, scoped start years and mod folder, and a
// compact picture of the loaded world to compare before and after.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "AssetScope.h"
#include "DataTestSupport.h"
#include "FixtureData.h"
#include "data/Info.h"
#include "data/ModPaths.h"
#include "data/Setup.h"
#include "engine/Random.h"

namespace datatest {

// The sample scenario: INI/TIMES1 (index 0), INI/TIMES0 (index 9), a small item list, and Mod/Time1.Data.
inline std::string ScenarioFixture() { return testsupport::FixturePath("data/scenario"); }

// The start years of the ten scenarios the tests expect.
constexpr std::array<int, 10> kTimeYear{190, 195, 200, 210, 220, 230, 240, 250, 260, 270};

// Points the assets at the sample scenario (or elsewhere), the mod folder nowhere, sets the start years and
// the random seed, and gives everything back afterwards.
class ScenarioTest : public testing::Test {
 protected:
  explicit ScenarioTest(std::string assets = ScenarioFixture())
      : assets_(std::move(assets), ""),
        loaders_(data::DefaultTableLoaders()),
        oldYears_(data::Setup::Instance().controller.timeYear),
        oldModBase_(data::ModPaths::BaseFolder()) {
    data::Setup::Instance().controller.timeYear = kTimeYear;
    data::ModPaths::SetBaseFolder("");
    engine::Random::Seed(7);
  }
  ~ScenarioTest() override {
    data::Setup::Instance().controller.timeYear = oldYears_;
    data::ModPaths::SetBaseFolder(oldModBase_);
  }

  static data::Info& Db() { return data::Info::Instance(); }
  static const data::InfoBean::General& General(const std::string& name) {
    for (const auto& g : Db().Generals())
      if (g.Name == name) return g;
    throw std::out_of_range("no general " + name);
  }

 private:
  testsupport::AssetScope assets_;
  LoaderScope loaders_;
  std::array<int, 10> oldYears_;
  std::string oldModBase_;
};

template <class K, class V>
std::string Keys(const data::OrderedMap<K, V>& map) {
  std::string out;
  for (const auto& [key, value] : map) out += (out.empty() ? "" : ",") + key + ":" + std::to_string(value);
  return out;
}

// "ruler#seq{cities} ... | city(king/major/wise){generals}[persons] ... | general@city:king ...".
inline std::string World() {
  data::Info& info = data::Info::Instance();
  std::string out;
  for (const auto& k : info.Kings()) out += k.Name + "#" + std::to_string(k.Sequence) + "{" + Keys(k.Cities) + "} ";
  out += "|";
  for (const auto& c : info.Cities())
    out += " " + c.Name + "(" + c.King + "/" + c.Major + "/" + c.Wise + "){" + Keys(c.Generals) + "}[" +
           Keys(c.Persons) + "]";
  out += " |";
  for (const auto& g : info.Generals()) out += " " + g.Name + "@" + g.City + ":" + g.King;
  return out;
}

}  // namespace datatest
