// The mod editor's file, list, save and delete commands on the first scenario of the data set, each checked on
// the written file, and the file read back by a new game.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ModTestSupport.h"
#include "WrittenLines.h"
#include "data/ModFile.h"
#include "data/Text.h"
#include "data/TimeLoader.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Xml.h"

namespace {

using modtest::EditState;
using modtest::General;
using modtest::kFreeCities;
using modtest::kOwnedCity;

// The helpers parse the file anew at each call, so a check made right after a command sees what
// reached the disk and not the lists State() holds in memory. Elements come back as strings in
// document order, so one comparison covers their number, order and values.
class ModEditStateTest : public modtest::ModTest<> {
 protected:
  // xml_document cannot be copied, so reset() clones the parsed tree into the one returned. If the
  // file cannot be loaded the failure is recorded and an empty document comes back, whose loops
  // run zero times and whose attributes read as empty strings.
  pugi::xml_document Doc() const {
    engine::Result<pugi::xml_document> doc = engine::Xml::LoadFile(State().ModFilePath());
    EXPECT_TRUE(doc) << doc.Error();
    pugi::xml_document out;
    if (doc) out.reset(*doc);
    return out;
  }
  // The elements of one kind as "attribute=value" pieces of the attributes asked for.
  std::vector<std::string> Elements(const char* kind, std::vector<const char*> attributes) const {
    std::vector<std::string> out;
    // Nodes are handles into the document, so it has to stay in a local for as long as they are
    // used.
    pugi::xml_document doc = Doc();
    for (pugi::xml_node n : doc.document_element().children(kind)) {
      std::string line;
      for (const char* a : attributes) {
        // The blank depends on what the line holds so far, not on the attribute just read. A city
        // without names therefore ends in three blanks, "青霭   ", while an empty first attribute
        // would leave no blank behind it; ask for one that is filled first. A missing attribute
        // reads the same as an empty one.
        if (!line.empty()) line += ' ';
        line += n.attribute(a).as_string();
      }
      out.push_back(line);
    }
    return out;
  }
  std::vector<std::string> Kings() const { return Elements("KingInfo", {"Name"}); }
  std::vector<std::string> Cities() const { return Elements("CityInfo", {"Name", "King", "Major", "Wise"}); }
  std::vector<std::string> Generals() const { return Elements("GeneralInfo", {"Sequence", "Name", "City"}); }
};

using Lines = std::vector<std::string>;

// No command runs before the first check: the fixture has already picked the first scenario, and
// that pick made the file.
TEST_F(ModEditStateTest, APickMakesTheFileWithTheUnownedCitiesAndNeverRewritesIt) {
  pugi::xml_document doc = Doc();
  pugi::xml_node time = doc.document_element().child("TimeInfo");
  EXPECT_EQ(std::string(time.attribute("Index").as_string()), "1");
  EXPECT_EQ(std::string(time.attribute("Time").as_string()), data::Text::RemoveAll(Title(0), " "));
  // The two blanks after each name are the empty King. Sequence counts from 1, so 27 is the city
  // at index 26 of the tables, which later tests use.
  EXPECT_EQ(Elements("CityInfo", {"Sequence", "Name", "King", "Type", "Population", "Defense", "Money"}),
            (Lines{"27 青霭  1 167301 376 5348", "28 天堑关  0 0 1269 831", "29 归雁  1 20752 450 3540",
                   "30 澜城  1 26610 308 2014"}));
  EXPECT_TRUE(State().generalList.empty());
  EXPECT_EQ(State().cityList.size(), 4u);

  // A title with blanks is stored without them; an existing file, whatever it holds, stays as it is.
  ASSERT_TRUE(EditState::InitModFile(1, " 南北 争 衡 "));
  auto second = engine::Xml::LoadFile(data::ModPaths::ModFile(1));
  ASSERT_TRUE(second);
  EXPECT_EQ(std::string(second->document_element().child("TimeInfo").attribute("Time").as_string()), "南北争衡");
  folder.Write("Mod/Time1.Data", "not even XML");
  Pick(0);
  EXPECT_EQ(FileText(), "not even XML");
}

TEST_F(ModEditStateTest, TheTenthScenarioUsesTime10AndFace10AndWithoutUnownedCitiesHoldsTimeInfoAlone) {
  // With a ruler put into each unowned city of the tables, InitModFile finds no city to list. This
  // has to come before the call, as the file is made from the tables.
  for (int i = 0; i < Db().CityCount(); ++i)
    if (Db().Cities().At(i).King.empty()) Db().Cities().At(i).King = "萧承岳";
  // Scenario indexes count from 0 and file names from 1, so index 9 gives Time10.Data, Index "10"
  // and the folder Face10.
  ASSERT_TRUE(EditState::InitModFile(9, "十"));
  EXPECT_EQ(data::ModPaths::ModFile(9), folder.File("Mod/Time10.Data"));
  State().OpenList(9);
  pugi::xml_document doc = Doc();
  std::vector<std::string> kinds;
  // The names of all children are collected, so an element of any other kind would fail the
  // comparison as well.
  for (pugi::xml_node n : doc.document_element().children()) kinds.push_back(n.name());
  EXPECT_EQ(kinds, Lines{"TimeInfo"});
  EXPECT_EQ(std::string(doc.document_element().child("TimeInfo").attribute("Index").as_string()), "10");
  EXPECT_TRUE(State().cityList.empty());
  ASSERT_TRUE(State().SaveImg(Picture(2), "甲"));
  EXPECT_TRUE(engine::Files::FileExists(folder.File("Mod/Face10/甲.png")));
}

// Covers the defaults of a new general, the attribute order at a few fixed places and the way
// lists are joined with commas. The order matters because the whole line is compared byte for byte
// in the next test.
TEST_F(ModEditStateTest, AGeneralIsWrittenInTheFileFormat) {
  General& g = Fresh("诸葛瞻", kFreeCities[0]);
  g.NameNum = 9;  // recomputed at the save
  g.Skill2 = {6, 3};
  g.Lines.clear();
  ASSERT_TRUE(State().CheckGeneral());
  ASSERT_TRUE(State().OnSureBtn().finished);
  pugi::xml_document doc = Doc();
  pugi::xml_node n = doc.document_element().child("GeneralInfo");
  std::vector<std::string> names;
  for (pugi::xml_attribute a : n.attributes()) names.push_back(a.name());
  ASSERT_EQ(names.size(), 58u);
  EXPECT_EQ(names.front(), "Sequence");
  EXPECT_EQ(names[1], "Name");
  EXPECT_EQ(names[16], "BattleArray");
  EXPECT_EQ(names.back(), "PosTime");
  auto at = [&](const char* a) { return std::string(n.attribute(a).as_string()); };
  EXPECT_EQ(at("Sequence"), "1");
  EXPECT_EQ(at("Face"), "诸葛瞻");
  // Characters are counted, not bytes: 诸葛瞻 has three characters but nine bytes in UTF-8, and the 9
  // set above is replaced.
  EXPECT_EQ(at("NameNum"), "3");
  EXPECT_EQ(at("Pos"), "未,未,未");
  EXPECT_EQ(at("Skill1"), "-1,-1");
  EXPECT_EQ(at("Skill2"), "6,3");
  // A missing attribute also reads as "", so its presence is checked apart from its value.
  EXPECT_TRUE(n.attribute("Thing"));
  EXPECT_EQ(at("Thing"), "");
  EXPECT_EQ(at("Lines"), "0");
  EXPECT_EQ(at("PosTime"), std::to_string(campaign::Controller::Instance().timeYear()[0]));
  // Both readers take Lines "0" as no lines.
  ASSERT_EQ(State().generalList.size(), 1u);
  EXPECT_TRUE(State().generalList[0].Lines.empty());
  EXPECT_EQ(State().generalList[0].Sequence, 1);
}

// A new general and a modified one, written as the editor has always written them, byte for byte.
TEST_F(ModEditStateTest, GeneralsAreWrittenByteForByteAsBefore) {
  // The lists are given one, two and three entries, so the separator is seen with and without
  // neighbours, and the two generals together show that a later save leaves the first one's line
  // as it was.
  General& first = Fresh("诸葛瞻", kFreeCities[0]);
  first.Skill2 = {6, 3};
  first.WiseSkill8 = {1, 2, 3};
  first.HideProperties2 = {7};
  first.Pos = {"登", "未"};
  first.Force = {"步", "骑"};
  first.Lines = {4, 5};
  // The line break, the ampersand, the angle brackets and the quotes are the characters XML has to
  // escape inside an attribute.
  first.Biography = "第一行\n第二行 & <三> \"引\"";
  first.Probability = 12;
  first.PassiveSkill = 3;
  ASSERT_TRUE(State().CheckGeneral());
  ASSERT_TRUE(State().OnSureBtn().finished);
  Create("黄崇", kFreeCities[1]);
  General& changed = Modify("黄崇");
  changed.Name = "黄崇乙";
  changed.Lines.clear();
  changed.NameNum = 9;  // the file holds the name's length
  ASSERT_TRUE(State().CheckGeneral());
  ASSERT_TRUE(State().OnSureBtn().finished);
  std::optional<std::string> text = engine::Files::ReadText(State().ModFilePath());
  ASSERT_TRUE(text);
  // The lines are compared with a stored text, so a change in attribute order, separators,
  // defaults or escaping shows up here even if both readers would still accept the file.
  testsupport::ExpectFixtureLines(*text, "GeneralInfo", "written/mod_generals.txt");
}

TEST_F(ModEditStateTest, TheListCommandsOnAnEmptyListAndWhatMayBeSaved) {
  // There is a general to edit but none selected in the list, so the delete must report false and
  // leave the file alone.
  State().InitGeneral();
  const std::string before = FileText();
  EXPECT_FALSE(State().DeleteCurrent());
  EXPECT_EQ(FileText(), before);

  // What may be saved, and what the page says is missing otherwise.
  using Missing = std::vector<std::string>;
  // The edits are plain function pointers. The lambdas convert to them because they capture
  // nothing, which is why the state is passed in as an argument.
  struct Case {
    const char* label;
    void (*edit)(General&, EditState&);
    bool savable;
    Missing missing;
  };
  // The missing parts are compared as a list, so their order counts too: name, portrait, city,
  // weapon, horse. "未设置" is the text of an unset name or city and is treated like an empty one,
  // while a name of two blanks passes.
  const Case cases[] = {
      {"ready", [](General&, EditState&) {}, true, {}},
      {"name not set", [](General& g, EditState&) { g.Name = "未设置"; }, false, {"姓名"}},
      {"empty name", [](General& g, EditState&) { g.Name = ""; }, false, {"姓名"}},
      {"a name that is no file name", [](General& g, EditState&) { g.Name = "甲/乙"; }, false, {"姓名"}},
      {"no city", [](General& g, EditState&) { g.City = "未设置"; }, false, {"城池"}},
      {"no weapon", [](General& g, EditState&) { g.Weapon = ""; }, false, {"武器"}},
      {"no horse", [](General& g, EditState&) { g.Horse = ""; }, false, {"坐骑"}},
      {"no thing", [](General& g, EditState&) { g.Thing = ""; }, true, {}},
      {"create without a picture", [](General&, EditState& s) { s.facePicture.reset(); }, false, {"头像"}},
      {"a name of blanks", [](General& g, EditState&) { g.Name = "  "; }, true, {}},
      {"a fresh general: everything but the thing",
       [](General& g, EditState& s) {
         g.Name = "未设置";
         g.City = "未设置";
         g.Weapon = g.Horse = "";
         s.facePicture.reset();
       },
       false, {"姓名", "头像", "城池", "武器", "坐骑"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Fresh sets up a complete general again for each case, so one edit does not carry over into
    // the next.
    General& g = Fresh("甲乙", kFreeCities[0]);
    c.edit(g, State());
    EXPECT_EQ(State().MissingForSave(), c.missing);
    EXPECT_EQ(State().CheckGeneral(), c.savable);
  }
  // A modify needs no picture, and his portrait stays as it is.
  Create("甲乙", kFreeCities[0]);
  const auto portrait = engine::Files::ReadBytes(Face("甲乙"));
  // Without this, two missing files would compare as equal below.
  ASSERT_TRUE(portrait);
  Modify("甲乙").BaseSTR = 99;
  State().facePicture.reset();
  EXPECT_TRUE(State().CheckGeneral());
  EXPECT_TRUE(State().OnSureBtn().finished);
  EXPECT_EQ(engine::Files::ReadBytes(Face("甲乙")), portrait);
  EXPECT_EQ(State().generalList.at(0).BaseSTR, 99);
  EXPECT_EQ(State().currentSelect, -1);  // no row selected after a save
}

// One general is created as a ruler and one is not, so the file holds a KingInfo and a city with
// an owner, and both have to be gone afterwards.
TEST_F(ModEditStateTest, DeleteAllRemakesTheFileAndRemovesThePortraits) {
  Create("甲", kFreeCities[0], true);
  Create("乙", kFreeCities[1]);
  // The folder must exist here, or its absence after the delete would prove nothing.
  ASSERT_TRUE(engine::Files::FolderExists(State().FaceFolder()));
  ASSERT_TRUE(State().DeleteAll(Title(0)));
  EXPECT_TRUE(State().generalList.empty());
  EXPECT_EQ(State().currentGeneral(), nullptr);
  EXPECT_FALSE(engine::Files::FolderExists(State().FaceFolder()));
  // The three blanks after each name stand for empty King, Major and Wise: all four cities are
  // free again.
  EXPECT_EQ(Cities(), (Lines{"青霭   ", "天堑关   ", "归雁   ", "澜城   "}));
  EXPECT_TRUE(Kings().empty());
  // Without a mod folder there is nothing to delete.
  engine::Files::DeleteFolder(folder.File("Mod"));
  // The call reports false and must not create the folder on its way.
  EXPECT_FALSE(State().DeleteAll(Title(0)));
  EXPECT_FALSE(engine::Files::FolderExists(folder.File("Mod")));
}

// The next number follows the numbers still in the file and not how many generals there are. With
// 1, 2 and 3, deleting 3 frees that number again; with 2 and 3 left, the next is 4 although two
// generals remain.
TEST_F(ModEditStateTest, CreatingRulersAndNumberingGenerals) {
  // A ruler whose city has no entry still gets his KingInfo and changes no city.
  Create("甲", kOwnedCity, true);
  EXPECT_EQ(Kings(), Lines{"甲"});
  EXPECT_EQ(Cities(), (Lines{"青霭   ", "天堑关   ", "归雁   ", "澜城   "}));
  Create("乙", kFreeCities[0], true);
  EXPECT_EQ(Kings(), (Lines{"甲", "乙"}));
  // The ruler's name fills King, Major and Wise of his city at once.
  EXPECT_EQ(Cities().at(0), "青霭 乙 乙 乙");
  Create("丙", kFreeCities[0]);
  EXPECT_EQ(Generals(), (Lines{"1 甲 芦洲", "2 乙 青霭", "3 丙 青霭"}));
  // After deleting 3 the next is 3; after deleting 1 it is 4.
  ASSERT_TRUE(Delete("丙"));
  Create("丁", kFreeCities[1]);
  EXPECT_EQ(Generals().back(), "3 丁 天堑关");
  ASSERT_TRUE(Delete("甲"));
  Create("戊", kFreeCities[1]);
  EXPECT_EQ(Generals(), (Lines{"2 乙 青霭", "3 丁 天堑关", "4 戊 天堑关"}));
}

// One file is carried through all the steps, so each expectation builds on the state the step
// before left. Modify returns the general being edited, and his changes reach the file at
// OnSureBtn.
TEST_F(ModEditStateTest, RenamingAndMovingKeepRulersAndCitiesTogether) {
  Create("王", kFreeCities[0], true);
  Create("将", kFreeCities[0]);
  Create("客", kOwnedCity);
  // Renaming a ruler renames his KingInfo and his city's three names; renaming another touches neither.
  Modify("王").Name = "新王";
  ASSERT_TRUE(State().OnSureBtn().finished);
  EXPECT_EQ(Kings(), Lines{"新王"});
  EXPECT_EQ(Cities().at(0), "青霭 新王 新王 新王");
  Modify("客").Name = "游客";
  ASSERT_TRUE(State().OnSureBtn().finished);
  EXPECT_EQ(Kings(), Lines{"新王"});

  // A ruler moved to another free city takes it with the generals of his old one.
  Modify("新王").City = kFreeCities[2];
  ASSERT_TRUE(State().OnSureBtn().finished);
  EXPECT_EQ(Kings(), Lines{"新王"});
  // The old city is emptied in the same save that fills the new one.
  EXPECT_EQ(Cities(), (Lines{"青霭   ", "天堑关   ", "归雁 新王 新王 新王", "澜城   "}));
  // 将 stood in the ruler's old city and moves along, while 游客 in 芦洲 keeps his place.
  EXPECT_EQ(Generals(), (Lines{"1 新王 归雁", "2 将 归雁", "3 游客 芦洲"}));

  // Renamed and moved in one save, to a city that is not free: he stops being a ruler, his generals follow.
  General& g = Modify("新王");
  g.Name = "王二";
  g.City = kOwnedCity;
  ASSERT_TRUE(State().OnSureBtn().finished);
  EXPECT_TRUE(Kings().empty());
  // 芦洲 is not among the free cities, so no entry takes the ruler's name and 归雁 is simply released.
  EXPECT_EQ(Cities(), (Lines{"青霭   ", "天堑关   ", "归雁   ", "澜城   "}));
  EXPECT_EQ(Generals(), (Lines{"1 王二 芦洲", "2 将 芦洲", "3 游客 芦洲"}));

  // A general who is no ruler moved into a free city becomes its ruler; into another, only his city changes.
  Modify("将").City = kFreeCities[3];
  ASSERT_TRUE(State().OnSureBtn().finished);
  EXPECT_EQ(Kings(), Lines{"将"});
  EXPECT_EQ(Cities().at(3), "澜城 将 将 将");
  // 澜城 got its ruler in the step before, so it no longer counts as free and 游客 joins it as an
  // ordinary general.
  Modify("游客").City = kFreeCities[3];
  ASSERT_TRUE(State().OnSureBtn().finished);
  EXPECT_EQ(Kings(), Lines{"将"});
  EXPECT_EQ(Generals().back(), "3 游客 澜城");
}

TEST_F(ModEditStateTest, ARenameAndAMoveInOneSaveEqualTheTwoInTurn) {
  // Gives the rulers, cities and generals in the file after one way of saving. The checks inside
  // are EXPECT because a lambda returning a value cannot use ASSERT.
  auto run = [this](bool together) {
    // Both runs must start from the same fresh file, or the leftovers and numbers of the first
    // would show up in the second.
    EXPECT_TRUE(State().DeleteAll(Title(0)));
    Create("王", kFreeCities[0], true);
    Create("将", kFreeCities[0]);
    if (together) {
      General& g = Modify("王");
      g.Name = "新王";
      g.City = kFreeCities[1];
      EXPECT_TRUE(State().OnSureBtn().finished);
    } else {
      Modify("王").Name = "新王";
      EXPECT_TRUE(State().OnSureBtn().finished);
      // After the first save he is found under his new name.
      Modify("新王").City = kFreeCities[1];
      EXPECT_TRUE(State().OnSureBtn().finished);
    }
    return std::make_tuple(Kings(), Cities(), Generals());
  };
  auto both = run(true);
  EXPECT_EQ(std::get<0>(both), Lines{"新王"});
  EXPECT_EQ(std::get<1>(both).at(1), "天堑关 新王 新王 新王");
  // The first run was checked against fixed values above; comparing the two runs alone would also
  // pass if both were wrong in the same way.
  EXPECT_EQ(both, run(false));
}

TEST_F(ModEditStateTest, DeletingARulerHandsHisCityToTheFirstGeneralLeftInIt) {
  Create("王", kFreeCities[0], true);
  Create("甲", kFreeCities[0]);
  Create("乙", kFreeCities[0]);
  Create("孤", kFreeCities[1], true);
  ASSERT_TRUE(engine::Files::FileExists(Face("王")));
  // The value is irrelevant, only the key counts: an entry left here after the delete would give a
  // later general of that name the old picture.
  ui::Bundle::faceCacheDic()[Face("王")] = nullptr;
  ASSERT_TRUE(Delete("王"));
  EXPECT_TRUE(ui::Bundle::faceCacheDic().empty());  // a later general of that name gets his own picture
  // 王's KingInfo is taken out and his heir's added at the end, which puts 甲 behind 孤. The heir is
  // 甲 and not 乙 because he comes first in the file.
  EXPECT_EQ(Kings(), (Lines{"孤", "甲"}));
  EXPECT_EQ(Cities().at(0), "青霭 甲 甲 甲");
  EXPECT_FALSE(engine::Files::FileExists(Face("王")));
  EXPECT_EQ(State().currentGeneral(), nullptr);
  EXPECT_EQ(State().currentSelect, -1);
  // 孤 is alone in his city, so there is no heir: his KingInfo goes and the city is free again.
  ASSERT_TRUE(Delete("孤"));
  EXPECT_EQ(Kings(), Lines{"甲"});
  EXPECT_EQ(Cities().at(1), "天堑关   ");
}

TEST_F(ModEditStateTest, PortraitsFollowRenamesAndTheCacheIsDropped) {
  Create("甲", kFreeCities[0]);
  const auto first = engine::Files::ReadBytes(Face("甲"));
  auto& cache = ui::Bundle::faceCacheDic();
  // Entries are planted under both the old and the new name, as either would show an outdated
  // picture after the rename.
  cache[Face("甲")] = nullptr;
  cache[Face("乙")] = nullptr;
  // Without a new picture the file moves to the new name.
  Modify("甲").Name = "乙";
  ASSERT_TRUE(State().OnSureBtn().finished);
  EXPECT_FALSE(engine::Files::FileExists(Face("甲")));
  EXPECT_EQ(engine::Files::ReadBytes(Face("乙")), first);
  EXPECT_TRUE(cache.empty());
  // With a new picture the old file goes and the picture is written under the new name.
  Modify("乙").Name = "丙";
  State().facePicture = Picture(7);
  State().faceChange = true;
  ASSERT_TRUE(State().OnSureBtn().finished);
  EXPECT_FALSE(engine::Files::FileExists(Face("乙")));
  auto third = engine::Image::LoadPng(Face("丙"));
  ASSERT_TRUE(third);
  // Picture(7) is told apart from the portrait before it by its width.
  EXPECT_EQ(third->Width(), 7);
  EXPECT_FALSE(State().faceChange);
  EXPECT_FALSE(State().facePicture.has_value());

  // A rename while the portrait folder is missing saves the file and keeps the pages open; sure again finishes.
  engine::Files::DeleteFolder(State().FaceFolder());
  Modify("丙").Name = "丁";
  EXPECT_FALSE(State().OnSureBtn().finished);
  EXPECT_EQ(Generals(), Lines{"1 丁 青霭"});
  EXPECT_TRUE(State().OnSureBtn().finished);
}

TEST_F(ModEditStateTest, TheEditorNeverMergesTheModIntoTheScenario) {
  Create("王", kFreeCities[0], true);
  // The counts are taken when 王 is already in the mod file, so a pick that merged him would raise
  // both.
  const int generals = Db().GeneralCount(), kings = Db().KingCount();
  Pick(0);
  EXPECT_EQ(Db().GeneralCount(), generals);
  EXPECT_EQ(Db().KingCount(), kings);
  EXPECT_EQ(Db().generalIdx.Find("王"), nullptr);
  EXPECT_EQ(Db().Cities().At(26).King, "");
  // The general is still listed by the editor, which shows that the pick did read the file and
  // just kept it out of the tables.
  EXPECT_EQ(State().generalList.size(), 1u);
}

// ---- faults

TEST_F(ModEditStateTest, HostileNamesAreNeverSavedAndNoPathLeavesThePortraitFolder) {
  PlantBait();
  // The snapshot from before the loop is compared once at the end, so a stray write caused by any
  // of the names is found.
  const std::string elsewhere = Elsewhere();
  const std::string before = FileText();
  // Besides path separators and dots, the list holds a tab and a comma, the character that joins
  // list values in the file.
  for (const char* name : {"../x", "a/b", "a\\b", "C:x", ".x", "x.", "甲,乙", "a\tb", ".."}) {
    SCOPED_TRACE(name);
    Fresh(name, kFreeCities[0]);
    EXPECT_FALSE(State().CheckGeneral());
    EXPECT_FALSE(State().OnSureBtn().finished);  // even when the check is bypassed
    // The check, the save and the picture writer are tried one by one, since each must refuse the
    // name by itself.
    EXPECT_FALSE(State().SaveImg(Picture(2), name));
    EXPECT_EQ(FileText(), before);
  }
  EXPECT_EQ(Elsewhere(), elsewhere);
}

TEST_F(ModEditStateTest, ARefusedFileIsListedEmptyAndStaysByteIdenticalUntilDeleteAll) {
  Create("野人", kFreeCities[0]);
  PlantBait();
  // Taken before the file is altered, so that neither the load nor the save and delete tried on a
  // refused file may touch anything else.
  const std::string elsewhere = Elsewhere();
  const std::string good = FileText();
  struct Case {
    const char* label;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"hand-edited portrait path", data::Text::ReplaceAll(good, "Face=\"野人\"", "Face=\"../x\""), "../x"},
      {"hand-edited name", data::Text::ReplaceAll(good, "Name=\"野人\"", "Name=\"a/b\""), "a/b"},
      {"malformed", good.substr(0, good.size() / 2), "malformed XML"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The text is written behind the editor's back and takes effect with the pick, which loads the
    // file again and fills loadError.
    folder.Write("Mod/Time1.Data", c.text);
    Pick(0);
    EXPECT_TRUE(State().generalList.empty());
    EXPECT_NE(State().loadError.find(c.reason), std::string::npos) << State().loadError;
    EXPECT_EQ(EditState::RefusedMessage("x"), "模组文件无法读取：x");
    Fresh("新人", kFreeCities[1]);
    SCOPED_TRACE(State().loadError);
    // A refused file is listed as empty, so a save would replace generals the list does not show.
    // The reason kept since the load blocks it and is repeated in the message.
    EXPECT_EQ(State().OnSureBtn().message, EditState::RefusedMessage(State().loadError));
    State().currentType = 2;
    EXPECT_FALSE(State().OnDeleteBtn());
    EXPECT_EQ(FileText(), c.text);
    EXPECT_EQ(Elsewhere(), elsewhere);
  }
  // Delete-all is the way out: the file is made anew.
  ASSERT_TRUE(State().DeleteAll(Title(0)));
  EXPECT_EQ(State().loadError, "");
  EXPECT_EQ(Cities().size(), 4u);
}

// A selection is an index into the list of the current scenario. If it outlived the pick, sure or
// delete would act on whoever stands at that index in the other file.
TEST_F(ModEditStateTest, APickDropsTheSelectionSoNothingActsOnAnotherScenariosGeneral) {
  Create("甲", kFreeCities[0]);
  Modify("甲").BaseSTR = 1;  // an unsaved change
  State().faceChange = true;
  // The second scenario needs a file of its own before it can be picked.
  ASSERT_TRUE(EditState::InitModFile(1, Title(1)));
  Pick(1);
  EXPECT_EQ(State().currentSelect, -1);
  EXPECT_EQ(State().currentGeneral(), nullptr);
  EXPECT_EQ(State().currentType, 0);
  EXPECT_FALSE(State().faceChange);
  // The type is set by hand so that the missing selection is the one thing left to stop the save.
  State().currentType = 1;
  EXPECT_FALSE(State().OnSureBtn().finished);
  EXPECT_FALSE(State().DeleteCurrent());
  // Back to the first scenario: the change was never saved.
  Pick(0);
  // 70 is the strength he was created with, so the 1 set above stayed in memory and was dropped.
  EXPECT_EQ(State().generalList.at(0).BaseSTR, 70);
}

TEST_F(ModEditStateTest, AModifyOfAGeneralNoLongerInTheFileWritesNothingAndSaysSo) {
  Create("甲", kFreeCities[0]);
  Create("乙", kFreeCities[0]);
  // The edit starts before the file is changed. The change below alters nothing but his Sequence,
  // so it is by this number, not by his name, that the save looks him up.
  General& g = Modify("乙");
  g.BaseSTR = 1;
  // The file changes behind the editor's back.
  folder.Write("Mod/Time1.Data", data::Text::ReplaceAll(FileText(), "Sequence=\"2\"", "Sequence=\"7\""));
  const std::string before = FileText();
  ModScene::SaveOutcome outcome = State().OnSureBtn();
  EXPECT_FALSE(outcome.finished);
  EXPECT_EQ(outcome.message, "未找到该武将，未保存");
  EXPECT_EQ(FileText(), before);
  // The same object is still being edited, so what the player entered is not lost with the failed
  // save.
  EXPECT_EQ(State().currentGeneral(), &g);
}

// ---- the file in a new game

class ModRoundTripTest : public ModEditStateTest {
 protected:
  // Leaves a ruler, a general in his city and a third one with the status 野 in another free city,
  // the three ways a general can enter a new game here.
  void Edit() {
    Create("王", kFreeCities[0], true);
    Create("将", kFreeCities[0]);
    Create("野", kFreeCities[1]);
    Modify("野").Status = "野";
    ASSERT_TRUE(State().OnSureBtn().finished);
  }
  // Stands for starting a new game. Reset comes first, or generals merged by an earlier call would
  // still be in the tables; LoadMod then adds to what LoadTime has filled. The result of the merge
  // is kept until Check has run.
  data::Loader::ModMerge NewGame() {
    data::Info::Reset();
    data::Loader::TimeLoader::LoadTime(0);
    data::Loader::ModMerge merged = data::Loader::TimeLoader::LoadMod(0);
    data::Loader::TimeLoader::Check();
    return merged;
  }
};

TEST_F(ModRoundTripTest, ANewGameTakesTheGeneralsRulersAndCitiesAsEdited) {
  Edit();
  ASSERT_EQ(NewGame(), data::Loader::ModMerge::Merged);
  const int* ruler = Db().kingIdx.Find("王");
  ASSERT_NE(ruler, nullptr);
  // The bandits hold the last index, count - 1, so a ruler added by the mod lands at count - 2.
  EXPECT_EQ(*ruler, Db().KingCount() - 2);  // before the bandits
  const data::InfoBean::City& city = Db().Cities().At(26);
  EXPECT_EQ(city.King, "王");
  EXPECT_EQ(city.Major, "王");
  EXPECT_NE(city.Generals.Find("将"), nullptr);
  // With the status 野 he is entered in the city's Persons and not in its Generals.
  EXPECT_NE(Db().Cities().At(27).Persons.Find("野"), nullptr);
  const data::InfoBean::General& g = Db().Generals().At(*Db().generalIdx.Find("将"));
  EXPECT_TRUE(g.IsMod);
  EXPECT_EQ(g.King, "王");
  EXPECT_EQ(g.HP, 90);
  EXPECT_EQ(g.Face, "将");
}

// Each case breaks one attribute of a good file. The merge must then refuse the file as a whole,
// with a single error that names the value.
TEST_F(ModRoundTripTest, EachCheckOfTheMergeRefusesItsCase) {
  Edit();
  const std::string good = FileText();
  struct Case {
    const char* label;
    const char* from;
    const char* to;
    const char* message;
  };
  // The patterns for the body type take in the leading blank and the next attribute, because
  // CityInfo has a Type of its own that would otherwise be found first.
  const Case cases[] = {
      {"body type 0", " Type=\"1\" Flags", " Type=\"0\" Flags", "body type 0"},
      {"body type 16", " Type=\"1\" Flags", " Type=\"16\" Flags", "body type 16"},
      {"class 3", "Class=\"0\"", "Class=\"3\"", "class 3"},
      {"class -1", "Class=\"0\"", "Class=\"-1\"", "class -1"},
      {"skill beyond the table", "Skill1=\"-1,-1\"", "Skill1=\"1,9999\"", "Skill1 names skill 9999"},
      {"skill 0", "Skill1=\"-1,-1\"", "Skill1=\"1,0\"", "Skill1 names skill 0"},
      {"stratagem beyond the table", "WiseSkill3=\"-1,-1\"", "WiseSkill3=\"1,9999\"", "WiseSkill3 names"},
      {"passive skill beyond the table", "PassiveSkill=\"-1\"", "PassiveSkill=\"9999\"", "PassiveSkill 9999"},
      {"property beyond the table", "HideProperties2=\"-1,-1\"", "HideProperties2=\"999,5\"", "property 999"},
      {"unknown formation", "UseBattleArray=\"", "UseBattleArray=\"无", "is no formation"},
      {"unknown troop type", "UseForce=\"", "UseForce=\"无", "is no troop type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = good;
    size_t at = text.find(c.from);
    // If the file format changed, the pattern would not be found and the case would go on to test
    // an unaltered file.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    folder.Write("Mod/Time1.Data", text);
    // A new capture for each case keeps the count to the errors of this one load.
    engine::LogCapture log;
    EXPECT_EQ(NewGame(), data::Loader::ModMerge::Refused);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(log.Entries().back().message.find(c.message), std::string::npos) << log.Entries().back().message;
    // One wrong value in one general is enough to keep 王 out too: nothing is merged in part.
    EXPECT_EQ(Db().generalIdx.Find("王"), nullptr);
  }
  // A passive skill inside the table merges.
  folder.Write("Mod/Time1.Data", data::Text::ReplaceAll(good, "PassiveSkill=\"-1\"", "PassiveSkill=\"1\""));
  EXPECT_EQ(NewGame(), data::Loader::ModMerge::Merged);
}

}  // namespace
