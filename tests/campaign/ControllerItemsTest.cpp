// A ruler's stock, equipping and using items, upgrades, who may use what, and the skill and stratagem slots.
#include "CampaignTestSupport.h"

namespace campaigntest {
namespace {

// A ruler 甲 with one general 将 (level 10, HP 100 of 100, MP 50 of 50) and an empty stock of every item.
class ItemsTest : public CampaignTest {
 protected:
  // The ruler is added first and so sits at index 0, which the stock helpers below read. Tests add
  // more generals later and go on using the pointer kept here, so adding one must not move those
  // already in the table.
  void SetUp() override {
    CampaignTest::SetUp();
    AddKing("甲");
    general = &AddGeneral("将", "甲", 60, 40);
    general->Level = 10;
  }
  // Both helpers dereference what Find returns, so the item needs a stock entry first. That is why
  // tests add their items and then call OpenStocks before they read or set a count.
  int Stock(int item) { return *World().Kings().At(0).Morvus.Find(item); }
  void SetStock(int item, int count) { *World().Kings().At(0).Morvus.Find(item) = count; }
  int G() const { return IndexOf(*general); }

  InfoBean::General* general = nullptr;
};

// ---- Stock ----

TEST_F(ItemsTest, StockCountsNeverGoBelowZero) {
  AddItem("剑");
  OpenStocks();
  InfoBean::King& king = World().Kings().At(0);
  // The entry starts at 0, so two additions give 2. Of the three removals that follow, the last
  // one finds 0 and leaves it there instead of making it -1.
  Ctrl().AddKingMorvu(king, 0);
  Ctrl().AddKingMorvu(king, 0);
  EXPECT_EQ(Stock(0), 2);
  Ctrl().SubKingMorvu(king, 0);
  Ctrl().SubKingMorvu(king, 0);
  Ctrl().SubKingMorvu(king, 0);
  EXPECT_EQ(Stock(0), 0);
  // An item without a stock entry is left alone.
  Ctrl().AddKingMorvu(king, 5);
  EXPECT_FALSE(king.Morvus.Contains(5));
}

// ---- Equipment values ----

TEST_F(ItemsTest, EquipmentBonusesComeAndGo) {
  InfoBean::Morvu& armour = AddItem("甲衣", "JEWEL_THING");
  armour.STR = 3;
  armour.INT = 2;
  armour.MaxHP = 20;
  armour.MaxMP = 10;
  armour.HP = 0;
  Ctrl().AddEquipmentData(0, G());
  EXPECT_EQ(general->STR(), 63);
  EXPECT_EQ(general->INT(), 42);
  EXPECT_EQ(general->HPMax, 120);
  EXPECT_EQ(general->HP, 100);  // full HP stays where it was
  EXPECT_EQ(general->MPMax, 60);
  // Taking the armour off lowers the maximum from 120 to 100. HP was never raised by it (its HP is
  // 0), so the 100 still fits and stays.
  Ctrl().SubEquipmentData(0, G());
  EXPECT_EQ(general->STR(), 60);
  EXPECT_EQ(general->HPMax, 100);
  EXPECT_EQ(general->HP, 100);
  EXPECT_EQ(general->MPMax, 50);

  // Taking off an item that gave HP lowers HP within the lowered maximum; never below 0.
  InfoBean::Morvu& charm = AddItem("符", "JEWEL_THING");
  // The maximum goes up along with HP, so 100 + 50 fits under the new 150. The 500 MP meet an
  // unchanged maximum of 50 and are cut back to it.
  charm.MaxHP = 50;
  charm.HP = 50;
  charm.MP = 500;
  Ctrl().AddEquipmentData(1, G());
  EXPECT_EQ(general->HP, 150);
  EXPECT_EQ(general->MP, 50);  // MP clamped to its maximum
  // With HP down to 30, removing the charm would give 30 - 50 = -20, which is raised to 0.
  general->HP = 30;
  Ctrl().SubEquipmentData(1, G());
  EXPECT_EQ(general->HPMax, 100);
  EXPECT_EQ(general->HP, 0);
}

TEST_F(ItemsTest, EquipmentMaximaStopAtTheLimit) {
  Rules().hmLimit = 110;
  AddItem("甲衣", "JEWEL_THING").MaxHP = 50;
  // 100 + 50 would be 150, but hmLimit caps the maximum at 110.
  Ctrl().AddEquipmentData(0, G());
  EXPECT_EQ(general->HPMax, 110);
}

// ---- Equipping ----

TEST_F(ItemsTest, EquippingOverAnotherReturnsTheOldOne) {
  InfoBean::Morvu& a = AddItem("铁剑");
  a.STR = 2;
  InfoBean::Morvu& b = AddItem("钢剑");
  b.STR = 5;
  OpenStocks();
  // The slot holds just a name and the bonuses are kept apart in the general's values, so a worn
  // weapon takes two steps: set the name, then add its data. The swap below then has 2 strength to
  // take off again.
  general->Weapon = "铁剑";
  Ctrl().AddEquipmentData(0, G());
  SetStock(1, 1);

  // The old sword's 2 goes and the new one's 5 comes: 2 - 2 + 5 = 5. The stock moves the other
  // way, with the old sword returning to it (0 to 1) and the new one leaving it (1 to 0).
  Ctrl().ChangeEquipment(G(), 1);
  EXPECT_EQ(general->Weapon, "钢剑");
  EXPECT_EQ(general->AddSTR, 5);
  EXPECT_EQ(Stock(0), 1);
  EXPECT_EQ(Stock(1), 0);
}

TEST_F(ItemsTest, EquippingGoesToTheSlotOfTheType) {
  struct Case {
    const char* type;
    // A pointer to the string member that should receive the item's name, so one loop can check
    // all the slots. It is null for a type that has no slot.
    std::string InfoBean::General::*slot;
  };
  const Case cases[] = {{"JEWEL_WEAPON", &InfoBean::General::Weapon},
                        {"JEWEL_HORSE", &InfoBean::General::Horse},
                        {"JEWEL_THING", &InfoBean::General::Thing},
                        {"JEWEL_MISC", nullptr}};
  int k = 0;
  // The items are added in the order of the cases, so the case index i is also the item's index
  // and the digit in its name. All must exist before OpenStocks gives them entries.
  for (const Case& c : cases) AddItem(std::string("物") + std::to_string(k++), c.type).STR = 1;
  OpenStocks();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].type);
    SetStock(i, 1);
    // Read afresh in each round, because items from earlier rounds stay worn in their own slots
    // and their strength adds up: 1, 2, 3, and still 3 after the consumable.
    int strBefore = general->AddSTR;
    Ctrl().ChangeEquipment(G(), i);
    if (cases[i].slot) {
      EXPECT_EQ(general->*cases[i].slot, "物" + std::to_string(i));
      EXPECT_EQ(general->AddSTR, strBefore + 1);
      EXPECT_EQ(Stock(i), 0);
    } else {
      EXPECT_EQ(general->AddSTR, strBefore);  // a consumable is not worn
      EXPECT_EQ(Stock(i), 1);
    }
  }
}

TEST_F(ItemsTest, EquippingNeedsARuler) {
  AddItem("剑");
  OpenStocks();
  // An empty ruler name makes him a free general: there is no ruler whose stock could supply the
  // sword, so his slot stays empty.
  InfoBean::General& free = AddGeneral("野", "");
  Ctrl().ChangeEquipment(IndexOf(free), 0);
  EXPECT_EQ(free.Weapon, "");
}

TEST_F(ItemsTest, DischargeTakesOnlyTheThingOff) {
  InfoBean::Morvu& sword = AddItem("剑");
  sword.STR = 4;
  InfoBean::Morvu& jade = AddItem("玉", "JEWEL_THING");
  jade.MaxHP = 20;
  OpenStocks();
  general->Weapon = "剑";
  general->Thing = "玉";
  Ctrl().AddEquipmentData(0, G());
  Ctrl().AddEquipmentData(1, G());
  general->HP = 120;

  // A request for the weapon slot is ignored: the name stays and nothing enters the stock.
  Ctrl().DischargeEquipment(G(), "JEWEL_WEAPON");
  EXPECT_EQ(general->Weapon, "剑");
  EXPECT_EQ(Stock(0), 0);

  // The jade goes back to the stock and its 20 leaves the maximum, 120 to 100. HP stood at 120 and
  // is pulled down to the new maximum.
  Ctrl().DischargeEquipment(G(), "JEWEL_THING");
  EXPECT_EQ(general->Thing, "");
  EXPECT_EQ(general->HPMax, 100);
  EXPECT_EQ(general->HP, 100);
  EXPECT_EQ(Stock(1), 1);
  Ctrl().DischargeEquipment(G(), "JEWEL_THING");  // nothing left to take off
  EXPECT_EQ(Stock(1), 1);
}

// ---- Consuming ----

TEST_F(ItemsTest, UsingAnItemUp) {
  InfoBean::Morvu& pill = AddItem("丹", "JEWEL_MISC");
  pill.STR = 1;
  pill.MaxHP = 10;
  pill.HP = 10;
  pill.Spirit = 30;
  pill.Loyal = 30;
  pill.Tire = 50;
  pill.BaseEXP = 2000;
  pill.Winning = 2;
  pill.Defeat = 5;
  OpenStocks();
  SetStock(0, 2);
  general->Level = 1;
  general->Spirit = 90;
  general->Loyal = 20;
  general->Tire = 10;
  general->Win = 1;
  general->Lose = 3;

  // Most values are added and then capped, as with spirit 90 + 30, cut to 100. Tire and Defeat
  // work the other way and are subtracted: fatigue 10 - 50 and losses 3 - 5 both end at 0. The
  // 2000 experience also raises the level from 1 to 6 within the same call, so the HP maximum
  // gains from the pill and from the level-ups.
  Ctrl().UseMorvu(0, G());
  EXPECT_EQ(general->AddSTR, 1);
  EXPECT_EQ(general->HPMax, 110 + 2 * 5);  // plus five level-ups of 2 HP
  EXPECT_EQ(general->Spirit, 100);
  EXPECT_EQ(general->Loyal, 50);
  EXPECT_EQ(general->Tire, 0);
  EXPECT_EQ(general->EXP, 2000);
  EXPECT_EQ(general->Level, 6);
  EXPECT_EQ(general->Win, 3);
  EXPECT_EQ(general->Lose, 0);  // a loss count never goes below 0
  EXPECT_EQ(Stock(0), 1);
}

TEST_F(ItemsTest, UsingKeepsExperienceWithinTheLimit) {
  Rules().expLimit = 1000;
  Rules().lvLimit = 3;
  AddItem("书", "JEWEL_MISC").BaseEXP = 5000;
  OpenStocks();
  general->Level = 1;
  // The two limits act separately: 5000 experience is cut to 1000, and the level stops at 3. The
  // stock is still 0 here, so UseMorvu applies an item's effects whatever the count is.
  Ctrl().UseMorvu(0, G());
  EXPECT_EQ(general->EXP, 1000);
  EXPECT_EQ(general->Level, 3);
}

// ---- Upgrades ----

class UpgradeTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    InfoBean::Morvu& oldSword = AddItem("铁剑");  // 0, upgrades into 1
    oldSword.STR = 2;
    // Upgrade counts items from 1, so 2 means the item at index 1.
    oldSword.Upgrade = 2;
    InfoBean::Morvu& newSword = AddItem("神剑");  // 1
    newSword.STR = 9;
    // Equal to the general's level, so the target is just within reach. One level less is enough
    // to block the upgrade.
    newSword.Level = 10;
    InfoBean::Morvu& stone = AddItem("砺石", "JEWEL_MISC");  // 2, the material
    // This 2 marks a material for weapons. It has nothing to do with the 2 in the old sword's
    // Upgrade, which names an item.
    stone.UpgradeClass = 2;
    stone.Loyal = 5;
    AddItem("布衣", "JEWEL_THING");  // 3, no upgrade
    OpenStocks();
    SetStock(2, 3);
    general->Weapon = "铁剑";
    Ctrl().AddEquipmentData(0, G());
  }
};

TEST_F(UpgradeTest, UpgradeSwapsTheItemAndUsesTheMaterial) {
  const InfoBean::Morvu& stone = World().GetMorvuInfo(2);
  // The old bonus is replaced, not added to: 2 - 2 + 9 = 9. One stone of the three is spent.
  EXPECT_EQ(Ctrl().UpgradeWeapon(*general, stone), "铁剑成功升级为神剑!");
  EXPECT_EQ(general->Weapon, "神剑");
  EXPECT_EQ(general->AddSTR, 9);
  EXPECT_EQ(general->Loyal, 5);  // the material's own values apply
  EXPECT_EQ(Stock(2), 2);
  EXPECT_EQ(Stock(0), 0);  // the old item does not return, the new one is not taken
  EXPECT_EQ(Stock(1), 0);
}

// Three different reasons give the same empty message: a level too low, an empty slot and an item
// with no upgrade. In each case the material is neither applied nor spent, so loyalty stays 0 and
// the stock 3.
TEST_F(UpgradeTest, NothingHappensWithoutAnUpgradeTarget) {
  const InfoBean::Morvu& stone = World().GetMorvuInfo(2);
  general->Level = 9;  // below the new sword's level
  EXPECT_EQ(Ctrl().UpgradeWeapon(*general, stone), "");
  EXPECT_EQ(Ctrl().UpgradeHorse(*general, stone), "");  // no horse
  general->Thing = "布衣";
  EXPECT_EQ(Ctrl().UpgradeThing(*general, stone), "");  // cannot be upgraded
  EXPECT_EQ(general->Weapon, "铁剑");
  EXPECT_EQ(general->Loyal, 0);
  EXPECT_EQ(Stock(2), 3);
}

// ---- Permission ----

class CanUseTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    // Items refer to troop types and formations by their place in these tables, counted from 1:
    // the spear is 1 and the bow 2. The general knows them by text instead, so the check has to
    // translate the number first.
    InfoBean::Force spear;
    spear.Warfare = "枪";
    World().SetForceInfo(spear);
    InfoBean::Force bow;
    bow.Warfare = "弓";
    World().SetForceInfo(bow);
    InfoBean::Formation line;
    line.Name = "鱼鳞阵";
    line.Simple = "鱼";
    World().SetFormationInfo(line);
    general->Force = {"枪"};
    general->BattleArray = {};
    AddItem("铁剑").Upgrade = 2;
    AddItem("神剑").Level = 12;
  }
  InfoBean::Morvu Item() const {
    InfoBean::Morvu item;
    // Class 2 passes the class check for the fixture's general, so a case that fails does so
    // because of the field it edits.
    item.Class = 2;
    return item;
  }
};

TEST_F(CanUseTest, TestsInOrder) {
  struct Case {
    const char* what;
    // The lambdas capture nothing and so convert to plain function pointers. Each one changes the
    // item, the general or both before the check.
    void (*edit)(InfoBean::Morvu&, InfoBean::General&);
    bool expected;
  };
  const Case cases[] = {
      {"a plain item", [](InfoBean::Morvu&, InfoBean::General&) {}, true},
      {"reserved for others",
       [](InfoBean::Morvu& m, InfoBean::General&) {
         // Once this list has entries, a general whose number is missing is refused. The next case
         // lists 1, the fixture's general, and lets him in.
         m.GeneralsExclusive = {5, 6};
       },
       false},
      {"reserved for him", [](InfoBean::Morvu& m, InfoBean::General&) { m.GeneralsExclusive = {1}; }, true},
      {"level too high", [](InfoBean::Morvu& m, InfoBean::General&) { m.Level = 11; }, false},
      {"level reached", [](InfoBean::Morvu& m, InfoBean::General&) { m.Level = 10; }, true},
      {"class 1 refuses a warrior",
       [](InfoBean::Morvu& m, InfoBean::General& g) {
         m.Class = 1;
         g.Class = 0;
       },
       false},
      {"class 1 takes a versatile general",
       [](InfoBean::Morvu& m, InfoBean::General& g) {
         m.Class = 1;
         g.Class = 2;
       },
       true},
      {"class 0 refuses an official",
       [](InfoBean::Morvu& m, InfoBean::General& g) {
         m.Class = 0;
         g.Class = 1;
       },
       false},
      {"a troop type he leads already", [](InfoBean::Morvu& m, InfoBean::General&) { m.Force = 1; }, false},
      {"a new troop type", [](InfoBean::Morvu& m, InfoBean::General&) { m.Force = 2; }, true},
      {"a troop type the table lacks", [](InfoBean::Morvu& m, InfoBean::General&) { m.Force = 8; }, false},
      {"a new formation", [](InfoBean::Morvu& m, InfoBean::General&) { m.Battle = 1; }, true},
      {"a known formation",
       [](InfoBean::Morvu& m, InfoBean::General& g) {
         m.Battle = 1;
         // Known formations are stored under their short form, Simple, not under the full Name.
         g.BattleArray = {"鱼"};
       },
       false},
      {"weapon material without a weapon", [](InfoBean::Morvu& m, InfoBean::General&) { m.UpgradeClass = 2; }, false},
      {"weapon material, target level not reached",
       [](InfoBean::Morvu& m, InfoBean::General& g) {
         m.UpgradeClass = 2;
         // The iron sword upgrades into the item that needs level 12, and he is at level 10. The
         // level tested is that of the upgrade's target, not that of the material.
         g.Weapon = "铁剑";
       },
       false},
      {"weapon material, target level reached",
       [](InfoBean::Morvu& m, InfoBean::General& g) {
         m.UpgradeClass = 2;
         g.Weapon = "铁剑";
         g.Level = 12;
       },
       true},
      {"weapon material on a weapon without upgrade",
       [](InfoBean::Morvu& m, InfoBean::General& g) {
         m.UpgradeClass = 2;
         g.Weapon = "神剑";
         g.Level = 12;
       },
       false},
      {"not a material", [](InfoBean::Morvu& m, InfoBean::General&) { m.UpgradeClass = 4; }, true},
      {"hidden property with a free slot",
       [](InfoBean::Morvu& m, InfoBean::General& g) {
         m.GetHideProperties = {50, 3, 10};
         // One slot of three is filled, which leaves room. That it begins with the same 50 as the
         // item's property does not matter. The next case fills all three.
         g.HideProperties1 = {50, 1, 1};
       },
       true},
      {"hidden property with every slot taken",
       [](InfoBean::Morvu& m, InfoBean::General& g) {
         m.GetHideProperties = {50, 3, 10};
         g.HideProperties1 = g.HideProperties2 = g.HideProperties3 = {50, 1, 1};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case edits its own copy, so a changed class, weapon or level does not leak into the
    // cases after it.
    InfoBean::General g = *general;
    InfoBean::Morvu m = Item();
    c.edit(m, g);
    EXPECT_EQ(Ctrl().CanUse(g, m), c.expected);
  }
}

TEST_F(CanUseTest, ExtraConditions) {
  struct Case {
    const char* what;
    std::vector<int> types;
    bool isOr, isAnd;
    bool expected;
  };
  // Condition 0 (strength 60 > 50) holds, condition 1 (intellect 40 > 50) fails.
  const Case cases[] = {
      {"neither or nor and: the first alone", {0, 1}, false, false, true},
      {"neither or nor and: the first alone, failing", {1, 0}, false, false, false},
      {"or", {1, 0}, true, false, true},
      {"and", {0, 1}, false, true, false},
      {"or wins over and", {1, 0}, true, true, true},
      {"an unknown condition type passes", {9, 1}, false, true, false},
      {"a short list reads as no second condition", {0}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InfoBean::Morvu m = Item();
    m.HasExtraCondition = true;
    m.twoConditionType = c.types;
    m.IsOr = c.isOr;
    m.IsAnd = c.isAnd;
    // Both conditions share the limit 50 and code 0, "above", so strength 60 passes and intellect
    // 40 fails. In the case with type 9, the unknown type passes and the false comes from
    // condition 1 under "and".
    m.StrLimit = m.IntLimit = 50;
    m.StrType = m.IntType = 0;
    EXPECT_EQ(Ctrl().CanUse(*general, m), c.expected);
  }
}

TEST_F(CanUseTest, OneCondition) {
  struct Case {
    const char* what;
    // The types run from 0: strength, intellect, HP, MP, wins, losses. The codes are 0 above, 1
    // below, 2 at least, 3 at most and 4 equal. The edges matter: 10 wins are not above 10, and MP
    // 50 is not below 50.
    int type, code, limit;
    bool expected;
  };
  // Strength 60, intellect 40, HP 100, MP 50, 10 wins, 2 losses.
  const Case cases[] = {
      {"wins at least 10", 4, 2, 10, true},  {"wins above 10", 4, 0, 10, false},
      {"wins below 11", 4, 1, 11, true},     {"wins at most 9", 4, 3, 9, false},
      {"wins equal 10", 4, 4, 10, true},     {"comparison code 7 passes", 4, 7, 999, true},
      {"strength above 59", 0, 0, 59, true}, {"intellect at least 41", 1, 2, 41, false},
      {"HP equal 100", 2, 4, 100, true},     {"MP below 50", 3, 1, 50, false},
      {"losses at most 2", 5, 3, 2, true},   {"an unknown type passes", 12, 4, 0, true},
  };
  general->Win = 10;
  general->Lose = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InfoBean::Morvu m = Item();
    // Every limit and every code gets the same value, so the type passed to IsTrue is the one
    // thing that picks which of the general's values is compared.
    m.StrLimit = m.IntLimit = m.HpLimit = m.MpLimit = m.WinLimit = m.LoseLimit = c.limit;
    m.StrType = m.IntType = m.HpType = m.MpType = m.WinType = m.LoseType = c.code;
    EXPECT_EQ(Ctrl().IsTrue(c.type, *general, m), c.expected);
  }
}

TEST_F(CanUseTest, RulerCondition) {
  // A general counts as a ruler when his own name is that of the ruler he serves. 将 serves 甲 under
  // another name, so he is the officer in these cases.
  InfoBean::General& ruler = AddGeneral("甲", "甲");
  struct Case {
    int kingType;
    bool forRuler, forOfficer;
  };
  // KingType 1 admits rulers alone, 0 admits everyone but rulers, and -1 makes no distinction.
  const Case cases[] = {{1, true, false}, {0, false, true}, {-1, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("KingType " + std::to_string(c.kingType));
    InfoBean::Morvu m = Item();
    m.KingType = c.kingType;
    EXPECT_EQ(Ctrl().IsTrue(6, ruler, m), c.forRuler);
    EXPECT_EQ(Ctrl().IsTrue(6, *general, m), c.forOfficer);
  }
}

// ---- Skill and stratagem slots ----

class SlotsTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    for (int i = 1; i <= 12; ++i) {
      InfoBean::Magic magic;
      magic.Sequence = i;
      magic.Name = "技" + std::to_string(i);
      World().SetMagicInfo(magic);
      InfoBean::Wise wise;
      wise.Sequence = i;
      wise.Name = "策" + std::to_string(i);
      World().SetWiseInfo(wise);
    }
    // Level 5 lies between the unlock levels used below, so the first slot of each kind is open
    // and the other is still locked.
    general->Level = 5;
    // Each slot holds the level that unlocks it, then the number of the stratagem or skill. Those
    // numbers match Sequence and count from 1.
    general->WiseSkill1 = {1, 3};
    general->WiseSkill2 = {8, 12};
    general->Skill1 = {1, 2};
    general->Skill3 = {7, 4};
  }
};

TEST_F(SlotsTest, NamesBySlot) {
  EXPECT_EQ(Ctrl().GetGeneralSkillName(G(), 1), "技2");
  EXPECT_EQ(Ctrl().GetGeneralSkillName(G(), 3), "技4");  // named even before it unlocks
  // Slot 2 was never filled, and 0 and 9 are no slots at all. All of them give an empty name.
  EXPECT_EQ(Ctrl().GetGeneralSkillName(G(), 2), "");
  EXPECT_EQ(Ctrl().GetGeneralSkillName(G(), 0), "");
  EXPECT_EQ(Ctrl().GetGeneralWiseSkillName(G(), 2), "策12");
  EXPECT_EQ(Ctrl().GetGeneralWiseSkillName(G(), 9), "");
  general->Skill5 = {3, 40};  // a number the table does not hold
  EXPECT_EQ(Ctrl().GetGeneralSkillName(G(), 5), "");
}

TEST_F(SlotsTest, StratagemsUnlockByLevel) {
  // The list holds indexes counted from 0, one less than the number in the slot: stratagem 3
  // appears as 2, and 12 as 11 once level 8 is reached.
  EXPECT_EQ(Ctrl().GetGeneralWise(G()), std::make_pair(1, std::vector<int>{2}));
  general->Level = 8;
  EXPECT_EQ(Ctrl().GetGeneralWise(G()), std::make_pair(1, std::vector<int>{2, 11}));
  // Level 2 has long been reached, but the -1 names no stratagem, so the list keeps its two
  // entries.
  general->WiseSkill4 = {2, -1};  // a level without a stratagem offers nothing
  EXPECT_EQ(Ctrl().GetGeneralWise(G()).second.size(), 2u);
}

TEST_F(SlotsTest, AllSkillsAndStratagemsWithTheirLevels) {
  // These two calls take no account of the general's level: at level 5 they still list the entries
  // for 8 and 7. Unfilled slots are left out, and the two vectors run in parallel, so the same
  // position gives a level and its name.
  auto [wiseLevels, wiseNames] = Ctrl().GetGeneralWise1(*general);
  EXPECT_EQ(wiseLevels, (std::vector<int>{1, 8}));
  EXPECT_EQ(wiseNames, (std::vector<std::string>{"策3", "策12"}));
  auto [skillLevels, skillNames] = Ctrl().GetGeneralSkill1(*general);
  EXPECT_EQ(skillLevels, (std::vector<int>{1, 7}));
  EXPECT_EQ(skillNames, (std::vector<std::string>{"技2", "技4"}));
}

TEST_F(SlotsTest, CurrentFormationName) {
  InfoBean::Formation a;
  a.Name = "鱼鳞阵";
  a.Simple = "鱼";
  World().SetFormationInfo(a);
  InfoBean::Formation b;
  b.Name = "鹤翼阵";
  b.Simple = "鹤";
  World().SetFormationInfo(b);
  // The general stores the short form and the lookup returns the full name. With two formations in
  // the table, the result must come from a match and not from the first entry. A short form that
  // no formation has gives an empty name.
  general->UseBattleArray = "鹤";
  EXPECT_EQ(Ctrl().GetGeneralFormation(G()), "鹤翼阵");
  general->UseBattleArray = "锥";
  EXPECT_EQ(Ctrl().GetGeneralFormation(G()), "");
}

}  // namespace
}  // namespace campaigntest
