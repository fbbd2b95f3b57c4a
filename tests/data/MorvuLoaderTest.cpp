/*
 * Checks how item records and their extra conditions get from INI/MORVU and
 * INI/MORVU_EXTRACONDITION into the data::Info singleton. The loader tests open a
 * datatest::DataFiles scope, write the text, start the load with LoadMorvu or by a first access
 * through Info, and read the tables while the scope lives. Item and kHeader supply valid text;
 * cases append lines to it or replace exact pieces of it, so a value changed there can upset cases
 * further down. Conditions renders the condition fields of an item as one string, so one
 * comparison also catches fields that should have stayed untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LoaderTestSupport.h"
#include "data/MorvuLoader.h"
#include "data/Text.h"

namespace {

using data::Info;
using data::InfoBean::Morvu;
using V = std::vector<int>;

// An item section with every required key and then `extra` lines.
std::string Item(int sequence, const std::string& name, const std::string& extra = "") {
  // The text ends with a line break, so `extra` must hold whole lines, each with its own break;
  // then a further Item can be appended directly and starts on a fresh line.
  return "[ITEM]\nSequence=" + std::to_string(sequence) + "\nName=" + name +
         "\nAttrib=ONLYONE\nTYPE=JEWEL_HORSE\nWeaponType=3\nWeaponObject=701\nSearchType=2\nLevel=4\n"
         "Sprite=Jewel\\Horse\\002\nRate=5\nSTR=6\nINT=7\nMaxHP=8\nMaxMP=9\nSpeed=10\nHP=11\nMP=12\nSpirit=13\n"
         "Loyal=14\nTire=15\nDescription=好马，速+10。\n" +
         extra;
}

// Holds Times01 to Times05 to match TotalTimes=5; taking out Times03 is one of the failing cases
// below. The totals and the font folder differ from the built-in header (10, 500, FONTS), so a
// test can tell a header that was read from one that was not.
const std::string kHeader =
    "[SYSTEM]\nTotalTimes=5\nTotalGeneralType=4\nTotalThings=300\nTimes01=1,甲纪,旧\nTimes02=2,乙纪\n"
    "Times03=3,丙纪\nTimes04=4,丁纪\nTimes05=5,戊纪\nFontDirectory=FONT2\nDefaultFont=2\nTotalForce=9\n";

TEST(MorvuLoader, TheLazyTableReadsTheHeaderEveryItemKeyAndTheNameMap) {
  datatest::DataFiles files;
  files.Write("INI/MORVU", kHeader +
                               Item(1, "赤马",
                                    "Force=4\nBattle=8\nSkill=12\nSkillitem=3\nWiseskill=5\nWisesitem=2\nWinning=1\n"
                                    "Defeat=2\nBaseEXP=300\nDROPRATE=1, 2 ,3\nCLASS=1\nGENERALSEXCLUSIVE=7,9\nDROP=0\n"
                                    "HIDEPROPERTIES=50,3,10\nUPGRADE=2\nUPGRADECLASS=1\nGETHIDEPROPERTIES=20,1,5\n"
                                    "Price=1200\n") +
                               Item(2, "白马"));
  Info& info = Info::Instance();
  // The test never calls LoadMorvu. This access brings the load about, so it has to come before
  // the reads of morvuIdx and morvuSystem below.
  const Morvu& item = info.GetMorvuInfo(0);
  ASSERT_EQ(info.MorvuCount(), 2);
  EXPECT_EQ(item.Sequence, 1);
  // Item writes no Sort key, so this value is supplied by the loader and not by the text.
  EXPECT_EQ(item.Sort, 1);
  EXPECT_EQ(item.Name, "赤马");
  EXPECT_EQ(item.Attrib, "ONLYONE");
  EXPECT_EQ(item.Type, "JEWEL_HORSE");
  EXPECT_EQ(item.WeaponType, 3);
  EXPECT_EQ(item.WeaponObject, 701);
  EXPECT_EQ(item.SearchType, 2);
  EXPECT_EQ(item.Level, 4);
  // The text has Jewel\Horse\002; the backslashes are turned into forward slashes on loading.
  EXPECT_EQ(item.Sprite, "Jewel/Horse/002");
  EXPECT_EQ(item.Rate, 5);
  EXPECT_EQ(item.STR, 6);
  EXPECT_EQ(item.INT, 7);
  EXPECT_EQ(item.MaxHP, 8);
  EXPECT_EQ(item.MaxMP, 9);
  EXPECT_EQ(item.Speed, 10);
  EXPECT_EQ(item.HP, 11);
  EXPECT_EQ(item.MP, 12);
  EXPECT_EQ(item.Spirit, 13);
  EXPECT_EQ(item.Loyal, 14);
  EXPECT_EQ(item.Tire, 15);
  EXPECT_EQ(item.Description, "好马，速+10。");
  EXPECT_EQ(item.Force, 4);
  EXPECT_EQ(item.Battle, 8);
  EXPECT_EQ(item.Skill, 12);
  EXPECT_EQ(item.SkillItem, 3);
  EXPECT_EQ(item.WiseSkill, 5);
  EXPECT_EQ(item.WiseItem, 2);
  EXPECT_EQ(item.Winning, 1);
  EXPECT_EQ(item.Defeat, 2);
  EXPECT_EQ(item.BaseEXP, 300);
  // The text is "1, 2 ,3": blanks around the numbers of a list are accepted and dropped.
  EXPECT_EQ(item.DropRate, (V{1, 2, 3}));
  EXPECT_EQ(item.Class, 1);
  EXPECT_EQ(item.GeneralsExclusive, (V{7, 9}));
  EXPECT_EQ(item.Drop, 0);
  EXPECT_EQ(item.HideProperties, (V{50, 3, 10}));
  EXPECT_EQ(item.Upgrade, 2);
  EXPECT_EQ(item.UpgradeClass, 1);
  EXPECT_EQ(item.GetHideProperties, (V{20, 1, 5}));
  EXPECT_EQ(item.Price, 1200);
  EXPECT_FALSE(item.HasExtraCondition);

  EXPECT_EQ(info.morvuIdx.At("赤马"), 0);
  EXPECT_EQ(info.morvuIdx.At("白马"), 1);
  const data::InfoBean::MorvuSystem& header = info.morvuSystem;
  EXPECT_EQ(header.TotalTimes, 5);
  EXPECT_EQ(header.TotalGeneralType, 4);
  EXPECT_EQ(header.TotalThings, 300);
  // Each Times value is kept whole, commas included, and the list starts from 0 while the keys
  // start from 01: Times01 is element 0.
  EXPECT_EQ(header.Times, (std::vector<std::string>{"1,甲纪,旧", "2,乙纪", "3,丙纪", "4,丁纪", "5,戊纪"}));
  EXPECT_EQ(header.FontDirectory, "FONT2");
  EXPECT_EQ(header.DefaultFont, 2);
  EXPECT_EQ(header.TotalForce, 9);
}

// Item 0 has none of the optional keys, item 1 has each of them with nothing after the equals
// sign. Only Class (2 against 0) and Drop (1 against 0) tell the two apart; the other fields get
// the same value both ways.
TEST(MorvuLoader, OptionalKeysDifferWhenAbsentAndWhenEmpty) {
  datatest::DataFiles files;
  files.Write("INI/MORVU",
              Item(1, "无") + Item(2, "空",
                                   "Force=\nBattle=\nSkill=\nSkillitem=\nWiseskill=\nWisesitem=\nWinning=\nDefeat=\n"
                                   "BaseEXP=\nDROPRATE=\nCLASS=\nGENERALSEXCLUSIVE=\nDROP=\nHIDEPROPERTIES=\n"
                                   "UPGRADE=\nUPGRADECLASS=\nGETHIDEPROPERTIES=\nPrice=\n"));
  // The getter returns a vector for number and list fields alike, so one table and one comparison
  // serve both kinds.
  struct Case {
    const char* field;
    std::function<V(const Morvu&)> get;
    V absent;
    V empty;
  };
  // Wraps a number in a one-element vector, so a Force of -1 is compared as {-1}. The inner lambda
  // copies the member pointer, because it is called long after the outer call has returned.
  auto one = [](int Morvu::*field) { return [field](const Morvu& m) { return V{m.*field}; }; };
  auto list = [](V Morvu::*field) { return [field](const Morvu& m) { return m.*field; }; };
  const Case cases[] = {
      {"Force", one(&Morvu::Force), {-1}, {-1}},
      {"Battle", one(&Morvu::Battle), {-1}, {-1}},
      {"Skill", one(&Morvu::Skill), {-1}, {-1}},
      {"SkillItem", one(&Morvu::SkillItem), {-1}, {-1}},
      {"WiseSkill", one(&Morvu::WiseSkill), {-1}, {-1}},
      {"WiseItem", one(&Morvu::WiseItem), {-1}, {-1}},
      {"Winning", one(&Morvu::Winning), {0}, {0}},
      {"Defeat", one(&Morvu::Defeat), {0}, {0}},
      {"BaseEXP", one(&Morvu::BaseEXP), {0}, {0}},
      {"DropRate", list(&Morvu::DropRate), {0, 0, 0}, {0, 0, 0}},
      {"Class", one(&Morvu::Class), {2}, {0}},
      {"GeneralsExclusive", list(&Morvu::GeneralsExclusive), {}, {}},
      {"Drop", one(&Morvu::Drop), {1}, {0}},
      {"HideProperties", list(&Morvu::HideProperties), {}, {}},
      {"Upgrade", one(&Morvu::Upgrade), {-1}, {-1}},
      {"UpgradeClass", one(&Morvu::UpgradeClass), {-1}, {-1}},
      {"GetHideProperties", list(&Morvu::GetHideProperties), {}, {}},
      {"Price", one(&Morvu::Price), {0}, {0}},
  };
  Info& info = Info::Instance();
  // Loads the table ahead of the loop, so a load error is not reported under the trace of the
  // first field.
  info.GetMorvuInfo(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(c.get(info.GetMorvuInfo(0)), c.absent);
    EXPECT_EQ(c.get(info.GetMorvuInfo(1)), c.empty);
  }
}

// An empty value of these required keys reads as 0, whereas leaving a required key out is an
// error. An empty Level is refused; BadDataNamesFileSectionAndKey has that case.
TEST(MorvuLoader, RequiredNumbersMayBeEmptyExceptSequenceAndLevel) {
  datatest::DataFiles files;
  std::string item = Item(1, "空");
  // Cuts each entry after its equals sign: "WeaponType=3" has it at position 10, so the first 11
  // characters, "WeaponType=", replace the whole entry. The entries must match the text of Item
  // exactly; otherwise nothing is replaced and the old number, not 0, comes back.
  for (const char* key : {"WeaponType=3", "WeaponObject=701", "SearchType=2", "Rate=5", "Tire=15"})
    item = data::Text::ReplaceAll(item, key, std::string(key).substr(0, std::string(key).find('=') + 1));
  files.Write("INI/MORVU", item);
  data::Loader::MorvuLoader::LoadMorvu();
  const Morvu& m = Info::Instance().GetMorvuInfo(0);
  EXPECT_EQ(m.WeaponType, 0);
  EXPECT_EQ(m.WeaponObject, 0);
  EXPECT_EQ(m.SearchType, 0);
  EXPECT_EQ(m.Rate, 0);
  EXPECT_EQ(m.Tire, 0);
}

// Repeated HIDEPROPERTIES keys are numbered within their section by SectionReader, as its own
// tests show, so the second line is not lost in reading. The item still holds the first list only,
// neither joined with nor overwritten by the second.
TEST(MorvuLoader, OnlyTheFirstHiddenPropertyOfAnItemCounts) {
  datatest::DataFiles files;
  files.Write("INI/MORVU", Item(1, "剑", "HIDEPROPERTIES=10,2,3\nHIDEPROPERTIES=90,9,9\n"));
  data::Loader::MorvuLoader::LoadMorvu();
  EXPECT_EQ(Info::Instance().GetMorvuInfo(0).HideProperties, (V{10, 2, 3}));
}

// SYSTEM2 is not taken for SYSTEM, so its TotalTimes=1 has no effect and the load goes on to the
// items without an error.
TEST(MorvuLoader, WithoutAHeaderTheBuiltInOneStands) {
  datatest::DataFiles files;
  files.Write("INI/MORVU", "[SYSTEM2]\nTotalTimes=1\n" + Item(1, "剑"));
  data::Loader::MorvuLoader::LoadMorvu();
  const data::InfoBean::MorvuSystem& header = Info::Instance().morvuSystem;
  EXPECT_EQ(header.TotalTimes, 10);
  EXPECT_EQ(header.TotalThings, 500);
  EXPECT_EQ(header.FontDirectory, "FONTS");
  // TotalTimes is 10 here while the list is empty, so TotalTimes must not be used as the length of
  // Times.
  EXPECT_TRUE(header.Times.empty());
  EXPECT_EQ(Info::Instance().MorvuCount(), 1);
}

// A compact view of what a condition set on its item.
std::string Conditions(const Morvu& m) {
  // The codes belong to the first two clauses, and -1 marks a place that was not filled. A third
  // clause adds its limit to the string but has no code of its own.
  std::string out = "king=" + std::to_string(m.KingType) + " codes=" + std::to_string(m.twoConditionType[0]) + "," +
                    std::to_string(m.twoConditionType[1]);
  if (m.IsOr) out += " or";
  if (m.IsAnd) out += " and";
  struct Attribute {
    const char* name;
    int type;
    int limit;
  };
  // An attribute is printed as soon as its type or its limit differs from the untouched state, -1
  // and 0. One that was only half set therefore shows up in the string too.
  for (const Attribute& a : {Attribute{"str", m.StrType, m.StrLimit}, Attribute{"int", m.IntType, m.IntLimit},
                             Attribute{"hp", m.HpType, m.HpLimit}, Attribute{"mp", m.MpType, m.MpLimit},
                             Attribute{"win", m.WinType, m.WinLimit}, Attribute{"lose", m.LoseType, m.LoseLimit}})
    if (a.type != -1 || a.limit != 0)
      out += std::string(" ") + a.name + "=" + std::to_string(a.type) + ":" + std::to_string(a.limit);
  return out;
}

// The expected strings fix the numbering. Clause codes are 0 武力, 1 智力, 2 体力, 3 技力, 4 胜场数, 5 败场数
// and 6 君主; comparison types are 0 ＞, 1 ＜, 2 ≥, 3 ≤ and 4 ＝. So 武力＞80或智力≥90 gives codes 0,1, the
// "or" flag, then 0:80 for the first attribute and 2:90 for the second.
TEST(MorvuLoader, ExtraConditionsSetTheirItem) {
  struct Case {
    const char* condition;
    const char* expected;
  };
  const Case cases[] = {
      {"武力＞80或智力≥90", "king=-1 codes=0,1 or str=0:80 int=2:90"},
      {"非君主", "king=0 codes=6,-1"},
      {"君主", "king=1 codes=6,-1"},
      {"君主和武力＞80", "king=1 codes=6,0 str=0:80"},  // the joining word goes with the ruler clause
      {"非君主或体力＞-5", "king=0 codes=6,2 hp=0:-5"},
      {"武力＞80或智力＞80或体力＞100", "king=-1 codes=0,1 or str=0:80 int=0:80 hp=0:100"},
      {"胜场数＝3和败场数≤2", "king=-1 codes=4,5 and win=4:3 lose=3:2"},
      {"技力 ＜ 50", "king=-1 codes=3,-1 mp=1:50"},  // blanks do not count
      {"武力80", "king=-1 codes=0,-1"},              // no comparison: the code alone
      {"声望＞3", "king=-1 codes=-1,-1"},            // no known attribute: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    // Declared inside the loop, so each condition is loaded from its own files; anything left over
    // from the case before would change the compact string.
    datatest::DataFiles files;
    files.Write("INI/MORVU", Item(1, "甲") + Item(2, "乙"));
    files.Write("INI/MORVU_EXTRACONDITION", std::string("[MORVU]\nITEMNUMBER=2\nCONDITION=") + c.condition + "\n");
    data::Loader::MorvuLoader::LoadMorvu();
    // ITEMNUMBER counts from 1 and the table from 0, so ITEMNUMBER=2 is element 1.
    const Morvu& item = Info::Instance().GetMorvuInfo(1);
    // Holds for every case, even 声望＞3, which sets no code and no limit: the flag says that a
    // condition is attached, not that it was understood.
    EXPECT_TRUE(item.HasExtraCondition);
    EXPECT_EQ(Conditions(item), c.expected);
    EXPECT_FALSE(Info::Instance().GetMorvuInfo(0).HasExtraCondition);
  }
}

// SYSTEM is passed over in the condition file, though it carries a complete condition. The two
// bare MORVU headers and MORVU7 give one record each, in file order.
TEST(MorvuLoader, EveryConditionSectionIsKeptAndAnEmptyOneChangesNothing) {
  datatest::DataFiles files;
  files.Write("INI/MORVU", Item(1, "甲"));
  files.Write("INI/MORVU_EXTRACONDITION",
              "[SYSTEM]\nITEMNUMBER=1\nCONDITION=武力＞1\n[MORVU]\nITEMNUMBER=1\nCONDITION=\n[MORVU]\n"
              "[MORVU7]\nCONDITION=智力≤20\n");
  data::Loader::MorvuLoader::LoadMorvu();
  Info& info = Info::Instance();
  ASSERT_EQ(info.MorvuExtraConditionCount(), 3);
  EXPECT_EQ(info.GetMorvuExtraCondition(0).Condition, "");
  EXPECT_EQ(info.GetMorvuExtraCondition(1).ItemNumber, 1);  // no ITEMNUMBER: the first item
  EXPECT_EQ(info.GetMorvuExtraCondition(2).Condition, "智力≤20");
  // Only the third record leaves a trace. The empty conditions set nothing, 武力＞1 from SYSTEM is
  // not applied, and MORVU7 reaches this item because a missing ITEMNUMBER counts as 1.
  EXPECT_EQ(Conditions(info.GetMorvuInfo(0)), "king=-1 codes=1,-1 int=3:20");
}

// Items and conditions depend on each other, so asking for either table has to leave both loaded,
// with the name map built.
TEST(MorvuLoader, ConditionsApplyOnceWhicheverTableIsReadFirst) {
  datatest::DataFiles files;
  files.Write("INI/MORVU", Item(1, "甲"));
  files.Write("INI/MORVU_EXTRACONDITION", "[MORVU]\nITEMNUMBER=1\nCONDITION=武力＞80\n");
  Info& info = Info::Instance();
  EXPECT_EQ(info.GetMorvuExtraCondition(0).Condition, "武力＞80");  // loads the items too
  EXPECT_EQ(info.MorvuCount(), 1);
  EXPECT_EQ(info.morvuIdx.At("甲"), 0);
  // Loads the conditions again on purpose. The count stays 1 and the second code stays -1, so a
  // repeated load neither appends records nor adds clauses.
  data::Loader::MorvuLoader::LoadMorvuExtraCondition();
  EXPECT_EQ(info.MorvuExtraConditionCount(), 1);
  EXPECT_EQ(Conditions(info.GetMorvuInfo(0)), "king=-1 codes=0,-1 str=0:80");
}

// Sections are reported under the numbered names that bare headers receive: the second [ITEM] is
// ITEM2, the first [MORVU] is MORVU1. That lets an error point at one record among many with the
// same header.
TEST(MorvuLoader, BadDataNamesFileSectionAndKey) {
  struct Case {
    const char* what;
    std::string items;
    std::string conditions;
    const char* file;
    const char* section;
    const char* key;
  };
  // Removes a line by replacing it with nothing. The argument must include the line break and
  // match the source text exactly, or the data stays valid and no error arises.
  auto without = [](std::string text, const std::string& line) { return data::Text::ReplaceAll(text, line, ""); };
  auto with = [](std::string text, const std::string& from, const std::string& to) {
    return data::Text::ReplaceAll(text, from, to);
  };
  const Case cases[] = {
      {"missing header key", without(kHeader, "Times03=3,丙纪\n"), "", "INI/MORVU", "SYSTEM", "Times03"},
      {"malformed header number", with(kHeader, "TotalForce=9", "TotalForce=九"), "", "INI/MORVU", "SYSTEM",
       "TotalForce"},
      {"missing required key", Item(1, "甲") + without(Item(2, "乙"), "Description=好马，速+10。\n"), "", "INI/MORVU",
       "ITEM2", "Description"},
      {"empty level", with(Item(1, "甲"), "Level=4", "Level="), "", "INI/MORVU", "ITEM1", "Level"},
      {"malformed number", with(Item(1, "甲"), "MaxMP=9", "MaxMP=9x"), "", "INI/MORVU", "ITEM1", "MaxMP"},
      {"malformed list", Item(1, "甲", "DROPRATE=1,,2\n"), "", "INI/MORVU", "ITEM1", "DROPRATE"},
      {"optional number", Item(1, "甲", "UPGRADE=two\n"), "", "INI/MORVU", "ITEM1", "UPGRADE"},
      {"condition for a missing item", Item(1, "甲"), "[MORVU]\nITEMNUMBER=2\nCONDITION=武力＞1\n",
       "INI/MORVU_EXTRACONDITION", "MORVU1", "ITEMNUMBER"},
      {"condition for item 0", Item(1, "甲"), "[MORVU]\nITEMNUMBER=0\nCONDITION=武力＞1\n", "INI/MORVU_EXTRACONDITION",
       "MORVU1", "ITEMNUMBER"},
      {"limit not a number", Item(1, "甲"), "[MORVU]\nITEMNUMBER=1\nCONDITION=武力＞八十\n", "INI/MORVU_EXTRACONDITION",
       "MORVU1", "CONDITION"},
      {"item number not a number", Item(1, "甲"), "[MORVU]\nITEMNUMBER=一\n", "INI/MORVU_EXTRACONDITION", "MORVU1",
       "ITEMNUMBER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    datatest::DataFiles files;
    files.Write("INI/MORVU", c.items);
    files.Write("INI/MORVU_EXTRACONDITION", c.conditions);
    // LoadMorvu alone is enough for the condition cases as well, since it reads both files.
    data::DataError e = datatest::ErrorOf([] { data::Loader::MorvuLoader::LoadMorvu(); });
    EXPECT_EQ(e.File(), c.file);
    EXPECT_EQ(e.Section(), c.section);
    EXPECT_EQ(e.Key(), c.key);
    // The name map is empty after each of these failures, even where the items were well formed
    // and only the condition file was at fault.
    EXPECT_TRUE(Info::Instance().morvuIdx.Empty());
  }
}

// Both records are already in the table when the duplicate name is met, so the count is 2 although
// the load throws. A caller that catches the error must not take a filled table for a finished
// load.
TEST(MorvuLoader, TwoItemsOfOneNameFailTheNameMap) {
  datatest::DataFiles files;
  files.Write("INI/MORVU", Item(1, "剑") + Item(2, "剑"));
  EXPECT_THROW(data::Loader::MorvuLoader::LoadMorvu(), data::DataError);
  EXPECT_EQ(Info::Instance().MorvuCount(), 2);
}

// The list may be shorter than the positions asked for: with {5}, position 0 gives 5 and position
// 2 gives 0 instead of an out-of-range access. No files are needed, as the record is filled by
// hand.
TEST(MorvuLoader, SpoilsWeightsPastTheListCountZero) {
  Morvu item;
  item.DropRate = {5};
  EXPECT_EQ(item.DropRateFor(0), 5);
  EXPECT_EQ(item.DropRateFor(2), 0);
}

}  // namespace
