/*
 * Checks the values that city, ruler, army and general records compute from their own fields and
 * from the tables in data::Info. Tests of a single record need no tables; those that sum over
 * other records use RecordsTest and fill the tables first. Rulers and cities refer to others by
 * name with a table index, armies by name alone, so the order of the Set calls matters and the
 * name maps must be built before they are used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/Info.h"

namespace {

using data::Info;
namespace IB = data::InfoBean;

// Type 1 is a city and 0 a pass; the two are counted apart and only a city has a reservist
// maximum.
IB::City City(const std::string& name, int population, int type = 1) {
  IB::City c;
  c.Name = name;
  c.Population = population;
  c.Type = type;
  return c;
}

IB::General General(const std::string& name, const std::string& king = "", int soldiers = 0, int knights = 0) {
  IB::General g;
  g.Name = name;
  g.King = king;
  g.SoldierCur = soldiers;
  g.KnightCur = knights;
  return g;
}

// Hands LoaderScope an empty set of loaders, so the tables hold what a test puts into them and not
// game data.
class RecordsTest : public testing::Test {
 protected:
  RecordsTest() : scope_(data::TableLoaders{}) {}
  datatest::LoaderScope scope_;
};

// Pairs sit on both sides of each step. Lower bounds belong to the higher band: 29999 people give
// 7 and 30000 give 9. Only a population of 0 gives 5.
TEST(CityRecord, GeneralCapacityFollowsThePopulationBands) {
  const std::pair<int, int> cases[] = {{0, 5},       {1, 7},       {29999, 7},   {30000, 9},    {299999, 9},
                                       {300000, 12}, {499999, 12}, {500000, 15}, {1000000, 15}, {2000000, 15}};
  for (auto [population, capacity] : cases) {
    EXPECT_EQ(City("甲", population).GeneralMax(), capacity) << population;
    EXPECT_EQ(City("关", population, 0).GeneralMax(), capacity) << population;  // passes count alike
  }
}

// The values fit 110 plus one for each full 2500 people: 2499 adds nothing, 25000 adds 10 and
// gives 120, 1000000 adds 400 and gives 510. A pass has 0 whatever its population.
TEST(CityRecord, ReservistMaximumGrowsWithThePeopleOfACityOnly) {
  EXPECT_EQ(City("甲", 0).ReservistMax(), 110);
  EXPECT_EQ(City("甲", 2499).ReservistMax(), 110);
  EXPECT_EQ(City("甲", 25000).ReservistMax(), 120);
  EXPECT_EQ(City("甲", 1000000).ReservistMax(), 510);
  EXPECT_EQ(City("关", 50000, 0).ReservistMax(), 0);
}

TEST_F(RecordsTest, RulerSumsWalkHisCitiesAndTheGeneralTable) {
  Info& info = Info::Instance();
  IB::City a = City("甲城", 50000);
  a.Money = 1000;
  a.Reservist = 30;
  IB::City b = City("乙城", 25000);
  b.Money = 500;
  b.Reservist = 20;
  IB::City pass = City("丙关", 10000, 0);
  pass.Money = 7;
  pass.Reservist = 5;
  info.SetCityInfo(a);
  info.SetCityInfo(b);
  info.SetCityInfo(pass);
  info.SetCityInfo(City("丁城", 999));  // not his

  IB::King king;
  king.Name = "王甲";
  // The number is the position in the city table, and the order here differs from the table's on
  // purpose: the sums must follow the stored index, not the order of entry.
  king.Cities.Add("丙关", 2);
  king.Cities.Add("甲城", 0);
  king.Cities.Add("乙城", 1);
  info.SetGeneralInfo(General("王甲", "王甲", 100, 20));
  info.SetGeneralInfo(General("将乙", "王甲", 50, 0));
  info.SetGeneralInfo(General("将丙", "王乙", 70, 70));
  // His name begins with the ruler's name but his King is empty, so he must not be counted.
  info.SetGeneralInfo(General("王甲甲", "", 9, 9));

  EXPECT_EQ(king.CityNum(), 2);
  EXPECT_EQ(king.GuanNum(), 1);
  EXPECT_EQ(king.GeneralNum(), 2);
  // 100 + 20 for the ruler himself and 50 for his general. People, money and reservists below
  // include the pass, but the reservist maximum gets nothing from it.
  EXPECT_EQ(king.SoldierNum(), 170);
  EXPECT_EQ(king.PopulationNum(), 85000);
  EXPECT_EQ(king.MoneyNum(), 1507);
  EXPECT_EQ(king.ReservistNum(), 55);
  EXPECT_EQ(king.ReservistMaxNum(), 130 + 120);

  IB::King passes;
  passes.Cities.Add("丙关", 2);
  EXPECT_EQ(passes.CityNum(), 0);
  EXPECT_EQ(passes.GuanNum(), 1);
}

// Three times 2000000000 is 6000000000, beyond the range of int; the sum stops at INT_MAX instead
// of wrapping to a wrong or negative amount.
TEST_F(RecordsTest, RulerSumsDoNotOverflow) {
  Info& info = Info::Instance();
  IB::King king;
  for (int i = 0; i < 3; ++i) {
    IB::City c = City("城" + std::to_string(i), 1);
    c.Money = 2000000000;
    info.SetCityInfo(c);
    king.Cities.Add(c.Name, i);
  }
  EXPECT_EQ(king.MoneyNum(), INT_MAX);
}

// Soldiers and knights of those in Generals count, 15 + 7 = 22; the 200 of the one in Persons do
// not.
TEST_F(RecordsTest, CitySoldiersCountItsServingGenerals) {
  Info& info = Info::Instance();
  info.SetGeneralInfo(General("甲", "", 10, 5));
  info.SetGeneralInfo(General("乙", "", 7, 0));
  info.SetGeneralInfo(General("丙", "", 100, 100));
  IB::City city = City("甲城", 100);
  city.Generals.Add("甲", 0);
  city.Generals.Add("乙", 1);
  city.Persons.Add("丙", 2);
  EXPECT_EQ(city.SoldierNum(), 22);
}

TEST_F(RecordsTest, ArmySoldiersAndSpiritComeFromItsGenerals) {
  Info& info = Info::Instance();
  IB::General a = General("甲", "", 10, 5);
  a.Spirit = 50;
  IB::General b = General("乙", "", 3, 2);
  b.Spirit = 51;
  info.SetGeneralInfo(a);
  info.SetGeneralInfo(b);
  // Armies hold bare names, so the name map has to be built after the generals are stored and
  // before any sum is asked for.
  info.SetGeneralName();

  IB::Army army;
  // An empty army has spirit 0, so the average never divides by zero.
  EXPECT_EQ(army.Spirit(), 0);
  EXPECT_EQ(army.SoldiersNum(), 0);
  army.Generals = {"甲", "乙"};
  // The average is cut to a whole number: (50 + 51) / 2 gives 50.
  EXPECT_EQ(army.Spirit(), 50);
  EXPECT_EQ(army.SoldiersNum(), 20);
  army.Generals.push_back("无名");
  EXPECT_THROW(army.SoldiersNum(), std::out_of_range);  // a name outside the map is a broken invariant

  data::Boss band;
  band.Generals = {"乙"};
  EXPECT_EQ(band.SoldiersNum(), 5);
}

TEST(GeneralRecord, StrengthAndIntellectAddTheirBonuses) {
  IB::General g;
  g.BaseSTR = 80;
  g.AddSTR = 7;
  g.BaseINT = 60;
  g.AddINT = -5;
  EXPECT_EQ(g.STR(), 87);
  EXPECT_EQ(g.INT(), 55);
}

// Slots are numbered from 1 and give access to the field itself, so a write through SkillSlot(8)
// shows in Skill8. Unset slots hold {-1, -1}; a number one past the last slot throws.
TEST(GeneralRecord, EverySlotIsItsOwnList) {
  IB::General g;
  g.Skill1[0] = 10;
  g.SkillSlot(8)[1] = 3;
  g.WiseSkillSlot(2)[0] = 4;
  g.HidePropertiesSlot(3)[1] = 9;
  for (int i = 2; i <= 7; ++i) EXPECT_EQ(g.SkillSlot(i), (std::vector<int>{-1, -1})) << i;
  EXPECT_EQ(g.Skill1, (std::vector<int>{10, -1}));
  EXPECT_EQ(g.Skill8, (std::vector<int>{-1, 3}));
  EXPECT_EQ(g.WiseSkill1, (std::vector<int>{-1, -1}));
  EXPECT_EQ(g.WiseSkill2, (std::vector<int>{4, -1}));
  EXPECT_EQ(g.HideProperties3, (std::vector<int>{-1, 9}));
  EXPECT_THROW(g.SkillSlot(9), std::out_of_range);
  EXPECT_THROW(g.HidePropertiesSlot(4), std::out_of_range);
}

// Everything outside the eight copied values returns to its default, so level 30 becomes 1 and
// Sequence becomes -1. Plain assignment is the way to duplicate a whole general.
TEST(GeneralRecord, CopyDataCarriesOnlyTheValuesABattleChanges) {
  IB::General g;
  g.Name = "甲";
  g.Sequence = 4;
  g.BaseSTR = 1;
  g.BaseINT = 2;
  g.AddSTR = 3;
  g.AddINT = 4;
  g.HPMax = 5;
  g.MPMax = 6;
  g.SoldierMax = 7;
  g.KnightMax = 8;
  g.HP = 99;
  g.Level = 30;
  IB::General copy = g.CopyData();
  EXPECT_EQ(copy.BaseSTR + copy.BaseINT + copy.AddSTR + copy.AddINT, 10);
  EXPECT_EQ(copy.HPMax, 5);
  EXPECT_EQ(copy.MPMax, 6);
  EXPECT_EQ(copy.SoldierMax, 7);
  EXPECT_EQ(copy.KnightMax, 8);
  EXPECT_TRUE(copy.Name.empty());
  EXPECT_EQ(copy.Sequence, -1);
  EXPECT_EQ(copy.HP, 0);
  EXPECT_EQ(copy.Level, 1);
}

TEST_F(RecordsTest, ComparersPutTheLargestKeyFirst) {
  Info& info = Info::Instance();
  for (const char* name : {"剑", "刀", "枪"}) {
    IB::Morvu m;
    m.Name = name;
    info.SetMorvuInfo(m);
  }
  // Items are ranked by their position through this map: 剑 0, 刀 1, 枪 2. It must be built before
  // ThingComparer runs.
  info.SetMorvuName();

  std::vector<IB::General> gs(4);
  const char* things[] = {"刀", "", "枪", "剑"};
  for (int i = 0; i < 4; ++i) {
    gs[i].Name = "将" + std::to_string(i);
    gs[i].Sequence = i + 1;
    gs[i].Thing = things[i];
    gs[i].BaseSTR = 10 * i;
    gs[i].AddSTR = (i == 0) ? 100 : 0;
  }
  auto names = [&] {
    std::string out;
    // Takes the last byte only, which works because each name ends in an ASCII digit.
    for (const auto& g : gs) out += g.Name.substr(g.Name.size() - 1);
    return out;
  };
  std::sort(gs.begin(), gs.end(), IB::General::ThingComparer{});
  EXPECT_EQ(names(), "2031");  // no other item sorts last
  std::sort(gs.begin(), gs.end(), IB::General::STRComparer{});
  // The sums are 100, 10, 20 and 30 for generals 0 to 3, so the added strength puts general 0
  // first.
  EXPECT_EQ(names(), "0321");

  IB::General::LevelComparer level;
  EXPECT_EQ(level.Compare(gs[0], gs[1]), 0);
  EXPECT_LT(gs[3].CompareTo(gs[0]), 0);  // Sequence 2 against 1: the larger comes first
  EXPECT_GT(gs[0].CompareTo(gs[3]), 0);

  gs[0].Weapon = "不存在";
  gs[1].Weapon = "刀";
  // An unknown item name throws, unlike the empty Thing above, which merely sorts last.
  EXPECT_THROW(IB::General::WeaponComparer{}.Compare(gs[0], gs[1]), std::out_of_range);
}

}  // namespace
