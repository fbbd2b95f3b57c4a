// The data-set check over broken copies of the shipped data set: each case breaks one thing and expects
// the lines that name it; the unbroken copy must come out clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AssetScope.h"
#include "IniEdit.h"
#include "RealData.h"
#include "TempFolder.h"
#include "data_check/DataCheck.h"

namespace {

namespace fs = std::filesystem;
using datachecktest::IniFile;

// A copy of the shipped INI folder in a fresh temporary folder, removed at the end.
class DataSetCopy {
 public:
  // folder_ is a member, so the temporary folder already exists when this body runs. The fs::copy
  // overload without an error_code throws on failure, so a test can't go on to check a half-copied
  // data set.
  DataSetCopy() {
    fs::copy(fs::path(testsupport::RealDataFolder()) / "INI", folder_.File("INI"), fs::copy_options::recursive);
  }

  // The folder that holds INI, not INI itself: both AssetScope and the --assets option are given
  // this path. File() adds the "INI/" part, so callers pass bare names such as "TIMES1", without
  // folder or extension.
  const std::string& Root() const { return folder_.Path(); }
  std::string File(const std::string& name) const { return folder_.File("INI/" + name); }
  // Reads the file afresh, lets the callback change it in memory and writes it back. If the
  // callback throws, for instance because a section is missing, Save is not reached and the file
  // stays as it was. Const because it changes files on disk and no member, which lets the cases
  // call it through a const DataSetCopy&.
  void Edit(const std::string& name, const std::function<void(IniFile&)>& edit) const {
    IniFile ini(File(name));
    edit(ini);
    ini.Save();
  }
  // fs::remove merely returns false for a file that is not there, so a misspelt name passes
  // silently here, whereas Edit would throw on reading it.
  void Remove(const std::string& name) const { fs::remove(File(name)); }

 private:
  testsupport::TempFolder folder_{"data_check"};
};

// Runs the check in-process on the copy and returns each problem as its printed line. The
// AssetScope has to be a named local: it must stay alive while CheckDataSet reads the files.
std::vector<std::string> Check(const DataSetCopy& copy) {
  testsupport::AssetScope assets(copy.Root(), "");
  std::vector<std::string> lines;
  // The loop names the data member directly, which keeps a result returned by value alive for the
  // whole loop. Going through an accessor that returns a reference would not do so before C++23.
  for (const datacheck::Problem& p : datacheck::CheckDataSet().problems) lines.push_back(p.Line());
  return lines;
}

// Text for failure messages: one indented line per problem, or "(none)", so that an empty report
// is not mistaken for a missing message.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "  " + line + "\n";
  return out.empty() ? "  (none)\n" : out;
}

// An expected line: every fragment must stand in one reported line.
using Fragments = std::vector<std::string>;

// The fragments may stand in any order, but they must share one line; two lines holding one half
// each do not count. With no reported lines the result is false. An empty fragment list would
// match any line at all, so an expectation needs at least one fragment.
bool Reported(const std::vector<std::string>& lines, const Fragments& fragments) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return std::all_of(fragments.begin(), fragments.end(),
                       [&](const std::string& f) { return line.find(f) != std::string::npos; });
  });
}

// One way to break the data set and what the check must then say. Extra lines are tolerated unless
// `exactly` is set, because a single edit can have consequences elsewhere in the tables.
struct Case {
  // Becomes part of the GoogleTest test name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::function<void(const DataSetCopy&)> breakIt;
  std::vector<Fragments> expected;
  // The default lets most entries leave the field out. Since 0 means "not checked", a case cannot
  // use it to demand an empty report.
  size_t exactly = 0;  // when not 0: the number of lines reported
};

// Shorthand for a one-key edit, with a full load and save per call. A missing section throws, but
// a missing key is added after the header, so a misspelt or wrongly cased key does not fail here;
// it shows up only as an expected line that never comes.
void Set(const DataSetCopy& copy, const char* file, const char* section, const char* key, const std::string& value) {
  copy.Edit(file, [&](IniFile& ini) { ini.Set(section, key, value); });
}

// The first general of a special kind in the first scenario.
std::string SpecialGeneral(const IniFile& ini, int kind) { return ini.SectionWhere("BOSS", std::to_string(kind)); }

// The lambdas run later, in the test body, each on its own copy, so the order of entries does not
// matter. Many fragments end in a space on purpose: "general 1 " matches general 1 but not general
// 12.
const Case kCases[] = {
    // ---- Generals: names and numbers that must resolve ----
    {"WeaponIsNoItem",
     [](auto& c) { Set(c, "TIMES1", "GENERAL1", "Weapon", "无此剑"); },
     {{"INI/TIMES1: general 1 ", "Weapon \"无此剑\" is no item"}}},
    {"HorseOfTheWrongKind",
     [](auto& c) {
       // Borrowing the general's own weapon gives a name that does resolve to an item, so the
       // report must be about the item's kind and not about an unknown name.
       c.Edit("TIMES1", [](IniFile& ini) { ini.Set("GENERAL1", "Horse", ini.Get("GENERAL1", "Weapon")); });
     },
     {{"INI/TIMES1: general 1 ", "Horse ", "is a JEWEL_WEAPON"}}},
    {"TroopCodeUnknown",
     [](auto& c) {
       // The bad code is appended after a space, so the general's existing codes stay and the
       // report has to pick out the new one.
       c.Edit("TIMES1", [](IniFile& ini) { ini.Set("GENERAL1", "Force", ini.Get("GENERAL1", "Force") + " 无"); });
     },
     {{"INI/TIMES1: general 1 ", "Force code \"无\" is no troop type"}}},
    {"FormationInUseNotKnown",
     [](auto& c) { Set(c, "TIMES1", "GENERAL1", "UseBattleArray", "无"); },
     {{"INI/TIMES1: general 1 ", "UseBattleArray \"无\" is not one of his BattleArray"}}},
    {"SkillNumberPastTable",
     [](auto& c) { Set(c, "TIMES1", "GENERAL1", "SKILL", "1,999"); },
     {{"INI/TIMES1: general 1 ", "SKILL1 names skill 999, which does not exist"}}},
    {"SkillUnlocksPastLevelLimit",
     [](auto& c) { Set(c, "TIMES1", "GENERAL1", "SKILL", "200,3"); },
     {{"INI/TIMES1: general 1 ", "SKILL1 unlocks at level 200, which no general reaches (1 to LvLimit 128)"}}},
    {"StratagemSlotHalfEmpty",
     [](auto& c) { Set(c, "TIMES1", "GENERAL1", "WISESKILL", "1,-1"); },
     {{"INI/TIMES1: general 1 ", "WISESKILL1 1,-1 is half empty"}}},
    {"PassiveSkillPastTable",
     [](auto& c) { Set(c, "TIMES1", "GENERAL1", "PASSIVESKILL", "999"); },
     {{"INI/TIMES1: general 1 ", "PASSIVESKILL 999 is no skill"}}},
    {"InstantKillLinePastList",
     [](auto& c) { Set(c, "TIMES1", "GENERAL1", "MSLINES", "999"); },
     {{"INI/TIMES1: general 1 ", "MSLINES 999 is none of the"}}},
    {"HiddenPropertyPastTable",
     [](auto& c) { Set(c, "TIMES1", "GENERAL1", "HIDEPROPERTIES", "77,5"); },
     {{"INI/TIMES1: general 1 ", "HIDEPROPERTIES1 names property 77"}}},
    {"FatherUnknown",
     [](auto& c) { Set(c, "TIMES1", "GENERAL2", "BLOOD", "无名氏"); },
     {{"INI/TIMES1: general 2 ", "BLOOD \"无名氏\" is no general"}}},
    {"SpoilsListUnknown",
     [](auto& c) { Set(c, "TIMES1", "GENERAL2", "Drop", "1999"); },
     {{"INI/TIMES1: general 2 ", "Drop 1999 is no spoils list"}}},
    {"BodyTypeOutsideFigures",
     [](auto& c) { Set(c, "TIMES1", "GENERAL2", "TYPE", "21"); },
     {{"INI/TIMES1: general 2 ", "TYPE 21 outside 1 to 20"}}},
    {"GeneralInUnknownCity",
     [](auto& c) { Set(c, "TIMES1", "GENERAL2", "CITY", "无名城"); },
     {{"INI/TIMES1: general 2 ", "CITY \"无名城\" is no city"}}},
    // A general not yet in play needs more than four POS entries for his year of appearance.
    {"AppearsAtOnce",
     [](auto& c) {
       c.Edit("TIMES1", [](IniFile& ini) {
         // Picks the general by his status instead of a fixed number; SectionWhere throws if the
         // data has no such general, which fails the test.
         std::string g = ini.SectionWhere("Status", "未");
         ini.Set(g, "POS", "未 未 未 未");
         // Erase does nothing when the key is absent. Together with the shortened POS this gives
         // two separate problems, and the case expects a line for each.
         ini.Erase(g, "POSTIME");
       });
     },
     {{"INI/TIMES1: general ", "POS has 4 entries"}, {"INI/TIMES1: general ", "has no year to appear (POSTIME)"}}},
    {"BandLeaderOutOfThePool",
     [](auto& c) { c.Edit("TIMES1", [](IniFile& ini) { ini.Set(SpecialGeneral(ini, 3), "POSTIME", "400"); }); },
     {{"INI/TIMES1: general ", "of special kind 3 never appears"}}},
    {"TemporaryGeneralLineNumbers",
     [](auto& c) { c.Edit("TIMES1", [](IniFile& ini) { ini.Set(SpecialGeneral(ini, 2), "LINES", "1,2,999"); }); },
     {{"INI/TIMES1: general ", "LINES names line 999 of the"}}},
    {"DuplicateGeneralName",
     [](auto& c) {
       c.Edit("TIMES1", [](IniFile& ini) {
         std::string g = SpecialGeneral(ini, 7);  // in no city, so the name maps see the clash
         ini.Set(g, "NAME", ini.Get("GENERAL1", "NAME"));
       });
     },
     {{"INI/TIMES1: ", "is used twice"}}},
    {"SectionGapLosesTheRest",
     [](auto& c) { c.Edit("TIMES1", [](IniFile& ini) { ini.EraseSection("GENERAL150"); }); },
     {{"INI/TIMES1: 194 GENERAL sections but 149 read", "reading stops at the first missing number"}}},

    // ---- Rulers and cities ----
    {"RulerWithoutGeneral",
     [](auto& c) { Set(c, "TIMES1", "KING02", "NAME", "无名王"); },
     {{"INI/TIMES1: ruler \"无名王\" has no general of his name"}, {"KING \"", "is no ruler"}}},
    {"GovernorServesElsewhere",
     [](auto& c) { c.Edit("TIMES1", [](IniFile& ini) { ini.Set("CITY02", "MAJOR", ini.Get("CITY01", "MAJOR")); }); },
     {{"INI/TIMES1: city 2 ", "MAJOR \"", "does not serve in the city"}}},
    {"CityOffTheMap",
     [](auto& c) { Set(c, "TIMES1", "CITY03", "POS", "9999 10"); },
     {{"INI/TIMES1: city 3 ", "POS (9999, 10) lies outside the 1500 x 780 map"}, {"INI/TIMES1: road ", "'s POS"}}},
    // 萧 (flag 1) and 霍 (flag 5) of the first scenario in one red; the bandits' RobberFlag 27 without a colour.
    {"RulersShareAFlagColour",
     [](auto& c) { Set(c, "FLAGCOLOR", "FLAGCOLOR", "FLAG05", "180,36,30"); },
     {{"INI/TIMES1: rulers \"萧承岳\" (flag 1) and \"霍廷章\" (flag 5) wear flag colours too alike"}}},
    {"FlagWithoutColour",
     [](auto& c) { c.Edit("FLAGCOLOR", [](IniFile& ini) { ini.Erase("FLAGCOLOR", "FLAG27"); }); },
     {{"INI/TIMES1: ruler \"", "(flag 27) has no flag colour FLAG27 in INI/FLAGCOLOR"}}},
    {"FlagColourNotAColour",
     [](auto& c) { Set(c, "FLAGCOLOR", "FLAGCOLOR", "FLAG02", "30,86"); },
     {{"INI/FLAGCOLOR: FLAG02 \"30,86\" is no colour"}}},
    {"ScenarioYearDisagrees",
     [](auto& c) { Set(c, "TIMES1", "SYSTEM", "YEAR", "100"); },
     {{"INI/TIMES1: YEAR + 1 is 101 but TimeYear of the rule constants says 312"}}},

    // ---- Roads ----
    {"RoadToNowhere",
     [](auto& c) { Set(c, "TIMES1", "PATH1", "End", "无名城"); },
     {{"INI/TIMES1: road 1 (", "End \"无名城\" is no city"}}},
    {"RoadPointOffTheMap",
     [](auto& c) {
       // The point is put in front of the existing ones instead of replacing them. x = 5000 is
       // past the map's width of 1500, and as the new first point it also moves the road's
       // beginning away from its city, hence two expected lines.
       c.Edit("TIMES1", [](IniFile& ini) { ini.Set("PATH2", "Point", "5000,10 " + ini.Get("PATH2", "Point")); });
     },
     {{"INI/TIMES1: road 2 (", "point (5000, 10) lies outside the 1500 x 780 map"},
      {"INI/TIMES1: road 2 (", "does not begin at"}}},
    {"RoadGraphCut",
     [](auto& c) {
       c.Edit("TIMES1", [](IniFile& ini) {
         // Roads refer to cities by name, not by section, so the name of CITY05 is needed to find
         // the roads that touch it.
         std::string city = ini.Get("CITY05", "NAME");
         ini.EraseSections([&](const IniFile& f, const std::string& s) {
           // The test for PATH must come first: Get throws when a section lacks the key, and
           // sections that are no roads need not have Start or End. Dropping every road at either
           // end isolates exactly this city, which gives the "1 city" in the report.
           return s.find("PATH") != std::string::npos && (f.Get(s, "Start") == city || f.Get(s, "End") == city);
         });
       });
     },
     {{"INI/TIMES1: city 5 ", "has no road"},
      {"INI/TIMES1: the road graph is not connected: 1 city cannot be reached from"}}},

    // ---- Rule constants ----
    {"SetupKeyMissing",
     [](auto& c) { c.Edit("SETUP", [](IniFile& ini) { ini.Erase("SYSTEM", "SecKillTimeTick"); }); },
     {{"INI/SETUP: [SYSTEM] SecKillTimeTick"}}},
    {"TroopSpeedsTooFew",
     [](auto& c) { Set(c, "SETUP", "SYSTEM", "ForceSpeeds", "2,2"); },
     {{"INI/SETUP: ForceSpeeds has 2 speeds for 16 troop types"}}},
    {"EscapeHorseOutsideItems",
     [](auto& c) { Set(c, "SETUP", "SYSTEM", "HorseCanEscape", "9999"); },
     {{"INI/SETUP: HorseCanEscape names item index 9999, outside the"}}},
    {"SpoilsItemPastTable",
     [](auto& c) { Set(c, "SETUP", "SYSTEM", "Drop2003", "0,9999"); },
     {{"INI/SETUP: Drop2003 names item 9999, which does not exist"}}},

    // ---- Troop types and formations ----
    {"TerrainRowShort",
     [](auto& c) {
       c.Edit("SOLDIERDATA", [](IniFile& ini) {
         // Positions count from 0, so this is the fourth row. Rows stand for battlefield types and
         // columns for troop types: cutting the text at the last comma removes the value of troop
         // type 16 in this row, leaving that type 11 of its 12 values.
         std::string row = ini.Entry("TERRAIN", 3);
         ini.SetEntry("TERRAIN", 3, row.substr(0, row.rfind(',')));
       });
     },
     {{"INI/SOLDIERDATA: troop type 16 ", "has 11 of the 12 TERRAIN values"}}},
    {"TerrainRowsTooFew",
     [](auto& c) { c.Edit("SOLDIERDATA", [](IniFile& ini) { ini.EraseEntry("TERRAIN", -1); }); },
     {{"INI/SOLDIERDATA: TERRAIN has 11 rows, one for each of the 12 battlefield types needed"}}},
    {"CounterTableNotSquare",
     [](auto& c) {
       // A seventeenth value on the first row, where 16 troop types need 16; position 0 is
       // reported as troop type 1.
       c.Edit("SOLDIERDATA", [](IniFile& ini) { ini.SetEntry("GRAMS", 0, ini.Entry("GRAMS", 0) + ",5"); });
     },
     {{"INI/SOLDIERDATA: troop type 1 ", "has 17 counter values (GRAMS)"}}},
    {"ShooterWithoutArrows",
     [](auto& c) {
       // Both changes belong together, as the expected line speaks of a type that shoots and has
       // no arrow frame set. Setting "" keeps the key with an empty value; it does not remove the
       // line.
       c.Edit("SOLDIER", [](IniFile& ini) {
         ini.Set("ITEM1", "AttriButes1", "3");
         ini.Set("ITEM1", "AttriButes7", "");
       });
     },
     {{"INI/SOLDIER: troop type 1 ", "shoots", "no arrow frame set"}}},
    {"FormationModifiersShort",
     [](auto& c) {
       c.Edit("FORMATION", [](IniFile& ini) {
         // Position 4 counted from 0 is formation 5 in the report. Cutting at the last comma
         // leaves it 10 values.
         std::string row = ini.Entry("MODERATION", 4);
         ini.SetEntry("MODERATION", 4, row.substr(0, row.rfind(',')));
       });
     },
     {{"INI/FORMATION: formation 5 ", "has 10 MODERATION values"}}},
    {"FormationCodeForNoFormation",
     [](auto& c) { c.Edit("FORMATION", [](IniFile& ini) { ini.EraseEntry("FORMATIONS", -1); }); },
     {{"INI/FORMATION: [SIMPLE] S11: entry 11 is for a formation that does not exist"}}},

    // ---- Skills, combos and stratagems ----
    {"ScriptOutsideEffects",
     [](auto& c) { Set(c, "MAGIC", "MAGIC2", "SCRIPT", "700"); },
     {{"INI/MAGIC: skill 2 ", "SCRIPT 700 selects no effect"}, {"INI/MAGIC: no skill has SCRIPT 502"}}},
    {"ComboOfUnknownSkill",
     [](auto& c) { Set(c, "MAGIC_CB", "MAGIC1", "Num2", "999"); },
     {{"INI/MAGIC_CB: combo 1: Num2 names skill 999, which does not exist"}}},
    {"ComboEntryPlacesNothing",
     [](auto& c) {
       // Declared outside the callback because Edit returns nothing and the number is needed for a
       // second file.
       std::string skill;
       // Looks up a skill by its script, so the case does not depend on its number. substr(5)
       // strips the "MAGIC" prefix: a section MAGIC108 would give "108". Edit also saves MAGIC,
       // with its contents unchanged.
       c.Edit("MAGIC", [&](IniFile& ini) { skill = ini.SectionWhere("SCRIPT", "544").substr(5); });
       Set(c, "MAGIC_CB", "MAGIC2", "Num3", skill);
     },
     {{"INI/MAGIC_CB: combo 2: Num3 names skill ", "whose SCRIPT 544 places nothing in a combo"}}},
    {"ComboNeverCast",
     [](auto& c) { c.Edit("MAGIC_CB", [](IniFile& ini) { ini.Set("MAGIC2", "Num1", ini.Get("MAGIC1", "Num1")); }); },
     {{"INI/MAGIC_CB: combo 2: skill ", "already casts combo 1, so this one is never cast"}}},
    {"FixedComboMemberPlacesNothing",
     [](auto& c) { Set(c, "MAGIC", "MAGIC108", "SCRIPT", "610"); },
     {{"INI/MAGIC: SCRIPT 544 casts skill 108, whose SCRIPT 610 places nothing"}}},
    {"ExecuteWithoutEffect",
     [](auto& c) { Set(c, "MAGIC", "WISE1", "Execute", "99"); },
     {{"INI/MAGIC: stratagem 1 ", "Execute 99 has no effect (1 to 74)"}, {"INI/MAGIC: no stratagem has Execute 1"}}},
    {"LevelledExecuteWithoutLevel",
     [](auto& c) { Set(c, "MAGIC", "WISE1", "WiseLevel", "4"); },
     {{"INI/MAGIC: stratagem 1 ", "Execute 1 needs WiseLevel 1 to 3, not 4"}}},

    // ---- Items ----
    {"ItemSequenceOutOfStep",
     [](auto& c) { Set(c, "MORVU", "ITEM2", "Sequence", "7"); },
     {{"INI/MORVU: item 2 ", "Sequence 7 at position 2"}}},
    {"UpgradePastTable",
     [](auto& c) { Set(c, "MORVU", "ITEM1", "UPGRADE", "9999"); },
     {{"INI/MORVU: item 1 ", "UPGRADE names item 9999, which does not exist"}}},
    {"TaughtTroopTypeNotOneBit",
     [](auto& c) { Set(c, "MORVU", "ITEM1", "Force", "3"); },
     {{"INI/MORVU: item 1 ", "Force 3 is not the bit of one of the 16 troop types"}}},
    {"TaughtSkillPastTable",
     [](auto& c) {
       // The report quotes both values, "Skill 999 into slot 2", so the skill number and the slot
       // are set together.
       c.Edit("MORVU", [](IniFile& ini) {
         ini.Set("ITEM1", "Skill", "999");
         ini.Set("ITEM1", "Skillitem", "2");
       });
     },
     {{"INI/MORVU: item 1 ", "Skill 999 into slot 2"}}},

    // ---- Dialogue texts read by position ----
    {"SearchThanksOneLine",
     [](auto& c) { Set(c, "MESSAGE", "MESSAGE", "MSG813", ""); },
     {{"INI/MESSAGE: SearchThanks has 1 line, 2 needed"}}},
    {"BossBattleLinesShort",
     [](auto& c) { c.Edit("MESSAGE2", [](IniFile& ini) { ini.EraseEntry("LINES_BOSS_ZC", -1); }); },
     {{"INI/MESSAGE2: LINES_BOSS_ZC has 21 lines, 22 needed"}}},
    {"PropertyNamesShort",
     [](auto& c) { c.Edit("MESSAGE2", [](IniFile& ini) { ini.EraseEntry("PROBABILITY_NAME", -1); }); },
     {{"INI/MESSAGE2: PROBABILITY_NAME has 49 lines, 50 needed"}}},

    // ---- Files ----
    // A missing file stands for every check of its table: one line, not one per general.
    {"MessageFileMissing", [](auto& c) { c.Remove("MESSAGE2"); }, {{"INI/MESSAGE2: missing"}}, 1},
    // Without their codes every troop type keeps the default one, which the code map refuses.
    {"TroopDataFileMissing",
     [](auto& c) { c.Remove("SOLDIERDATA"); },
     {{"INI/SOLDIERDATA: missing"}, {"INI/SOLDIER: the troop type code table: the name ", "is used twice"}},
     2},
    {"NoScenarioAtAll",
     [](auto& c) {
       // The scenario files must all go for this message; five is also the number that the clean
       // run reports.
       for (const char* f : {"TIMES1", "TIMES2", "TIMES3", "TIMES4", "TIMES5"}) c.Remove(f);
     },
     {{"INI/TIMES1: missing: the data set has no scenario"}}},
    // A scenario that stops loading is reported, and the scenarios after it are still checked.
    {"ScenarioStopsLoading",
     [](auto& c) {
       // A word where a number belongs. The expected line names the section and key, [GENERAL3]
       // STR, instead of a general's number.
       Set(c, "TIMES2", "GENERAL3", "STR", "强");
       // TIMES3 gets a problem of its own because a sound later scenario would leave no line to
       // show that it was reached.
       Set(c, "TIMES3", "GENERAL1", "Weapon", "无此剑");
     },
     {{"INI/TIMES2: [GENERAL3] STR: "}, {"INI/TIMES3: general 1 ", "Weapon \"无此剑\" is no item"}}},
};

// The case's name instead of its bytes in test listings.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DataCheckCase : public testing::TestWithParam<Case> {};

// Copy, break, check, then compare. The copy must outlive Check, as its folder is what the check
// reads. If breakIt throws, the test fails there and the unbroken data is never compared.
TEST_P(DataCheckCase, ReportsTheFault) {
  DataSetCopy copy;
  GetParam().breakIt(copy);
  std::vector<std::string> lines = Check(copy);
  for (const Fragments& expected : GetParam().expected) {
    std::string wanted;
    for (const std::string& f : expected) wanted += "[" + f + "] ";
    // EXPECT and not ASSERT, so one run shows all the expected lines that are missing, along with
    // everything that was reported.
    EXPECT_TRUE(Reported(lines, expected)) << "no line with " << wanted << "among:\n" << Joined(lines);
  }
  if (GetParam().exactly != 0) {
    EXPECT_EQ(lines.size(), GetParam().exactly) << Joined(lines);
  }
}

// With the generator the tests can be filtered by case, as in
// BrokenCopies/DataCheckCase.ReportsTheFault/WeaponIsNoItem, instead of by an index that shifts
// when an entry is inserted.
INSTANTIATE_TEST_SUITE_P(BrokenCopies, DataCheckCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Covers the command itself: problems go to the output stream, the count to the error stream, and
// the result is 1. No AssetScope is set up here, since Run gets the folder through --assets.
TEST(DataCheck, RunPrintsOneLinePerProblemAndFails) {
  DataSetCopy copy;
  Set(copy, "TIMES1", "GENERAL1", "Weapon", "无此剑");
  Set(copy, "MAGIC_CB", "MAGIC1", "Num2", "999");
  std::ostringstream out, err;
  EXPECT_EQ(datacheck::Run({"--assets", copy.Root()}, out, err), 1);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Must be an ASSERT: lines[0] below would read past the end if nothing was printed.
  ASSERT_EQ(lines.size(), 2u) << out.str();
  // The combo problem comes first although it was made second, so the order follows the check and
  // not the edits. The full text includes the size of the shipped skill table, so adding or
  // removing a skill changes this line.
  EXPECT_EQ(lines[0], "INI/MAGIC_CB: combo 1: Num2 names skill 999, which does not exist (115 skills)");
  EXPECT_TRUE(Reported(lines, {"INI/TIMES1: general 1 ", "Weapon \"无此剑\" is no item"})) << out.str();
  EXPECT_EQ(err.str(), "data_check: 2 problems\n");
}

// The premise of every case above: the unbroken copy is clean.
TEST(DataCheck, RunSummarisesACleanDataSet) {
  DataSetCopy copy;
  std::ostringstream out, err;
  EXPECT_EQ(datacheck::Run({"--assets", copy.Root()}, out, err), 0);
  const std::string text = out.str();
  // rfind with position 0 tests for a prefix, leaving the rest of the summary free. The scenario
  // count is that of the shipped data and has to change with it.
  EXPECT_EQ(text.rfind("data_check: no problems in 5 scenarios", 0), 0u) << text;
  // One newline in the whole output: the summary is a single line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST(DataCheck, RunRefusesBadCommandLines) {
  // In turn: an option without its value, an unknown option, a stray argument, and a well-formed
  // option whose folder does not exist.
  const std::vector<std::string> bad[] = {{"--assets"}, {"--bogus"}, {"extra"}, {"--assets", "/no/such/folder"}};
  for (const auto& args : bad) {
    // Fresh streams for every command line, so a message from an earlier one cannot satisfy the
    // check on err.
    std::ostringstream out, err;
    // 2 keeps a run that could not start apart from 1, which means that the data was checked and
    // has problems.
    EXPECT_EQ(datacheck::Run(args, out, err), 2) << (args.empty() ? "" : args.back());
    EXPECT_TRUE(out.str().empty());
    EXPECT_FALSE(err.str().empty());
  }
}

}  // namespace
