/*
 * Checks the loader that reads skills and stratagems from INI/MAGIC and skill combos from
 * INI/MAGIC_CB. A section's kind follows from the text of its header, and the records of a kind
 * are numbered in file order. Loading the skills ends with loading the combos, while the combos
 * can also be loaded alone, so the loader has to avoid appending them twice. Each test builds a
 * DataFiles first for an empty database.
 */
#include <gtest/gtest.h>

#include <string>

#include "LoaderTestSupport.h"
#include "data/MagicLoader.h"
#include "data/Text.h"

namespace {

using data::Info;

std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  return data::Text::ReplaceAll(text, from, to);
}

// Gives a complete skill section, so a test can break one key and be sure that nothing else fails.
// ACTIVE comes last, which one test below relies on.
std::string Skill(const std::string& header, const std::string& name, int mp) {
  return "[" + header + "]\nNAME=" + name + "\nMP=" + std::to_string(mp) +
         "\nPOWER=90\nATTACK=40\nSCRIPT=512\nATTRIB=火\nTITLE=术士\nNOTE=敌军,L2\nACTIVE=敌方全军\n";
}

std::string Stratagem(const std::string& header, const std::string& name) {
  return "[" + header + "]\nExecute=7\nWiseLevel=3\nNAME=" + name + "\nATTRIB=2\nRate=80\nACTIVE=0\n";
}

TEST(MagicLoader, SkillsAndStratagemsAreNumberedByKindInFileOrder) {
  datatest::DataFiles files;
  // The digits of the section names do not count; SYSTEM is neither kind.
  files.Write("INI/MAGIC", "[SYSTEM]\nNAME=x\n" + Skill("MAGIC7", "火计", 30) + Stratagem("WISE", "激励") +
                               Skill("MAGIC", "雷击", 45));
  Info& info = Info::Instance();
  // The first read loads the file and fills both kinds, so the counts are meaningful only after
  // it.
  const data::InfoBean::Magic& fire = info.GetMagicInfo(0);
  ASSERT_EQ(info.MagicCount(), 2);
  EXPECT_EQ(fire.Sequence, 1);
  EXPECT_EQ(fire.Name, "火计");
  EXPECT_EQ(fire.MP, 30);
  EXPECT_EQ(fire.Power, 90);
  EXPECT_EQ(fire.Attack, 40);
  EXPECT_EQ(fire.Script, 512);
  EXPECT_EQ(fire.Attrib, "火");
  EXPECT_EQ(fire.Title, "术士");
  EXPECT_EQ(fire.Note, "敌军,L2");
  EXPECT_EQ(fire.Active, "敌方全军");
  // The stratagem between the two skills takes no skill number, so the third valid section is
  // skill 2, and the 7 in MAGIC7 has no effect.
  EXPECT_EQ(info.GetMagicInfo(1).Sequence, 2);
  EXPECT_EQ(info.GetMagicInfo(1).Name, "雷击");

  const data::InfoBean::Wise& wise = info.GetWiseInfo(0);
  EXPECT_EQ(info.WiseCount(), 1);
  EXPECT_EQ(wise.Sequence, 1);
  EXPECT_EQ(wise.Execute, 7);
  EXPECT_EQ(wise.WiseLevel, 3);
  EXPECT_EQ(wise.Name, "激励");
  EXPECT_EQ(wise.Attrib, 2);
  EXPECT_EQ(wise.Rate, 80);
  EXPECT_EQ(wise.Active, 0);
}

TEST(MagicLoader, ASectionNamingBothKindsGivesOneOfEach) {
  datatest::DataFiles files;
  // The two kinds share NAME, ATTRIB and ACTIVE; the stratagem reads the last two as numbers.
  files.Write("INI/MAGIC",
              "[MAGIC_WISE]\nNAME=双用\nMP=5\nPOWER=1\nATTACK=2\nSCRIPT=501\nATTRIB=3\nTITLE=t\nNOTE=n\n"
              "ACTIVE=1\nExecute=2\nWiseLevel=1\nRate=9\n" +
                  Skill("MAGIC", "雷击", 45));
  data::Loader::MagicLoader::LoadMagic();
  Info& info = Info::Instance();
  ASSERT_EQ(info.MagicCount(), 2);
  ASSERT_EQ(info.WiseCount(), 1);
  EXPECT_EQ(info.GetWiseInfo(0).Name, "双用");
  EXPECT_EQ(info.GetWiseInfo(0).Execute, 2);
  EXPECT_EQ(info.GetWiseInfo(0).Attrib, 3);
  EXPECT_EQ(info.GetMagicInfo(0).Attrib, "3");
  // The section that names both kinds used up one number in each, so the next plain skill is the
  // second.
  EXPECT_EQ(info.GetMagicInfo(1).Sequence, 2);
}

TEST(MagicLoader, CombosTakeAnEmptyPlaceAsNoSkill) {
  datatest::DataFiles files;
  files.Write("INI/MAGIC_CB",
              "[SYSTEM]\nNum1=9\n[MAGIC]\nNum1=3\nNum2=4\nNum3=\nNum4=\n[MAGIC5]\nNum1=1\nNum2=2\nNum3=3\nNum4=-7\n");
  Info& info = Info::Instance();
  const data::InfoBean::MagicCB& two = info.GetMagicCBInfo(0);
  ASSERT_EQ(info.MagicCBCount(), 2);
  EXPECT_EQ(two.Sequence, 1);
  EXPECT_EQ(two.Num1, 3);
  EXPECT_EQ(two.Num2, 4);
  // An empty place becomes -1. A number written in the file is kept as it stands, even a negative
  // one such as the -7 below.
  EXPECT_EQ(two.Num3, -1);
  EXPECT_EQ(two.Num4, -1);
  EXPECT_EQ(info.GetMagicCBInfo(1).Sequence, 2);
  EXPECT_EQ(info.GetMagicCBInfo(1).Num4, -7);
  EXPECT_EQ(info.MagicCount(), 0);  // the combos alone load no skills
}

TEST(MagicLoader, CombosAreReadOncePerDatabase) {
  datatest::DataFiles files;
  files.Write("INI/MAGIC", Skill("MAGIC", "火计", 30));
  files.Write("INI/MAGIC_CB", "[MAGIC]\nNum1=1\nNum2=1\nNum3=\nNum4=\n");
  Info& info = Info::Instance();
  info.GetMagicCBInfo(0);  // the combos first, through their lazy table
  // The skill load would append the combo again if it did not see that the combo table is already
  // loaded; the count would then be 2.
  info.GetMagicInfo(0);    // then the skills, which end with the combos
  EXPECT_EQ(info.MagicCBCount(), 1);
  // A direct call obeys the same rule and adds nothing to a loaded table.
  data::Loader::MagicLoader::LoadMagicCB();
  EXPECT_EQ(info.MagicCBCount(), 1);

  Info::Reset();
  // In a new database the skill load alone brings in the combos, with no combo read before it.
  data::Loader::MagicLoader::LoadMagic();
  EXPECT_EQ(Info::Instance().MagicCount(), 1);
  EXPECT_EQ(Info::Instance().MagicCBCount(), 1);
}

TEST(MagicLoader, BadDataNamesFileSectionAndKey) {
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    const char* section;
    const char* key;
  };
  std::string noActive = Skill("MAGIC", "火计", 30);
  // Erases from ACTIVE= to the end of the text, which removes just that key because it is the last
  // one of the section.
  noActive.erase(noActive.find("ACTIVE="));
  // The malformed cost sits in the second section, written with a letter O, so the expected name
  // MAGIC2 also shows that errors use the running number of the section.
  const Case cases[] = {
      {"malformed cost", "INI/MAGIC", Skill("MAGIC", "火计", 30) + Replaced(Skill("MAGIC", "坏", 0), "MP=0", "MP=O"),
       "MAGIC2", "MP"},
      {"missing skill key", "INI/MAGIC", noActive, "MAGIC1", "ACTIVE"},
      {"stratagem keys keep their letter case", "INI/MAGIC",
       "[WISE]\nExecute=1\nWiseLevel=1\nNAME=a\nATTRIB=0\nrate=1\nACTIVE=1\n", "WISE1", "Rate"},
      {"stratagem class is a number", "INI/MAGIC", Replaced(Stratagem("WISE", "a"), "ATTRIB=2", "ATTRIB=z"), "WISE1",
       "ATTRIB"},
      {"missing combo place", "INI/MAGIC_CB", "[MAGIC]\nNum1=1\nNum2=2\nNum3=3\n", "MAGIC1", "Num4"},
      {"malformed combo place", "INI/MAGIC_CB", "[MAGIC]\nNum1=1\nNum2=2.0\nNum3=\nNum4=\n", "MAGIC1", "Num2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    datatest::DataFiles files;
    files.Write(c.file, c.text);
    // The combo cases write no INI/MAGIC, yet this call still reaches their file: a missing skill
    // file does not stop the combos from being read.
    data::DataError e = datatest::ErrorOf([] { data::Loader::MagicLoader::LoadMagic(); });
    EXPECT_EQ(e.File(), c.file);
    EXPECT_EQ(e.Section(), c.section);
    EXPECT_EQ(e.Key(), c.key);
  }
}

}  // namespace
