// Experience and levels, searches, development, income and reservist purchases.
#include <climits>

#include "CampaignTestSupport.h"
#include "data/TimeLoader.h"

namespace campaigntest {
namespace {

// Checks the campaign controller's growth and economy rules against fixed numbers: levelling,
// weighted draws, searches, development, income and reservist purchases. The tests build a small
// world through the fixture, call the controller on it, then compare return values and the changed
// records. Draws are scripted: a test pushes the values to be drawn before the call, and Asked()
// then shows the ranges requested. Several tests set limits through Rules() or fields on Ctrl()
// first, since the expected results depend on them. Table tests that need a new world call
// data::Info::Reset() for each row, so indices start again at 0.
class GrowthTest : public CampaignTest {};

// ---- Experience and levels ----

TEST_F(GrowthTest, NextExpFollowsTheCurveAndStopsAtTheLimit) {
  struct Case {
    int level;
    int expLimit;
    int expected;
  };
  // The level 10 rows show the cap at work: the curve gives 7365, but an expLimit of 5000 lowers
  // the answer to 5000. Level 0 needs no experience at all.
  const Case cases[] = {
      {1, 9999999, 120},
      {2, 9999999, 377},
      {3, 9999999, 771},
      {5, 9999999, 1970},
      {10, 9999999, 7365},
      {20, 9999999, 28430},
      {10, 5000, 5000},
      {0, 9999999, 0},
      // Far beyond any level limit the product would overflow; the cap answers instead.
      {INT_MAX, 9999999, 9999999},
      {100000, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    Rules().expLimit = c.expLimit;
    EXPECT_EQ(Ctrl().GetNextExp(c.level), c.expected) << "level " << c.level;
  }
}

TEST_F(GrowthTest, OneLevelUpGainsAndTroops) {
  struct Case {
    const char* what;
    int level, str, intellect, soldierCur, soldierMax, knightCur, knightMax;
    int hpAdd, mpAdd;
    int soldierCurAfter, soldierMaxAfter, knightCurAfter, knightMaxAfter;
  };
  // HP gain follows strength divided by 50, truncated, but never below 2 in these rows: strength
  // 50 would give 1 and still yields 2. The level reached, not the one left, picks the troops that
  // grow. Going from 19 to 20 still raises soldiers, while going from 20 to 21 raises knights and
  // leaves soldiers at 98. Growth stops at 100, so 98 becomes 100 and not 103.
  const Case cases[] = {
      {"STR 149 truncates 2.98", 5, 149, 10, 50, 50, 0, 0, 2, 2, 55, 55, 0, 0},
      {"STR 150 gives 3", 5, 150, 10, 50, 50, 0, 0, 3, 2, 55, 55, 0, 0},
      {"intellect below strength", 5, 200, 80, 50, 50, 0, 0, 4, 2, 55, 55, 0, 0},
      {"intellect leads", 5, 100, 300, 50, 50, 0, 0, 2, 6, 55, 55, 0, 0},
      {"level 20 grows soldiers", 19, 50, 50, 98, 100, 98, 100, 2, 2, 100, 100, 98, 100},
      {"level 21 grows knights", 20, 50, 50, 98, 100, 98, 98, 2, 2, 98, 100, 100, 100},
      {"full troops stay", 25, 50, 50, 100, 100, 100, 100, 2, 2, 100, 100, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InfoBean::General g;
    g.Level = c.level;
    g.BaseSTR = c.str;
    g.BaseINT = c.intellect;
    g.HP = g.HPMax = 100;
    g.MP = g.MPMax = 40;
    g.SoldierCur = c.soldierCur;
    g.SoldierMax = c.soldierMax;
    g.KnightCur = c.knightCur;
    g.KnightMax = c.knightMax;
    // The returned pair is the HP and MP gain, while the general itself is changed in place, so
    // both have to be checked.
    auto [hp, mp] = Ctrl().OneLevelUp(g);
    EXPECT_EQ(g.Level, c.level + 1);
    EXPECT_EQ(hp, c.hpAdd);
    EXPECT_EQ(mp, c.mpAdd);
    EXPECT_EQ(g.HP, 100 + c.hpAdd);
    EXPECT_EQ(g.HPMax, 100 + c.hpAdd);
    EXPECT_EQ(g.MP, 40 + c.mpAdd);
    EXPECT_EQ(g.SoldierCur, c.soldierCurAfter);
    EXPECT_EQ(g.SoldierMax, c.soldierMaxAfter);
    EXPECT_EQ(g.KnightCur, c.knightCurAfter);
    EXPECT_EQ(g.KnightMax, c.knightMaxAfter);
  }
}

TEST_F(GrowthTest, OneLevelUpStopsAtTheLimits) {
  Rules().lvLimit = 10;
  // A limit just one above the starting 100 separates the gain from its effect: strength 500
  // reports 10 HP, yet HP and HPMax stop at 101.
  Rules().hmLimit = 101;
  InfoBean::General g;
  g.Level = 9;
  g.BaseSTR = 500;
  g.HP = g.HPMax = 100;
  g.MP = g.MPMax = 100;
  EXPECT_EQ(Ctrl().OneLevelUp(g), std::make_pair(10, 5));
  EXPECT_EQ(g.HP, 101);
  EXPECT_EQ(g.HPMax, 101);
  EXPECT_EQ(g.MPMax, 101);
  // The general now stands at lvLimit, so a further call reports no gain and leaves the level
  // alone.
  EXPECT_EQ(Ctrl().OneLevelUp(g), std::make_pair(0, 0));
  EXPECT_EQ(g.Level, 10);
}

TEST_F(GrowthTest, GeneralLevelUpClimbsAsFarAsExperienceAllows) {
  struct Case {
    const char* what;
    int lvLimit, expLimit, level, exp;
    int levelAfter, expAfter;
  };
  // Experience is a running total that levelling does not spend. With 2000 a general passes 120,
  // 377, 771 and so on up to 1970 at level 5, and stops at 6. With expLimit 5000 the thresholds of
  // high levels are capped at 5000 too, so a general holding 5000 meets each of them and climbs to
  // lvLimit. The last row shows that the level limit is tested before experience is lowered.
  const Case cases[] = {
      {"below the first threshold", 128, 9999999, 1, 119, 1, 119},
      {"exactly the first threshold", 128, 9999999, 1, 120, 2, 120},
      {"several levels at once", 128, 9999999, 1, 2000, 6, 2000},
      {"experience at the limit reaches the level limit", 30, 5000, 1, 5000, 30, 5000},
      {"experience above the limit is lowered", 30, 5000, 1, 8000, 30, 5000},
      {"at the level limit nothing changes, not even the experience", 30, 5000, 30, 8000, 30, 8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both limits must be in place before the call, because the thresholds are computed from them
    // while the general climbs.
    Rules().lvLimit = c.lvLimit;
    Rules().expLimit = c.expLimit;
    InfoBean::General g;
    g.Level = c.level;
    g.EXP = c.exp;
    Ctrl().GeneralLevelUp(g);
    EXPECT_EQ(g.Level, c.levelAfter);
    EXPECT_EQ(g.EXP, c.expAfter);
  }
}

TEST_F(GrowthTest, EveryScenarioLoadEndsWithTheLevelCheck) {
  AddKing("甲");
  AddGeneral("一", "甲").EXP = 400;
  AddGeneral("二", "").EXP = 0;
  // The start-up installs CheckAllGeneralLevel as the scenario loader's last step.
  campaign::Controller::InstallLoadStep();
  const std::function<void()>& step = data::Loader::TimeLoader::PostLoadStep();
  // Calling an empty std::function would throw, so the test stops here if no step was installed.
  ASSERT_TRUE(step);
  step();
  // 400 experience covers the thresholds 120 and 377 but not 771, which gives level 3. The general
  // without a king has 0 and stays at level 1.
  EXPECT_EQ(World().GetGeneralInfo(0).Level, 3);
  EXPECT_EQ(World().GetGeneralInfo(1).Level, 1);
}

TEST_F(GrowthTest, MaxExpAndMaxLevel) {
  // This reference is used again after the second king is added, so adding a king must not
  // invalidate references to earlier ones.
  InfoBean::King& a = AddKing("甲");
  InfoBean::King& b = AddKing("乙");
  AddGeneral("一", "甲").EXP = 300;
  InfoBean::General& dead = AddGeneral("二", "甲");
  dead.EXP = 900;
  dead.Active = 0;
  dead.Level = 9;
  AddGeneral("三", "").Level = 20;
  EXPECT_EQ(Ctrl().GetMaxExp(), 300);          // the dead do not count
  EXPECT_EQ(Ctrl().GetGeneralMaxLevel(a), 9);  // any status counts
  // A king without generals gets 1, not 0. The level 20 general belongs to no king and so raises
  // neither result.
  EXPECT_EQ(Ctrl().GetGeneralMaxLevel(b), 1);
  for (InfoBean::General& g : World().Generals()) g.EXP = 0;
  // With no experience anywhere the maximum is still 1, so callers never see 0 here.
  EXPECT_EQ(Ctrl().GetMaxExp(), 1);
}

TEST_F(GrowthTest, AutoLevelUpByMode) {
  struct Case {
    int mode;
    int playerGain, computerGain, freeGain, waitingGain;
  };
  // The gains are a share of the gap to the best general: 1000 - 400 = 600, of which a fifth is
  // 120 and a quarter is 150. Mode 0 serves the player's generals, mode 1 the computer's with the
  // larger share, and mode 2 both with a fifth. The waiting general starts from 0 and reaches 1000
  // / 5 = 200 whatever the mode, even the unknown mode 5.
  const Case cases[] = {
      {0, 120, 0, 0, 200},
      {1, 0, 150, 0, 200},
      {2, 120, 120, 0, 200},  // free persons ("野") never gain
      {5, 0, 0, 0, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    data::Info::Reset();
    AddKing("甲");
    AddKing("乙");
    World().PlayerKing = 0;
    // Must be added first, since the checks below address generals by table index. Its own gap is
    // 0, so it stays at 1000 in every mode.
    AddGeneral("标", "乙").EXP = 1000;  // sets the target
    AddGeneral("我", "甲").EXP = 400;
    AddGeneral("敌", "乙").EXP = 400;
    AddGeneral("野", "").EXP = 400;
    InfoBean::General& waiting = AddGeneral("候", "");
    waiting.Status = "未";
    waiting.Boss = 3;
    waiting.PosTime = 99999;
    waiting.Active = 0;
    Ctrl().autoLevel = c.mode;
    Ctrl().AutoLevelUp();
    EXPECT_EQ(World().GetGeneralInfo(1).EXP, 400 + c.playerGain);
    EXPECT_EQ(World().GetGeneralInfo(2).EXP, 400 + c.computerGain);
    EXPECT_EQ(World().GetGeneralInfo(3).EXP, 400 + c.freeGain);
    EXPECT_EQ(World().GetGeneralInfo(4).EXP, c.waitingGain);
    EXPECT_EQ(World().GetGeneralInfo(0).EXP, 1000);
  }
}

TEST_F(GrowthTest, AutoLevelUpLevelsTheGainersUp) {
  AddKing("甲");
  AddGeneral("标", "甲").EXP = 10000;
  InfoBean::General& g = AddGeneral("我", "甲");
  Ctrl().autoLevel = 0;
  Ctrl().AutoLevelUp();
  // A fifth of the gap of 10000 is 2000, which passes the level 5 threshold of 1970 and so ends at
  // level 6 in the same call.
  EXPECT_EQ(g.EXP, 2000);
  EXPECT_EQ(g.Level, 6);
}

// ---- Weighted draw ----

TEST_F(GrowthTest, WeightedDraw) {
  struct Case {
    const char* what;
    std::vector<int> source, weight;
    std::vector<int> script;  // the draw r, when one is made
    int expected;
  };
  // The first item whose running weight total exceeds r wins. For weights 0 and 3 the totals are 0
  // and 3, so r 0 already skips the first item. Rows with an empty script must return -1 without
  // drawing.
  const Case cases[] = {
      {"r 0 gives the first", {7, 9}, {1, 1}, {0}, 7},
      {"r 1 gives the second", {7, 9}, {1, 1}, {1}, 9},
      {"weight 0 never wins", {7, 9}, {0, 3}, {0}, 9},
      {"weight 0 never wins at the top", {7, 9}, {0, 3}, {2}, 9},
      {"unequal lengths", {7, 9}, {1}, {}, -1},
      {"empty lists", {}, {}, {}, -1},
      {"total weight 0 draws nothing", {7, 9}, {0, 0}, {}, -1},
      {"negative total draws nothing", {7, 9}, {-5, 2}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    random.Push(c.script);
    EXPECT_EQ(Ctrl().GetRandomItemByWeight(c.source, c.weight), c.expected);
    // A value left in the script would be drawn by the next row and shift its result, so each row
    // must use up exactly what it pushed.
    EXPECT_TRUE(random.Empty());
  }
}

TEST_F(GrowthTest, WeightedDrawAsksForTheWholeTotal) {
  random.Push({5});
  // The running totals are 2, 5 and 9. A draw of 5 is not below 5, so it falls to the third item.
  EXPECT_EQ(Ctrl().GetRandomItemByWeight({1, 2, 3}, {2, 3, 4}), 3);
  ASSERT_EQ(random.Asked().size(), 1u);
  // The upper bound is exclusive: a total weight of 9 allows draws from 0 to 8.
  EXPECT_EQ(random.Asked()[0], std::make_pair(0, 9));
}

// ---- Searches ----

TEST_F(GrowthTest, ItemSearchWeighsByRateAndSearchType) {
  InfoBean::King& player = AddKing("甲");
  InfoBean::King& other = AddKing("乙");
  World().PlayerKing = 0;
  AddGeneral("我", "甲").Level = 10;
  AddItem("凡").Rate = 0;                 // never found
  InfoBean::Morvu& near = AddItem("近");  // level within 5 of the player's best: entered twice
  near.Rate = 2;
  near.Level = 14;
  near.SearchType = 1;
  InfoBean::Morvu& far = AddItem("远");  // level 16 is too far: entered once
  far.Rate = 3;
  far.Level = 16;
  far.SearchType = 1;
  InfoBean::Morvu& never = AddItem("绝");  // an unknown search type: once
  never.Rate = 1;
  never.SearchType = 7;
  // The checks below dereference the player's entry for an item not yet found, so the entries must
  // exist before the search.
  OpenStocks();

  // Entries: 近 (2), 近 (2), 远 (3), 绝 (1): total 8.
  random.Push({3});
  // The searching king here is not the player and has no generals, yet the total is still 8. The
  // level comparison therefore uses the player's best general, 10, and not the searcher's. The
  // running totals are 2, 4, 7 and 8, so 3 hits the second entry of item 1, 4 hits item 2 and 7
  // hits item 3.
  EXPECT_EQ(Ctrl().SearchMorvu(other), 1);
  EXPECT_EQ(random.Asked().back(), std::make_pair(0, 8));
  EXPECT_EQ(*other.Morvus.Find(1), 1);
  EXPECT_EQ(*player.Morvus.Find(1), 0);
  random.Push({4});
  EXPECT_EQ(Ctrl().SearchMorvu(player), 2);
  random.Push({7});
  EXPECT_EQ(Ctrl().SearchMorvu(player), 3);
  EXPECT_EQ(*player.Morvus.Find(2), 1);
  EXPECT_EQ(*player.Morvus.Find(3), 1);
}

TEST_F(GrowthTest, ItemSearchSearchTypes) {
  struct Case {
    int searchType, level;
    bool twice;
  };
  // The player's best general is level 10.
  const Case cases[] = {{2, 10, true}, {2, 11, false}, {1, 5, true},   {1, 4, false},
                        {0, 99, true}, {3, 10, false}, {-1, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.searchType) + " level " + std::to_string(c.level));
    data::Info::Reset();
    InfoBean::King& player = AddKing("甲");
    AddGeneral("我", "甲").Level = 10;
    InfoBean::Morvu& item = AddItem("宝");
    item.Rate = 5;
    item.SearchType = c.searchType;
    item.Level = c.level;
    random.Push({0});
    EXPECT_EQ(Ctrl().SearchMorvu(player), 0);
    // The range asked for reveals the number of entries: a rate of 5 entered twice makes a total
    // of 10.
    EXPECT_EQ(random.Asked().back().second, c.twice ? 10 : 5);
  }
}

TEST_F(GrowthTest, ItemSearchWithoutCandidatesFindsNothing) {
  InfoBean::King& player = AddKing("甲");
  AddItem("凡").Rate = 0;
  EXPECT_EQ(Ctrl().SearchMorvu(player), -1);
  // A failed search must not consume a draw, or later scripted values would be shifted.
  EXPECT_TRUE(random.Asked().empty());
}

TEST_F(GrowthTest, ItemSearchFindReachesAStockWithoutEntry) {
  InfoBean::King& player = AddKing("甲");
  AddItem("宝").Rate = 1;
  random.Push({0});
  EXPECT_EQ(Ctrl().SearchMorvu(player), 0);
  // OpenStocks() was not called here, so the search itself has to leave an entry that Find can
  // return.
  EXPECT_EQ(*player.Morvus.Find(0), 1);
}

TEST_F(GrowthTest, PersonSearch) {
  AddKing("甲");
  InfoBean::City& listed = AddCity("城", "甲", 1000);
  InfoBean::City& open = AddCity("野城", "甲", 1000);
  AddGeneral("仕", "甲");
  AddGeneral("野一", "");
  AddGeneral("野二", "");
  InfoBean::General& hidden = AddGeneral("隐", "");
  hidden.Status = "未";

  // Listed persons who all serve already: nobody, even though free generals exist elsewhere.
  listed.Persons.Set("仕", 0);
  // A non-empty list is binding: the search does not fall back to the whole table, and it draws
  // nothing.
  EXPECT_EQ(Ctrl().SearchPerson(listed), -1);
  // Listed persons: only the free ones among them are drawn.
  listed.Persons.Set("野二", 2);
  random.Push({0});
  EXPECT_EQ(Ctrl().SearchPerson(listed), 2);
  // Only one of the two listed persons is free, so the range is 0 to 1 exclusive, and the result
  // is the table index 2 rather than the position in the list.
  EXPECT_EQ(random.Asked().back(), std::make_pair(0, 1));
  // No list: the whole table's free generals, in table order.
  random.Push({1});
  EXPECT_EQ(Ctrl().SearchPerson(open), 2);
  // Two candidates remain because the general with status "未" is not counted as free, although no
  // king is set for it.
  EXPECT_EQ(random.Asked().back(), std::make_pair(0, 2));
}

TEST_F(GrowthTest, MoneyAndReservistSearches) {
  Rules().moneyLimit = 1000;
  AddKing("甲");
  InfoBean::General& g = AddGeneral("将", "甲", 41, 90);
  InfoBean::City& city = AddCity("城", "甲", 100000);  // holds 150 reservists
  InfoBean::City& pass = AddCity("关", "甲", 0, 0);

  random.Push({1});
  // The find is the draw times 90, so 1 gives 90 and 7 gives 630.
  EXPECT_EQ(Ctrl().SearchMoney(g, city), 90);
  random.Push({7});
  EXPECT_EQ(Ctrl().SearchMoney(g, city), 630);
  EXPECT_EQ(city.Money, 720);
  EXPECT_EQ(random.Asked().back(), std::make_pair(1, 8));
  random.Push({7});
  EXPECT_EQ(Ctrl().SearchMoney(g, city), 630);  // reported before the clamp
  EXPECT_EQ(city.Money, 1000);

  random.Push({29});
  // The find is the draw plus 20, which is half of 41 truncated: 29 gives 49 and 5 gives 25.
  EXPECT_EQ(Ctrl().SearchReservist(g, city), 49);
  EXPECT_EQ(random.Asked().back(), std::make_pair(5, 30));
  city.Reservist = 140;
  random.Push({5});
  EXPECT_EQ(Ctrl().SearchReservist(g, city), 25);
  // 140 + 25 would be 165, but the city holds only 150. The return value still reports 25.
  EXPECT_EQ(city.Reservist, 150);
  random.Push({5});
  EXPECT_EQ(Ctrl().SearchReservist(g, pass), 25);  // a pass reports its find but holds none
  EXPECT_EQ(pass.Reservist, 0);
}

// ---- Development ----

TEST_F(GrowthTest, CityAffair) {
  struct Case {
    const char* what;
    int str, intellect, population, defense;
    int pDraw, dDraw;
    int popGain, defGain, popAfter, defAfter;
  };
  // Limits: population 1000000, defence 5000.
  const Case cases[] = {
      {"plain gains", 60, 100, 5000, 100, 120, 3, 12000, 33, 17000, 133},
      {"population gain capped at 30000", 60, 300, 0, 0, 164, 0, 30000, 30, 30000, 30},
      {"defence gain capped at 100", 300, 10, 0, 0, 105, 9, 1050, 100, 1050, 100},
      {"a negative draw gives nothing", 4, 0, 100, 100, 105, -5, 0, 0, 100, 100},
      {"gain reported before the clamp", 60, 100, 995000, 4990, 120, 3, 12000, 33, 1000000, 5000},
      {"full city gains nothing", 60, 100, 1000000, 5000, 120, 3, 0, 0, 1000000, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InfoBean::General g;
    g.BaseSTR = c.str;
    g.BaseINT = c.intellect;
    InfoBean::City city;
    city.Population = c.population;
    city.Defense = c.defense;
    // The order matters: the population draw is taken first, then the defence draw.
    random.Push({c.pDraw, c.dDraw});
    EXPECT_EQ(Ctrl().DoCityAffair(g, city), std::make_pair(c.popGain, c.defGain));
    EXPECT_EQ(city.Population, c.popAfter);
    EXPECT_EQ(city.Defense, c.defAfter);
  }
  // Asked() keeps the requests of all rows, so the first two entries belong to the first row.
  EXPECT_EQ(random.Asked()[0], std::make_pair(105, 165));
  EXPECT_EQ(random.Asked()[1], std::make_pair(-5, 10));
}

TEST_F(GrowthTest, PassAffairDevelopsDefenceAlone) {
  InfoBean::General g;
  g.BaseSTR = 60;
  g.BaseINT = 100;
  InfoBean::City pass;
  pass.Type = 0;
  pass.Defense = 4990;
  random.Push({9});
  // The same defence rule as for a city: 60 / 2 + 9 = 39 is reported, although only 10 fit below
  // the limit of 5000.
  EXPECT_EQ(Ctrl().DoGuanAffair(g, pass), 39);
  EXPECT_EQ(pass.Defense, 5000);
  EXPECT_EQ(pass.Population, 0);
  ASSERT_EQ(random.Asked().size(), 1u);  // no population draw
}

// ---- Income ----

TEST_F(GrowthTest, SeasonAndYearIncome) {
  struct Case {
    const char* what;
    bool player;
    int difficulty, population, type;
    int season, year;
  };
  // Season income starts from 350 plus a thousandth of the population, year income from 2250 plus
  // 0.0075 of it: 450 and 3000 for 100000 people. The player receives 1, 0.8 or 0.6 of that by
  // difficulty. The computer receives 1.2, 1.5 or 1.8 per season and 1.3, 1.6 or 1.9 per year.
  // Fractions are dropped, as in 2325 * 1.3 = 3022.5, which pays 3022. The 3899 is one below 3000
  // * 1.3, so changing the arithmetic or its precision can break this row.
  const Case cases[] = {
      {"computer city, difficulty 0", false, 0, 100000, 1, 540, 3899},
      {"player city, difficulty 0", true, 0, 100000, 1, 450, 3000},
      {"player city, difficulty 1", true, 1, 100000, 1, 360, 2400},
      {"player city, difficulty 2", true, 2, 100000, 1, 270, 1800},
      {"computer city, difficulty 1", false, 1, 100000, 1, 675, 4800},
      {"computer pass, difficulty 0", false, 0, 0, 0, 420, 2925},
      {"player pass", true, 0, 0, 0, 350, 2250},
      {"computer city, difficulty 2", false, 2, 10000, 1, 648, 4417},
      {"computer city of 10000, difficulty 0", false, 0, 10000, 1, 432, 3022},
      {"a damaged difficulty reads as the hardest", false, 7, 10000, 1, 648, 4417},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data::Info::Reset();
    AddKing("甲");
    AddKing("乙");
    World().PlayerKing = 0;
    InfoBean::City& city = AddCity("城", c.player ? "甲" : "乙", c.population, c.type);
    InfoBean::City& unowned = AddCity("空", "", c.population, c.type);
    Ctrl().difficulty = c.difficulty;
    Ctrl().SeasonMoney();
    EXPECT_EQ(city.Money, c.season);
    Ctrl().YearMoney();
    // The year's income is added to the season's, so the second check needs the sum.
    EXPECT_EQ(city.Money, c.season + c.year);
    EXPECT_EQ(unowned.Money, 0);
  }
}

TEST_F(GrowthTest, IncomeStopsAtTheMoneyLimit) {
  Rules().moneyLimit = 1000;
  AddKing("甲");
  InfoBean::City& city = AddCity("城", "甲", 100000);
  city.Money = 900;
  Ctrl().SeasonMoney();
  // 900 plus a season's income of at least 450 passes the limit, and the surplus is lost.
  EXPECT_EQ(city.Money, 1000);
}

// ---- Reservists ----

TEST_F(GrowthTest, ReservistPurchase) {
  struct Case {
    const char* what;
    bool player;
    int difficulty, money, reservist, population, type;
    int moneyAfter, reservistAfter;
  };
  // Population 100000 holds 150 reservists.
  const Case cases[] = {
      {"player buys four times", true, 0, 500, 100, 100000, 1, 20, 112},
      {"the last batch costs the full price", true, 0, 1000, 148, 100000, 1, 880, 150},
      {"money at the price buys nothing", true, 0, 120, 100, 100000, 1, 120, 100},
      {"a full city buys nothing", true, 0, 1000, 150, 100000, 1, 1000, 150},
      {"a pass buys nothing", true, 0, 1000, 0, 0, 0, 1000, 0},
      {"computer, difficulty 2", false, 2, 65, 100, 100000, 1, 5, 118},
      {"player, difficulty 2", true, 2, 400, 100, 100000, 1, 40, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data::Info::Reset();
    AddKing("甲");
    AddKing("乙");
    World().PlayerKing = 0;
    InfoBean::City& city = AddCity("城", c.player ? "甲" : "乙", c.population, c.type);
    city.Money = c.money;
    city.Reservist = c.reservist;
    Ctrl().difficulty = c.difficulty;
    Ctrl().AddReservist(city);
    EXPECT_EQ(city.Money, c.moneyAfter);
    EXPECT_EQ(city.Reservist, c.reservistAfter);
  }
}

}  // namespace
}  // namespace campaigntest
