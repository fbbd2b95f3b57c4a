// Helpers of the internal-affairs tests: a scripted random source, and a small world of two rulers built in
// code over the packaged message texts.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "RealData.h"
#include "campaign/Controller.h"
#include "campaign/RandomSource.h"
#include "data/Info.h"
#include "data/Setup.h"

namespace iatest {

namespace InfoBean = data::InfoBean;

// Hands out the queued values (each must lie in the range asked for), then the lower bound of every range.
class ScriptedRandom final : public campaign::RandomSource {
 public:
  std::deque<int> values;
  int draws = 0;
  int Range(int lo, int hi) override {
    ++draws;
    if (values.empty()) return lo;
    int v = values.front();
    values.pop_front();
    EXPECT_TRUE(v >= lo && (v < hi || hi <= lo)) << v << " outside [" << lo << ", " << hi << ")";
    return v;
  }
  float Range(float lo, float) override { return lo; }
};

// The player's ruler 甲王 holds the city 甲城 and the pass 丙关; 乙王 holds 乙城. 甲王 and 张三 stand in
// 甲城, 王五 in 丙关, 李四 serves 乙王 in 乙城.
class FixtureWorld : public testsupport::RealDataTest<::testing::Test> {
 protected:
  ScriptedRandom random;

  void SetUp() override {
    testsupport::RealDataTest<::testing::Test>::SetUp();
    campaign::Controller::Reset();
    data::Setup::Instance() = data::Setup();
    campaign::Controller::Instance().SetRandomSource(&random);
    data::Info::Reset();
    data::Info& info = Db();
    King("甲王");
    King("乙王");
    City("甲城", "甲王", 1);
    City("乙城", "乙王", 1);
    City("丙关", "甲王", 0);
    General("甲王", "甲王", "甲城");
    General("张三", "甲王", "甲城");
    General("李四", "乙王", "乙城");
    General("王五", "甲王", "丙关");
    info.PlayerKing = 0;
    info.system.Year = 200;
    Reindex();
    InfoBean::Message& m = info.Message();
    m.SonAsk = {"儿愿为父效力"};
    m.FatherAnswer = {"好"};
    m.SonThanks = {"谢父亲"};
    m.FatherThanks = {"吾儿勉之"};
    m.OtherSonAsk = {"犬子%S3%愿效力"};
    m.JoinAsk = {"愿效犬马之劳"};
    m.JoinAnswer = {"欢迎"};
    m.JoinThanks = {"谢主公"};
    m.SearchThanks = {"多谢%S1%"};
    m.ShouldDo = {"应该的"};
  }
  void TearDown() override {
    campaign::Controller::Reset();
    data::Setup::Instance() = data::Setup();
    testsupport::RealDataTest<::testing::Test>::TearDown();
  }

  static data::Info& Db() { return data::Info::Instance(); }
  static InfoBean::General& G(const std::string& name) { return Db().GetGeneralInfo(Db().generalIdx.At(name)); }
  static InfoBean::City& C(const std::string& name) { return Db().GetCityInfo(Db().cityIdx.At(name)); }
  static InfoBean::King& K(const std::string& name) { return Db().GetKingInfo(Db().kingIdx.At(name)); }

  static void King(const std::string& name) {
    InfoBean::King k;
    k.Sequence = Db().KingCount() + 1;
    k.Name = name;
    k.Select = 3;
    Db().SetKingInfo(std::move(k));
  }
  static void City(const std::string& name, const std::string& owner, int type) {
    InfoBean::City c;
    c.Sequence = Db().CityCount() + 1;
    c.Name = name;
    c.King = owner;
    c.Type = type;
    c.Population = type == 1 ? 100000 : 0;
    c.Defense = 100;
    c.Money = 1000;
    c.Reservist = 50;
    const int idx = Db().CityCount();
    Db().SetCityInfo(std::move(c));
    for (InfoBean::King& k : Db().Kings())
      if (k.Name == owner) k.Cities.Add(name, idx);
  }
  // A general; serving in `city` when it is given, else one still to appear.
  static InfoBean::General& General(const std::string& name, const std::string& king, const std::string& city,
                                    const std::string& blood = "", int posTime = 0) {
    InfoBean::General g;
    g.Sequence = Db().GeneralCount() + 1;
    g.Name = name;
    g.King = king;
    g.City = city;
    g.Status = city.empty() && king.empty() ? "未" : "登";
    g.Blood = blood;
    g.PosTime = posTime;
    g.BaseSTR = 80;
    g.BaseINT = 70;
    const int idx = Db().GeneralCount();
    Db().SetGeneralInfo(std::move(g));
    for (InfoBean::City& c : Db().Cities())
      if (!city.empty() && c.Name == city) c.Generals.Add(name, idx);
    return Db().GetGeneralInfo(idx);
  }
  static void Reindex() {
    Db().SetKingName();
    Db().SetCityName();
    Db().SetGeneralName();
  }
};

}  // namespace iatest
