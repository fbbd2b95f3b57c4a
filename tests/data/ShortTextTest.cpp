// The short-text equality and name set the rules and the world check lean on in their hot loops.
#include "data/ShortText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every length across the word boundaries the comparison reads by (4, 8, 16), with one byte changed at
// every place: equal only when unchanged, as std::string says.
TEST(ShortTextTest, EqualityAgreesWithTheStringsAtEveryLengthAndPlace) {
  for (size_t n = 0; n <= 24; ++n) {
    std::string a;
    for (size_t i = 0; i < n; ++i) a += static_cast<char>('a' + i % 26);
    EXPECT_TRUE(data::SameShortText(a, std::string(a))) << n;
    EXPECT_FALSE(data::SameShortText(a, a + "x")) << n;
    for (size_t at = 0; at < n; ++at) {
      std::string b = a;
      b[at] = static_cast<char>(0xE5);  // a byte of a UTF-8 sequence
      EXPECT_FALSE(data::SameShortText(a, b)) << n << " at " << at;
    }
  }
  EXPECT_TRUE(data::SameShortText("关羽", std::string("关羽")));
  EXPECT_FALSE(data::SameShortText("关羽", "关平"));
}

TEST(ShortTextTest, ANameSetFindsWhatItHoldsAndNothingElse) {
  data::ShortNameSet empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.count("剑"), 0u);

  // Enough names to grow the table several times; names that differ only in the middle, which the hash
  // does not read, collide and are told apart by the comparison.
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) names.push_back("前缀" + std::to_string(i) + "中间的字后缀");
  names.push_back("");
  names.push_back("剑");
  data::ShortNameSet set(names.begin(), names.end());
  set.Insert("剑");  // once only
  EXPECT_EQ(set.size(), names.size());
  for (const std::string& name : names) EXPECT_EQ(set.count(name), 1u) << name;
  for (const char* absent : {"前缀100中间的字后缀", "前缀1中间的子后缀", "刀", "剑 ", "前缀"})
    EXPECT_EQ(set.count(absent), 0u) << absent;
}

}  // namespace
