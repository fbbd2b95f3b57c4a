// Helpers of the battle-front tests: a small war of the player's ruler 曹操 against 袁绍 over two cities,
// with a strategist's stratagems, and a random source that answers a script and then the lowest value.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "../campaign/WarTestSupport.h"
#include "campaign/RandomSource.h"
#include "campaign/War.h"
#include "data/Info.h"

namespace fronttest {

namespace InfoBean = data::InfoBean;
using campaign::War;
using campaign::WarSide;

// The scripted values in order, then the lowest value of each range; keeps the ranges asked for.
class LenientRandom final : public campaign::RandomSource {
 public:
  std::deque<int> draws;
  std::vector<std::pair<int, int>> asked;
  int Range(int lo, int hi) override {
    asked.emplace_back(lo, hi);
    if (draws.empty()) return lo;
    int v = draws.front();
    draws.pop_front();
    return v < lo ? lo : (hi > lo && v >= hi ? hi - 1 : v);
  }
  float Range(float lo, float) override { return lo; }
};

// Rulers 曹操 (the player, index 0), 袁绍 (1) and the bandits; the player's city 许昌 with 张辽 and 许褚 and
// the enemy's city 邺 with 颜良, 文丑 and 田丰; the player's army 张辽 许褚 典韦 and the enemy army 颜良 文丑.
// Stratagems 0 "火计" (level 1), 1 "落石" (level 0), 2 "乱敌" (Execute 34, level 3); 田丰 has 0 and 2 unlocked,
// 典韦 none.
class FrontTest : public campaigntest::WarTest {
 protected:
  void SetUp() override {
    WarTest::SetUp();
    Ctrl().SetRandomSource(&rng);
    AddKing("曹操");
    AddKing("袁绍");
    AddKing("贼");
    World().PlayerKing = 0;
    InfoBean::City& xu = AddCity("许昌", "曹操", 100000);
    InfoBean::City& ye = AddCity("邺", "袁绍", 100000);
    Serve("张辽", xu, 90, 60);
    Serve("许褚", xu, 88, 30);
    Serve("颜良", ye, 89, 40);
    Serve("文丑", ye, 87, 40);
    InfoBean::General& tian = Serve("田丰", ye, 30, 95);
    AddGeneral("典韦", "曹操", 92, 20);
    xu.Major = "张辽";
    xu.Wise = "张辽";
    ye.Major = "颜良";
    ye.Wise = "田丰";
    const char* names[] = {"火计", "落石", "乱敌"};
    const int levels[] = {1, 0, 3};
    const int effects[] = {4, 5, 34};
    for (int i = 0; i < 3; ++i) {
      InfoBean::Wise w;
      w.Sequence = i + 1;
      w.Name = names[i];
      w.WiseLevel = levels[i];
      w.Execute = effects[i];
      World().SetWiseInfo(w);
    }
    tian.Level = 10;
    tian.WiseSkill1 = {1, 1};
    tian.WiseSkill2 = {1, 3};
    tian.WiseSkill3 = {20, 2};  // not yet unlocked
    OpenStocks();
  }

  // The player's army 张辽 许褚 典韦 attacks 邺.
  War& Attack() {
    InfoBean::Army& army = March("曹操", {"张辽", "许褚", "典韦"});
    War& war = War::Instance();
    war.AttackWar(army, C("邺"));
    return war;
  }
  // 袁绍's army 颜良 文丑 attacks 许昌.
  War& Defend() {
    InfoBean::Army& army = March("袁绍", {"颜良", "文丑"});
    War& war = War::Instance();
    war.DefenseWar(army, C("许昌"));
    return war;
  }

  LenientRandom rng;
};

}  // namespace fronttest
