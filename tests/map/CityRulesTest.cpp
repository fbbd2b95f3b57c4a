// The rules of the city commands on small records: the commands a city offers and its summary, moving men
// against the reservists, the troop-type pages, autonomy, appointments, the store and browsing.
#include "map/CityRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Info.h"

namespace {

using namespace MapScene::CityMenu;
using data::Info;
using data::InfoBean::City;
using data::InfoBean::General;

// A small database: the player's ruler 刘备, three generals, a city of his and a fresh table per test.
class CityRulesTest : public ::testing::Test {
 protected:
  // The empty Info goes in before the reference is taken, so info names the test's own database.
  // Exchange hands back the previous one, which TearDown restores so that no record leaks into
  // another test.
  void SetUp() override {
    saved_ = Info::Exchange(std::make_unique<Info>());
    Info& info = Info::Instance();
    for (const char* name : {"刘备", "关羽", "张飞"}) {
      General g;
      // Sequence counts from 1 while GetGeneralInfo counts from 0: 刘备 gets Sequence 1 and is read
      // back at index 0, 关羽 at 1 and 张飞 at 2. The later tests rely on these indices.
      g.Sequence = info.GeneralCount() + 1;
      g.Name = name;
      g.SoldierCur = 10;
      g.SoldierMax = 50;
      g.KnightMax = 20;
      info.SetGeneralInfo(g);
    }
    info.SetGeneralName();
    city.Name = "新野";
    city.King = "刘备";
    city.Major = "关羽";
    city.Wise = "张飞";
    city.Population = 25000;  // room for 120 reservists
    city.Reservist = 40;
    city.Money = 300;
    city.Defense = 80;
    city.Generals.Add("刘备", 0);
    city.Generals.Add("关羽", 1);
    city.Generals.Add("张飞", 2);
  }
  // The test's Info comes back as the result of this Exchange and is destroyed at the end of the
  // statement, so references into it must not outlive the test body.
  void TearDown() override { Info::Exchange(std::move(saved_)); }

  City city;

 private:
  std::unique_ptr<Info> saved_;
};

// Each row changes the owner, governor, type or number of generals and compares the whole flag
// array at once, so a command that appears by mistake fails just like one that is missing.
TEST_F(CityRulesTest, CommandsFollowOwnerPassGovernorAndGeneralCount) {
  using Flags = std::array<bool, kCommands>;
  struct Case {
    const char* what;
    std::string king, major;
    int type, generals;
    Flags expected;
  };
  // An empty pair of braces means every flag is false. Against the first row, a pass (type 0)
  // loses flags 1 and 6, a ruler who governs in person loses flag 2, and a city with one general
  // loses flags 2 and 3.
  const Case cases[] = {
      {"own city", "刘备", "关羽", 1, 3, {true, true, true, true, true, true, true}},
      {"enemy", "曹操", "关羽", 1, 3, {}},
      {"unowned", "", "", 1, 3, {}},
      {"pass", "刘备", "关羽", 0, 3, {true, false, true, true, true, true, false}},
      {"ruler governs", "刘备", "刘备", 1, 3, {true, true, false, true, true, true, true}},
      {"one general", "刘备", "关羽", 1, 1, {true, true, false, false, true, true, true}},
  };
  for (const Case& c : cases) {
    // A copy for each row, because the trimming below erases generals and the next row needs all
    // three again.
    City one = city;
    one.King = c.king;
    one.Major = c.major;
    one.Type = c.type;
    while (one.Generals.Count() > c.generals) one.Generals.Erase(one.Generals.begin()->first);
    EXPECT_EQ(CommandsEnabled(one, "刘备"), c.expected) << c.what;
  }
}

// The third argument of Summarize is the difficulty. The player's own city is read at 2 to show
// that ownership lifts the hiding; the same city under another ruler is then read at 0 and at 2.
TEST_F(CityRulesTest, SummaryHidesOtherRulersFiguresOnlyAtTheHardestDifficulty) {
  const auto& idx = Info::Instance().generalIdx;
  CitySummary own = Summarize(city, "刘备", 2, idx);
  EXPECT_EQ(own.name, "新野城");
  EXPECT_EQ(own.generals, "3/" + std::to_string(city.GeneralMax()));
  // Three generals with 10 soldiers each and no knights give 30. The reservists below are the 40
  // set in SetUp over the maximum of 120 that its population allows.
  EXPECT_EQ(own.soldiers, "30");
  EXPECT_EQ(own.reservists, "40/120");
  EXPECT_EQ(own.money, "300");
  EXPECT_EQ(own.autonomy, "无");
  // The face is that of the governor 关羽, given as his index in the general table.
  EXPECT_EQ(own.faceGeneral, 1);

  city.King = "曹操";
  city.Autonomy = 2;
  CitySummary easy = Summarize(city, "刘备", 0, idx);
  EXPECT_EQ(easy.money, "300");
  EXPECT_EQ(easy.defense, "80");
  // Six figures turn into dashes here, while king, governor, population and autonomy stay
  // readable. Autonomy is reduced to yes or no, so mode 2 shows as 有 without telling which mode it
  // is.
  CitySummary hard = Summarize(city, "刘备", 2, idx);
  for (const std::string* hidden :
       {&hard.wise, &hard.generals, &hard.defense, &hard.soldiers, &hard.reservists, &hard.money})
    EXPECT_EQ(*hidden, "---");
  EXPECT_EQ(hard.king, "曹操");
  EXPECT_EQ(hard.major, "关羽");
  EXPECT_EQ(hard.population, "25000");
  EXPECT_EQ(hard.autonomy, "有");
}

// An unowned city has its own rule: even at difficulty 2 its defense and population show, but
// autonomy is dashed, unlike for an enemy city. With no governor there is no face, hence -1.
TEST_F(CityRulesTest, SummaryOfAnUnoccupiedCityAndOfAPass) {
  City empty = city;
  empty.King = empty.Major = empty.Wise = "";
  CitySummary s = Summarize(empty, "刘备", 2, Info::Instance().generalIdx);
  EXPECT_EQ(s.king, "无人占领");
  EXPECT_EQ(s.major, "无人占领");
  EXPECT_EQ(s.defense, "80");
  EXPECT_EQ(s.population, "25000");
  for (const std::string* dash : {&s.wise, &s.generals, &s.soldiers, &s.reservists, &s.money, &s.autonomy})
    EXPECT_EQ(*dash, "---");
  EXPECT_EQ(s.faceGeneral, -1);

  // The pass belongs to the player and the difficulty is 0, so neither can explain the dashes: a
  // pass shows no reservists because of its type. The type also changes the suffix from 城 to 关.
  City pass = city;
  pass.Type = 0;
  CitySummary p = Summarize(pass, "刘备", 0, Info::Instance().generalIdx);
  EXPECT_EQ(p.name, "新野关");
  EXPECT_EQ(p.reservists, "---");
}

// One general (soldiers cur/max, knights cur/max) moved to a target against the city's reservists.
TEST(ConscriptionRules, SliderMovesAgainstTheReservists) {
  // The target is the wanted total of soldiers and knights together. It comes as a float and its
  // fraction is dropped: 30.9 gives 30, so 20 men leave the 100 reservists and 80 remain.
  struct Case {
    const char* what;
    int soldier, soldierMax, knight, knightMax, reservist;
    float target;
    int soldierAfter, knightAfter, reservistAfter;
  };
  // ReservistMax of the city below is 110.
  const Case cases[] = {
      {"no reservists: nothing moves", 10, 50, 0, 20, 0, 40.f, 10, 0, 0},
      {"negative reservists are set to 0", 10, 50, 0, 20, -5, 40.f, 10, 0, 0},
      {"no knights: straight to soldiers", 10, 50, 0, 0, 100, 30.9f, 30, 0, 80},
      {"knights first", 10, 50, 0, 20, 100, 40.f, 20, 20, 70},
      {"raise beyond the reservists", 10, 50, 0, 20, 25, 70.f, 15, 20, 0},
      {"lower gives soldiers first", 30, 50, 20, 20, 10, 15.f, 0, 15, 45},
      {"return at max - 1 is credited in full", 30, 50, 0, 20, 109, 10.f, 10, 0, 129},
      {"return at the maximum cuts and moves nothing", 30, 50, 0, 20, 129, 10.f, 30, 0, 110},
      {"equal target", 30, 50, 5, 20, 50, 35.f, 30, 5, 50},
  };
  // Raising fills knights before soldiers: from 10 to 40 takes 20 knights and 10 soldiers, leaving
  // 70 of 100. Lowering from 50 to 15 gives back 30 soldiers, then 5 knights, so 10 reservists
  // become 45.
  for (const Case& c : cases) {
    City city;
    city.Reservist = c.reservist;
    General g;
    g.SoldierCur = c.soldier;
    g.SoldierMax = c.soldierMax;
    g.KnightCur = c.knight;
    g.KnightMax = c.knightMax;
    // Both records change in place and men are conserved: soldiers, knights and reservists add up
    // to the same sum before and after. The exceptions are the rows where the reservists are first
    // brought into range, from -5 to 0 and from 129 to 110.
    OnNumSlider(c.target, city, g);
    EXPECT_EQ(g.SoldierCur, c.soldierAfter) << c.what;
    EXPECT_EQ(g.KnightCur, c.knightAfter) << c.what;
    EXPECT_EQ(city.Reservist, c.reservistAfter) << c.what;
  }
}

// AddSoldier fills in the opposite order to the slider. With 100 reservists, 40 complete the
// soldiers and 20 the knights, leaving 40; with only 30, the soldiers reach 40 and the knights get
// none.
TEST(ConscriptionRules, FillServesSoldiersFirstInDisplayOrder) {
  struct Case {
    const char* what;
    int soldier, soldierMax, knight, knightMax, reservist;
    int soldierAfter, knightAfter, reservistAfter;
  };
  const Case cases[] = {
      {"no reservists", 0, 50, 0, 20, 0, 0, 0, 0},
      {"soldiers then knights", 10, 50, 0, 20, 100, 50, 20, 40},
      {"runs out among soldiers", 10, 50, 0, 20, 30, 40, 0, 0},
      {"KnightMax 0", 10, 50, 0, 0, 100, 50, 0, 60},
  };
  for (const Case& c : cases) {
    City city;
    city.Reservist = c.reservist;
    General g;
    g.SoldierCur = c.soldier;
    g.SoldierMax = c.soldierMax;
    g.KnightCur = c.knight;
    g.KnightMax = c.knightMax;
    AddSoldier(g, city);
    EXPECT_EQ(g.SoldierCur, c.soldierAfter) << c.what;
    EXPECT_EQ(g.KnightCur, c.knightAfter) << c.what;
    EXPECT_EQ(city.Reservist, c.reservistAfter) << c.what;
  }

  // Auto with too few reservists, after a sort by level: the highest levels are served first.
  std::vector<General> gs(3);
  for (int i = 0; i < 3; ++i) {
    gs[i].Level = i + 1;
    gs[i].SoldierCur = 0;
    gs[i].SoldierMax = 30;
  }
  std::vector<General*> order{&gs[0], &gs[1], &gs[2]};
  // Column 1 sorts by level, highest first, and moves only the pointers, so gs keeps its own
  // order. Of 45 reservists level 3 takes 30, level 2 the remaining 15, and level 1 finds none.
  SortGenerals(order, 1);
  ASSERT_EQ(order.front(), &gs[2]);
  City city;
  city.Reservist = 45;
  for (General* g : order) AddSoldier(*g, city);
  EXPECT_EQ(gs[2].SoldierCur, 30);
  EXPECT_EQ(gs[1].SoldierCur, 15);
  EXPECT_EQ(gs[0].SoldierCur, 0);
  EXPECT_EQ(TroopsText(gs[1]), "15/30");

  // The name and troop-type columns keep the order.
  std::vector<General*> kept = order;
  SortGenerals(kept, 0);
  EXPECT_EQ(kept, order);
  SortGenerals(kept, 6);
  EXPECT_EQ(kept, order);
}

// A page holds 13 types, so slot 6 of page 1 is type 13 + 6 = 19, the last of 20, and slot 7 is
// -1. The page toggles appear only once the table is larger than one page.
TEST_F(CityRulesTest, TroopTypePagesFollowTheTableSize) {
  EXPECT_FALSE(ArmsPageTogglesShown(13));
  EXPECT_TRUE(ArmsPageTogglesShown(20));
  EXPECT_EQ(ArmsPageOf(12), 0);
  EXPECT_EQ(ArmsPageOf(15), 1);
  EXPECT_EQ(ArmsTypeAt(1, 6, 20), 19);
  EXPECT_EQ(ArmsTypeAt(1, 7, 20), -1);
  EXPECT_EQ(ArmsTypeAt(0, 9, 8), -1);  // a short table draws no button past its end

  Info& info = Info::Instance();
  for (int i = 0; i < 20; ++i) {
    data::InfoBean::Force f;
    f.Sequence = i + 1;
    f.Name = "兵" + std::to_string(i);
    f.Warfare = "w" + std::to_string(i);
    info.SetForceInfo(f);
  }
  General& g = info.GetGeneralInfo(1);
  // A general masters types by their Warfare key, not by index. On page 1 slot 2 is type 15,
  // mastered and in use; slot 4 is type 17, drawn but disabled.
  g.Force = {"w0", "w15", "w16"};
  g.UseForce = "w15";
  auto second = ArmsPage(info, g, 1);
  EXPECT_TRUE(second[2].shown && second[2].enabled && second[2].inUse);
  EXPECT_EQ(second[2].label, "兵15");
  EXPECT_FALSE(second[4].enabled);
  EXPECT_TRUE(second[6].shown);
  EXPECT_FALSE(second[7].shown);

  EXPECT_FALSE(PickArms(info, g, 1, 4));  // not mastered
  EXPECT_FALSE(PickArms(info, g, 1, 9));  // past the table
  EXPECT_EQ(g.UseForce, "w15");
  // The second round picks the type already in use, which still counts as a success and does not
  // toggle it off.
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_TRUE(PickArms(info, g, 1, 3));
    EXPECT_EQ(g.UseForce, "w16");
  }
}

TEST(AutonomyRules, ButtonsModesAndMarks) {
  // The last button stands for mode 0, autonomy off. That mode marks no button, so the way back
  // from mode to button gives -1 there and not 4.
  const int modes[kAutonomyButtons] = {1, 2, 3, 4, 0};
  for (int b = 0; b < kAutonomyButtons; ++b) {
    EXPECT_EQ(AutonomyModeOf(b), modes[b]);
    EXPECT_EQ(MarkedAutonomyButton(modes[b]), modes[b] == 0 ? -1 : b);
  }
  EXPECT_EQ(AutonomyText(3), "有");
  EXPECT_EQ(AutonomyText(0), "无");
}

TEST_F(CityRulesTest, AppointmentsWriteThePostAndTheAnnouncement) {
  const General& zhang = Info::Instance().GetGeneralInfo(2);
  EXPECT_EQ(Appoint(city, zhang, Post::Governor), "命张飞为新野城太守。");
  EXPECT_EQ(city.Major, "张飞");
  EXPECT_EQ(city.Wise, "张飞");  // one general may hold both posts
  // Turning the city into a pass changes only the suffix in the announcement. 关羽 can be named to
  // both posts in turn, as 张飞 could hold both above.
  city.Type = 0;
  const General& guan = Info::Instance().GetGeneralInfo(1);
  EXPECT_EQ(Appoint(city, guan, Post::Strategist), "命关羽为新野关军师。");
  EXPECT_EQ(city.Wise, "关羽");
  EXPECT_EQ(Appoint(city, guan, Post::Governor), "命关羽为新野关太守。");
}

TEST_F(CityRulesTest, StoreListsPricedItemsAndBuysWithinTheMoney) {
  Info& info = Info::Instance();
  struct Item {
    const char* name;
    const char* type;
    int price;
  };
  const Item items[] = {{"剑", "JEWEL_WEAPON", 100}, {"马", "JEWEL_HORSE", 300},  {"符", "JEWEL_THING", 50},
                        {"药", "JEWEL_MISC", 20},    {"宝剑", "JEWEL_WEAPON", 0}, {"枪", "JEWEL_WEAPON", 200}};
  for (const Item& it : items) {
    data::InfoBean::Morvu m;
    m.Sequence = info.MorvuCount() + 1;
    m.Name = it.name;
    m.Type = it.type;
    m.Price = it.price;
    info.SetMorvuInfo(m);
  }
  // StoreList returns table indices, not positions in the list. Lists 0 to 3 hold one item type
  // each and list 4 holds them all; 宝剑 at index 4 has price 0 and is in none of them.
  EXPECT_EQ(StoreList(info, 0), (std::vector<int>{0, 5}));
  EXPECT_EQ(StoreList(info, 1), (std::vector<int>{1}));
  EXPECT_EQ(StoreList(info, 2), (std::vector<int>{2}));
  EXPECT_EQ(StoreList(info, 3), (std::vector<int>{3}));
  EXPECT_EQ(StoreList(info, 4), (std::vector<int>{0, 1, 2, 3, 5}));

  // The city pays and the king's store receives: buying the horse takes all 300 and raises his
  // count for item 1 to one. A refused purchase changes neither the money nor the count.
  data::InfoBean::King king;
  const data::InfoBean::Morvu& horse = info.GetMorvuInfo(1);
  ASSERT_EQ(city.Money, 300);
  EXPECT_TRUE(CanBuy(city, horse));
  EXPECT_TRUE(Buy(city, king, 1, horse, 1000000));
  EXPECT_EQ(city.Money, 0);
  EXPECT_EQ(king.Morvus.At(1), 1);
  for (int i : StoreList(info, 4)) EXPECT_FALSE(CanBuy(city, info.GetMorvuInfo(i)));
  EXPECT_FALSE(Buy(city, king, 1, horse, 1000000));  // the rule checks the money itself
  EXPECT_EQ(king.Morvus.At(1), 1);
  EXPECT_EQ(city.Money, 0);

  // 45 pays for two potions at 20 and leaves 5. The second purchase raises the count of the same
  // item instead of replacing it.
  city.Money = 45;
  const data::InfoBean::Morvu& potion = info.GetMorvuInfo(3);
  EXPECT_TRUE(Buy(city, king, 3, potion, 1000000));
  EXPECT_TRUE(Buy(city, king, 3, potion, 1000000));
  EXPECT_EQ(king.Morvus.At(3), 2);
  EXPECT_EQ(city.Money, 5);
  EXPECT_EQ(BoughtText(potion), "成功购买了药!");
}

TEST(GeneralBrowserRules, StepsWithoutWrapping) {
  GeneralBrowser b;
  b.generalList = {7, 3, 9, 4};
  // Select takes a general's index and finds its position: 4 is the last of four entries, so
  // selectIdx becomes 3. Last steps back one place, it does not jump to the end, and at either end
  // the selection stays where it is.
  b.Select(4);
  EXPECT_EQ(b.selectIdx, 3);
  EXPECT_FALSE(b.Next());
  for (int expected : {9, 3, 7}) {
    EXPECT_TRUE(b.Last());
    EXPECT_EQ(b.selectGeneralIdx, expected);
  }
  EXPECT_FALSE(b.Last());
  EXPECT_EQ(b.selectGeneralIdx, 7);

  GeneralBrowser one;
  one.generalList = {5};
  one.Select(5);
  EXPECT_FALSE(one.Last());
  EXPECT_FALSE(one.Next());
  EXPECT_EQ(one.selectGeneralIdx, 5);
}

}  // namespace
