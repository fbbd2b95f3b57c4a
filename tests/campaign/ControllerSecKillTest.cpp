// The instant-kill roll of a general's strike: the chance from the strength of the pair, its caps by side
// and difficulty, and the draws it takes.
#include <functional>
#include <utility>
#include <vector>

#include "WarTestSupport.h"

namespace campaigntest {
namespace {

using campaign::War;
using campaign::WarSide;
using Draws = std::vector<std::pair<int, int>>;

class SecKillTest : public WarTest {
 protected:
  void SetUp() override {
    WarTest::SetUp();
    War& war = War::Instance();
    war.leftGeneral = &AddGeneral("左将", "");
    war.rightGeneral = &AddGeneral("右将", "");
  }
  // The striker of `side` gets strength a, his enemy strength o.
  void Pair(WarSide side, int a, int o) {
    War& war = War::Instance();
    InfoBean::General* mine = side == WarSide::Left ? war.leftGeneral : war.rightGeneral;
    InfoBean::General* other = side == WarSide::Left ? war.rightGeneral : war.leftGeneral;
    mine->BaseSTR = a - 5;
    mine->AddSTR = 5;
    other->BaseSTR = o;
    other->AddSTR = 0;
  }
};

// The built-in rules: secKillData1 25, secKillData2 5, secKillBase 10; caps for the computer's side 50 + 5,
// 60 + 10, 70 + 15 and for the player's 50, 40, 30 by difficulty.
TEST_F(SecKillTest, TheChanceAndItsDraws) {
  struct Case {
    const char* what;
    int a, o;
    WarSide side;
    int difficulty;
    std::function<void(data::Setup&)> rules;
    std::vector<int> script;  // the answers of the draws, in order
    Draws asked;              // the ranges asked for, as [lo, hi)
    bool kill;
  };
  auto none = [](data::Setup&) {};
  const Case cases[] = {
      {"switched off", 200, 10, WarSide::Right, 0, [](data::Setup& s) { s.openSecKill = false; }, {}, {}, false},
      // A gap below secKillData1 gives nothing, and the last draw still happens.
      {"gap below the threshold", 74, 50, WarSide::Right, 0, none, {0}, {{0, 100}}, false},
      {"gap at the threshold, drawn chance 20 against 19",
       75,
       50,
       WarSide::Right,
       0,
       none,
       {20, 19},
       {{12, 25}, {0, 100}},
       true},
      {"gap at the threshold, drawn chance 20 against 20",
       75,
       50,
       WarSide::Right,
       0,
       none,
       {20, 20},
       {{12, 25}, {0, 100}},
       false},
      {"gap above the threshold", 90, 50, WarSide::Left, 1, none, {39, 38}, {{12, 40}, {0, 100}}, true},
      // The strength term counts only from secKillBase times the enemy's strength up.
      {"10 times stronger: 12 + (30 / 30) x 30, draw 41",
       30,
       3,
       WarSide::Left,
       2,
       none,
       {12, 41},
       {{12, 27}, {0, 100}},
       true},
      {"10 times stronger: 12 + (30 / 30) x 30, draw 42",
       30,
       3,
       WarSide::Left,
       2,
       none,
       {12, 42},
       {{12, 27}, {0, 100}},
       false},
      {"just under 10 times stronger: 12 + 0", 39, 4, WarSide::Left, 2, none, {12, 12}, {{12, 35}, {0, 100}}, false},
      // The even pair of the rules: (80 / (80 x base)) x 80 is 0 unless base is 1.
      {"80 against 80", 80, 80, WarSide::Right, 0, [](data::Setup& s) { s.secKillData2 = 0; }, {0}, {{0, 100}}, false},
      {"80 against 80 with base 1, capped at 50",
       80,
       80,
       WarSide::Right,
       0,
       [](data::Setup& s) {
         s.secKillData2 = 0;
         s.secKillBase = 1;
       },
       {49},
       {{0, 100}},
       true},
      {"80 against 80 with base 1 on the computer's side",
       80,
       80,
       WarSide::Left,
       2,
       [](data::Setup& s) { s.secKillBase = 1; },
       {79},
       {{0, 100}},
       true},
      {"80 against 80 with base 1, draw 80",
       80,
       80,
       WarSide::Left,
       2,
       [](data::Setup& s) { s.secKillBase = 1; },
       {80},
       {{0, 100}},
       false},
      {"even pair beyond secKillData2",
       80,
       80,
       WarSide::Left,
       2,
       [](data::Setup& s) {
         s.secKillBase = 1;
         s.secKillData2 = -1;
       },
       {0},
       {{0, 100}},
       false},
      {"weaker within secKillData2",
       60,
       63,
       WarSide::Right,
       0,
       [](data::Setup& s) { s.secKillBase = 1; },
       {0},
       {{0, 100}},
       false},
      // A zero divisor gives 0 instead of a fault.
      {"an enemy without strength", 30, 0, WarSide::Right, 0, none, {17, 16}, {{12, 30}, {0, 100}}, true},
      {"a base of 0",
       30,
       0,
       WarSide::Right,
       0,
       [](data::Setup& s) { s.secKillBase = 0; },
       {17, 17},
       {{12, 30}, {0, 100}},
       false},
      {"a base of 0 on an even pair",
       40,
       40,
       WarSide::Right,
       0,
       [](data::Setup& s) { s.secKillBase = 0; },
       {0},
       {{0, 100}},
       false},
      // A negative term is clamped to 0.
      {"a negative base", 40, 40, WarSide::Left, 0, [](data::Setup& s) { s.secKillBase = -1; }, {0}, {{0, 100}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rules() = data::Setup();
    c.rules(Rules());
    Ctrl().difficulty = c.difficulty;
    Pair(c.side, c.a, c.o);
    ScriptedRandom script(c.script);
    Ctrl().SetRandomSource(&script);
    EXPECT_EQ(Ctrl().IsSecKill(c.side), c.kill);
    EXPECT_EQ(script.Asked(), c.asked);
    EXPECT_TRUE(script.Empty());
    Ctrl().SetRandomSource(&random);
  }
}

// A chance far above every cap: the cap decides, by side and difficulty.
TEST_F(SecKillTest, TheCapsBySideAndDifficulty) {
  struct Case {
    WarSide side;
    int difficulty;
    int cap;
  };
  const Case cases[] = {
      {WarSide::Left, 0, 55},  {WarSide::Left, 1, 70},  {WarSide::Left, 2, 85},   {WarSide::Right, 0, 50},
      {WarSide::Right, 1, 40}, {WarSide::Right, 2, 30}, {WarSide::Center, 1, 40}, {WarSide::Right, 7, 30},
  };
  Rules().secKillBase = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "side " << static_cast<int>(c.side) << ", difficulty " << c.difficulty);
    Ctrl().difficulty = c.difficulty;
    Pair(c.side, 300, 10);
    for (auto [draw, kill] : {std::pair{c.cap - 1, true}, std::pair{c.cap, false}}) {
      ScriptedRandom script({12, draw});
      Ctrl().SetRandomSource(&script);
      EXPECT_EQ(Ctrl().IsSecKill(c.side), kill) << "draw " << draw;
    }
    Ctrl().SetRandomSource(&random);
  }
}

TEST_F(SecKillTest, WithoutAFightingPairNothingIsDrawn) {
  War::Instance().rightGeneral = nullptr;
  EXPECT_FALSE(Ctrl().IsSecKill(WarSide::Left));
  EXPECT_FALSE(Ctrl().IsSecKill(WarSide::Right));
  EXPECT_TRUE(random.Asked().empty());
}

}  // namespace
}  // namespace campaigntest
