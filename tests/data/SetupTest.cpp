/*
 * Checks how the SETUP settings are read: which values stand before a load, which ones a file
 * replaces, and what wrong or missing entries do. LoadFrom parses text held in memory and loads it
 * into a fresh SetupValues, while WithLine produces that text by changing one key of the fixture,
 * so a case differs from a good file in a single place. One test goes through the static LoadSetup
 * instead, which fills the shared Instance, and it has to put the defaults back there for whatever
 * runs next in the process.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "AssetScope.h"
#include "DataTestSupport.h"
#include "FixtureData.h"
#include "data/DataError.h"
#include "data/Setup.h"
#include "data/Text.h"
#include "engine/Log.h"

namespace {

using SetupValues = data::Setup;  // a gtest test already has a member named Setup

// The fixture with one key's line replaced (or removed when `line` is empty).
std::string WithLine(const std::string& key, const std::string& line) {
  std::string text = testsupport::FixtureText("data/INI/SETUP");
  // The newline in front and the equals sign behind keep the search from stopping inside a longer
  // key that ends in the same letters. A key on the very first line of the text has no newline
  // before it and is not found.
  size_t start = text.find("\n" + key + "=");
  // An unknown key hands back the fixture unchanged, so a misspelt key in a test loads the good
  // values without any warning.
  if (start == std::string::npos) return text;
  size_t end = text.find('\n', start + 1);
  // Keeps the newline before the key and drops the one after its value. In "a\nK=1\nb" start is 1
  // and end is 5, so the line K=2 gives "a\nK=2\nb", and an empty line gives "a\nb" with no blank
  // line left behind.
  return text.substr(0, start + 1) + line + (line.empty() ? "" : "\n") + text.substr(end + 1);
}

// Loads into a new object, so entries the text does not reach still show their built-in defaults.
// A DataError thrown by Load passes straight on to the caller.
SetupValues LoadFrom(const std::string& text) {
  data::SectionReader reader;
  datatest::Parse(reader, text, "INI/SETUP");
  SetupValues setup;
  setup.Load(reader);
  return setup;
}

TEST(Setup, BuiltInDefaults) {
  SetupValues s;
  EXPECT_EQ(s.lvLimit, 128);
  EXPECT_EQ(s.expLimit, 9999999);
  EXPECT_EQ(s.moneyLimit, 1000000);
  EXPECT_EQ(s.SwordMaxValue, 120000.0f);
  EXPECT_EQ(s.bigBodyType, (std::vector<int>{16, 17, 18, 19, 20}));
  EXPECT_EQ(s.aiArmyGeneralMaxNum, (std::array<int, 3>{6, 7, 8}));
  // Fatal on purpose: the next two checks index up to 16, which a shorter list would not hold.
  ASSERT_EQ(s.forceSpeeds.size(), 26u);
  EXPECT_EQ(s.forceSpeeds[8], 1.8f);
  EXPECT_EQ(s.forceSpeeds[16], 2.9f);
  EXPECT_EQ(s.horseCanEscape, std::vector<int>(10, 0));
  EXPECT_EQ(s.drop2004, std::vector<int>(5, 0));
  EXPECT_EQ(s.yearLimit, (std::array<int, 3>{5000, 2000, 1000}));
  EXPECT_EQ(s.boss1SaveDataMax, 0.25f);
  EXPECT_TRUE(s.playerDrop && s.openSolo && s.openSecKill);
  EXPECT_EQ(s.secKillTimeTick, 25000);
  EXPECT_EQ(s.controller.saveName, "MORVU");
  EXPECT_EQ(s.controller.timeYear, (std::array<int, 10>{184, 189, 200, 208, 219, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.controller.robberFlag, 27);
  EXPECT_TRUE(s.controller.MapSize.empty());
  EXPECT_TRUE(s.controller.yearTitle.empty());
}

TEST(Setup, LoadSetupTakesEveryKeyOfTheSetupFile) {
  testsupport::AssetScope scope(testsupport::FixturePath("data"), "");
  SetupValues::LoadSetup();
  // The copy has to come before the reset on the next line, which wipes the loaded values from the
  // shared instance.
  SetupValues s = SetupValues::Instance();
  SetupValues::Instance() = SetupValues{};

  // Refers into the local copy, so resetting the shared instance does not touch it.
  const auto& c = s.controller;
  EXPECT_EQ(c.ScreenWidth, 1280);
  EXPECT_EQ(c.ScreenHeight, 720);
  ASSERT_EQ(c.MapSize.size(), 10u);
  EXPECT_EQ(c.MapSize[2], engine::Vec2(2200, 1200));  // widths and heights pair by position
  EXPECT_EQ(c.MapSize[9], engine::Vec2(2900, 1900));
  EXPECT_EQ(c.BodyBlueBase, 610);
  EXPECT_EQ(c.BodyRedBase, 810);
  EXPECT_EQ(c.saveName, "TESTSAVE");
  ASSERT_EQ(c.yearTitle.size(), 10u);
  EXPECT_EQ(c.yearTitle[0], "甲纪");
  EXPECT_EQ(c.yearTitle[9], "癸纪");
  EXPECT_EQ(c.timeYear, (std::array<int, 10>{185, 190, 201, 209, 220, 230, 240, 250, 260, 270}));
  EXPECT_EQ(c.robberFlag, 31);

  EXPECT_EQ(s.lvLimit, 99);
  EXPECT_EQ(s.loyalLimit, 150);
  EXPECT_EQ(s.spiritLimit, 120);
  EXPECT_EQ(s.tireLimit, 90);
  EXPECT_EQ(s.hmLimit, 8888);
  EXPECT_EQ(s.expLimit, 7777777);
  EXPECT_EQ(s.defenseLimit, 6000);
  EXPECT_EQ(s.populationLimit, 2000000);
  EXPECT_EQ(s.moneyLimit, 3000000);
  EXPECT_EQ(s.SwordInitValue, 50000.5f);
  EXPECT_EQ(s.SwordMaxValue, 100000.0f);
  EXPECT_EQ(s.bigBodyType, (std::vector<int>{21, 22}));
  EXPECT_EQ(s.playerArmyCityAddOne, 6);
  EXPECT_EQ(s.playerArmyGeneralMinNum, 4);
  EXPECT_EQ(s.playerArmyGeneralMaxNum, (std::array<int, 3>{8, 7, 6}));
  EXPECT_EQ(s.aiArmyYearAddOne, 2);
  EXPECT_EQ(s.aiArmyGeneralMinNum, 2);
  EXPECT_EQ(s.aiArmyGeneralMaxNum, (std::array<int, 3>{5, 6, 7}));
  EXPECT_EQ(s.forceBaseAttack, 210);
  EXPECT_EQ(s.surrenderLoyal, (std::array<int, 3>{71, 61, 51}));
  EXPECT_EQ(s.playerLoyal, (std::array<int, 3>{81, 71, 61}));
  EXPECT_EQ(s.aiLoyal, (std::array<int, 3>{91, 92, 93}));
  EXPECT_EQ(s.playerSpirit, (std::array<int, 3>{82, 72, 62}));
  EXPECT_EQ(s.aiSpirit, (std::array<int, 3>{83, 93, 99}));
  // The three speeds take the place of the 26 built-in ones; a list from the file is not merged
  // with its default.
  EXPECT_EQ(s.forceSpeeds, (std::vector<float>{2.5f, 1.5f, 3.0f}));
  EXPECT_EQ(s.forceEscapeSpirit, 40);
  EXPECT_EQ(s.forceEscapeTime, 30);
  EXPECT_EQ(s.yearLimit, (std::array<int, 3>{300, 200, 100}));
  EXPECT_EQ(s.horseCanEscape, (std::vector<int>{3, 4}));
  EXPECT_FALSE(s.playerDrop);
  EXPECT_TRUE(s.aiDrop);
  EXPECT_EQ(s.dropChance, (std::array<int, 3>{110, 70, 50}));
  EXPECT_EQ(s.moneyChance, (std::array<int, 3>{81, 82, 83}));
  EXPECT_EQ(s.moneyBase, 16);
  EXPECT_EQ(s.levelSub, 40);
  EXPECT_EQ(s.morvuSub, 88);
  EXPECT_EQ(s.drop2000, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(s.drop2001, (std::vector<int>{4}));
  EXPECT_EQ(s.drop2002, (std::vector<int>{5, 6}));
  EXPECT_EQ(s.drop2003, (std::vector<int>{0, 7}));
  EXPECT_EQ(s.drop2004, (std::vector<int>{8, 9, 10, 11}));
  EXPECT_EQ(s.dropMoneyMin, 4000);
  EXPECT_EQ(s.dropMoneyMax, 9000);
  EXPECT_EQ(s.dropMorvuNumMin, 2);
  EXPECT_EQ(s.dropMorvuNumMax, 3);
  EXPECT_EQ(s.playerPolicyBase, (std::array<int, 3>{41, 42, 43}));
  EXPECT_EQ(s.aiPolicyBase, (std::array<int, 3>{44, 45, 46}));
  EXPECT_EQ(s.extraPolicyBase, 170);
  EXPECT_EQ(s.playerPolicyMax, (std::array<int, 3>{91, 81, 71}));
  EXPECT_EQ(s.aiPolicyMax, (std::array<int, 3>{92, 93, 94}));
  EXPECT_EQ(s.boss1SaveDataMin, 0.3f);
  EXPECT_EQ(s.boss1SaveDataMax, 0.35f);
  EXPECT_EQ(s.bossAddStr, 3);
  EXPECT_EQ(s.bossAddInt, 4);
  EXPECT_EQ(s.bossAddHP, 5);
  EXPECT_EQ(s.bossAddMP, 6);
  EXPECT_FALSE(s.openSolo);
  EXPECT_EQ(s.soloNum, (std::array<int, 3>{6, 5, 4}));
  EXPECT_FALSE(s.playerSoloEscapeBan);
  EXPECT_FALSE(s.soloSkillBan);  // "true" is not the text "1"
  EXPECT_TRUE(s.aiSoloEscapeBan);
  EXPECT_EQ(s.soloData, 26);
  EXPECT_EQ(s.soloMaxChance, (std::array<int, 3>{51, 41, 31}));
  EXPECT_FALSE(s.openSecKill);  // nor is "yes"
  EXPECT_EQ(s.secKillData1, 27);
  EXPECT_EQ(s.secKillData2, 6);
  EXPECT_EQ(s.secKillBase, 11);
  EXPECT_EQ(s.aiSecKillExtraChance, (std::array<int, 3>{6, 11, 16}));
  EXPECT_EQ(s.playerSecKillChance, (std::array<int, 3>{52, 42, 32}));
  EXPECT_EQ(s.aiSecKillChance, (std::array<int, 3>{53, 63, 73}));
  EXPECT_EQ(s.secKillTimeTick, 26000);
}

// Without a SYSTEM section Load returns quietly, even for a LvLimit under another section or
// before the first one. Once the section exists, a missing LvLimit is an error.
TEST(Setup, WithoutASystemSectionTheDefaultsStand) {
  for (const char* text : {"", "[OTHER]\nLvLimit=5", "LvLimit=5"}) {
    SetupValues s = LoadFrom(text);
    EXPECT_EQ(s.lvLimit, 128) << text;
    EXPECT_EQ(s.controller.saveName, "MORVU") << text;
  }
}

TEST(Setup, ListFormsFollowTheirOwnRules) {
  // A short YearLimit overwrites from the front: 300 replaces 5000, and 2000 and 1000 stay from
  // the defaults.
  SetupValues shortYearLimit = LoadFrom(WithLine("YearLimit", "YearLimit=300"));
  EXPECT_EQ(shortYearLimit.yearLimit, (std::array<int, 3>{300, 2000, 1000}));

  // Blanks around the numbers are dropped, and the list takes its length from the text.
  SetupValues twoSpeeds = LoadFrom(WithLine("ForceSpeeds", "ForceSpeeds= 2 ,  2.5 "));
  EXPECT_EQ(twoSpeeds.forceSpeeds, (std::vector<float>{2.0f, 2.5f}));

  // Reading stops after the tenth year, so the trailing x is never parsed and causes no error.
  SetupValues elevenYears = LoadFrom(WithLine("TimeYear", "TimeYear=1,2,3,4,5,6,7,8,9,10,x"));
  EXPECT_EQ(elevenYears.controller.timeYear, (std::array<int, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(Setup, BadValuesFailAtTheirKeyWithTheEarlierKeysApplied) {
  struct Case {
    const char* key;
    std::string line;
  };
  // The two fixed lists are strict in opposite ways: TimeYear fails with nine entries but ignores
  // an eleventh, while YearLimit accepts one entry and fails with four. A row with an empty line
  // removes its key altogether, which differs from HorseCanEscape, where the key is present with
  // nothing after it.
  const Case cases[] = {
      {"TimeYear", "TimeYear=1,2,3,4,5,6,7,8,9"},
      {"MapHeight", "MapHeight=1,2,3"},
      {"YearTitle", "YearTitle=甲,乙"},
      {"YearLimit", "YearLimit=1,2,3,4"},
      {"LvLimit", "LvLimit=12.5"},
      {"LvLimit", ""},
      {"SwordInitValue", "SwordInitValue=1,5"},
      {"HorseCanEscape", "HorseCanEscape="},
      {"SecKillTimeTick", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.empty() ? std::string(c.key) + " missing" : c.line);
    data::SectionReader reader;
    datatest::Parse(reader, WithLine(c.key, c.line), "INI/SETUP");
    SetupValues s;
    try {
      s.Load(reader);
      // Reached only when Load did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const data::DataError& e) {
      EXPECT_EQ(e.Key(), c.key);
      EXPECT_EQ(e.Section(), "SYSTEM");
      EXPECT_EQ(e.File(), "INI/SETUP");
    }
    EXPECT_EQ(s.controller.ScreenWidth, 1280);  // read before every failing key
  }

  // Pins the order in which Load reads its keys. It writes each field as it goes and undoes
  // nothing on an error: robberFlag already has the fixture's 31, but loyalLimit still has its
  // default 100 and not the fixture's 150. Moving a key across LvLimit in Load would change this.
  data::SectionReader reader;
  datatest::Parse(reader, WithLine("LvLimit", ""), "INI/SETUP");
  SetupValues s;
  EXPECT_THROW(s.Load(reader), data::DataError);
  EXPECT_EQ(s.controller.robberFlag, 31);  // before LvLimit
  EXPECT_EQ(s.loyalLimit, 100);            // after it
}

TEST(Setup, OnlyAPlainFileNamePrefixBecomesTheSaveName) {
  // Path separators, a drive colon, a bare pair of dots and a pipe each make the name unusable as
  // a file name prefix; the default then stays.
  const char* const refused[] = {"../MORVU", "saves/MORVU", "C:MORVU", "..", "A\\B", "A|B"};
  for (const char* name : refused) {
    // A new capture for each name, so that the expected count is one and not a running total.
    engine::LogCapture log;
    SetupValues s = LoadFrom(WithLine("SaveName", std::string("SaveName=") + name));
    EXPECT_EQ(s.controller.saveName, "MORVU") << name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << name;
    EXPECT_EQ(s.lvLimit, 99) << name;  // loading goes on after a refused name
  }
  // An empty name is refused in the same way as a bad one, with one error logged, whereas letters
  // outside ASCII are accepted.
  engine::LogCapture log;
  EXPECT_EQ(LoadFrom(WithLine("SaveName", "SaveName=")).controller.saveName, "MORVU");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(LoadFrom(WithLine("SaveName", "SaveName=存档_1")).controller.saveName, "存档_1");
}

}  // namespace
