/*
 * Checks how a scenario file becomes the world held in the shared database Db(). LoadTime reads
 * the header, rulers, cities, roads and generals of one scenario and sorts the generals into their
 * cities; LoadScenario goes on to give serving generals their rulers, build the name maps and run
 * the post-load step. LoadPath brings back the roads alone, and the database getters start these
 * loads themselves when their data is not there. The first fixture reads the sample scenarios, the
 * second writes small broken or unusual files into a temporary folder.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ScenarioTestSupport.h"
#include "TempFolder.h"
#include "data/DataError.h"
#include "data/Text.h"
#include "data/TimeLoader.h"
#include "engine/Log.h"

namespace {

using data::Info;
using data::Text;
using data::Loader::TimeLoader;
namespace IB = data::InfoBean;

class TimeLoaderTest : public datatest::ScenarioTest {};

// The digit is the index plus one, with the tenth scenario wrapping round: index 8 reads TIMES9
// and index 9 reads TIMES0. An index outside 0 to 9 throws before a name is made.
TEST(TimeLoaderFileName, EachScenarioIndexReadsItsDigit) {
  EXPECT_EQ(TimeLoader::FileName(0), "INI/TIMES1");
  EXPECT_EQ(TimeLoader::FileName(8), "INI/TIMES9");
  EXPECT_EQ(TimeLoader::FileName(9), "INI/TIMES0");
  EXPECT_THROW(TimeLoader::FileName(10), std::out_of_range);
  EXPECT_THROW(TimeLoader::FileName(-1), std::out_of_range);
}

TEST_F(TimeLoaderTest, ReadsTheHeaderRulersAndCities) {
  TimeLoader::LoadTime(0);
  Info& info = Db();
  EXPECT_EQ(info.CurrentTime, 0);
  EXPECT_EQ(info.system.Time, "甲乙之争");
  EXPECT_EQ(info.system.Year, 190);  // the file's year + 1
  EXPECT_EQ(info.system.Month, 1);
  EXPECT_EQ(info.system.TotalGeneral, 10);

  // KING04 stands beyond TotalKing and is not read; the last ruler read is the bandits.
  ASSERT_EQ(info.KingCount(), 3);
  const IB::King& second = info.Kings().At(1);
  EXPECT_EQ(second.Sequence, 2);
  EXPECT_EQ(second.Name, "乙王");
  EXPECT_EQ(second.FlagNum, 5);
  EXPECT_EQ(second.Select, 2);
  EXPECT_EQ(second.Type, 2);
  // Keys lists each name with its position in the database, which counts from 0, while Sequence
  // counts from 1. The ruler's city list is worked out from the cities' own KING entries, so 丙关
  // appears here as position 2.
  EXPECT_EQ(datatest::Keys(info.Kings().At(0).Cities), "甲城:0,丙关:2");
  EXPECT_EQ(datatest::Keys(second.Cities), "乙城:1");
  EXPECT_TRUE(info.Kings().At(2).Cities.Empty());

  ASSERT_EQ(info.CityCount(), 5);
  const IB::City& home = info.Cities().At(0);
  EXPECT_EQ(home.Sequence, 1);
  EXPECT_EQ(home.Wise, "甲王");  // an empty strategist falls back on the governor
  EXPECT_EQ(home.Type, 1);
  EXPECT_EQ(home.Population, 120000);
  EXPECT_EQ(home.Pos, engine::Vec2(100, 200));
  EXPECT_EQ(home.FlagPos, engine::Vec2(110, 190));
  EXPECT_EQ(home.Rate, 3);
  EXPECT_EQ(home.Flags, 1);
  EXPECT_EQ(info.Cities().At(1).Wise, "钱丙");
  const IB::City& pass = info.Cities().At(2);  // empty population, defence and money
  EXPECT_EQ(pass.Type, 0);
  EXPECT_EQ(pass.Population + pass.Defense + pass.Money, 0);
  EXPECT_EQ(pass.Pos, engine::Vec2(300, 0));  // no second number
  const IB::City& tiny = info.Cities().At(3);
  EXPECT_EQ(tiny.Type, 1);  // a population of 1 makes a city
  // Joining the three names checks them together: the result is empty only if each of them is, so
  // the strategist has no governor to fall back on here.
  EXPECT_EQ(tiny.King + tiny.Major + tiny.Wise, "");
}

TEST_F(TimeLoaderTest, ReadsEveryRoadSectionInFileOrder) {
  TimeLoader::LoadTime(0);
  // PATH3 has neither end and is not counted; "path9" does not hold PATH.
  struct Road {
    const char* start;
    const char* end;
    int length;
    std::vector<engine::Vec2> points;
  };
  // A point that is blank or lacks its comma becomes (0, 0) and keeps its place in the list, so
  // the points after it do not move up. A point with a comma but a bad number is an error instead,
  // as BrokenFilesFailLoudlyAtTheirKey shows.
  const std::vector<Road> expected = {
      {"甲城", "丙关", 10, {{100, 200}, {200, 200}, {300, 0}}},
      {"丙关", "乙城", 12, {{300, 0}, {0, 0}, {500, 200}}},   // two blanks in a row
      {"乙城", "丁城", 8, {{500, 200}, {500, 400}}},          // ROADPATH
      {"丁城", "戊城", 9, {{500, 400}, {0, 0}, {700, 400}}},  // a point without its comma
  };
  // Fatal, because the loop below uses the expected index to fetch from the database.
  ASSERT_EQ(Db().PathCount(), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const IB::Path& road = Db().Paths().At(static_cast<int>(i));
    // Roads are numbered by the order in which they are accepted, not by the digit in their
    // section name, so a skipped section leaves no gap.
    EXPECT_EQ(road.Sequence, static_cast<int>(i) + 1);
    EXPECT_EQ(road.Start, expected[i].start);
    EXPECT_EQ(road.End, expected[i].end);
    EXPECT_EQ(road.Length, expected[i].length);
    EXPECT_EQ(road.Point, expected[i].points);
  }
}

TEST_F(TimeLoaderTest, ReadsTheGeneralsAndPutsThemInTheirCities) {
  TimeLoader::LoadTime(0);
  ASSERT_EQ(Db().GeneralCount(), 10);  // GENERAL11 stands beyond TotalGeneral

  const IB::General& ruler = datatest::ScenarioTest::General("甲王");
  EXPECT_EQ(ruler.Sequence, 1);
  EXPECT_EQ(ruler.Face, "face/jia");
  EXPECT_EQ(ruler.BaseSTR, 90);
  EXPECT_EQ(ruler.HP, 120);
  EXPECT_EQ(ruler.HPMax, 120);
  EXPECT_EQ(ruler.MP, 60);
  EXPECT_EQ(ruler.EXP, 5000);
  // One entry for each of the ten scenarios; the entries after the current one decide when a
  // general who has not yet appeared enters play.
  EXPECT_EQ(ruler.Pos.size(), 10u);
  EXPECT_EQ(ruler.BattleArray, (std::vector<std::string>{"鱼", "雁"}));
  EXPECT_EQ(ruler.Force, (std::vector<std::string>{"刀", "弓"}));
  EXPECT_EQ(ruler.Thing, "玉佩");
  EXPECT_EQ(ruler.LoyalKing, "甲王");
  EXPECT_EQ(ruler.Blood, "");
  EXPECT_EQ(ruler.Flags, 2);
  EXPECT_EQ(ruler.Skill1, (std::vector<int>{1, 4}));
  EXPECT_EQ(ruler.Skill2, (std::vector<int>{10, 7}));
  // An unset skill is a pair of -1, whether its key is empty or absent, so code that reads a skill
  // can count on two elements.
  EXPECT_EQ(ruler.Skill3, (std::vector<int>{-1, -1}));  // written empty
  EXPECT_EQ(ruler.Skill4, (std::vector<int>{-1, -1}));  // not written
  EXPECT_EQ(ruler.WiseSkill1, (std::vector<int>{1, 2}));
  EXPECT_EQ(ruler.HideProperties1, (std::vector<int>{3, 20}));
  EXPECT_EQ(ruler.Drop, 2001);
  EXPECT_EQ(ruler.Captured, -1);  // written empty
  EXPECT_EQ(ruler.Probability, 30);
  EXPECT_EQ(ruler.PassiveSkill, 5);
  EXPECT_EQ(ruler.Class, 2);
  EXPECT_EQ(ruler.Biography, "甲地之主。");
  EXPECT_EQ(ruler.Lines, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ruler.MsLines, 2);
  EXPECT_EQ(ruler.King, "");  // Check gives rulers to their generals

  const IB::General& plain = datatest::ScenarioTest::General("乙王");
  EXPECT_EQ(plain.PassiveSkill, 15);  // optional keys left out keep their defaults
  EXPECT_TRUE(plain.Lines.empty());
  EXPECT_EQ(datatest::ScenarioTest::General("吴庚").Status, "未");  // an empty Status

  // A city keeps two lists. 李戊 goes into Persons and not Generals, and he still has no ruler after
  // Check, as the world text in the LoadScenario test shows.
  EXPECT_EQ(datatest::Keys(Db().Cities().At(0).Generals), "甲王:0");
  EXPECT_EQ(datatest::Keys(Db().Cities().At(0).Persons), "李戊:4");
  EXPECT_EQ(datatest::Keys(Db().Cities().At(1).Generals), "乙王:1,钱丙:2");
  EXPECT_EQ(datatest::Keys(Db().Cities().At(2).Generals), "孙丁:3");
}

TEST_F(TimeLoaderTest, DerivesWhenGeneralsNotYetAppearedEnterPlay) {
  struct Case {
    const char* general;
    int low;
    int high;
  };
  // Bounds are inclusive. For 周己 the year is that of scenario 3 plus 0, 1 or 2, so it is checked
  // as a range; the other rows have equal bounds because their value is fixed.
  const Case cases[] = {
      {"周己", datatest::kTimeYear[3], datatest::kTimeYear[3] + 2},  // first later entry: scenario 3
      {"吴庚", 99999, 99999},                                        // never other than 未
      {"郑辛", 99999, 99999},                                        // a band leader keeps his value
      {"王壬", 195, 195},                                            // an explicit POSTIME stands
      {"甲王", 0, 0},                                                // serving from the start
  };
  // Repeats the load under eight fixed seeds, so that the random part of the year is drawn several
  // times and a failure can be repeated. Loading again without a reset relies on LoadTime dropping
  // the previous world, since a name entered twice is an error.
  for (int seed = 0; seed < 8; ++seed) {
    engine::Random::Seed(static_cast<uint64_t>(seed));
    TimeLoader::LoadTime(0);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.general);
      int year = datatest::ScenarioTest::General(c.general).PosTime;
      EXPECT_GE(year, c.low);
      EXPECT_LE(year, c.high);
    }
  }
  // In the last scenario no later scenario is left to appear in.
  TimeLoader::LoadTime(9);
  // Index 9 reads INI/TIMES0, so this also shows that the wrapped digit finds its file.
  EXPECT_EQ(Db().system.Time, "癸之末");
  EXPECT_EQ(Db().CurrentTime, 9);
  EXPECT_EQ(Db().system.Year, 270);
}

TEST_F(TimeLoaderTest, CheckGivesServingGeneralsTheirRulersAndBuildsTheNameMaps) {
  int steps = 0;
  // The step is stored in TimeLoader and outlives this call. It must see the finished name maps,
  // so it has to run after Check has built them.
  TimeLoader::SetPostLoadStep([&] {
    ++steps;
    EXPECT_EQ(Db().generalIdx.Count(), 10);  // the step runs on a finished load
  });
  TimeLoader::LoadScenario(0);
  // Clears the stored step, which holds a reference to the local counter; left in place, a later
  // load would call it after that counter is gone.
  TimeLoader::SetPostLoadStep({});
  EXPECT_EQ(steps, 1);

  // Three parts, split by bars: rulers as name#Sequence{cities}, cities as
  // name(ruler/governor/strategist){Generals}[Persons], and generals as name@city:ruler. 孙丁 shows
  // the derivation: he serves in 丙关, which belongs to 甲王, so 甲王 becomes his ruler. 李戊 has a city
  // but gets no ruler, and those after him have neither.
  EXPECT_EQ(
      datatest::World(),
      "甲王#1{甲城:0,丙关:2} 乙王#2{乙城:1} 贼#3{} |"
      " 甲城(甲王/甲王/甲王){甲王:0}[李戊:4] 乙城(乙王/乙王/钱丙){乙王:1,钱丙:2}[] 丙关(甲王/孙丁/孙丁){孙丁:3}[]"
      " 丁城(//){}[] 戊城(//){}[] |"
      " 甲王@甲城:甲王 乙王@乙城:乙王 钱丙@乙城:乙王 孙丁@丙关:甲王 李戊@甲城: 周己@: 吴庚@: 郑辛@: 王壬@: 冯癸@:");
  // The map holds positions from 0, one less than the Sequence shown after the # above.
  EXPECT_EQ(datatest::Keys(Db().kingIdx), "甲王:0,乙王:1,贼:2");
  EXPECT_EQ(Db().cityIdx.Count(), 5);
  EXPECT_EQ(*Db().generalIdx.Find("冯癸"), 9);
}

TEST_F(TimeLoaderTest, TheBossPoolsHoldTheUnplacedSpecialGenerals) {
  TimeLoader::LoadScenario(0);
  // The pools hold positions in the general list: 7 is 郑辛 and 9 is 冯癸, neither of whom has a city.
  // One general may stand in more than one pool, as 7 does here.
  EXPECT_EQ(Db().Boss3(), std::vector<int>{7});
  EXPECT_EQ(Db().Boss7(), std::vector<int>{9});
  EXPECT_EQ(Db().Boss38(), std::vector<int>{7});
  EXPECT_TRUE(Db().Boss4().empty());
  EXPECT_EQ(Db().GetBoss(3), 7);
  // An empty pool answers -1, so a caller has to test for it before using the result as a
  // position.
  EXPECT_EQ(Db().GetBoss(4), -1);
}

TEST_F(TimeLoaderTest, AFileWithoutSystemSectionLeavesAnEmptyScenario) {
  // Leaves an old scenario number and a blank ruler behind, so the checks below can tell a cleared
  // world from one that was never filled.
  Db().CurrentTime = 2;
  Db().SetKingInfo({});
  engine::LogCapture log;
  TimeLoader::LoadTime(4);  // the sample has no INI/TIMES5
  EXPECT_TRUE(log.Contains("不存在SYSTEM！"));
  // The scenario number is taken over even though nothing could be read for it.
  EXPECT_EQ(Db().CurrentTime, 4);
  EXPECT_FALSE(Db().Kings().Loaded());
  EXPECT_FALSE(Db().Generals().Loaded());
  EXPECT_EQ(Db().system.Year, 184);
}

TEST_F(TimeLoaderTest, LoadPathReplacesOnlyTheRoads) {
  // A restored saved game: rulers, cities and generals come from the save, the roads from the scenario.
  TimeLoader::LoadScenario(0);
  std::string world = datatest::World();
  // Copies, not references, because Info::Reset below discards the lists they come from.
  std::vector<IB::King> kings(Db().Kings().begin(), Db().Kings().end());
  std::vector<IB::City> cities(Db().Cities().begin(), Db().Cities().end());
  std::vector<IB::General> generals(Db().Generals().begin(), Db().Generals().end());
  Info::Reset();
  Db().PlayerKing = 1;
  for (auto& k : kings) Db().SetKingInfo(k);
  for (auto& c : cities) Db().SetCityInfo(c);
  for (auto& g : generals) Db().SetGeneralInfo(g);
  Db().SetPathInfo({});  // a stale road is dropped

  TimeLoader::LoadPath(0);
  EXPECT_EQ(Db().PathCount(), 4);
  EXPECT_EQ(Db().Paths().At(3).End, "戊城");
  // The world text contains neither roads nor PlayerKing, which is why those are checked
  // separately.
  EXPECT_EQ(datatest::World(), world);
  EXPECT_EQ(Db().PlayerKing, 1);
  // The name maps must match the restored lists as well, or lookups by name would fail after a
  // saved game is loaded.
  EXPECT_EQ(Db().kingIdx.Count(), 3);
  EXPECT_EQ(Db().cityIdx.Count(), 5);
  EXPECT_EQ(Db().generalIdx.Count(), 10);
}

TEST_F(TimeLoaderTest, TheDatabaseLoadsItsWorldThroughTheScenarioLoader) {
  // The getters load the scenario that CurrentTime names, so it has to be set before the first of
  // them is called.
  Db().CurrentTime = 9;
  EXPECT_EQ(Db().GetKingInfo(0).Name, "癸王");  // the whole load, Check included
  // LoadTime alone leaves King empty, so a ruler here proves that the whole LoadScenario path ran.
  EXPECT_EQ(Db().GetGeneralInfo(0).King, "癸王");

  Info::Reset();
  EXPECT_EQ(Db().GetCityInfo(3).Name, "丁城");
  Db().PlayerKing = 1;
  // Drops the roads, and the next GetPathInfo fetches them again. PlayerKing is set after the
  // first load so that its value shows whether that fetch touched anything else.
  Db().ResetPath();
  EXPECT_EQ(Db().GetPathInfo(3).End, "戊城");  // only the roads come back
  EXPECT_EQ(Db().PlayerKing, 1);
}

// ---- Files that break the scenario rules, written beside the sample ----

// The folder exists before the scenario scope points the assets at it.
struct FolderHolder {
  testsupport::TempFolder folder_{"data_tests"};
};

// FolderHolder must stay the first base. Bases are built in the order they are listed, and the
// constructor hands folder_.Path() to ScenarioTest; as a plain member the folder would not exist
// yet at that point. It is also destroyed after ScenarioTest.
class ScenarioFileTest : private FolderHolder, public datatest::ScenarioTest {
 protected:
  ScenarioFileTest() : datatest::ScenarioTest(folder_.Path()) {}

  // Writes the text as the second scenario and loads it with LoadTime, so Check does not run and
  // generals have no ruler yet. Calling it again replaces the file, which lets one test go through
  // many texts.
  void Load(const std::string& text) {
    folder_.Write("INI/TIMES2", text);
    TimeLoader::LoadTime(1);
  }

  // The totals are upper limits for the loader and need not match the sections that follow, so a
  // case can ask for more or fewer than it writes.
  static std::string System(int kings, int cities, int generals) {
    return "[SYSTEM]\nTIME=试\nYEAR=200\nTotalKing=" + std::to_string(kings) + "\nTotalCity=" + std::to_string(cities) +
           "\nTotalGeneral=" + std::to_string(generals) + "\n";
  }
  static std::string King(const std::string& header, const std::string& name) {
    return "[" + header + "]\nNAME=" + name + "\nFLAGNUM=1\nSELECT=1\nType=0\n";
  }
  // The governor and strategist are left empty, so no general has to exist for the city to load.
  static std::string City(const std::string& header, const std::string& name, const std::string& king) {
    return "[" + header + "]\nNAME=" + name + "\nKING=" + king + "\nMAJOR=\nWISE=\nPOPULATION=10\nDEFENSE=1\n" +
           "MONEY=1\nPOS=1 2\nFLAGPOS=1 2\nRATE=0\nFLAGS=0\n";
  }
  // The general is placed in the city 城, which the tests supply as CITY01. Text in extra lands at
  // the end of this section, so it can add keys but must end with its own newline if another
  // section follows.
  static std::string General(const std::string& header, const std::string& name, const std::string& extra = "",
                             const std::string& pos = "登 登 登 登 登 登 登 登 登 登") {
    return "[" + header + "]\nNAME=" + name + "\nFACE=f\nSTR=1\nINT=1\nBaseHP=1\nBaseMP=1\nLoyal=1\nSpirit=1\n" +
           "POS=" + pos + "\nStatus=登\nBaseEXP=1\nCITY=城\nWeapon=剑\nHorse=马\nThing=\nBattleArray=鱼\n" +
           "UseBattleArray=鱼\nForce=刀\nUseForce=刀\nCONSTANCY=1\nTYPE=1\n" + extra;
  }
};

TEST_F(ScenarioFileTest, SectionsAreFoundByTheirExactNumberedNames) {
  // Allows five generals, more than the cases built on it contain, so a general missing from their
  // results was lost through its section name and not through the total.
  const std::string base = System(2, 1, 5) + King("KING01", "王") + King("KING02", "贼") + City("CITY01", "城", "王");
  struct Case {
    const char* label;
    std::string text;
    int kings;
    std::vector<std::string> generals;
  };
  // Repeated bare names are numbered from 0 in file order. Of three GENERAL sections the first
  // becomes GENERAL0, which is not looked up, and the others become GENERAL1 and GENERAL2, leaving
  // 乙 and 丙. Counting also stops at the first gap: with GENERAL2 absent, GENERAL3 is not read
  // although the total would allow it.
  const Case cases[] = {
      {"rulers need two digits", System(2, 0, 0) + King("KING1", "王") + King("KING2", "贼"), 0, {}},
      {"generals take no leading zero", base + General("GENERAL01", "甲"), 2, {}},
      {"a bare first GENERAL is GENERAL0",
       base + General("GENERAL", "甲") + General("GENERAL", "乙") + General("GENERAL", "丙"),
       2,
       {"乙", "丙"}},
      {"the total bounds the count",
       System(2, 1, 2) + King("KING01", "王") + King("KING02", "贼") + City("CITY01", "城", "王") +
           General("GENERAL1", "甲") + General("GENERAL2", "乙") + General("GENERAL3", "丙"),
       2,
       {"甲", "乙"}},
      {"a missing section ends the step", base + General("GENERAL1", "甲") + General("GENERAL3", "丙"), 2, {"甲"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Load(c.text);
    EXPECT_EQ(Db().KingCount(), c.kings);
    std::vector<std::string> names;
    for (const auto& g : Db().Generals()) names.push_back(g.Name);
    EXPECT_EQ(names, c.generals);
  }
}

TEST_F(ScenarioFileTest, BrokenFilesFailLoudlyAtTheirKey) {
  const std::string head = System(2, 1, 2) + King("KING01", "王") + King("KING02", "贼");
  const std::string city = City("CITY01", "城", "王");
  struct Case {
    const char* label;
    std::string text;
    const char* where;
  };
  // The city pattern runs on into the next line so that it changes POS but not FLAGPOS, which
  // contains the same text. A bare SKILL key is reported under its numbered name SKILL1. In the
  // last case the general is marked 未 and his first 登 is the eleventh entry, index 10, for which
  // no scenario exists.
  const Case cases[] = {
      {"missing ruler key", System(1, 0, 0) + "[KING01]\nNAME=王\nFLAGNUM=1\nSELECT=1\n", "[KING01] Type"},
      {"ruler number", System(1, 0, 0) + "[KING01]\nNAME=王\nFLAGNUM=一\nSELECT=1\nType=0\n", "[KING01] FLAGNUM"},
      {"city position", head + Text::ReplaceAll(city, "POS=1 2\nFLAG", "POS=甲 2\nFLAG"), "[CITY01] POS"},
      {"city entered twice", System(1, 2, 0) + King("KING01", "王") + city + City("CITY02", "城", "王"),
       "[CITY02] NAME"},
      {"road length", head + city + "[PATH1]\nStart=城\nEnd=城\nLength=长\nPoint=1,2\n", "[PATH1] Length"},
      {"road point", head + city + "[PATH1]\nStart=城\nEnd=城\nLength=1\nPoint=1,x\n", "[PATH1] Point"},
      {"general key", head + city + Text::ReplaceAll(General("GENERAL1", "甲"), "Horse=马\n", ""), "[GENERAL1] Horse"},
      {"general skill", head + city + General("GENERAL1", "甲", "SKILL=1,二\n"), "[GENERAL1] SKILL1"},
      {"general entered twice", head + city + General("GENERAL1", "甲") + General("GENERAL2", "甲"), "[GENERAL2] NAME"},
      {"appearance past the tenth scenario",
       head + city +
           Text::ReplaceAll(General("GENERAL1", "甲", "", "未 未 未 未 未 未 未 未 未 未 登"), "Status=登",
                            "Status=未"),
       "[GENERAL1] POS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      Load(c.text);
      ADD_FAILURE() << "loaded";
    } catch (const data::DataError& e) {
      // The message has to name section, key and file together, so that whoever edits a scenario
      // can find the faulty line from the text alone.
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("INI/TIMES2"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
