// The mod file's caps hold with the save's: the largest mod the merge takes, over a packaged scenario, gives
// a new game that saves, and the slot loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RealData.h"
#include "TempFolder.h"
#include "app/Paths.h"
#include "app/Record.h"
#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "data/ModFile.h"
#include "data/ModPaths.h"
#include "data/TimeLoader.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Random.h"

namespace apptest {
namespace {

namespace IB = data::InfoBean;

// The comma depends on whether anything has been written yet, not on the index: {"a", "b"} gives
// "a,b", one part has no comma, and an empty list gives an empty text.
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
  // A bare ">" is legal inside an XML attribute value, so the mod stays well-formed although
  // nothing is escaped here.
  e += " PassiveSkill=\"-1\" PassiveSkillNum=\"2\" Class=\"0\" Boss=\"-1\" Biography=\"" +
       std::string(biography, '>') + "\" Lines=\"0\" MsLines=\"1\" PosTime=\"312\" />\n";
  return e;
}

class LargestModSaveTest : public testsupport::RealDataTest<> {
 protected:
  // The folders and the preferences file are redirected before the controller loads its setup and
  // preferences. Without the data set the base class's part is all that runs.
  void SetUp() override {
    RealDataTest::SetUp();
    if (!OnRealData()) return;
    app::Paths::SetBase(folder_.Path());
    data::ModPaths::SetBaseFolder(folder_.Path());
    engine::Preferences::SetPath(folder_.File("Settings.txt"));
    campaign::Controller::Reset();
    campaign::Controller::Instance().LoadSetup();
    campaign::Controller::Instance().LoadPreferences();
    campaign::Controller::InstallLoadStep();
  }
  // The paths are process-wide, so they are put back here. The fixture, and folder_ with it, is
  // destroyed only after TearDown, when nothing points into the folder any more.
  void TearDown() override {
    app::Paths::SetBase("");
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
  // The general and the city name are copies, because NewGame below loads the scenario again and
  // may replace the records they come from.
  const IB::General like = info.Generals().At(0);
  const std::string city = info.Cities().At(0).Name;

  auto document = [&](size_t biography) {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Mod>\n<TimeInfo Index=\"1\" Time=\"x\" />\n";
    for (int n = 1; n <= data::ModFile::kMaxGenerals; ++n) text += GeneralElement(n, like, city, biography);
    return text + "</Mod>\n";
  };
  // The file is measured with empty biographies, then the spare bytes are shared out evenly. With
  // 1000 bytes spare and 300 generals each would get 3, leaving 100 unused.
  const size_t bare = document(0).size();
  // Guards the subtraction below, which would otherwise wrap round to a huge biography length.
  ASSERT_LT(bare, data::ModFile::kMaxFileSize);
  const size_t biography = (data::ModFile::kMaxFileSize - bare) / data::ModFile::kMaxGenerals;
  const std::string mod = document(biography);
  ASSERT_LE(mod.size(), data::ModFile::kMaxFileSize);
  // The division leaves a remainder smaller than the number of generals, so one more character
  // each must pass the cap. This proves the mod is really the largest.
  ASSERT_GT(mod.size() + data::ModFile::kMaxGenerals, data::ModFile::kMaxFileSize);  // one more each: too large
  folder_.Write("Mod/Time1.Data", mod);

  engine::Random::Seed(7);
  {
    // The block ends the campaign object before the save, so the record is written from the state
    // it leaves behind.
    campaign::HeadlessCampaign game;
    game.NewGame(0);
  }
  // The exact sum shows that the merge dropped none of the mod's generals; a smaller mod would
  // make the size check below pass too easily.
  ASSERT_EQ(info.GeneralCount(), scenarioGenerals + data::ModFile::kMaxGenerals);

  app::RecordResult saved = app::Record::Instance().SaveRecord(1);
  ASSERT_TRUE(saved) << saved.message;
  const std::string path = app::Record::Instance().GetRecordPath(1);
  EXPECT_LE(std::filesystem::file_size(path), app::Record::kMaxFileSize);
  app::RecordResult loaded = app::Record::Instance().LoadRecord(1);
  EXPECT_TRUE(loaded) << loaded.message;
  EXPECT_EQ(data::Info::Instance().GeneralCount(), scenarioGenerals + data::ModFile::kMaxGenerals);
}

}  // namespace
}  // namespace apptest
