// The texts of the general detail screen that depend on nothing else: stacked names, the chance in a
// description and the stratagem grades.
#include <gtest/gtest.h>

#include <string>

#include "ui/common/GeneralInfo/DetailText.h"

namespace {

using namespace ui::Common::GeneralInfo;

TEST(DetailTextTest, OnlyTwoCharacterNamesAreStacked) {
  struct Case {
    std::string name, shown;
  };
  const Case cases[] = {
      {"弓兵", "弓\n\n兵"},     {"长枪兵", "长枪兵"}, {"骑", "骑"}, {"", ""},
      {"AB", "A\n\nB"},         {"兵7", "兵\n\n7"},   {"𠀀", "𠀀"},  // one character outside the basic plane
      {"象兵营长", "象兵营长"},
  };
  for (const Case& c : cases) EXPECT_EQ(StackName(c.name), c.shown) << c.name;
}

TEST(DetailTextTest, EveryPlaceholderTakesTheChance) {
  struct Case {
    std::string text;
    int chance;
    std::string shown;
  };
  const Case cases[] = {
      {"有%d％的几率恢复", 30, "有30%的几率恢复"},
      {"%d％防御，%d％反击", 5, "5%防御，5%反击"},
      {"%d％", 100, "100%"},
      {"没有占位", 30, "没有占位"},
      {"半角%d%不算", 30, "半角%d%不算"},
      {"%d％%d％", 0, "0%0%"},
      {"", 30, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FillChance(c.text, c.chance), c.shown) << c.text;
}

TEST(DetailTextTest, StratagemGrades) {
  const std::pair<int, std::string> cases[] = {{0, ""}, {1, "初"}, {2, "中"}, {3, "高"}, {4, ""}, {-1, ""}};
  for (const auto& [level, grade] : cases) EXPECT_EQ(WiseGrade(level), grade) << level;
}

}  // namespace
