// A campaign run without screens: a new game on a small world, the player's internal affairs, a year of
// income and reservists, the year end; every value stays inside its limits.
#include <string>

#include "CampaignTestSupport.h"
#include "engine/Random.h"

namespace campaigntest {
namespace {

// The steps of a campaign year as the screens and the map would run them, on whatever world is loaded.
class YearRun : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    Ctrl().SetRandomSource(nullptr);  // the engine's source, seeded: a run that repeats exactly
    engine::Random::Seed(184);
  }

  // The start of a new game once the ruler is chosen: every ruler holds every item (count 0), and every
  // general carries the bonuses of what he wears.
  void StartNewGame(int playerKing) {
    World().PlayerKing = playerKing;
    OpenStocks();
    for (int g = 0; g < World().GeneralCount(); ++g) {
      InfoBean::General& general = World().GetGeneralInfo(g);
      for (const std::string* worn : {&general.Weapon, &general.Horse, &general.Thing})
        if (!worn->empty()) Ctrl().AddEquipmentData(World().morvuIdx.At(*worn), g);
    }
    Ctrl().canShowAD = 1;
  }

  // One internal-affairs turn: every serving general of the player acts once, each year at another task.
  void InternalAffairs(int year) {
    InfoBean::King& player = World().PlayerInfo();
    int turn = year;
    for (int g = 0; g < World().GeneralCount(); ++g) {
      InfoBean::General& general = World().GetGeneralInfo(g);
      if (general.King != player.Name || general.Status != "登" || general.Busy == 1) continue;
      const int* cityIndex = World().cityIdx.Find(general.City);
      if (!cityIndex) continue;
      InfoBean::City& city = World().GetCityInfo(*cityIndex);
      switch (turn++ % 5) {
        case 0:
          if (city.Type == 0) {
            Ctrl().DoGuanAffair(general, city);
          } else {
            Ctrl().DoCityAffair(general, city);
          }
          break;
        case 1: Ctrl().SearchMoney(general, city); break;
        case 2: Ctrl().SearchReservist(general, city); break;
        case 3: {
          int person = Ctrl().SearchPerson(city);
          if (person >= 0) {
            EXPECT_EQ(World().GetGeneralInfo(person).Status, "野");
          }
          break;
        }
        case 4: Ctrl().SearchMorvu(player); break;
      }
      general.Busy = 1;
    }
    // Found items are put to use: worn where allowed, consumables drunk.
    for (int k = 0; k < World().MorvuCount(); ++k) {
      const InfoBean::Morvu& item = World().GetMorvuInfo(k);
      for (int g = 0; g < World().GeneralCount() && *player.Morvus.Find(k) > 0; ++g) {
        InfoBean::General& general = World().GetGeneralInfo(g);
        if (general.King != player.Name || !Ctrl().CanUse(general, item)) continue;
        if (item.Type == "JEWEL_MISC") {
          Ctrl().UseMorvu(k, g);
        } else {
          Ctrl().ChangeEquipment(g, k);
        }
      }
    }
  }

  // A year on the map as far as these rules go: reservists on days 10 and 20 of every month, the seasonal
  // income at the start of months 2, 5, 8 and 11, then the year end.
  void RunYear() {
    for (int month = 1; month <= 12; ++month) {
      World().system.Month = month;
      if (month == 2 || month == 5 || month == 8 || month == 11) Ctrl().SeasonMoney();
      for (int day : {10, 20}) {
        (void)day;
        for (InfoBean::City& city : World().Cities())
          if (!city.King.empty()) Ctrl().AddReservist(city);
      }
    }
    World().system.Year += 1;
    World().system.Month = 1;
    for (InfoBean::General& g : World().Generals()) g.Busy = 0;
    Ctrl().AutoLevelUp();
    Ctrl().YearMoney();
    Ctrl().autonomyAffair = 0;
    Ctrl().canShowAD = 1;
  }

  void ExpectEverythingInsideItsLimits() {
    const data::Setup& s = Rules();
    for (const InfoBean::General& g : World().Generals()) {
      SCOPED_TRACE(g.Name);
      EXPECT_GE(g.Level, 1);
      EXPECT_LE(g.Level, s.lvLimit);
      EXPECT_GE(g.EXP, 0);
      EXPECT_LE(g.EXP, s.expLimit);
      EXPECT_GE(g.HPMax, 0);
      EXPECT_LE(g.HPMax, s.hmLimit);
      EXPECT_GE(g.HP, 0);
      EXPECT_LE(g.HP, g.HPMax);
      EXPECT_GE(g.MPMax, 0);
      EXPECT_LE(g.MPMax, s.hmLimit);
      EXPECT_GE(g.MP, 0);
      EXPECT_LE(g.MP, g.MPMax);
      EXPECT_GE(g.Loyal, 0);
      EXPECT_LE(g.Loyal, s.loyalLimit);
      EXPECT_GE(g.Spirit, 0);
      EXPECT_LE(g.Spirit, s.spiritLimit);
      EXPECT_GE(g.Tire, 0);
      EXPECT_LE(g.Tire, s.tireLimit);
      EXPECT_LE(g.SoldierCur, g.SoldierMax);
      EXPECT_LE(g.SoldierMax, 100);
      EXPECT_LE(g.KnightCur, g.KnightMax);
      EXPECT_LE(g.KnightMax, 100);
      EXPECT_GE(g.Win, 0);
      EXPECT_GE(g.Lose, 0);
      for (const std::string* worn : {&g.Weapon, &g.Horse, &g.Thing})
        if (!worn->empty()) {
          EXPECT_TRUE(World().morvuIdx.Contains(*worn)) << *worn;
        }
    }
    for (const InfoBean::City& c : World().Cities()) {
      SCOPED_TRACE(c.Name);
      EXPECT_GE(c.Money, 0);
      EXPECT_LE(c.Money, s.moneyLimit);
      EXPECT_GE(c.Population, 0);
      EXPECT_LE(c.Population, s.populationLimit);
      EXPECT_GE(c.Defense, 0);
      EXPECT_LE(c.Defense, s.defenseLimit);
      EXPECT_GE(c.Reservist, 0);
      EXPECT_LE(c.Reservist, c.ReservistMax());
    }
    for (const InfoBean::King& k : World().Kings()) {
      EXPECT_EQ(k.Morvus.Count(), World().MorvuCount());
      for (const auto& [item, count] : k.Morvus) EXPECT_GE(count, 0) << k.Name << " item " << item;
    }
  }
};

// A small world of three rulers, five cities (one a pass, one unowned), five items and two free persons.
class CampaignYearTest : public YearRun {
 protected:
  void SetUp() override {
    YearRun::SetUp();
    // Tight limits, so that a year of play reaches them.
    Rules().moneyLimit = 30000;
    Rules().defenseLimit = 150;
    Rules().populationLimit = 150000;
    Rules().expLimit = 50000;
    Rules().lvLimit = 40;
    Rules().hmLimit = 300;
    BuildWorld();
    // As the scenario loader's last step does: levels in line with experience.
    Ctrl().CheckAllGeneralLevel();
  }

  InfoBean::General& Officer(const std::string& name, const std::string& king, const std::string& city, int str,
                             int intellect) {
    InfoBean::General& g = AddGeneral(name, king, str, intellect);
    g.City = city;
    g.Loyal = 80;
    g.Spirit = 70;
    g.EXP = 200 * ((World().GeneralCount() - 1) % 5);
    World().Cities().At(World().cityIdx.At(city)).Generals.Set(name, IndexOf(g));
    return g;
  }

  void BuildWorld() {
    AddKing("曹操");
    AddKing("袁绍");
    AddKing("盗贼");
    AddCity("许昌", "曹操", 120000).Money = 2000;
    AddCity("陈留", "曹操", 25000).Money = 300;
    AddCity("虎牢关", "曹操", 0, 0).Money = 100;
    AddCity("邺", "袁绍", 140000).Money = 29000;
    AddCity("荒城", "", 5000);

    InfoBean::Morvu& sword = AddItem("青釭剑");
    sword.STR = 8;
    sword.Upgrade = 2;
    sword.Rate = 2;
    InfoBean::Morvu& blade = AddItem("倚天剑");
    blade.STR = 12;
    blade.Level = 3;
    blade.Rate = 1;
    InfoBean::Morvu& horse = AddItem("绝影", "JEWEL_HORSE");
    horse.MaxHP = 30;
    horse.HP = 30;
    horse.Rate = 3;
    InfoBean::Morvu& book = AddItem("孟德新书", "JEWEL_THING");
    book.INT = 6;
    book.MaxMP = 40;
    book.Rate = 2;
    book.SearchType = 0;
    InfoBean::Morvu& wine = AddItem("美酒", "JEWEL_MISC");
    wine.Spirit = 40;
    wine.Loyal = 40;
    wine.Tire = 30;
    wine.BaseEXP = 600;
    wine.Rate = 5;

    InfoBean::General& ruler = Officer("曹操", "曹操", "许昌", 72, 91);
    ruler.Weapon = "青釭剑";
    ruler.Horse = "绝影";
    ruler.Thing = "孟德新书";
    Officer("夏侯惇", "曹操", "许昌", 90, 58).Weapon = "倚天剑";
    Officer("荀彧", "曹操", "许昌", 20, 95).Thing = "孟德新书";
    Officer("典韦", "曹操", "陈留", 95, 30).Horse = "绝影";
    Officer("张辽", "曹操", "虎牢关", 88, 77);
    Officer("袁绍", "袁绍", "邺", 70, 70).Weapon = "青釭剑";
    Officer("颜良", "袁绍", "邺", 92, 20);
    for (const char* name : {"许褚", "郭嘉"}) {
      InfoBean::General& free = AddGeneral(name, "", 80, 80);
      World().Cities().At(1).Persons.Set(name, IndexOf(free));
    }
  }
};

TEST_F(CampaignYearTest, NewGameAppliesTheWornItemsOnce) {
  StartNewGame(0);
  const InfoBean::General& ruler = World().GetGeneralInfo(0);
  EXPECT_EQ(ruler.STR(), 72 + 8);
  EXPECT_EQ(ruler.INT(), 91 + 6);
  EXPECT_EQ(ruler.HPMax, 130);
  EXPECT_EQ(ruler.HP, 130);
  EXPECT_EQ(ruler.MPMax, 90);
  EXPECT_EQ(ruler.MP, 50);
  for (const InfoBean::King& k : World().Kings()) {
    EXPECT_EQ(k.Morvus.Count(), 5);
    for (const auto& [item, count] : k.Morvus) EXPECT_EQ(count, 0);
  }
  EXPECT_EQ(Ctrl().canShowAD, 1);
  ExpectEverythingInsideItsLimits();
}

TEST_F(CampaignYearTest, FiveYearsOfAffairsAndIncomeStayInsideTheLimits) {
  StartNewGame(0);
  Ctrl().autoLevel = 2;
  int moneyBefore = World().PlayerInfo().MoneyNum();
  for (int year = 0; year < 5; ++year) {
    SCOPED_TRACE("year " + std::to_string(year + 1));
    InternalAffairs(year);
    for (const InfoBean::General& g : World().Generals())
      if (g.King == "曹操") {
        EXPECT_EQ(g.Busy, 1) << g.Name;
      }
    ExpectEverythingInsideItsLimits();
    RunYear();
    ExpectEverythingInsideItsLimits();
  }
  EXPECT_GT(World().PlayerInfo().MoneyNum(), moneyBefore);
  // The rich computer city has reached the money limit and stays there.
  EXPECT_EQ(World().GetCityInfo(3).Money, Rules().moneyLimit);
  // The pass earns but never holds reservists.
  EXPECT_EQ(World().GetCityInfo(2).Reservist, 0);
  EXPECT_GT(World().GetCityInfo(2).Money, 100);
  // The unowned city earns nothing.
  EXPECT_EQ(World().GetCityInfo(4).Money, 0);
}

TEST_F(CampaignYearTest, SeasonIncomeOfOneYearIsExact) {
  StartNewGame(0);
  Ctrl().difficulty = 1;
  InfoBean::City& pass = World().GetCityInfo(2);  // the player's pass: 80 % of 350 each season
  InfoBean::City& rich = World().GetCityInfo(3);  // the computer's city: capped
  RunYear();
  EXPECT_EQ(pass.Money, 100 + 4 * 280 + 1800);
  EXPECT_EQ(rich.Money, Rules().moneyLimit);
}

// Campaign years on the first scenario of the packaged data set.
class RealScenarioYearTest : public OnFirstScenario<YearRun> {};

TEST_F(RealScenarioYearTest, TwoYearsOfTheFirstScenarioStayInsideTheLimits) {
  // The first ruler the player may take; the last record, the bandits, never counts.
  int player = 0;
  for (int k = 0; k + 1 < World().KingCount(); ++k) {
    if (World().GetKingInfo(k).Select != 0) {
      player = k;
      break;
    }
  }
  // The load brought every level in line with its experience.
  for (const InfoBean::General& g : World().Generals()) {
    if (g.Level < Rules().lvLimit) {
      EXPECT_GT(Ctrl().GetNextExp(g.Level), g.EXP) << g.Name;
    }
  }
  StartNewGame(player);
  ExpectEverythingInsideItsLimits();
  for (int year = 0; year < 2; ++year) {
    SCOPED_TRACE("year " + std::to_string(year + 1));
    InternalAffairs(year);
    ExpectEverythingInsideItsLimits();
    RunYear();
    ExpectEverythingInsideItsLimits();
  }
}

}  // namespace
}  // namespace campaigntest
