/*
 * Feeds small INI texts to the troop-type and formation loaders and checks the rows, name maps and
 * errors that come out. Each loader test first builds a DataFiles, which gives it an empty
 * database, then writes its files and either reads a row, which starts the load, or calls the
 * loader directly. Troop types come from two files: INI/SOLDIER creates the rows and
 * INI/SOLDIERDATA fills in rows, columns and codes by position. Name maps are built after the
 * rows, so a load that fails on bad data leaves them empty. The last test needs no files and reads
 * short rows past their end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoaderTestSupport.h"
#include "data/ForceLoader.h"
#include "data/FormationLoader.h"

namespace {

using data::Info;
using V = std::vector<int>;

// One troop-type section: AttriButes<n> = 100 + n, except the arrow frame set, which is given.
std::string Soldier(const std::string& header, int no, const std::string& name, const std::string& arrows,
                    const std::string& properties) {
  std::string text = "[" + header + "]\nNo=" + std::to_string(no) + "\nName=" + name + "\n";
  // Only the seventh value comes from the caller, so a test can leave it empty or malformed while
  // the other twelve stay valid numbers: n = 3 gives AttriButes3=103.
  for (int n = 1; n <= 13; ++n)
    text += "AttriButes" + std::to_string(n) + "=" + (n == 7 ? arrows : std::to_string(100 + n)) + "\n";
  return text + "PROPERTIES=" + properties + "\n";
}

// Two sections share the header ITEM. The reader tells them apart by a running number, which is
// why errors name ITEM1 and ITEM2. The first and third PROPERTIES differ only in blanks and must
// read as the same list.
const std::string kSoldier = "[SYSTEM]\nTotal=3\n" + Soldier("ITEM", 1, "朴刀军", "7001", "30 , 4 ,-5") +
                             Soldier("ITEM", 2, "弓兵", "", "") + Soldier("ITEMS", 9, "骑兵", "7003", "30,4,-5");

// GRAMS holds one row per troop type, while TERRAIN is laid out the other way round: an entry is a
// battlefield type and its values run across the troop types.
const std::string kSoldierData =
    "[GRAMS]\nG1=0,10,-10\nG2=5, 0 ,3\nG3=-1,-2,0\n"
    "[TERRAIN]\nT0=1,2,3\nT1=4,5,6\n"
    "[WARFARE]\nW1=刀\nW2=弓\nW3=骑\n";

TEST(ForceLoader, TheLazyTableReadsEveryTroopTypeWithItsDataAndNames) {
  datatest::DataFiles files;
  files.Write("INI/SOLDIER", kSoldier);
  files.Write("INI/SOLDIERDATA", kSoldierData);

  Info& info = Info::Instance();
  // This read triggers the load. It has to come before ForceCount(), because counting alone loads
  // nothing and would give 0.
  const data::InfoBean::Force& first = info.GetForceInfo(0);
  ASSERT_EQ(info.ForceCount(), 3);  // ITEM1, ITEM2 and ITEMS; SYSTEM is no troop type
  EXPECT_EQ(first.Sequence, 1);
  EXPECT_EQ(first.Name, "朴刀军");
  EXPECT_EQ(first.AttriButes1, 101);
  EXPECT_EQ(first.AttriButes2, 102);
  EXPECT_EQ(first.AttriButes3, 103);
  EXPECT_EQ(first.AttriButes4, 104);
  EXPECT_EQ(first.AttriButes5, 105);
  EXPECT_EQ(first.AttriButes6, 106);
  EXPECT_EQ(first.AttriButes7, 7001);
  EXPECT_EQ(first.AttriButes8, 108);
  EXPECT_EQ(first.AttriButes9, 109);
  EXPECT_EQ(first.AttriButes10, 110);
  EXPECT_EQ(first.AttriButes11, 111);
  EXPECT_EQ(first.AttriButes12, 112);
  EXPECT_EQ(first.AttriButes13, 113);
  EXPECT_EQ(first.Hideproperties, (V{30, 4, -5}));  // blanks around the commas do not count
  EXPECT_EQ(first.Grams, (V{0, 10, -10}));
  EXPECT_EQ(first.Terrain, (V{1, 4}));  // one value per battlefield type: the first of each entry
  EXPECT_EQ(first.Warfare, "刀");

  const data::InfoBean::Force& archers = info.GetForceInfo(1);
  // The empty AttriButes7 becomes -1 instead of an error; text that is not a number still fails,
  // as the bad-data cases show.
  EXPECT_EQ(archers.AttriButes7, -1);           // no arrows
  EXPECT_TRUE(archers.Hideproperties.empty());  // an empty PROPERTIES is no hidden property at all
  EXPECT_EQ(archers.Grams, (V{5, 0, 3}));
  // Type 1 takes the second value of each entry: 2 from T0=1,2,3 and 5 from T1=4,5,6.
  EXPECT_EQ(archers.Terrain, (V{2, 5}));

  const data::InfoBean::Force& riders = info.GetForceInfo(2);
  EXPECT_EQ(riders.Sequence, 9);  // the file's number; the position stays 2
  EXPECT_EQ(riders.Hideproperties, first.Hideproperties);
  EXPECT_EQ(riders.Terrain, (V{3, 6}));

  EXPECT_EQ(info.force1Idx.At("朴刀军"), 0);
  EXPECT_EQ(info.force1Idx.At("骑兵"), 2);
  // This map is keyed by the WARFARE codes, not by the names, and gives the same row positions as
  // force1Idx.
  EXPECT_EQ(info.forceSimpleIdx.At("弓"), 1);
  EXPECT_EQ(info.forceSimpleIdx.At("骑"), 2);
  EXPECT_EQ(info.forceSimpleIdx.Count(), 3);
}

TEST(ForceLoader, SoldierDataCountsTheOrderOfEntriesNotTheirKeys) {
  datatest::DataFiles files;
  files.Write("INI/SOLDIER", kSoldier);
  // Keys renamed and out of order; GRAMS covers two types only, the second TERRAIN entry two types only.
  files.Write("INI/SOLDIERDATA",
              "[GRAMS]\nzz=3,3,3\naa=1,1,1\n[TERRAIN]\nq=7,8,9\np=1,2\n[WARFARE]\nb=骑\na=刀\nc=弓\n");
  Info& info = Info::Instance();
  info.GetForceInfo(0);
  EXPECT_EQ(info.GetForceInfo(0).Grams, (V{3, 3, 3}));
  EXPECT_EQ(info.GetForceInfo(1).Grams, (V{1, 1, 1}));
  // GRAMS has two entries for three types, so the last type keeps the empty row it was created
  // with.
  EXPECT_TRUE(info.GetForceInfo(2).Grams.empty());
  EXPECT_EQ(info.GetForceInfo(0).Terrain, (V{7, 1}));
  // Type 2 finds 9 in q=7,8,9 and nothing in p=1,2, so its row ends up with one value instead of
  // two.
  EXPECT_EQ(info.GetForceInfo(2).Terrain, (V{9}));  // one terrain value fewer
  EXPECT_EQ(info.GetForceInfo(0).Warfare, "骑");
  EXPECT_EQ(info.forceSimpleIdx.At("刀"), 1);
}

TEST(ForceLoader, MissingFilesLeaveTheTableUnloaded) {
  datatest::DataFiles files;
  // The loaders are called directly because a getter would have no row to return here. A missing
  // file is no error for them: they return and leave the table unloaded.
  data::Loader::ForceLoader::LoadForce();
  data::Loader::FormationLoader::LoadFormation();
  EXPECT_FALSE(Info::Instance().Forces().Loaded());
  EXPECT_FALSE(Info::Instance().Formations().Loaded());
  EXPECT_EQ(Info::Instance().ForceCount() + Info::Instance().FormationCount(), 0);

  // Troop types without their data file keep empty rows and the built-in code.
  files.Write("INI/SOLDIER", Soldier("ITEM", 1, "甲", "", ""));
  data::Loader::ForceLoader::LoadForce();
  EXPECT_TRUE(Info::Instance().GetForceInfo(0).Grams.empty());
  EXPECT_EQ(Info::Instance().forceSimpleIdx.At("刀"), 0);
}

TEST(ForceLoader, BadDataNamesFileSectionAndKey) {
  struct Case {
    const char* what;
    std::string soldier;
    std::string soldierData;
    const char* file;
    const char* section;
    const char* key;
  };
  std::string badNumber = Soldier("ITEM", 1, "甲", "", "");
  // The 15 characters are exactly "AttriButes3=103"; the replacement has a letter O in place of
  // the zero, so the value starts like a number but is not one.
  badNumber.replace(badNumber.find("AttriButes3=103"), 15, "AttriButes3=1O3");
  std::string missingKey = Soldier("ITEM", 1, "甲", "", "");
  // Seventeen characters cover "AttriButes12=", its value 112 and the line break, so the whole
  // line goes and the key is really absent, not just empty.
  missingKey.erase(missingKey.find("AttriButes12="), 17);
  // The first four cases break the troop-type file itself. The other four pair the valid
  // three-type file with data that reaches a fourth type or holds a malformed value, so the error
  // must name the second file.
  const Case cases[] = {
      {"malformed number", badNumber, "", "INI/SOLDIER", "ITEM1", "AttriButes3"},
      {"missing key", missingKey, "", "INI/SOLDIER", "ITEM1", "AttriButes12"},
      {"empty piece in a list", Soldier("ITEM", 1, "甲", "", "5,,3"), "", "INI/SOLDIER", "ITEM1", "PROPERTIES"},
      {"arrow set not a number", Soldier("ITEM", 1, "甲", "x", ""), "", "INI/SOLDIER", "ITEM1", "AttriButes7"},
      {"counter row past the last type", kSoldier, "[GRAMS]\na=1\nb=2\nc=3\nd=4\n", "INI/SOLDIERDATA", "GRAMS", "d"},
      {"terrain for a fourth type", kSoldier, "[TERRAIN]\nt=1,2,3,4\n", "INI/SOLDIERDATA", "TERRAIN", "t"},
      {"code past the last type", kSoldier, "[WARFARE]\na=甲\nb=乙\nc=丙\nd=丁\n", "INI/SOLDIERDATA", "WARFARE", "d"},
      {"malformed counter value", kSoldier, "[GRAMS]\na=1;2\n", "INI/SOLDIERDATA", "GRAMS", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built inside the loop so that each case starts from an empty database and an empty folder.
    datatest::DataFiles files;
    files.Write("INI/SOLDIER", c.soldier);
    files.Write("INI/SOLDIERDATA", c.soldierData);
    data::DataError e = datatest::ErrorOf([] { data::Loader::ForceLoader::LoadForce(); });
    EXPECT_EQ(e.File(), c.file);
    EXPECT_EQ(e.Section(), c.section);
    EXPECT_EQ(e.Key(), c.key);
    EXPECT_TRUE(Info::Instance().force1Idx.Empty());  // the name maps are not rebuilt after a failure
  }
}

TEST(ForceLoader, TheTypesBeforeABadSectionStay) {
  datatest::DataFiles files;
  // The second section fails at the x in its PROPERTIES, after the first section has already been
  // stored. A load is not undone as a whole.
  files.Write("INI/SOLDIER", Soldier("ITEM", 1, "甲", "", "") + Soldier("ITEM", 2, "乙", "", "1,x"));
  datatest::ErrorOf([] { data::Loader::ForceLoader::LoadForce(); });
  EXPECT_EQ(Info::Instance().ForceCount(), 1);
  EXPECT_EQ(Info::Instance().Forces().At(0).Name, "甲");
}

TEST(ForceLoader, TwoTypesOfOneNameOrCodeFailTheNameMaps) {
  datatest::DataFiles files;
  files.Write("INI/SOLDIER", Soldier("ITEM", 1, "甲", "", "") + Soldier("ITEM", 2, "甲", "", ""));
  EXPECT_THROW(data::Loader::ForceLoader::LoadForce(), data::DataError);
  // A failed load can leave rows behind, as the test above shows, so the second half starts from a
  // new database. There the names differ and only the shared code can fail.
  Info::Reset();
  files.Write("INI/SOLDIER", Soldier("ITEM", 1, "甲", "", "") + Soldier("ITEM", 2, "乙", "", ""));
  files.Write("INI/SOLDIERDATA", "[WARFARE]\na=刀\nb=刀\n");
  EXPECT_THROW(data::Loader::ForceLoader::LoadForce(), data::DataError);
}

// The keys deliberately disagree with the positions, and MODERATION has two rows for three
// formations, one of 3 and one of 11 values.
const std::string kFormation =
    "[FORMATIONS]\nF9=鱼鳞阵\nF1=锋矢阵\nX=鹤翼阵\n"
    "[SIMPLE]\ns=鱼\nt=锋\nu=鹤\n"
    "[MODERATION]\nm1=0, 5,-5\nm2=1,2,3,4,5,6,7,8,9,10,11\n";

TEST(FormationLoader, TheLazyTableNumbersFormationsByPosition) {
  datatest::DataFiles files;
  files.Write("INI/FORMATION", kFormation);
  Info& info = Info::Instance();
  const data::InfoBean::Formation& first = info.GetFormationInfo(0);
  ASSERT_EQ(info.FormationCount(), 3);
  EXPECT_EQ(first.Sequence, 1);  // whatever the keys say
  EXPECT_EQ(first.Name, "鱼鳞阵");
  EXPECT_EQ(first.Simple, "鱼");
  EXPECT_EQ(first.Moderation, (V{0, 5, -5}));
  // The row takes the length found in the file: eleven values replace the nine zeros it was
  // created with.
  EXPECT_EQ(info.GetFormationInfo(1).Moderation.size(), 11u);
  const data::InfoBean::Formation& third = info.GetFormationInfo(2);
  EXPECT_EQ(third.Sequence, 3);
  EXPECT_EQ(third.Moderation, V(9, 0));  // no MODERATION entry: the row it was created with
  EXPECT_EQ(info.formationIdx.At("鹤翼阵"), 2);
  EXPECT_EQ(info.formationIdx.At("锋矢阵"), 1);
  EXPECT_EQ(info.formationSimpleIdx.At("鱼"), 0);
  EXPECT_EQ(info.formationSimpleIdx.At("鹤"), 2);
}

TEST(FormationLoader, BadDataNamesFileSectionAndKey) {
  struct Case {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
  };
  // A duplicate code shows up only when the maps are built from finished rows, so its error
  // carries no section or key. The other cases fail while reading and can name both.
  const Case cases[] = {
      {"code past the last formation", "[FORMATIONS]\na=甲\n[SIMPLE]\na=甲\nb=乙\n", "SIMPLE", "b"},
      {"row past the last formation", "[FORMATIONS]\na=甲\n[MODERATION]\na=1\nb=2\n", "MODERATION", "b"},
      {"malformed modifier", "[FORMATIONS]\na=甲\n[MODERATION]\nrow=1,2.5\n", "MODERATION", "row"},
      {"same code twice", "[FORMATIONS]\na=甲\nb=乙\n[SIMPLE]\na=阵\nb=阵\n", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    datatest::DataFiles files;
    files.Write("INI/FORMATION", c.text);
    data::DataError e = datatest::ErrorOf([] { data::Loader::FormationLoader::LoadFormation(); });
    EXPECT_EQ(e.Section(), c.section);
    EXPECT_EQ(e.Key(), c.key);
    // An empty key marks the duplicate-code case, whose error is not tied to a place in the file,
    // so the file name is checked for the others only.
    if (*c.key) {
      EXPECT_EQ(e.File(), "INI/FORMATION");
    }
  }
}

// Rows shorter than the positions they are read at count 0 there instead of reading outside the row.
TEST(PositionalRows, ValuesPastTheRowCountZero) {
  data::InfoBean::Formation formation;  // nine zeros at creation
  // Position 8 is the last of the nine, so this proves that the final valid place is still read
  // before the next lines go past it.
  formation.Moderation[8] = 4;
  EXPECT_EQ(formation.ModerationAgainst(8), 4);
  EXPECT_EQ(formation.ModerationAgainst(10), 0);  // the special formation's position
  EXPECT_EQ(formation.ModerationAgainst(-1), 0);

  data::InfoBean::Force force;
  force.Grams = {1, 2};
  force.Terrain = {3};
  EXPECT_EQ(force.GramsAgainst(1), 2);
  EXPECT_EQ(force.GramsAgainst(2), 0);
  EXPECT_EQ(force.TerrainOn(0), 3);
  EXPECT_EQ(force.TerrainOn(11), 0);
}

}  // namespace
