// The stratagem step of a bout: the chances, the rolls, the cross rules between the two stratagems and the
// card texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrepareTestSupport.h"
#include "prepare/HideProperties.h"
#include "prepare/Policy.h"

namespace preparetest {
namespace {

using prepare::PolicyChance;
using prepare::SetPolicy;

TEST(PolicyChanceTest, BasePlusIntellectTermCappedByMaximum) {
  struct Row {
    int intellect, base, max, extra, chance;
  };
  const std::vector<Row> rows = {
      {100, 40, 90, 180, 90},   // 40 + trunc(55.6) = 95, capped at 90
      {100, 40, 200, 180, 95},  // the same without the cap
      {0, 40, 30, 180, 30},     // a maximum below the base caps the chance at the maximum
      {150, 40, 200, 180, 165}, {90, 50, 100, 180, 95}, {100, 40, 90, 0, 40},  // no divisor: no intellect term
      {-10, -5, 90, 180, -5},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PolicyChance(row.intellect, row.base, row.max, row.extra), row.chance)
        << row.intellect << " " << row.base << " " << row.max << " " << row.extra;
}

class PolicyStepTest : public PrepareTest {
 protected:
  // Stratagems without effects of their own (57) on both sides, with the given classes, left first.
  void Choose(int leftAttrib, int leftActive, int rightAttrib, bool same = false) {
    W().leftPolicy = AddWise(57, 1, leftAttrib, leftActive, "左计").Sequence - 1;
    W().rightPolicy = same ? W().leftPolicy : AddWise(57, 1, rightAttrib, 0, "右计").Sequence - 1;
  }
};

TEST_F(PolicyStepTest, IntellectOneHundredGivesNinetyOnDifficultyZero) {
  G("甲师").BaseINT = 100;
  Choose(1, 0, 1);
  random.Push({0, 90});  // left succeeds; 90 is not below the player's 90
  SetPolicy(W(), World());
  EXPECT_FALSE(W().rightPolicySuccess);
  Fresh();
  Choose(1, 0, 1);
  random.Push({0, 89});
  SetPolicy(W(), World());
  EXPECT_TRUE(W().rightPolicySuccess);
}

TEST_F(PolicyStepTest, ChanceOfTheDifficultyAboveOneHundredAlwaysSucceeds) {
  Ctrl().difficulty = 2;
  Rules().aiPolicyBase = {0, 0, 150};
  Rules().aiPolicyMax = {0, 0, 200};
  Choose(1, 0, 1);
  random.Push({99, 99});
  SetPolicy(W(), World());
  EXPECT_TRUE(W().leftPolicySuccess);
  EXPECT_FALSE(W().rightPolicySuccess);  // 40 + 0 at most 70
}

TEST_F(PolicyStepTest, RollsLeftThenRightAndCardTexts) {
  Choose(1, 0, 1);
  random.Push({40, 39});  // left fails (chance 40), right succeeds
  const prepare::PolicyTexts texts = SetPolicy(W(), World());
  EXPECT_EQ(texts.leftPolicyStr, "使用左计\n策略失败！！");
  EXPECT_EQ(texts.rightPolicyStr, "使用右计\n敌方计策使用失败");
  EXPECT_EQ(random.Asked(), (std::vector<std::pair<int, int>>{{0, 100}, {0, 100}}));
}

TEST_F(PolicyStepTest, EffectsGoLeftFirstAndUnknownCodeLeavesAnEmptyLine) {
  W().leftPolicy = AddWise(15, 1, 1, 0, "左计").Sequence - 1;   // his HP maximum +20 %
  W().rightPolicy = AddWise(99, 1, 1, 0, "右计").Sequence - 1;  // no such effect
  random.Push({0, 0});
  const prepare::PolicyTexts texts = SetPolicy(W(), World());
  EXPECT_EQ(texts.leftPolicyStr, "使用左计\n我方武将体力增加20%");
  EXPECT_EQ(texts.rightPolicyStr, "使用右计\n");
  EXPECT_EQ(G("乙将").HPMax, 240);
}

TEST_F(PolicyStepTest, CrossRules) {
  struct Row {
    std::string what;
    int leftAttrib, leftActive, rightAttrib;
    bool same;
    bool leftRoll, rightRoll;  // whether each roll succeeds
    bool left, right;          // the outcome
  };
  const std::vector<Row> rows = {
      {"a: the same class-1 stratagem with Active 1", 1, 1, 1, true, true, true, false, false},
      {"a: Active 0 goes on", 1, 0, 1, true, true, true, true, true},
      {"a: a different stratagem goes on", 1, 1, 1, false, true, true, true, true},
      {"b: class 2 against class 2", 2, 0, 2, false, true, true, false, false},
      {"b: a successful class 2 cancels the right", 2, 0, 0, false, true, true, true, false},
      {"b: a failed class 2 cancels nothing", 2, 0, 0, false, false, true, false, true},
      {"c: the right's successful class 2 cancels the left", 0, 0, 2, false, true, true, false, true},
      {"c: the right's failed class 2 cancels nothing", 0, 0, 2, false, true, false, true, false},
      {"c: after a, b fail to apply", 1, 1, 2, false, true, true, false, true},
      {"d: class 3 against class 3", 3, 0, 3, false, true, true, false, false},
      {"d: class 3 against class 0", 3, 0, 0, false, true, true, true, true},
      {"e: two failed class 0 stratagems rescue the left", 0, 0, 0, false, false, false, true, false},
      {"e: only for class 0 on both sides", 0, 0, 1, false, false, false, false, false},
      {"e: not when the right succeeded", 0, 0, 0, false, false, true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Fresh();
    Choose(row.leftAttrib, row.leftActive, row.rightAttrib, row.same);
    random.Push({row.leftRoll ? 39 : 40, row.rightRoll ? 39 : 40});
    SetPolicy(W(), World());
    EXPECT_EQ(W().leftPolicySuccess, row.left);
    EXPECT_EQ(W().rightPolicySuccess, row.right);
  }
}

TEST_F(PolicyStepTest, SideBlockedByPropertyTwentyNineIsNotRolledNorRescued) {
  // The player's general carries property 29: the computer's stratagem is blocked.
  prepare::GetHideProperties(W(), World(), 29, 1, WarSide::Right, G("甲将"), G("乙将"));
  ASSERT_FALSE(W().leftPolicySuccess);
  Choose(0, 0, 0);
  random.Push({40});  // the right's roll only, failing
  const prepare::PolicyTexts texts = SetPolicy(W(), World());
  EXPECT_FALSE(W().leftPolicySuccess);
  EXPECT_FALSE(W().rightPolicySuccess);
  EXPECT_EQ(random.Asked().size(), 1u);
  EXPECT_EQ(texts.leftPolicyStr, "使用左计\n策略失败！！");

  // Blocked the other way: the right is not rolled and the left, rolled, is rescued by rule e.
  Fresh();
  W().rightPolicySuccess = false;
  Choose(0, 0, 0);
  random.Push({40});
  SetPolicy(W(), World());
  EXPECT_TRUE(W().leftPolicySuccess);
  EXPECT_FALSE(W().rightPolicySuccess);
  EXPECT_TRUE(random.Empty());
}

TEST_F(PolicyStepTest, RightEffectSeesTheLeftOne) {
  // The left effect comes first: the right general's spirit falls to 0, then his own stratagem adds 40.
  W().leftPolicy = AddWise(3, 3, 1, 0, "夺").Sequence - 1;   // enemy spirit -60
  W().rightPolicy = AddWise(5, 2, 1, 0, "励").Sequence - 1;  // own spirit +40
  random.Push({0, 0});
  SetPolicy(W(), World());
  EXPECT_EQ(G("甲将").Spirit, 40);  // 45 - 60 -> 0, then + 40
}

}  // namespace
}  // namespace preparetest
