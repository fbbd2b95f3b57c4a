#include <gtest/gtest.h>

#include <string>

#include "data/OrderedMap.h"
#include "data/Text.h"

namespace {

using data::Text;

TEST(Text, CountsCharactersInUtf16Units) {
  EXPECT_EQ(Text::Utf16Length(""), 0);
  EXPECT_EQ(Text::Utf16Length("abc"), 3);
  EXPECT_EQ(Text::Utf16Length("赵甲"), 2);
  EXPECT_EQ(Text::Utf16Length("\xF0\x9F\x90\x89"), 2);  // beyond U+FFFF: a surrogate pair
  EXPECT_EQ(Text::Utf16Length("a\xE7\x94"), 3);         // a cut-off character counts byte by byte
}

TEST(Text, TrimsOnlyWhiteSpaceAndSurvivesBrokenText) {
  EXPECT_EQ(Text::Trim(" \t\u3000甲 乙\u00A0\r"), "甲 乙");
  EXPECT_EQ(Text::Trim("\u3000\u3000"), "");
  EXPECT_EQ(Text::Trim("\x80\xBF "), "\x80\xBF");
  EXPECT_EQ(Text::Trim(" \xE3\x80"), "\xE3\x80");  // half of an ideographic space is no space
  EXPECT_EQ(Text::Trim("\xEF\xBB\xBF"
                       "a"),
            "\xEF\xBB\xBF"
            "a");  // a byte-order mark is no space
}

TEST(OrderedMap, EnumeratesInInsertionOrderAndReAddsGoLast) {
  data::OrderedMap<std::string, int> map;
  map.Add("c", 1);
  map.Add("a", 2);
  map.Add("b", 3);
  EXPECT_THROW(map.Add("a", 9), std::invalid_argument);
  EXPECT_FALSE(map.TryAdd("a", 9));
  EXPECT_TRUE(map.Erase("c"));
  map.Add("c", 4);
  std::string order;
  for (const auto& [key, value] : map) order += key + std::to_string(value);
  EXPECT_EQ(order, "a2b3c4");
  EXPECT_EQ(map.At("b"), 3);
  EXPECT_THROW(map.At("z"), std::out_of_range);
}

}  // namespace
