// The settlement of one bout and its spoils: fatigue, experience, loyalty and spirit; money or items drawn
// from the drop tables; one-of-a-kind items.
#include <functional>

#include "WarTestSupport.h"

namespace campaigntest {
namespace {

using campaign::SceneType;

// The player's ruler 我 and the computer's 敌; the winner 胜 (我, level 10) in the city 我城, the beaten 败
// (敌, level 10).
class SpoilsTest : public WarTest {
 protected:
  void SetUp() override {
    WarTest::SetUp();
    AddKing("我");
    AddKing("敌");
    World().PlayerKing = 0;
    city = &AddCity("我城", "我", 10000);
    city->Money = 1000;
    winner = &Serve("胜", *city);
    winner->Level = 10;
    loser = &AddGeneral("败", "敌");
    loser->Level = 10;
  }
  InfoBean::Morvu& Item(const std::string& name, const std::string& type, int rate) {
    InfoBean::Morvu& item = AddItem(name, type);
    item.DropRate = {rate, rate, rate};
    return item;
  }
  std::string Drop(const std::string& king = "我", InfoBean::Army* army = nullptr) {
    return Ctrl().Drop(K(king), *winner, *loser, army ? nullptr : city, army);
  }
  int Stock(const std::string& item, const std::string& king = "我") {
    const int* count = K(king).Morvus.Find(World().morvuIdx.At(item));
    return count ? *count : 0;
  }

  InfoBean::City* city = nullptr;
  InfoBean::General* winner = nullptr;
  InfoBean::General* loser = nullptr;
};

// ---- One bout ----

TEST_F(SpoilsTest, ABoutTiresBothAndCostsTheLoserLoyaltyAndSpirit) {
  struct Side {
    int level, tire, exp, loyal, spirit;
  };
  struct Case {
    const char* what;
    Side w, l;
    std::vector<int> draws;  // winner's fatigue, loser's fatigue, loyalty loss, spirit loss
    Side wantW, wantL;
  };
  const Case cases[] = {
      {"an even bout",
       {3, 10, 0, 80, 80},
       {2, 10, 0, 50, 50},
       {50, 49, 8, 3},
       {3, 27, 216, 80, 80},
       {2, 26, 40, 42, 47}},
      {"at the limits",
       {10, 90, 9999990, 80, 80},
       {1, 95, 9999999, 5, 4},
       {0, 99, 6, 5},
       {10, 100, 9999999, 80, 80},
       {1, 100, 9999999, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InfoBean::General& w = AddGeneral(std::string("甲") + c.what, "我");
    InfoBean::General& l = AddGeneral(std::string("乙") + c.what, "敌");
    for (auto [g, s] : {std::pair{&w, c.w}, std::pair{&l, c.l}}) {
      g->Level = s.level;
      g->Tire = s.tire;
      g->EXP = s.exp;
      g->Loyal = s.loyal;
      g->Spirit = s.spirit;
      g->Win = g->Lose = 4;
    }
    random.Push(c.draws);
    Ctrl().OneWin(w, l);
    EXPECT_TRUE(random.Empty());
    for (auto [g, s] : {std::pair{&w, c.wantW}, std::pair{&l, c.wantL}}) {
      SCOPED_TRACE(g->Name);
      EXPECT_EQ(g->Tire, s.tire);
      EXPECT_EQ(g->EXP, s.exp);
      EXPECT_EQ(g->Loyal, s.loyal);
      EXPECT_EQ(g->Spirit, s.spirit);
    }
    EXPECT_EQ(w.Win, 5);
    EXPECT_EQ(w.Lose, 4);
    EXPECT_EQ(l.Win, 4);
    EXPECT_EQ(l.Lose, 5);
  }
}

// ---- Spoils: the switches and the money ----

TEST_F(SpoilsTest, TheSwitchesDecideWhoMayGainAnything) {
  struct Case {
    const char* what;
    bool playerDrop, aiDrop;
    const char* king;
    bool draws;
  };
  const Case cases[] = {
      {"all on, the player", true, true, "我", true},
      {"all on, a computer ruler", true, true, "敌", true},
      {"computer drops off: the player still gains", true, false, "我", true},
      {"computer drops off", true, false, "敌", false},
      {"player drops off: nobody gains", false, true, "我", false},
      {"player drops off: not even a computer ruler", false, true, "敌", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rules().playerDrop = c.playerDrop;
    Rules().aiDrop = c.aiDrop;
    if (c.draws) random.Push({99, 119});  // the money path, then a failed chance
    size_t before = random.Asked().size();
    EXPECT_EQ(Drop(c.king), "");
    EXPECT_EQ(random.Asked().size() - before, c.draws ? 2u : 0u);
  }
}

TEST_F(SpoilsTest, MoneySpoilsAreKeptBetweenTheBoundsAndGoToTheCityOrTheArmy) {
  struct Case {
    const char* what;
    int moneyChance;
    std::vector<int> draws;  // path, chance, amount
    const char* to;          // "city", "army" or "nowhere"
    std::string message;
    int gained;
  };
  const Case cases[] = {
      {"an amount within the bounds", 80, {81, 80, 400}, "city", "获得战利品6000俩【金钱】！！", 6000},
      {"a small amount is raised", 80, {81, 0, 100}, "city", "获得战利品5000俩【金钱】！！", 5000},
      {"a large amount is lowered", 80, {99, 0, 1499}, "city", "获得战利品8000俩【金钱】！！", 8000},
      {"the chance fails", 80, {81, 81}, "city", "", 0},
      {"chance 0: only a draw of 0", 0, {81, 0, 400}, "city", "获得战利品6000俩【金钱】！！", 6000},
      {"chance 0: a draw of 1 fails", 0, {81, 1}, "city", "", 0},
      {"into the army", 80, {81, 0, 400}, "army", "获得战利品6000俩【金钱】！！", 6000},
      {"nowhere, but still told", 80, {81, 0, 400}, "nowhere", "获得战利品6000俩【金钱】！！", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rules().moneyChance = {c.moneyChance, c.moneyChance, c.moneyChance};
    city->Money = 1000;
    InfoBean::Army army;
    army.Money = 10;
    random.Push(c.draws);
    const std::string to = c.to;
    std::string message = to == "city"   ? Drop()
                          : to == "army" ? Ctrl().Drop(K("我"), *winner, *loser, nullptr, &army)
                                         : Ctrl().Drop(K("我"), *winner, *loser, nullptr, nullptr);
    EXPECT_TRUE(random.Empty());
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(city->Money, 1000 + (to == "city" ? c.gained : 0));
    EXPECT_EQ(army.Money, 10 + (to == "army" ? c.gained : 0));
  }
  // The city's money stops at the limit.
  Rules().moneyLimit = 3000;
  random.Push({81, 0, 400});
  Drop();
  EXPECT_EQ(city->Money, 3000);
}

// ---- Spoils: items ----

// Weapons 剑 (weight 5) and 刀 (1), the horse 马 (3), the skill book 书 (2), the sundry 丹 (1); never
// dropping: 废 (weight 0) and 高 (level 200, beyond the winner's level + morvuSub).
class ItemSpoilsTest : public SpoilsTest {
 protected:
  void SetUp() override {
    SpoilsTest::SetUp();
    Item("剑", "JEWEL_WEAPON", 5);
    Item("刀", "JEWEL_WEAPON", 1);
    Item("马", "JEWEL_HORSE", 3);
    Item("书", "JEWEL_MISC", 2).Skill = 3;
    Item("丹", "JEWEL_MISC", 1);
    Item("废", "JEWEL_WEAPON", 0);
    Item("高", "JEWEL_WEAPON", 9).Level = 200;
    OpenStocks();
  }
};

TEST_F(ItemSpoilsTest, AnItemIsDrawnByCategoryThenByWeight) {
  struct Case {
    int category, weight;
    const char* item;
  };
  // Four categories hold candidates: weapons, horses, skill items, the rest.
  for (const Case& c :
       {Case{0, 0, "剑"}, Case{0, 4, "剑"}, Case{0, 5, "刀"}, Case{1, 2, "马"}, Case{2, 1, "书"}, Case{3, 0, "丹"}}) {
    SCOPED_TRACE(c.item);
    int before = Stock(c.item);
    random.Push({80, 99, c.category, c.weight, 2});
    EXPECT_EQ(Drop(), std::string("获得2件战利品【") + c.item + "】！！");
    EXPECT_EQ(Stock(c.item), before + 2);
    ASSERT_EQ(random.Asked().size(), 5u);
    EXPECT_EQ(random.Asked()[2], std::make_pair(0, 4));  // the categories
    EXPECT_EQ(random.Asked()[4], std::make_pair(1, 3));  // one or two of it
    random = ScriptedRandom();
  }
}

TEST_F(ItemSpoilsTest, TheLevelGapAndTheChanceStopTheItemPath) {
  struct Case {
    const char* what;
    int difficulty;
    int enemyLevel;
    int dropChance;
    std::vector<int> draws;
    bool drops;
  };
  const Case cases[] = {
      {"a gap of 51 levels", 0, 61, 100, {0}, false},
      {"a gap of 50 levels", 0, 60, 100, {0, 99, 0, 0, 1}, true},
      {"the chance is a draw below it", 2, 10, 40, {0, 39, 0, 0, 1}, true},
      {"a draw at the chance fails", 2, 10, 40, {0, 40}, false},
      {"chance 0: never outside a boss war", 0, 10, 0, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ctrl().difficulty = c.difficulty;
    Rules().dropChance[static_cast<size_t>(c.difficulty)] = c.dropChance;
    loser->Level = c.enemyLevel;
    random.Push(c.draws);
    EXPECT_EQ(!Drop().empty(), c.drops);
    EXPECT_TRUE(random.Empty());
  }
}

TEST_F(ItemSpoilsTest, ABossWarOfTheBattleScreensAlwaysTakesTheItemPath) {
  campaign::War::Instance().type = 3;
  Rules().dropChance = {0, 0, 0};
  host.scene = SceneType::ToWar;
  random.Push({99, 119, 1, 0, 1});
  EXPECT_EQ(Drop(), "获得1件战利品【马】！！");
  EXPECT_TRUE(random.Empty());

  // On the map the kind of the player's last war does not count: a war there is never a boss war.
  host.scene = SceneType::Map;
  random.Push({99, 0, 400});
  EXPECT_EQ(Drop("敌"), "获得战利品6000俩【金钱】！！");
  EXPECT_TRUE(random.Empty());
}

TEST_F(ItemSpoilsTest, TheBeatenGeneralsDropListWinsOverTheDrawnItem) {
  // Items 8 to 10: a list that names two of them, with weight 0 (they would never drop by themselves).
  Item("宝八", "JEWEL_THING", 0);
  Item("宝九", "JEWEL_THING", 0);
  Item("宝十", "JEWEL_THING", 0);
  OpenStocks();
  Rules().drop2001 = {8, 9, 0, -3, 999};  // entries below 1 and beyond the table are skipped
  loser->Drop = 2001;
  for (auto [pick, item] : {std::pair{0, "宝八"}, std::pair{1, "宝九"}}) {
    SCOPED_TRACE(item);
    random.Push({0, 0, pick, 0, 0, 1});
    EXPECT_EQ(Drop(), std::string("获得1件战利品【") + item + "】！！");
    EXPECT_EQ(Stock(item), 1);
    EXPECT_EQ(random.Asked()[2], std::make_pair(0, 2));
    random = ScriptedRandom();
  }
  // Another spoils class names no list.
  loser->Drop = 1999;
  random.Push({0, 0, 0, 0, 1});
  EXPECT_EQ(Drop(), "获得1件战利品【剑】！！");
}

TEST_F(ItemSpoilsTest, WithoutAnyCandidateNothingDropsNotEvenFromTheList) {
  for (InfoBean::Morvu& item : World().Morvus()) item.DropRate = {0, 0, 0};
  Rules().drop2000 = {1};
  loser->Drop = 2000;
  random.Push({0, 0, 0});
  EXPECT_EQ(Drop(), "");
  EXPECT_TRUE(random.Empty());
  EXPECT_EQ(Stock("剑"), 0);
}

TEST_F(ItemSpoilsTest, AOneOfAKindItemWithAnOwnerNeverDrops) {
  InfoBean::Morvu& treasure = Item("神剑", "JEWEL_WEAPON", 50);
  treasure.Attrib = "ONLYONE";
  OpenStocks();
  struct Case {
    const char* what;
    std::function<void()> own;
    bool owned;
  };
  InfoBean::General& wearer = AddGeneral("佩者", "敌");
  const Case cases[] = {
      {"nobody has it", [] {}, false},
      {"a ruler's entry at 0", [&] { *K("敌").Morvus.Find(IndexOf(treasure)) = 0; }, false},
      {"a ruler holds one", [&] { *K("敌").Morvus.Find(IndexOf(treasure)) = 1; }, true},
      {"worn as a weapon", [&] { wearer.Weapon = "神剑"; }, true},
      {"worn as a horse", [&] { wearer.Horse = "神剑"; }, true},
      {"worn as a thing", [&] { wearer.Thing = "神剑"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *K("敌").Morvus.Find(IndexOf(treasure)) = 0;
    wearer.Weapon = wearer.Horse = wearer.Thing = "";
    c.own();
    EXPECT_EQ(Ctrl().HasOnlyOne(treasure), c.owned);
  }
  // Worn: among the weapons only 剑 and 刀 are left, whatever the draw.
  wearer.Horse = wearer.Thing = "";
  wearer.Weapon = "神剑";
  random.Push({0, 0, 0, 5, 1});
  EXPECT_EQ(Drop(), "获得1件战利品【刀】！！");
  // Free again: it is a weapon like any other.
  wearer.Weapon = "";
  random = ScriptedRandom({0, 0, 0, 6, 1});
  EXPECT_EQ(Drop(), "获得1件战利品【神剑】！！");
}

// Many one-of-a-kind horses, worn in any slot by different generals. What is left is what the weight draw
// is asked about.
TEST_F(ItemSpoilsTest, EveryOneOfAKindItemWornBySomebodyIsLeftOut) {
  for (const char* name : {"赤兔", "的卢", "绝影", "爪黄飞电", "飒露紫"})
    Item(name, "JEWEL_HORSE", 1).Attrib = "ONLYONE";
  OpenStocks();
  InfoBean::General& first = AddGeneral("甲骑", "敌");
  InfoBean::General& second = AddGeneral("乙骑", "我");
  struct Case {
    const char* what;
    std::function<void()> wear;
    int total;                                       // the weights of the horses left (马 weighs 3)
    std::vector<std::pair<int, const char*>> drawn;  // a weight draw and the horse it gives
  };
  const Case cases[] = {
      {"nobody wears any", [] {}, 8, {{3, "赤兔"}, {7, "飒露紫"}}},
      {"worn as horse, thing and weapon",
       [&] {
         first.Horse = "赤兔";
         first.Thing = "爪黄飞电";
         second.Weapon = "飒露紫";
       },
       5,
       {{2, "马"}, {3, "的卢"}, {4, "绝影"}}},
      {"all worn",
       [&] {
         first.Horse = "赤兔";
         first.Weapon = "的卢";
         second.Horse = "绝影";
         second.Thing = "爪黄飞电";
         first.Thing = "飒露紫";
       },
       3,
       {{0, "马"}, {2, "马"}}},
  };
  for (const Case& c : cases) {
    for (auto [weight, horse] : c.drawn) {
      SCOPED_TRACE(std::string(c.what) + ", " + horse);
      for (InfoBean::General* g : {&first, &second}) g->Weapon = g->Horse = g->Thing = "";
      for (InfoBean::King& king : World().Kings())
        for (auto& [item, count] : king.Morvus) count = 0;  // the last draw's gain kept its horse out
      c.wear();
      random = ScriptedRandom({0, 0, 1, weight, 1});
      EXPECT_EQ(Drop(), std::string("获得1件战利品【") + horse + "】！！");
      ASSERT_EQ(random.Asked().size(), 5u);
      EXPECT_EQ(random.Asked()[3], std::make_pair(0, c.total));
    }
  }
}

}  // namespace
}  // namespace campaigntest
