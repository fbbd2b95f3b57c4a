// The biography converter's conversions on small fixture files in a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BioConvert.h"
#include "TempFolder.h"
#include "data/Info.h"
#include "engine/Files.h"

namespace {

using biotool::Command;

// A file that cannot be read comes back as an empty optional, which compares unequal to any text,
// so a check on a missing output fails instead of passing for an empty file.
std::optional<std::string> Read(const std::string& path) { return engine::Files::ReadText(path); }

// Makes the parent folders and replaces an existing file. Binary mode keeps the bytes as given,
// and the stream is a temporary, so the file is flushed and closed before the conversion under
// test opens it.
void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(BioConvert, BiographyLinesTakeTheFirstEntryOfTheGeneralsName) {
  auto list = biotool::ReadBiographies(
      "<Bios>\n  <Bio Name=\"张飞\" Word=\"益德\" Identity=\"蜀将，\" Story=\"勇冠三军。\" History=\"x\" />\n"
      "  <!-- a note -->\n  <Bio Name=\"张飞\" Word=\"翼德\" Identity=\"?\" Story=\"?\" />\n"
      "  <Bio Name=\"关羽\" />\n</Bios>");
  ASSERT_TRUE(list) << list.Error();
  ASSERT_EQ(list->size(), 3u);
  // The index counts Bio elements from 0 in file order; the XML comment between them takes no
  // number.
  EXPECT_EQ((*list)[2].index, 2);
  EXPECT_EQ((*list)[2].word, "无") << "a missing attribute keeps its default";

  EXPECT_EQ(biotool::BiographySection(*list, {}), "[BIOGRAPHY]\n");
  // One line per general asked for, numbered from 1 in the order of the names. A name without an
  // entry keeps its line with an empty value, so later numbers do not shift. The text is 字 + Word
  // + ， + Identity + Story, so Identity has to bring its own closing comma; History does not
  // appear.
  EXPECT_EQ(biotool::BiographySection(*list, {"刘备", "张飞", "关羽"}),
            "[BIOGRAPHY]\nBIO1=\nBIO2=字益德，蜀将，勇冠三军。\nBIO3=字无，无无\n");
  // An unclosed Bio gives an error, not a list of what was read up to there.
  EXPECT_FALSE(biotool::ReadBiographies("<Bios><Bio Name=\"a\"></Bios>"));
}

TEST(BioConvert, EmptyBiographyLinesAreFilledInTurnAndOnlyThey) {
  const std::string text = "[GENERAL1]\r\nBIOGRAPHY=\r\nBIOGRAPHY=已有\r\n BIOGRAPHY=\nBIOGRAPHY=";
  auto filled = biotool::FillBiographies({"甲传", "乙传"}, text);
  ASSERT_TRUE(filled) << filled.Error();
  EXPECT_EQ(*filled, "[GENERAL1]\nBIOGRAPHY=甲传\nBIOGRAPHY=已有\n BIOGRAPHY=\nBIOGRAPHY=乙传\n");
  auto short_ = biotool::FillBiographies({"甲传"}, text);
  ASSERT_FALSE(short_);
  EXPECT_NE(short_.Error().find("line 5"), std::string::npos) << short_.Error();
}

TEST(BioConvert, EntriesAreCopiedInTurnAndALineWithoutAValueLeftIsRefused) {
  // Unlike the biography filling, this replaces values that are already there and also matches an
  // indented key, which is written back without its indent.
  const std::string text = "[GENERAL1]\nWeapon=a\nName=x\n  Weapon=b\n\nWeapon=c\n";
  auto copied = biotool::CopyEntries({"剑", "枪", "扇"}, text, "Weapon");
  ASSERT_TRUE(copied) << copied.Error();
  EXPECT_EQ(*copied, "[GENERAL1]\nWeapon=剑\nName=x\nWeapon=枪\n\nWeapon=扇\n");
  // Three values and five lines to fill: refused whole rather than cut short.
  auto refused = biotool::CopyEntries({"剑", "枪", "扇"}, text + "Weapon=d\nWeapon=e\n", "Weapon");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Error().find("line 7"), std::string::npos) << refused.Error();
}

// A packaged-assets folder and an input folder of the test's own.
class BioToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GENERAL2 is left out on purpose: reading weapons stops at the gap, giving 剑 and 枪 but not 斧.
    // The CLASS=9 entries here and in GENERAL0 of TIMES7 are values that must not turn up in a
    // result.
    Write(assets.File("INI/TIMES5"), "[GENERAL0]\nWeapon=剑\n[GENERAL1]\nWeapon=枪\nCLASS=9\n[GENERAL3]\nWeapon=斧\n");
    Write(assets.File("INI/TIMES7"), "[GENERAL0]\nCLASS=9\n[GENERAL1]\nCLASS=2\n[GENERAL2]\nCLASS=0\n");
    Write(assets.File("INI/BIOGRAPHY"), "[BIOGRAPHY]\nBIO1=甲传\nBIO2=乙传\n");
    engine::TextAssets::SetRoot(assets.Path());
  }
  // The asset root is shared by the whole process, so it is put back here, before the fixture's
  // temporary folders are destroyed.
  void TearDown() override { engine::TextAssets::SetRoot(GAME_ASSETS_DIR); }

  // Runs the conversion; its exit code, with what it said.
  int Run(Command command, std::optional<int> scenario = std::nullopt) {
    biotool::Options options;
    options.command = command;
    options.folder = folder.Path();
    options.scenario = scenario;
    // Empties both streams, so the checks after a run see that run's messages alone.
    out.str("");
    err.str("");
    return biotool::Run(options, out, err);
  }

  testsupport::TempFolder assets{"bio_assets"};
  testsupport::TempFolder folder{"bio_saves"};
  std::ostringstream out, err;
};

TEST_F(BioToolTest, EachConversionWritesItsFile) {
  // Values are handed out by order, not by section number: 剑 from the packaged GENERAL0 lands in
  // this file's GENERAL1.
  Write(folder.File("TIMES5.txt"), "[GENERAL1]\nWeapon=旧\nCLASS=1\n[GENERAL2]\nWeapon=旧\nCLASS=1\n");
  Write(folder.File("TIMES7.txt"), "[GENERAL1]\nBIOGRAPHY=\n[GENERAL2]\nBIOGRAPHY=\n");

  ASSERT_EQ(Run(Command::Weapon), 0) << err.str();
  EXPECT_EQ(Read(folder.File("TIMES5_New.txt")), "[GENERAL1]\nWeapon=剑\nCLASS=1\n[GENERAL2]\nWeapon=枪\nCLASS=1\n")
      << "GENERAL0 on, stopping at the missing GENERAL2";
  // The classes come from TIMES7, from GENERAL1 on, and go into TIMES5's new file.
  ASSERT_EQ(Run(Command::Class), 0) << err.str();
  // Weapon is 旧 again because each run starts from TIMES5.txt and replaces the new file, so the
  // earlier weapon result is not built upon.
  EXPECT_EQ(Read(folder.File("TIMES5_New.txt")), "[GENERAL1]\nWeapon=旧\nCLASS=2\n[GENERAL2]\nWeapon=旧\nCLASS=0\n");
  ASSERT_EQ(Run(Command::Load), 0) << err.str();
  EXPECT_EQ(out.str().rfind("bioList=2\n", 0), 0u) << out.str();
  EXPECT_EQ(Read(folder.File("TIMES7_New.txt")), "[GENERAL1]\nBIOGRAPHY=甲传\n[GENERAL2]\nBIOGRAPHY=乙传\n");

  Write(assets.File("GeneralBiography"), "<Bios><Bio Name=\"x\" Word=\"y\" /></Bios>");
  ASSERT_EQ(Run(Command::Ddd), 0) << err.str();
  EXPECT_EQ(Read(folder.File("Bio.txt")), "[BIOGRAPHY]\n") << "no scenario loaded, no general";
  EXPECT_EQ(engine::Files::ListFiles(folder.Path()),
            (std::vector<std::string>{"Bio.txt", "TIMES5.txt", "TIMES5_New.txt", "TIMES7.txt", "TIMES7_New.txt"}))
      << "no temporary file is left";
}

TEST_F(BioToolTest, ARefusedConversionWritesNothingAndSaysWhy) {
  struct Case {
    Command command;
    const char* input;  // the input file's name, written with `text`, or nullptr
    const char* text;
    const char* output;  // its output, which must stay as it was
    const char* reason;
  };
  // SetUp's assets yield two weapons, two classes and two biographies, so three lines to fill are
  // one too many. It writes no GeneralBiography, which the last case relies on.
  const Case cases[] = {
      {Command::Weapon, "TIMES5.txt", "Weapon=\nWeapon=\nWeapon=\n", "TIMES5_New.txt", "all 2 values are used up"},
      {Command::Class, "TIMES5.txt", "CLASS=\nCLASS=\nCLASS=\n", "TIMES5_New.txt", "all 2 values are used up"},
      {Command::Load, "TIMES7.txt", "BIOGRAPHY=\nBIOGRAPHY=\nBIOGRAPHY=\n", "TIMES7_New.txt", "than the 2 biographies"},
      {Command::Weapon, nullptr, "", "TIMES5_New.txt", "cannot read the input file"},
      {Command::Load, nullptr, "", "TIMES7_New.txt", "TIMES7.txt"},
      {Command::Ddd, nullptr, "", "Bio.txt", "the packaged text GeneralBiography is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Clears the inputs of earlier cases; otherwise the fourth would find the TIMES5.txt written
    // by the first.
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    if (c.input) Write(folder.File(c.input), c.text);
    // Known content in the output's place shows that a refused run neither truncates nor replaces
    // it.
    Write(folder.File(c.output), "old");
    EXPECT_EQ(Run(c.command), 1);
    EXPECT_EQ(out.str().find("wrote"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    EXPECT_EQ(Read(folder.File(c.output)), "old");
  }

  // The packaged texts the conversions read, each missing in turn.
  Write(folder.File("TIMES5.txt"), "Weapon=\n");
  // Both inputs are present and fillable here, so each refusal below comes from the packaged text.
  Write(folder.File("TIMES7.txt"), "BIOGRAPHY=\n");
  std::filesystem::remove(assets.File("INI/TIMES7"));
  EXPECT_EQ(Run(Command::Class), 1);
  EXPECT_NE(err.str().find("the packaged text TIMES7 is missing from " + assets.Path()), std::string::npos)
      << err.str();
  std::filesystem::remove(assets.File("INI/BIOGRAPHY"));
  EXPECT_EQ(Run(Command::Load), 1);
  EXPECT_NE(err.str().find("the packaged text INI/BIOGRAPHY is missing"), std::string::npos) << err.str();
  Write(assets.File("GeneralBiography"), "<Bios><Bio></Bios>");
  EXPECT_EQ(Run(Command::Ddd), 1);
  EXPECT_NE(err.str().find("GeneralBiography: malformed XML at line 1"), std::string::npos) << err.str();
  // This is still the "old" written by the loop's last case.
  EXPECT_EQ(Read(folder.File("Bio.txt")), "old");
}

TEST_F(BioToolTest, TheBiographySectionListsTheGeneralsOfTheScenarioLoaded) {
  // SetUp has already put small files of the same names here, hence overwrite_existing. Working on
  // a copy lets the test add GeneralBiography without touching the real assets.
  std::filesystem::copy(std::string(GAME_ASSETS_DIR) + "/INI", assets.File("INI"),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // The database is shared by the process; generals left in it by another test would be counted.
  data::Info::Reset();
  ASSERT_EQ(Run(Command::Ddd), 1) << "the list first";
  Write(assets.File("GeneralBiography"), "<Bios />");
  ASSERT_EQ(Run(Command::Ddd, 0), 0) << err.str();
  const int generals = data::Info::Instance().GeneralCount();
  ASSERT_GT(generals, 1);
  // At(1) counts from 0, so this general is BIO2. The name is copied out because the database is
  // loaded again and reset below.
  const std::string second = data::Info::Instance().Generals().At(1).Name;
  std::optional<std::string> bio = Read(folder.File("Bio.txt"));
  ASSERT_TRUE(bio);
  EXPECT_TRUE(bio->starts_with("[BIOGRAPHY]\nBIO1=\nBIO2=\n")) << *bio;
  EXPECT_TRUE(bio->ends_with("\nBIO" + std::to_string(generals) + "=\n"));

  Write(assets.File("GeneralBiography"),
        "<Bios><Bio Name=\"" + second + "\" Word=\"子远\" Identity=\"谋士，\" Story=\"多谋。\" /></Bios>");
  ASSERT_EQ(Run(Command::Ddd, 0), 0) << err.str();
  // Leaves no generals behind for tests that expect an empty section without a scenario.
  data::Info::Reset();
  bio = Read(folder.File("Bio.txt"));
  ASSERT_TRUE(bio);
  EXPECT_TRUE(bio->starts_with("[BIOGRAPHY]\nBIO1=\nBIO2=字子远，谋士，多谋。\nBIO3=\n")) << *bio;
}

}  // namespace
