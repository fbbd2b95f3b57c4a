/*
 * Checks how a mod, an XML file beside the game's data, is found, parsed and merged into a loaded
 * scenario, and when it is refused. The first tests take path building, number lists and file
 * names alone. The merge tests share one world behind Db(): they set the base folder, load a
 * scenario with TimeLoader::LoadTime, let LoadMod answer None, Merged or Refused, and compare the
 * world with what they expect. LoadMod changes that world in place, so the scenario is loaded anew
 * before a further merge, and TimeLoader::Check runs after the merge, before the result is judged.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FixtureData.h"
#include "ScenarioTestSupport.h"
#include "TempFolder.h"
#include "data/ModFile.h"
#include "data/ModPaths.h"
#include "data/SectionReader.h"
#include "data/Text.h"
#include "data/TimeLoader.h"
#include "data/WorldCheck.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

using data::Info;
using data::ModFile;
using data::ModPaths;
using data::Loader::ModMerge;
using data::Loader::TimeLoader;
namespace IB = data::InfoBean;

// The two numbers count differently: GetModFacePath takes its number as it is, 10 giving Face10,
// while ModFile takes a scenario index from 0, so 0 gives Time1.Data and 9 gives Time10.Data. With
// an empty base folder the paths are empty too, not relative ones such as Mod/.
TEST(ModPathsTest, FoldersLieUnderTheBaseFolderOrNowhere) {
  // The base folder is shared by the whole program, so the old one is kept here and put back at
  // the end; later tests would otherwise look under /data/app/.
  std::string old = ModPaths::BaseFolder();
  ModPaths::SetBaseFolder("");
  EXPECT_EQ(ModPaths::GetModPath(), "");
  EXPECT_EQ(ModPaths::GetModFacePath(1), "");
  EXPECT_EQ(ModPaths::ModFile(0), "");
  ModPaths::SetBaseFolder("/data/app/");
  EXPECT_EQ(ModPaths::GetModPath(), "/data/app/Mod/");
  EXPECT_EQ(ModPaths::GetModFacePath(10), "/data/app/Mod/Face10/");
  EXPECT_EQ(ModPaths::ModFile(0), "/data/app/Mod/Time1.Data");
  EXPECT_EQ(ModPaths::ModFile(9), "/data/app/Mod/Time10.Data");
  ModPaths::SetBaseFolder(old);
}

// Brackets and blanks are allowed, and fractions are cut toward zero: 9.7 gives 9 and -2.9 gives
// -2. An empty text is no fault but the pair -1, -1. One bad entry spoils the whole list, so 1,,2
// gives no list rather than 1 and 2; 1e12 is a number, but too large for a 32-bit int.
TEST(ModFileTest, IntegerListsReadAsTheGamesFilesWriteThem) {
  struct Case {
    const char* text;
    std::optional<std::vector<int>> list;
  };
  const Case cases[] = {
      {"", std::vector<int>{-1, -1}},
      {"-1,-1", std::vector<int>{-1, -1}},
      {"1,2,3", std::vector<int>{1, 2, 3}},
      {"(6, 9.7)", std::vector<int>{6, 9}},
      {"2.9,-2.9", std::vector<int>{2, -2}},
      {"1,,2", std::nullopt},
      {"1,", std::nullopt},
      {"一", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1e12", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ModFile::StringToList(c.text), c.list);
  }
}

TEST(ModFileTest, PortraitNamesMustBePlainFileNames) {
  // The names are std::string because of the last row: its length of 3 is given so that the zero
  // byte stays inside. As a C string it would end at that byte and be tested as the plain name a.
  const std::pair<std::string, bool> cases[] = {
      {"新王", true},
      {"face_01", true},
      {"a.b", true},
      {"  ", true},
      {"", false},
      {"../x", false},
      {"..", false},
      {"a/b", false},
      {"a\\b", false},
      {"C:x", false},
      {"a,b", false},
      {"甲,乙", false},
      {"a\tb", false},
      {".x", false},
      {"x.", false},
      {"a\nb", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& [name, plain] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ModFile::IsPlainFileName(name), plain);
  }
}

// The sample mod (Mod/Time1.Data) over the sample scenario.
class ModMergeTest : public datatest::ScenarioTest {
 protected:
  using datatest::ScenarioTest::ScenarioTest;
  // Returns the text, not a path, so a test can change its copy by replacement and write it to a
  // temporary folder while the fixture stays as it is.
  static std::string SampleMod() { return testsupport::FixtureText("data/scenario/Mod/Time1.Data"); }
};

TEST_F(ModMergeTest, TheModsRulersCitiesAndGeneralsJoinTheScenario) {
  ModPaths::SetBaseFolder(datatest::ScenarioFixture());
  TimeLoader::LoadTime(0);
  EXPECT_EQ(TimeLoader::LoadMod(0), ModMerge::Merged);
  TimeLoader::Check();

  // The mod's rulers go before the bandits, numbered on from the count with the bandits; the bandits stay
  // last with their own number, so the first mod ruler shares it.
  ASSERT_EQ(Db().KingCount(), 5);
  const char* names[] = {"甲王", "乙王", "新王", "次王", "贼"};
  const int sequences[] = {1, 2, 3, 4, 3};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Db().Kings().At(i).Name, names[i]);
    EXPECT_EQ(Db().Kings().At(i).Sequence, sequences[i]);
    // The name index has to follow the move: 贼 stood at position 2 among the scenario's three
    // rulers and stands at 4 after the merge.
    EXPECT_EQ(*Db().kingIdx.Find(names[i]), i);
  }
  const IB::King& modRuler = Db().Kings().At(2);
  EXPECT_EQ(modRuler.FlagNum, 9999);
  EXPECT_EQ(modRuler.Select, 8);
  // Keys shows a city with its position from 0, while the mod file counts from 1: 戊城 has Sequence
  // 5 there and appears as 戊城:4 in the world below.
  EXPECT_EQ(datatest::Keys(modRuler.Cities), "丁城:3");
  EXPECT_TRUE(Db().Kings().At(4).Cities.Empty());  // the bandits share the number, not the realm

  // The CityInfo whose name no longer matches its number is ignored: 丙关 stays 甲王's.
  EXPECT_EQ(datatest::World(),
            "甲王#1{甲城:0,丙关:2} 乙王#2{乙城:1} 新王#3{丁城:3} 次王#4{戊城:4} 贼#3{} |"
            " 甲城(甲王/甲王/甲王){甲王:0}[李戊:4,野人:13] 乙城(乙王/乙王/钱丙){乙王:1,钱丙:2}[]"
            " 丙关(甲王/孙丁/孙丁){孙丁:3}[] 丁城(新王/新王/新将){新王:10,新将:11}[] 戊城(次王/次王/次王){次王:12}[] |"
            " 甲王@甲城:甲王 乙王@乙城:乙王 钱丙@乙城:乙王 孙丁@丙关:甲王 李戊@甲城: 周己@: 吴庚@: 郑辛@: 王壬@: 冯癸@:"
            " 新王@丁城:新王 新将@丁城:新王 次王@戊城:次王 野人@甲城:");

  // The scenario's ten generals keep positions 0 to 9 and the mod's four follow at 10 to 13 in
  // file order. The checks below rely on those positions.
  ASSERT_EQ(Db().GeneralCount(), 14);
  const IB::General& ruler = Db().Generals().At(10);
  EXPECT_TRUE(ruler.IsMod);
  EXPECT_FALSE(Db().Generals().At(9).IsMod);
  EXPECT_EQ(ruler.Sequence, 11);  // numbered after the scenario's, whatever the file says
  EXPECT_EQ(ruler.BaseSTR, 88);
  EXPECT_EQ(ruler.HP, 90);
  EXPECT_EQ(ruler.HPMax, 90);
  EXPECT_EQ(ruler.MP, 40);
  EXPECT_EQ(ruler.Pos, (std::vector<std::string>{"未", "未", "未"}));
  EXPECT_EQ(ruler.BattleArray, (std::vector<std::string>{"鱼", "雁"}));
  EXPECT_EQ(ruler.Skill1, (std::vector<int>{1, 3}));
  EXPECT_EQ(ruler.WiseSkill2, (std::vector<int>{5, 2}));
  EXPECT_EQ(ruler.Lines, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ruler.Biography, "自立之主");
  EXPECT_EQ(ruler.PosTime, 189);  // no appearance year is derived for mod generals
  EXPECT_EQ(ruler.NameNum, 2);

  const IB::General& officer = Db().Generals().At(11);
  EXPECT_TRUE(officer.Lines.empty());  // "0": no lines
  EXPECT_EQ(officer.HPMax, 9999);      // values beyond the rule limits are brought within them
  EXPECT_EQ(officer.HP, 9999);
  // The file gives this officer a loyalty of -5, which is raised to the lower limit of 0.
  EXPECT_EQ(officer.Loyal, 0);
  // Written as (6, 9.7) in the file: the brackets go and the fraction is cut, as in the list test
  // above.
  EXPECT_EQ(Db().Generals().At(12).Skill2, (std::vector<int>{6, 9}));
  const IB::General& free = Db().Generals().At(13);
  EXPECT_EQ(free.Lines, (std::vector<int>{-1, -1}));  // no Lines attribute at all
  EXPECT_EQ(free.Status, "野");
  EXPECT_EQ(free.Pos, (std::vector<std::string>{"未", "登", "未"}));
}

// The two readers differ in what they keep. The editor's gives back the general numbers of the
// file, 1, 2, 3 and 5, while the merge ignores them and numbers on from the scenario's count.
TEST_F(ModMergeTest, TheEditorsReaderKeepsItsNumbersAndTheMergeBringsTypedNumbersIntoRange) {
  engine::Result<data::ModDocument> doc = ModFile::Parse(SampleMod(), data::ModReader::Editor);
  ASSERT_TRUE(doc) << doc.Error();
  std::vector<int> sequences;
  for (const IB::General& g : doc->generals) sequences.push_back(g.Sequence);
  EXPECT_EQ(sequences, (std::vector<int>{1, 2, 3, 5}));  // as the editor numbered them, gaps included
  const data::ModCityInfo& city = doc->cities.at(1);
  EXPECT_EQ(std::vector<int>({city.Type, city.Population, city.Defense, city.Money}),
            (std::vector<int>{1, 1, 10, 100}));

  // Numbers are stored as typed in the editor; the game takes them in within range.
  testsupport::TempFolder folder{"data_tests"};
  // The base folder decides where the mod is sought and nothing else here: LoadTime still finds
  // the scenario with the base folder set to this temporary one.
  ModPaths::SetBaseFolder(folder.Path());
  std::string text = data::Text::ReplaceAll(SampleMod(), "BaseSTR=\"88\" BaseINT=\"70\" HPMax=\"90\"",
                                            "BaseSTR=\"-999\" BaseINT=\"-1\" HPMax=\"-5\"");
  folder.Write("Mod/Time1.Data", text);
  TimeLoader::LoadTime(0);
  ASSERT_EQ(TimeLoader::LoadMod(0), ModMerge::Merged);
  const IB::General& ruler = Db().Generals().At(10);
  EXPECT_EQ(ruler.Name, "新王");
  // Strength and intellect of -999 and -1 rise to 0, but HPMax of -5 rises to 1, its own lower
  // limit. The edit did not touch a separate HP value: HP follows the corrected maximum.
  EXPECT_EQ(std::vector<int>({ruler.BaseSTR, ruler.BaseINT, ruler.HPMax, ruler.HP}), (std::vector<int>{0, 0, 1, 1}));
}

// A file written by hand with only what the game reads: no general numbers, and cities with nothing but
// their number, name and holders. The game merges it; the editor, which keeps those numbers, refuses it.
TEST_F(ModMergeTest, AHandWrittenModWithOnlyWhatTheGameReadsMerges) {
  struct Case {
    const char* label;
    // Pairs of old and new text, applied in order to a copy of the sample.
    std::vector<std::pair<std::string, std::string>> edits;
    const char* editorRefusal;  // a fragment of the editor reader's refusal
  };
  const Case cases[] = {
      {"generals without numbers",
       {{"Sequence=\"1\" Name=\"新王\"", "Name=\"新王\""},
        {"Sequence=\"2\" Name=\"新将\"", "Name=\"新将\""},
        {"Sequence=\"3\" Name=\"次王\"", "Name=\"次王\""},
        {"Sequence=\"5\" Name=\"野人\"", "Name=\"野人\""}},
       "GeneralInfo #1 \"新王\": the number attribute Sequence is missing"},
      {"cities without their figures",
       {{" Type=\"0\" Population=\"0\" Defense=\"0\" Money=\"0\"", ""},
        {" Type=\"1\" Population=\"1\" Defense=\"10\" Money=\"100\"", ""},
        {" Type=\"1\" Population=\"20000\" Defense=\"50\" Money=\"800\"", ""}},
       "CityInfo #1 \"旧关\": the number attribute Type is missing"},
      {"figures that are no numbers",
       {{"Population=\"20000\" Defense=\"50\" Money=\"800\"", "Population=\"many\" Defense=\"\" Money=\"x\""},
        {"Sequence=\"5\" Name=\"野人\"", "Sequence=\"五\" Name=\"野人\""}},
       "CityInfo #3 \"戊城\": attribute Population \"many\" is not an integer"},
  };
  ModPaths::SetBaseFolder(datatest::ScenarioFixture());
  // LoadScenario does in one call what the loop below does in steps with LoadTime, LoadMod and
  // Check, so its world can serve as the measure for them.
  TimeLoader::LoadScenario(0);
  // World() writes rulers, cities and generals with their ties into one string, so a single
  // comparison shows a change in any tie it lists.
  const std::string merged = datatest::World();

  testsupport::TempFolder folder{"data_tests"};
  ModPaths::SetBaseFolder(folder.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = SampleMod();
    for (const auto& [from, to] : c.edits) {
      // ReplaceAll would leave the text unchanged if the old text were not found, and the case
      // would then test the plain sample. The check makes an outdated edit fail instead.
      ASSERT_NE(text.find(from), std::string::npos) << from;
      text = data::Text::ReplaceAll(text, from, to);
    }
    engine::Result<data::ModDocument> game = ModFile::Parse(text);
    ASSERT_TRUE(game) << game.Error();
    // Holds even where the file has the numbers: the second case leaves the generals' Sequence in
    // place and the first leaves the city figures. The game's reader therefore does not read them
    // at all, which is why 五 or many in their place does no harm to the merge.
    for (const IB::General& g : game->generals) EXPECT_EQ(g.Sequence, -1);
    for (const data::ModCityInfo& city : game->cities)
      EXPECT_EQ(std::vector<int>({city.Type, city.Population, city.Defense, city.Money}),
                (std::vector<int>{0, 0, 0, 0}));

    folder.Write("Mod/Time1.Data", text);
    TimeLoader::LoadTime(0);
    ASSERT_EQ(TimeLoader::LoadMod(0), ModMerge::Merged);
    TimeLoader::Check();
    EXPECT_EQ(datatest::World(), merged);  // the same world as the editor's own file gives
    // 野人 stands at position 13 and so gets number 14, whether the file gives him 5, 五 or nothing.
    EXPECT_EQ(Db().Generals().At(13).Sequence, 14);

    // The same text goes to the stricter reader, which names the element and the attribute it
    // stopped at.
    engine::Result<data::ModDocument> editor = ModFile::Parse(text, data::ModReader::Editor);
    ASSERT_FALSE(editor);
    EXPECT_NE(editor.Error().find(c.editorRefusal), std::string::npos) << editor.Error();
  }
}

// Positions 0 to 9 lead to the INI sections GENERAL1 to GENERAL10. From 10 on the count starts
// again in the mod: position 13 is the fourth GeneralInfo, 13 - 10 + 1. The key is passed through
// as given.
TEST_F(ModMergeTest, EachGeneralIsTracedToWhereHeWasRead) {
  // The variable may share its name with the namespace: before :: the language looks for
  // namespaces and types and passes over variables, so data::DataPlace below still means the
  // namespace.
  testsupport::TempFolder data{"data_tests"};
  ModPaths::SetBaseFolder(datatest::ScenarioFixture());
  TimeLoader::LoadScenario(0);
  const std::string mod = ModPaths::ModFile(0);
  struct Case {
    int general;
    const char* file;  // "" for the mod file
    const char* section;
  };
  const Case cases[] = {
      {0, "INI/TIMES1", "GENERAL1"},
      {9, "INI/TIMES1", "GENERAL10"},
      {10, "", "GeneralInfo #1"},
      {13, "", "GeneralInfo #4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    data::DataPlace place = TimeLoader::GeneralPlace(c.general, "Horse");
    EXPECT_EQ(place.file, *c.file ? c.file : mod);
    EXPECT_EQ(place.section, c.section);
    EXPECT_EQ(place.key, "Horse");
  }
  // A scenario file of the data folder stands in for the packaged one.
  data::SectionReader::SetDataFolder(data.Path());
  // Nothing is loaded again between the two questions, so the place is worked out when asked and
  // not remembered from loading. The file is empty and still counts: its presence decides, not its
  // contents.
  const std::string local = data.Write("INI/TIMES1", "");
  EXPECT_EQ(TimeLoader::GeneralPlace(0, "Weapon").file, local);
}

TEST_F(ModMergeTest, WithoutAModFileNothingChanges) {
  testsupport::TempFolder folder{"data_tests"};
  TimeLoader::LoadTime(0);
  std::string world = datatest::World();
  // Catches messages from here on. A missing mod is the normal case, so none of the three attempts
  // may log an error.
  engine::LogCapture log;
  EXPECT_EQ(TimeLoader::LoadMod(0), ModMerge::None);  // no base folder
  ModPaths::SetBaseFolder(folder.Path());
  EXPECT_EQ(TimeLoader::LoadMod(0), ModMerge::None);  // no Mod folder
  engine::Files::CreateFolder(folder.Path() + "/Mod");
  // Time2.Data belongs to scenario index 1, so LoadMod(0), which looks for Time1.Data, has to pass
  // it by.
  folder.Write("Mod/Time2.Data", SampleMod());
  EXPECT_EQ(TimeLoader::LoadMod(0), ModMerge::None);  // only another scenario's file
  EXPECT_EQ(datatest::World(), world);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Index 4 stands for Time5.Data, and that file does exist here. The answer is None because of the
// empty scenario, not for want of a mod, and it is not a refusal either.
TEST_F(ModMergeTest, AScenarioWithoutRulersTakesNoMod) {
  testsupport::TempFolder folder{"data_tests"};
  folder.Write("Mod/Time5.Data", SampleMod());
  ModPaths::SetBaseFolder(folder.Path());
  TimeLoader::LoadTime(4);  // no such scenario file: no rulers
  EXPECT_EQ(TimeLoader::LoadMod(4), ModMerge::None);
  EXPECT_EQ(Db().KingCount(), 0);
  EXPECT_EQ(Db().GeneralCount(), 0);
  TimeLoader::Check();
}

// With the name corrected to 丙关 the entry matches city number 3 and takes effect. The city has to
// leave 甲王's list as it enters 新王's, or two realms would hold it, and 孙丁, who stands in it,
// changes ruler with it.
TEST_F(ModMergeTest, ACityTakenFromAScenarioRulerLeavesHisRealm) {
  // The editor only writes cities the scenario leaves unowned; an edited file may name any city.
  std::string text =
      data::Text::ReplaceAll(SampleMod(), "Sequence=\"3\" Name=\"旧关\"", "Sequence=\"3\" Name=\"丙关\"");
  testsupport::TempFolder folder{"data_tests"};
  folder.Write("Mod/Time1.Data", text);
  ModPaths::SetBaseFolder(folder.Path());
  TimeLoader::LoadTime(0);
  ASSERT_EQ(TimeLoader::LoadMod(0), ModMerge::Merged);
  TimeLoader::Check();
  EXPECT_EQ(datatest::Keys(Db().Kings().At(0).Cities), "甲城:0");
  EXPECT_EQ(datatest::Keys(Db().Kings().At(2).Cities), "丙关:2,丁城:3");
  EXPECT_EQ(datatest::ScenarioTest::General("孙丁").King, "新王");
}

// A refusal is all or nothing: the world must be the same string as before, and one error must
// name the mod file and the fault. The rows run from the form of the XML through names, numbers
// and references to mods that read well but would leave the world inconsistent once merged.
TEST_F(ModMergeTest, AFaultyModIsRefusedWholeAndTheScenarioStands) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> edits;  // replacements in the sample file
    const char* message;                                     // a fragment of the logged error
  };
  // The number after # counts elements of one kind from 1 and is not the Sequence attribute: 野人
  // has Sequence 5 but is GeneralInfo #4, and 戊城 has Sequence 5 but is CityInfo #3.
  const Case cases[] = {
      {"not well-formed", {{"</Mod>", ""}}, "malformed XML"},
      {"another root", {{"<Mod>", "<Other>"}, {"</Mod>", "</Other>"}}, "not <Mod>"},
      {"general twice in the file",
       {{"Name=\"次王\" Face=\"次王\"", "Name=\"新将\" Face=\"新将\""}},
       "GeneralInfo #3 \"新将\": a second general"},
      {"general of the scenario", {{"Name=\"野人\" Face", "Name=\"李戊\" Face"}}, "GeneralInfo #4 \"李戊\""},
      {"empty general name", {{"Name=\"野人\" Face", "Name=\"\" Face"}}, "GeneralInfo #4: the general's name"},
      {"general name with a comma", {{"Name=\"野人\" Face", "Name=\"野,人\" Face"}}, "holds \",\""},
      {"ruler twice in the file",
       {{"<KingInfo Name=\"次王\"", "<KingInfo Name=\"新王\""}},
       "KingInfo #2 \"新王\": a second ruler"},
      {"ruler of the scenario", {{"<KingInfo Name=\"次王\"", "<KingInfo Name=\"乙王\""}}, "KingInfo #2 \"乙王\""},
      {"ruler who is no general",
       {{"<KingInfo Name=\"次王\"", "<KingInfo Name=\"三王\""}},
       "KingInfo #2 \"三王\": there is no general"},
      {"missing number", {{"Pos=\"未,登,未\" EXP=\"200\"", "Pos=\"未,登,未\""}}, "EXP is missing"},
      {"malformed number", {{"BaseSTR=\"88\"", "BaseSTR=\"八十八\""}}, "BaseSTR \"八十八\" is not an integer"},
      {"malformed list", {{"Skill2=\"(6, 9.7)\"", "Skill2=\"6,,9\""}}, "Skill2"},
      {"ruler number",
       {{"<KingInfo Name=\"次王\" FlagNum=\"9999\"", "<KingInfo Name=\"次王\" FlagNum=\"x\""}},
       "FlagNum"},
      {"city number outside the scenario",
       {{"Sequence=\"5\" Name=\"戊城\"", "Sequence=\"6\" Name=\"戊城\""}},
       "city number 6"},
      {"city number not a number", {{"Sequence=\"5\" Name=\"戊城\"", "Sequence=\"五\" Name=\"戊城\""}}, "CityInfo #3"},
      {"city given to nobody known",
       {{"King=\"次王\" Major=\"次王\"", "King=\"无名王\" Major=\"次王\""}},
       "there is no ruler \"无名王\""},
      {"strategist who is no general", {{"Wise=\"新将\"", "Wise=\"无名\""}}, "there is no general \"无名\""},
      {"general in no city of the scenario", {{"City=\"戊城\"", "City=\"己城\""}}, "there is no city \"己城\""},
      {"weapon that is no item",
       {{"Status=\"野\" Weapon=\"铁剑\"", "Status=\"野\" Weapon=\"神剑\""}},
       "\"神剑\" is not an item"},
      {"no horse",
       {{"Status=\"野\" Weapon=\"铁剑\" Horse=\"劣马\"", "Status=\"野\" Weapon=\"铁剑\" Horse=\"\""}},
       "\"\" is not an item"},
      {"other item that is no item",
       {{"Status=\"野\" Weapon=\"铁剑\" Horse=\"劣马\" Thing=\"\"",
         "Status=\"野\" Weapon=\"铁剑\" Horse=\"劣马\" Thing=\"假物\""}},
       "\"假物\" is not an item"},
      {"portrait outside its folder", {{"Face=\"野人\"", "Face=\"../野人\""}}, "\"../野人\" is not a plain file"},
      {"portrait in a subfolder", {{"Face=\"野人\"", "Face=\"a\\b\""}}, "is not a plain file"},
      {"portrait on a drive", {{"Face=\"野人\"", "Face=\"C:x\""}}, "is not a plain file"},
      {"general named like a path",
       {{"Name=\"野人\" Face=\"野人\"", "Name=\"../野人\" Face=\"野人\""}},
       "the general's name \"../野人\" is not a plain file name"},
      {"general name with a trailing dot", {{"Name=\"野人\" Face", "Name=\"野人.\" Face"}}, "is not a plain file name"},
      {"ruler named like a path",
       {{"<KingInfo Name=\"次王\"", "<KingInfo Name=\".次王\""}},
       "KingInfo #2 \".次王\": the ruler's name \".次王\" is not a plain"},
      // Values the world cannot hold: refused, not merged to overflow in play.
      {"strength beyond what a world holds",
       {{"BaseSTR=\"88\"", "BaseSTR=\"2147483647\""}},
       "GeneralInfo #1 \"新王\": BaseSTR 2147483647 is outside [0, 10000]"},
      {"added nothing but a huge constancy",
       {{"Loyal=\"-5\" Spirit=\"100\" Pos=\"未,未,未\" EXP=\"200\" City=\"丁城\" Status=\"登\" Weapon=\"铁剑\" Horse=\"劣马\" "
         "Thing=\"\" BattleArray=\"鱼,雁\" UseBattleArray=\"鱼\" Force=\"刀\" UseForce=\"刀\" LoyalKing=\"\" Blood=\"\" "
         "Constancy=\"5\"",
         "Loyal=\"-5\" Spirit=\"100\" Pos=\"未,未,未\" EXP=\"200\" City=\"丁城\" Status=\"登\" Weapon=\"铁剑\" Horse=\"劣马\" "
         "Thing=\"\" BattleArray=\"鱼,雁\" UseBattleArray=\"鱼\" Force=\"刀\" UseForce=\"刀\" LoyalKing=\"\" Blood=\"\" "
         "Constancy=\"2147483647\""}},
       "GeneralInfo #2 \"新将\": Constancy 2147483647 is outside"},
      {"unlock level beyond what a world holds", {{"Skill1=\"1,3\" Skill2=\"(6", "Skill1=\"99999,3\" Skill2=\"(6"}},
       "GeneralInfo #3 \"次王\": Skill1 99999 is outside"},
      {"ruler flag beyond what a world holds",
       {{"<KingInfo Name=\"次王\" FlagNum=\"9999\"", "<KingInfo Name=\"次王\" FlagNum=\"2147483647\""}},
       "KingInfo #2 \"次王\": FlagNum 2147483647 is outside"},
      // Text that is not UTF-8 goes no further than the reader.
      {"general name not UTF-8", {{"Name=\"野人\" Face", "Name=\"\xff\xfe\" Face"}},
       "GeneralInfo #4: the attribute Name is not UTF-8 text"},
      {"biography not UTF-8", {{"Biography=\"自立之主\"", "Biography=\"自立\xc3\""}},
       "GeneralInfo #1: the attribute Biography is not UTF-8 text"},
      {"a document type declaring entities",
       {{"<Mod>", "<!DOCTYPE Mod [<!ENTITY e \"x\">]><Mod>"}},
       "the document declares a document type"},
      // Mods that would leave the world broken.
      {"general serving in a city nobody holds",
       {{"Name=\"戊城\" King=\"次王\" Major=\"次王\" Wise=\"次王\"", "Name=\"戊城\" King=\"\" Major=\"\" Wise=\"\""}},
       "GeneralInfo #3 \"次王\": serves (Status 登) in \"戊城\", which no ruler holds"},
      {"the city of a serving general passed over for its name",
       {{"Sequence=\"5\" Name=\"戊城\"", "Sequence=\"5\" Name=\"己城\""}},
       "GeneralInfo #3 \"次王\": serves (Status 登) in \"戊城\", which no ruler holds"},
      {"mod ruler serving in a city of the scenario",
       {{"HPMax=\"90\" MPMax=\"40\" Loyal=\"100\" Spirit=\"100\" Pos=\"未,未,未\" EXP=\"200\" City=\"丁城\"",
         "HPMax=\"90\" MPMax=\"40\" Loyal=\"100\" Spirit=\"100\" Pos=\"未,未,未\" EXP=\"200\" City=\"甲城\""}},
       "GeneralInfo #1 \"新王\": is a ruler but serves in \"甲城\", which \"甲王\" holds"},
      {"city taken from under its ruler",
       {{"Sequence=\"3\" Name=\"旧关\"", "Sequence=\"1\" Name=\"甲城\""}},
       "CityInfo #1 \"甲城\": the ruler 甲王 stands in the city himself, so it cannot be handed to \"新王\""},
      {"city given up with its generals in it",
       {{"Sequence=\"3\" Name=\"旧关\" King=\"新王\"", "Sequence=\"3\" Name=\"丙关\" King=\"\""}},
       "the merged world would break: city 丙关 has no ruler but 1 generals"},
  };
  testsupport::TempFolder folder{"data_tests"};
  ModPaths::SetBaseFolder(folder.Path());
  const std::string sample = SampleMod();
  const std::string path = ModPaths::ModFile(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = sample;
    for (const auto& [from, to] : c.edits) {
      ASSERT_NE(text.find(from), std::string::npos) << from;
      text = data::Text::ReplaceAll(text, from, to);
    }
    folder.Write("Mod/Time1.Data", text);
    TimeLoader::LoadTime(0);
    std::string world = datatest::World();
    // Made after LoadTime, so the single error counted below can come from LoadMod alone.
    engine::LogCapture log;
    EXPECT_EQ(TimeLoader::LoadMod(0), ModMerge::Refused);
    // ASSERT rather than EXPECT, since back() on an empty list of entries would be undefined
    // behaviour.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    std::string message = log.Entries().back().message;
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // Compared before Check runs, because the string it is compared with was also taken before
    // Check.
    EXPECT_EQ(datatest::World(), world);
    TimeLoader::Check();  // the scenario is still whole, and sound
    // Three rulers and ten generals are the scenario's own. The index is asked as well as the
    // lists, since a name left behind there would not show in World().
    EXPECT_EQ(Db().kingIdx.Count(), 3);
    EXPECT_EQ(Db().GeneralCount(), 10);
    EXPECT_EQ(data::CheckWorld(), std::vector<std::string>{});
  }
}

// A mod is capped so that the largest one the merge takes, over a scenario, still saves (see the save
// tests); one over a cap is refused whole before anything is read into the world.
TEST_F(ModMergeTest, AModOverItsCapsIsRefused) {
  const std::string sample = SampleMod();
  const size_t at = sample.find("<GeneralInfo Sequence=\"5\"");
  // Cuts out the whole element of 野人; the 2 takes in the closing /> itself.
  const std::string free = sample.substr(at, sample.find("/>", at) + 2 - at);
  // Puts count copies of 野人 in place of the one. The quotes in the search text limit it to whole
  // attribute values, so name and portrait both get the running number. The names have to differ,
  // or the file would be refused for a repeated general before its size mattered.
  auto withGenerals = [&](int count) {
    std::string many;
    for (int i = 0; i < count; ++i)
      many += data::Text::ReplaceAll(free, "\"野人\"", "\"野人" + std::to_string(i) + "\"") + "\n";
    return data::Text::ReplaceAll(sample, free, many);
  };
  struct Case {
    const char* label;
    std::string text;
    const char* message;
  };
  // The cap is 1000: 998 copies and the other three generals make 1001, one too many. In the
  // second row the biography alone is as long as the largest file allowed, so the rest of the text
  // takes it over the limit.
  const Case cases[] = {
      {"too many generals", withGenerals(ModFile::kMaxGenerals - 2),  // with the file's other three
       "more than 1000 GeneralInfo elements"},
      {"too large", data::Text::ReplaceAll(sample, "自立之主", std::string(ModFile::kMaxFileSize, 'x')),
       "larger than 2 MiB"},
  };
  testsupport::TempFolder folder{"data_tests"};
  ModPaths::SetBaseFolder(folder.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    folder.Write("Mod/Time1.Data", c.text);
    TimeLoader::LoadTime(0);
    // LoadMod can hand the reason to its caller through this second argument, besides the error
    // that the test above reads from the log.
    std::string refusal;
    EXPECT_EQ(TimeLoader::LoadMod(0, &refusal), ModMerge::Refused);
    EXPECT_NE(refusal.find(c.message), std::string::npos) << refusal;
    EXPECT_EQ(Db().GeneralCount(), 10);
  }
  // At the cap the file is taken.
  folder.Write("Mod/Time1.Data", withGenerals(ModFile::kMaxGenerals - 3));
  TimeLoader::LoadTime(0);
  EXPECT_EQ(TimeLoader::LoadMod(0), ModMerge::Merged);
  EXPECT_EQ(Db().GeneralCount(), 10 + ModFile::kMaxGenerals);
}

// A number within the scenario but with another city's name costs just that entry. A number
// outside the scenario, such as 6 in the refusal cases, rejects the whole mod.
TEST_F(ModMergeTest, AnEntryForACityOfAnotherNameIsPassedOverWithAWarning) {
  // The sample's first CityInfo names 旧关 under the number of 丙关.
  ModPaths::SetBaseFolder(datatest::ScenarioFixture());
  TimeLoader::LoadTime(0);
  engine::LogCapture log;
  EXPECT_EQ(TimeLoader::LoadMod(0), ModMerge::Merged);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("CityInfo #1 \"旧关\": city 3 of the scenario is \"丙关\", so the entry is passed over"));
  TimeLoader::Check();
  EXPECT_EQ(data::CheckWorld(), std::vector<std::string>{});
}

// The sample scenario with faults of its own beside the sample mod: the mod is judged only by what its merge
// would break.
struct FolderHolder {
  // Kept in a base class of its own because bases are built before members. As a member of the
  // test class the folder would not exist yet when its path is passed to ModMergeTest.
  testsupport::TempFolder folder_{"data_tests"};
};

// The order of the bases matters: FolderHolder comes first, so it is built before ModMergeTest and
// destroyed after it, and the folder outlasts the fixture that uses its path.
class ModOverAFaultyScenarioTest : protected FolderHolder, public ModMergeTest {
 protected:
  // Builds a complete data folder before the test body runs: both scenario files and the mod lie
  // here, so the same folder serves as the data folder and as the base folder.
  ModOverAFaultyScenarioTest() : ModMergeTest(folder_.Path()) {
    std::string scenario = testsupport::FixtureText("data/scenario/INI/TIMES1");
    // 李戊 is more loyal than the rules allow, and 周己 serves in 戊城, which nobody holds.
    scenario = data::Text::ReplaceAll(scenario, "Loyal=50\n", "Loyal=150\n");
    // The search text spans three lines, since Status=未 alone could fit several generals; together
    // with the experience and the empty city it picks out 周己.
    scenario =
        data::Text::ReplaceAll(scenario, "Status=未\nBaseEXP=1500\nCITY=\n", "Status=登\nBaseEXP=1500\nCITY=戊城\n");
    folder_.Write("INI/TIMES1", scenario);
    folder_.Write("INI/MORVU", testsupport::FixtureText("data/scenario/INI/MORVU"));
    folder_.Write("Mod/Time1.Data", SampleMod());
    ModPaths::SetBaseFolder(folder_.Path());
  }
};

// The scenario is first judged without the mod, to pin down the two faults it brings along. It is
// then loaded afresh, so that the merge starts from the state LoadTime leaves and not from one
// Check has already worked on.
TEST_F(ModOverAFaultyScenarioTest, TheScenariosOwnFaultsRefuseNoMod) {
  TimeLoader::LoadTime(0);
  TimeLoader::Check();
  const std::vector<std::string> own = data::CheckWorld();
  ASSERT_EQ(own, (std::vector<std::string>{"city 戊城 has no ruler but 1 generals",
                                           "general 李戊's loyalty is 150, outside [0, 100]"}));

  TimeLoader::LoadTime(0);
  engine::LogCapture log;
  EXPECT_EQ(TimeLoader::LoadMod(0), ModMerge::Merged);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  TimeLoader::Check();
  // The mod hands 戊城 to 次王, so 周己 serves him; the loyalty stays the scenario's own fault.
  EXPECT_EQ(data::CheckWorld(), std::vector<std::string>{"general 李戊's loyalty is 150, outside [0, 100]"});
  EXPECT_EQ(General("周己").King, "次王");
}

// Counting faults would not be enough. The scenario has two, 戊城 and 李戊; the mod mends 戊城 by giving
// it a ruler and breaks 丙关, so there would be two again. The refusal shows that the faults are
// compared one by one, with the city's name in them.
TEST_F(ModOverAFaultyScenarioTest, AModThatBreaksTheWorldFurtherIsRefused) {
  // Giving up 丙关 leaves 孙丁 in a city nobody holds: a fault of the kind the scenario has, but a new one.
  std::string text = data::Text::ReplaceAll(SampleMod(), "Sequence=\"3\" Name=\"旧关\" King=\"新王\"",
                                            "Sequence=\"3\" Name=\"丙关\" King=\"\"");
  folder_.Write("Mod/Time1.Data", text);
  TimeLoader::LoadTime(0);
  engine::LogCapture log;
  EXPECT_EQ(TimeLoader::LoadMod(0), ModMerge::Refused);
  // Has to stop the test on failure, as the next check reads the last log entry.
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(log.Entries().back().message.find("the merged world would break: city 丙关 has no ruler but 1 generals"),
            std::string::npos)
      << log.Entries().back().message;
}

}  // namespace
