// The mod file's caps hold with the save's: the largest mod the merge takes, over a packaged scenario, gives
// a new game that saves, and the slot loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RealData.h"
#include "TempFolder.h"
#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "data/ModFile.h"
#include "data/ModPaths.h"
#include "data/TimeLoader.h"
#include "data/WorldCheck.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "saves/Paths.h"
#include "saves/Record.h"

namespace apptest {
namespace {

namespace IB = data::InfoBean;

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ",") + part;
  return out;
}

// A free general in the first city, wearing what a general of the scenario wears; his biography is
// `biography` ">" characters, each of which a save writes as "&gt;", four times its size in the mod.
std::string GeneralElement(int n, const IB::General& like, const std::string& city, size_t biography) {
  const std::string name = "模" + std::to_string(n);
  std::string e = "<GeneralInfo Sequence=\"" + std::to_string(n) + "\" Name=\"" + name + "\" Face=\"" + name +
                  "\" BaseSTR=\"70\" BaseINT=\"70\" HPMax=\"90\" MPMax=\"40\" Loyal=\"100\" Spirit=\"100\""
                  " Pos=\"未,未,未\" EXP=\"200\" City=\"" +
                  city + "\" Status=\"野\" Weapon=\"" + like.Weapon + "\" Horse=\"" + like.Horse +
                  "\" Thing=\"\" BattleArray=\"" + Joined(like.BattleArray) + "\" UseBattleArray=\"" +
                  like.UseBattleArray + "\" Force=\"" + Joined(like.Force) + "\" UseForce=\"" + like.UseForce +
                  "\" LoyalKing=\"\" Blood=\"\" Constancy=\"5\" Type=\"1\" Flags=\"0\"";
  for (int i = 1; i <= 8; ++i) e += " Skill" + std::to_string(i) + "=\"-1,-1\"";
  for (int i = 1; i <= 8; ++i) e += " WiseSkill" + std::to_string(i) + "=\"-1,-1\"";
  e += " Drop=\"-1\" Captured=\"-1\" NameNum=\"2\" Sex=\"0\" Children=\"0\" Probability=\"0\"";
  for (int i = 1; i <= 3; ++i) e += " HideProperties" + std::to_string(i) + "=\"-1,-1\"";
  e += " PassiveSkill=\"-1\" PassiveSkillNum=\"2\" Class=\"0\" Boss=\"-1\" Biography=\"" +
       std::string(biography, '>') + "\" Lines=\"0\" MsLines=\"1\" PosTime=\"312\" />\n";
  return e;
}

// A free general in `city` with every number at the top (`high`) or the bottom of what a world may hold, as
// far as the mod editor's own limits let (body type 1 to 15), wearing what `like` wears.
std::string GeneralAtBound(int n, const IB::General& like, const std::string& city, bool high) {
  const std::string name = std::string(high ? "上" : "下") + std::to_string(n);
  auto v = [high](long long top, long long bottom) { return std::to_string(high ? top : bottom); };
  const std::string slot = high ? "1000,1" : "0,1";
  std::string e = "<GeneralInfo Name=\"" + name + "\" Face=\"" + name + "\" BaseSTR=\"" + v(10000, 0) +
                  "\" BaseINT=\"" + v(10000, 0) + "\" HPMax=\"" + v(9999, 1) + "\" MPMax=\"" + v(9999, 0) +
                  "\" Loyal=\"" + v(100, 0) + "\" Spirit=\"" + v(100, 0) + "\" Pos=\"未,未,未,未,未,未,未,未,未,未\" EXP=\"" +
                  v(9999999, 0) + "\" City=\"" + city + "\" Status=\"野\" Weapon=\"" + like.Weapon + "\" Horse=\"" +
                  like.Horse + "\" Thing=\"\" BattleArray=\"" + like.UseBattleArray + "\" UseBattleArray=\"" +
                  like.UseBattleArray + "\" Force=\"" + like.UseForce + "\" UseForce=\"" + like.UseForce +
                  "\" LoyalKing=\"\" Blood=\"\" Constancy=\"" + v(1000000, -1000000) + "\" Type=\"" + v(15, 1) +
                  "\" Flags=\"0\"";
  for (int i = 1; i <= 8; ++i) e += " Skill" + std::to_string(i) + "=\"" + slot + "\"";
  for (int i = 1; i <= 8; ++i) e += " WiseSkill" + std::to_string(i) + "=\"" + slot + "\"";
  e += " Drop=\"" + v(1000000, -1) + "\" Captured=\"-1\" NameNum=\"" + v(1000000, 0) + "\" Sex=\"" + v(1000000, 0) +
       "\" Children=\"" + v(1000000, 0) + "\" Probability=\"" + v(100, 0) + "\"";
  for (int i = 1; i <= 3; ++i) e += " HideProperties" + std::to_string(i) + "=\"1," + v(1000000, -1000000) + "\"";
  e += " PassiveSkill=\"" + v(1, -1) + "\" PassiveSkillNum=\"" + v(1000000, 0) + "\" Class=\"" + v(2, 0) +
       "\" Boss=\"-1\" Biography=\"\" Lines=\"" + v(1000000, -1) + "\" MsLines=\"" + v(1000000, -1) +
       "\" PosTime=\"" + v(1000000, -1000000) + "\" />\n";
  return e;
}

class LargestModSaveTest : public testsupport::RealDataTest<> {
 protected:
  void SetUp() override {
    RealDataTest::SetUp();
    saves::Paths::SetBase(folder_.Path());
    data::ModPaths::SetBaseFolder(folder_.Path());
    engine::Preferences::SetPath(folder_.File("Settings.txt"));
    campaign::Controller::Reset();
    campaign::Controller::Instance().LoadSetup();
    campaign::Controller::Instance().LoadPreferences();
    campaign::Controller::InstallLoadStep();
  }
  void TearDown() override {
    saves::Paths::SetBase("");
    data::ModPaths::SetBaseFolder("");
    engine::Preferences::SetPath("");
    campaign::War::Reset();
    campaign::Controller::Reset();
    RealDataTest::TearDown();
  }

  testsupport::TempFolder folder_{"app_tests"};
};

TEST_F(LargestModSaveTest, TheLargestModTheMergeTakesSavesAndTheSlotLoads) {
  data::Loader::TimeLoader::LoadTime(0);
  data::Info& info = data::Info::Instance();
  const int scenarioGenerals = info.GeneralCount();
  const IB::General like = info.Generals().At(0);
  const std::string city = info.Cities().At(0).Name;

  auto document = [&](size_t biography) {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Mod>\n<TimeInfo Index=\"1\" Time=\"x\" />\n";
    for (int n = 1; n <= data::ModFile::kMaxGenerals; ++n) text += GeneralElement(n, like, city, biography);
    return text + "</Mod>\n";
  };
  const size_t bare = document(0).size();
  ASSERT_LT(bare, data::ModFile::kMaxFileSize);
  const size_t biography = (data::ModFile::kMaxFileSize - bare) / data::ModFile::kMaxGenerals;
  const std::string mod = document(biography);
  ASSERT_LE(mod.size(), data::ModFile::kMaxFileSize);
  ASSERT_GT(mod.size() + data::ModFile::kMaxGenerals, data::ModFile::kMaxFileSize);  // one more each: too large
  folder_.Write("Mod/Time1.Data", mod);

  engine::Random::Seed(7);
  {
    campaign::HeadlessCampaign game;
    game.NewGame(0);
  }
  ASSERT_EQ(data::Info::Instance().GeneralCount(), scenarioGenerals + data::ModFile::kMaxGenerals);  // a new database

  saves::RecordResult saved = saves::Record::Instance().SaveRecord(1);
  ASSERT_TRUE(saved) << saved.message;
  const std::string path = saves::Record::Instance().GetRecordPath(1);
  EXPECT_LE(std::filesystem::file_size(path), saves::Record::kMaxFileSize);
  saves::RecordResult loaded = saves::Record::Instance().LoadRecord(1);
  EXPECT_TRUE(loaded) << loaded.message;
  EXPECT_EQ(data::Info::Instance().GeneralCount(), scenarioGenerals + data::ModFile::kMaxGenerals);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// Every packaged scenario with a mod of as many generals as a mod may hold, each with every number at a
// bound of what a world may hold: the merge takes it, two years play with a consistent world, and the game
// saves and loads. (The same mods over 80 years, under the sanitizers, are a campaign_sim run.)
TEST_F(LargestModSaveTest, AModAtEveryBoundPlaysSavesAndLoadsInEveryScenario) {
  for (int scenario = 0; scenario < 10; ++scenario) {
    if (!engine::Files::FileExists(engine::Files::Join(engine::TextAssets::Root(),
                                                       data::Loader::TimeLoader::FileName(scenario))))
      continue;
    SCOPED_TRACE("scenario " + std::to_string(scenario + 1));
    data::Loader::TimeLoader::LoadTime(scenario);
    data::Info& info = data::Info::Instance();
    const int scenarioGenerals = info.GeneralCount();
    const IB::General like = info.Generals().At(0);
    std::string mod = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Mod>\n";
    for (int n = 0; n < data::ModFile::kMaxGenerals; ++n)
      mod += GeneralAtBound(n, like, info.Cities().At(0).Name, n % 2 == 0);
    folder_.Write("Mod/" + data::ModPaths::ModFileName(scenario), mod + "</Mod>\n");

    engine::Random::Seed(static_cast<uint64_t>(scenario) + 1);
    campaign::HeadlessCampaign game;
    game.NewGame(scenario);
    ASSERT_EQ(data::Info::Instance().GeneralCount(), scenarioGenerals + data::ModFile::kMaxGenerals);
    for (int year = 0; year < 2; ++year) {
      game.RunYear();
      EXPECT_EQ(data::CheckWorld(), std::vector<std::string>{});
    }
    saves::RecordResult saved = saves::Record::Instance().SaveRecord(1);
    ASSERT_TRUE(saved) << saved.message;
    saves::RecordResult loaded = saves::Record::Instance().LoadRecord(1);
    EXPECT_TRUE(loaded) << loaded.message;
  }
}

}  // namespace
}  // namespace apptest
