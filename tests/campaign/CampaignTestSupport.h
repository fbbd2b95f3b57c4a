// Helpers of the campaign tests: a scripted random source, a small world built in code, and the first
// scenario of the packaged data set.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RealData.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"

namespace campaigntest {

namespace InfoBean = data::InfoBean;

// Hands out the integers it was given, in order, and checks each against the range asked for. Running
// dry, or a value outside the range, fails the test and answers the lowest value of the range.
class ScriptedRandom : public campaign::RandomSource {
 public:
  ScriptedRandom() = default;
  explicit ScriptedRandom(std::vector<int> values) { Push(std::move(values)); }

  void Push(std::vector<int> values) {
    for (int v : values) ints_.push_back(v);
  }
  int Range(int lo, int hi) override {
    asked_.emplace_back(lo, hi);
    if (ints_.empty()) {
      ADD_FAILURE() << "no scripted value left for a draw in [" << lo << ", " << hi << ")";
      return lo;
    }
    int v = ints_.front();
    ints_.pop_front();
    if (hi > lo && (v < lo || v >= hi)) {
      ADD_FAILURE() << "scripted value " << v << " outside [" << lo << ", " << hi << ")";
      return lo;
    }
    return v;
  }
  float Range(float lo, float) override { return lo; }

  bool Empty() const { return ints_.empty(); }
  // The integer ranges asked for so far, as (lo, hi).
  const std::vector<std::pair<int, int>>& Asked() const { return asked_; }

 private:
  std::deque<int> ints_;
  std::vector<std::pair<int, int>> asked_;
};

// Every test starts from an empty database, a fresh controller and the built-in rule constants, and
// leaves them that way.
class CampaignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSetup_ = data::Setup::Instance();
    data::Setup::Instance() = data::Setup();
    data::Info::Reset();
    campaign::Controller::Reset();
    Ctrl().SetRandomSource(&random);
  }
  void TearDown() override {
    campaign::Controller::Reset();
    data::Info::Reset();
    data::Setup::Instance() = savedSetup_;
  }

  static campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }
  static data::Info& World() { return data::Info::Instance(); }
  static data::Setup& Rules() { return data::Setup::Instance(); }

  // Records numbered by their table position, as the loaders number them.
  InfoBean::King& AddKing(const std::string& name) {
    InfoBean::King king;
    king.Sequence = World().KingCount() + 1;
    king.Name = name;
    InfoBean::King& added = World().SetKingInfo(std::move(king));
    World().SetKingName();
    return added;
  }
  InfoBean::City& AddCity(const std::string& name, const std::string& king, int population, int type = 1) {
    InfoBean::City city;
    city.Sequence = World().CityCount() + 1;
    city.Name = name;
    city.King = king;
    city.Population = population;
    city.Type = type;
    InfoBean::City& added = World().SetCityInfo(std::move(city));
    World().SetCityName();
    if (const int* k = World().kingIdx.Find(king)) World().Kings().At(*k).Cities.Set(name, added.Sequence - 1);
    return added;
  }
  // A serving general of a ruler (Status "登"), or a free one when king is empty (Status "野").
  InfoBean::General& AddGeneral(const std::string& name, const std::string& king, int str = 50, int intellect = 50) {
    InfoBean::General g;
    g.Sequence = World().GeneralCount() + 1;
    g.Name = name;
    g.King = king;
    g.Status = king.empty() ? "野" : "登";
    g.BaseSTR = str;
    g.BaseINT = intellect;
    g.HP = g.HPMax = 100;
    g.MP = g.MPMax = 50;
    g.EXP = 0;
    InfoBean::General& added = World().SetGeneralInfo(std::move(g));
    World().SetGeneralName();
    return added;
  }
  InfoBean::Morvu& AddItem(const std::string& name, const std::string& type = "JEWEL_WEAPON") {
    InfoBean::Morvu item;
    item.Sequence = World().MorvuCount() + 1;
    item.Name = name;
    item.Type = type;
    item.STR = 0;
    InfoBean::Morvu& added = World().SetMorvuInfo(std::move(item));
    World().SetMorvuName();
    return added;
  }
  // Gives every ruler a stock entry of count 0 for every item, as a new game does.
  void OpenStocks() {
    for (InfoBean::King& king : World().Kings())
      for (int k = 0; k < World().MorvuCount(); ++k) king.Morvus.TryAdd(k, 0);
  }
  static int IndexOf(const InfoBean::General& g) { return g.Sequence - 1; }
  static int IndexOf(const InfoBean::Morvu& m) { return m.Sequence - 1; }

  ScriptedRandom random;

 private:
  data::Setup savedSetup_;
};

// The tests of Base on the first scenario of the packaged data set, loaded the way a new game loads it: the
// rule constants of its setup file, the controller's own last step of a load, then the scenario with the
// checks of its load.
template <class Base>
class OnFirstScenario : public testsupport::RealDataTest<Base> {
 protected:
  void SetUp() override {
    testsupport::RealDataTest<Base>::SetUp();
    if (!this->OnRealData()) return;
    campaign::Controller::Instance().LoadSetup();
    campaign::Controller::InstallLoadStep();
    testsupport::LoadScenarioTables(0);
  }
};

}  // namespace campaigntest
