// A new game of the headless campaign over a small data set written for the test.
#include <string>
#include <string_view>
#include <vector>

#include "AssetScope.h"
#include "CampaignTestSupport.h"
#include "FixtureData.h"
#include "TempFolder.h"
#include "campaign/HeadlessCampaign.h"
#include "data/DataError.h"
#include "data/ModPaths.h"
#include "data/Text.h"
#include "engine/Log.h"

namespace campaigntest {
namespace {

// An item section with every key the item loader requires.
std::string Item(int sequence, const std::string& name, const std::string& type, int strength) {
  return "[ITEM]\nSequence=" + std::to_string(sequence) + "\nName=" + name + "\nAttrib=\nTYPE=" + type +
         "\nWeaponType=1\nWeaponObject=1\nSearchType=0\nLevel=1\nSprite=s\nRate=0\nSTR=" + std::to_string(strength) +
         "\nINT=0\nMaxHP=0\nMaxMP=0\nSpeed=0\nHP=0\nMP=0\nSpirit=0\nLoyal=0\nTire=0\nDescription=\n";
}

// The sample scenario of the data tests (INI/TIMES1) with an item table that may lack one of the items its
// generals wear, and no mod folder.
class NewGameTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    folder_.Write("INI/TIMES1", testsupport::FixtureText("data/scenario/INI/TIMES1"));
    modBase_ = data::ModPaths::BaseFolder();
    data::ModPaths::SetBaseFolder("");
  }
  void TearDown() override {
    data::ModPaths::SetBaseFolder(modBase_);
    CampaignTest::TearDown();
  }

  // Every item the sample's generals wear but `missing`; each adds its own power of two to the strength.
  void WriteItems(const std::string& missing) {
    struct Row {
      const char* name;
      const char* type;
      int strength;
    };
    const Row items[] = {{"铁剑", "JEWEL_WEAPON", 1},
                         {"木剑", "JEWEL_WEAPON", 2},
                         {"赤马", "JEWEL_HORSE", 4},
                         {"劣马", "JEWEL_HORSE", 8},
                         {"玉佩", "JEWEL_THING", 16}};
    std::string text;
    int sequence = 0;
    for (const Row& item : items)
      if (item.name != missing) text += Item(++sequence, item.name, item.type, item.strength);
    folder_.Write("INI/MORVU", text);
  }

  testsupport::TempFolder folder_{"campaign_tests"};
  testsupport::AssetScope assets_{folder_.Path(), ""};

 private:
  std::string modBase_;
};

TEST_F(NewGameTest, TheItemsTheGeneralsWearCountFromTheStart) {
  WriteItems("");
  campaign::HeadlessCampaign campaign;
  campaign.NewGame(0);
  // 甲王 wears 铁剑, 赤马 and 玉佩; 乙王 木剑 and 劣马.
  EXPECT_EQ(World().Generals().At(0).AddSTR, 1 + 4 + 16);
  EXPECT_EQ(World().Generals().At(1).AddSTR, 2 + 8);
}

TEST_F(NewGameTest, AGameStartsTheSameUnderAnyHost) {
  WriteItems("");
  campaign::CampaignHost& before = Ctrl().Host();
  campaign::HeadlessCampaign::StartNewGame(0);
  EXPECT_EQ(&Ctrl().Host(), &before) << "no headless map is installed";
  EXPECT_EQ(World().PlayerKing, 0) << "the first ruler a player may take";
  EXPECT_EQ(World().Generals().At(0).AddSTR, 1 + 4 + 16);
  EXPECT_EQ(Ctrl().canShowAD, 1);
}

TEST_F(NewGameTest, AnItemTheTableLacksIsLeftOffWithAnErrorNamingTheGeneralsSection) {
  struct Case {
    const char* missing;
    const char* section;  // of the first general who wears it
    const char* key;
    int strength0, strength1;  // the bonuses that remain
  };
  const Case cases[] = {
      {"铁剑", "GENERAL1", "Weapon", 4 + 16, 2 + 8}, {"赤马", "GENERAL1", "Horse", 1 + 16, 2 + 8},
      {"玉佩", "GENERAL1", "Thing", 1 + 4, 2 + 8},   {"木剑", "GENERAL2", "Weapon", 1 + 4 + 16, 8},
      {"劣马", "GENERAL2", "Horse", 1 + 4 + 16, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    WriteItems(c.missing);
    std::vector<std::string> errors;
    int listener = engine::Log::AddListener([&errors](engine::LogLevel level, std::string_view message) {
      if (level == engine::LogLevel::Error) errors.emplace_back(message);
    });
    campaign::HeadlessCampaign campaign;
    campaign.NewGame(0);
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(World().Generals().At(0).AddSTR, c.strength0);
    EXPECT_EQ(World().Generals().At(1).AddSTR, c.strength1);
    ASSERT_FALSE(errors.empty());
    const std::string& line = errors.front();  // the first general who wears it
    for (std::string part : {std::string("INI/TIMES1"), std::string("[") + c.section + "] " + c.key,
                             std::string("there is no item \"") + c.missing + "\""})
      EXPECT_NE(line.find(part), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace campaigntest
