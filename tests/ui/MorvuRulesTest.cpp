// The item rules of the item screen on the small world: every rule of a consumable with its message, the
// silent paths, the refusals of bad items, equipping and taking off, and the card's comparison text.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MorvuTestSupport.h"
#include "campaign/MorvuRules.h"
#include "data/Setup.h"

namespace {

using morvutest::General;
using morvutest::Morvu;
using campaign::ApplyItem;
using campaign::CompareText;
using campaign::ItemOutcome;

// He wears 青锋剑 (item 0) and 的卢马 (item 1) and has no thing, which the cases below count on.
constexpr int kZhang = 2;

// Has no state of its own. Tests that run several cases call MorvuWorld() themselves where one
// case could disturb the next.
class MorvuRulesTest : public morvutest::MorvuTest {};

// One consumable applied to 张三 from a stock of 2: the outcome, and whether one was used up.
struct MiscCase {
  const char* what;
  // Changes a blank consumable before it is added to the table.
  std::function<void(Morvu&)> item;
  // Prepares 张三 in a fresh world; null leaves him as he is.
  std::function<void(General&)> before;
  // Three results are kept apart: nullopt means refused, a default outcome means applied without a
  // message, and one with a letter and text is spoken.
  std::optional<ItemOutcome> outcome;
  // Checked separately from the outcome, because a message does not imply use: a token he already
  // knows speaks but stays in stock.
  bool used;
  std::function<void(const General&)> after;
};

TEST_F(MorvuRulesTest, EveryRuleOfAConsumableWithItsMessageAndItsSilentPaths) {
  const ItemOutcome silent{};
  const std::vector<MiscCase> cases = {
      {"a troop token he knows", [](Morvu& m) { m.Force = 1 << 3; }, [](General& g) { g.Force = {"W3"}; },
       ItemOutcome{'A', "张三已学会此兵种，无需重复使用！", false}, false,
       [](const General& g) { EXPECT_EQ(g.Force, (std::vector<std::string>{"W3"})); }},
      // A mask of two bits counts by the higher one (log2 rounded down).
      {"a new troop token", [](Morvu& m) { m.Force = (1 << 3) | (1 << 2); }, [](General& g) { g.Force = {"W0"}; },
       ItemOutcome{'B', "张三成功使用此兵符，可使用第3营了！"}, true,
       [](const General& g) {
         // The mask is 8 + 4 = 12 and its highest bit is 3, so W3 is added behind what he had and
         // nothing is added for bit 2.
         EXPECT_EQ(g.Force, (std::vector<std::string>{"W0", "W3"}));
       }},
      {"a formation he knows", [](Morvu& m) { m.Battle = 2; }, [](General& g) { g.BattleArray = {"B"}; },
       ItemOutcome{'C', "张三已学会此阵形，无需重复使用！", false}, false, nullptr},
      {"a new formation", [](Morvu& m) { m.Battle = 2; }, [](General& g) { g.BattleArray = {"A"}; },
       ItemOutcome{'D', "张三成功使用此阵形，可使用鹤翼阵了！"}, true,
       [](const General& g) {
         // Battle is a mask like Force: 2 is bit 1, the second formation, which is appended to the
         // list.
         EXPECT_EQ(g.BattleArray, (std::vector<std::string>{"A", "B"}));
       }},
      {"a skill over slot 3", [](Morvu& m) { m.Skill = 2, m.SkillItem = 3, m.Level = 1; },
       [](General& g) {
         // A slot holds the level first and the skill second, so the old skill named in the
         // message is 5, not 4.
         g.Skill3 = {4, 5};
       },
       ItemOutcome{'F', "技5成功更换为技2!"}, true,
       [](const General& g) {
         // The item's Level 1 and Skill 2 replace both numbers of the old pair.
         EXPECT_EQ(g.Skill3, (std::vector<int>{1, 2}));
       }},
      {"a stratagem into an empty slot", [](Morvu& m) { m.WiseSkill = 3, m.WiseItem = 8; }, nullptr,
       ItemOutcome{'G', "成功更换为计3!"}, true,
       [](const General& g) {
         // The slot was empty, so the message names no old stratagem, in contrast to the next
         // case.
         EXPECT_EQ(g.WiseSkill8, (std::vector<int>{1, 3}));
       }},
      {"a stratagem over slot 1", [](Morvu& m) { m.WiseSkill = 3, m.WiseItem = 1, m.Level = 2; },
       [](General& g) {
         // Level 0 does not make the slot empty; stratagem 1 in it is still named as the one
         // replaced.
         g.WiseSkill1 = {0, 1};
       },
       ItemOutcome{'G', "计1成功更换为计3!"}, true,
       [](const General& g) {
         EXPECT_EQ(g.WiseSkill1, (std::vector<int>{2, 3}));
       }},
      {"a property with three slots taken",
       [](Morvu& m) {
         m.GetHideProperties = {30, 2, 15};
       },
       [](General& g) {
         // All three slots are taken, and a new property never replaces an old one: the item is
         // refused and kept.
         g.HideProperties1 = g.HideProperties2 = g.HideProperties3 = {1, 5};
       },
       ItemOutcome{'H', "张三已有三个特技，无法习得新特技", false}, false, nullptr},
      {"a property at Probability 0",
       [](Morvu& m) {
         m.GetHideProperties = {30, 2, 15};
       },
       nullptr, ItemOutcome{'I', "张三成功习得【勇猛】特技!"}, true,
       [](const General& g) {
         // The first of the item's three numbers becomes the general's Probability; the other two,
         // property and value, go into the slot as a pair.
         EXPECT_EQ(g.Probability, 30);
         EXPECT_EQ(g.HideProperties1, (std::vector<int>{2, 15}));
       }},
      {"a property at Probability 25, slots 1 and 3 free",
       [](Morvu& m) {
         m.GetHideProperties = {30, 4, 7};
       },
       [](General& g) {
         // Probability is already set, so the item's 30 does not overwrite the 25 expected below.
         g.Probability = 25;
         g.HideProperties2 = {1, 5};
       },
       ItemOutcome{'I', "张三成功习得【神速】特技!"}, true,
       [](const General& g) {
         EXPECT_EQ(g.Probability, 25);
         // Of the two free slots the lowest is filled; slot 3 keeps the pair of -1 that marks it
         // as empty.
         EXPECT_EQ(g.HideProperties1, (std::vector<int>{4, 7}));
         EXPECT_EQ(g.HideProperties3, (std::vector<int>{-1, -1}));
       }},
      {"plain values", [](Morvu& m) { m.STR = 3, m.Tire = 20; }, [](General& g) { g.Tire = 50; }, silent, true,
       [](const General& g) {
         // Strength is added to the bonus, while Tire is taken away: 50 - 20 = 30.
         EXPECT_EQ(g.AddSTR, 3);
         EXPECT_EQ(g.Tire, 30);
       }},
      {"a thing upgrade without a thing", [](Morvu& m) { m.UpgradeClass = 3, m.STR = 3; }, nullptr, std::nullopt, false,
       [](const General& g) { EXPECT_EQ(g.AddSTR, 0); }},
      // Bad numbers in an item change nothing and use nothing up.
      {"a troop type past the table", [](Morvu& m) { m.Force = 1 << 25; }, nullptr, std::nullopt, false,
       [](const General& g) { EXPECT_TRUE(g.Force.empty()); }},
      {"a troop mask of 0", [](Morvu& m) { m.Force = 0; }, nullptr, std::nullopt, false, nullptr},
      {"a formation past the table", [](Morvu& m) { m.Battle = 1 << 3; }, nullptr, std::nullopt, false,
       [](const General& g) { EXPECT_TRUE(g.BattleArray.empty()); }},
      {"skill slot 9", [](Morvu& m) { m.Skill = 2, m.SkillItem = 9; }, nullptr, std::nullopt, false, nullptr},
      {"skill slot 0", [](Morvu& m) { m.Skill = 2, m.SkillItem = 0; }, nullptr, std::nullopt, false, nullptr},
      {"stratagem slot 9", [](Morvu& m) { m.WiseSkill = 2, m.WiseItem = 9; }, nullptr, std::nullopt, false, nullptr},
      {"property number 5 of 4",
       [](Morvu& m) {
         // Properties are numbered from 1, so with four in the table 4 is the last valid number
         // and 5 the first bad one.
         m.GetHideProperties = {30, 5, 1};
       },
       nullptr, std::nullopt, false,
       [](const General& g) {
         // The number is checked before anything is written: Probability has not become 30 either.
         EXPECT_EQ(g.Probability, 0);
         EXPECT_EQ(g.HideProperties1, (std::vector<int>{-1, -1}));
       }},
      {"property number 0",
       [](Morvu& m) {
         m.GetHideProperties = {30, 0, 1};
       },
       nullptr, std::nullopt, false, nullptr},
      {"a property item with two numbers",
       [](Morvu& m) {
         // The third number is missing, so the item is refused before it can be read.
         m.GetHideProperties = {30, 2};
       },
       nullptr, std::nullopt, false, nullptr},
  };
  for (const MiscCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds the world anew for each case. It has to come before the item is added and 张三 is
    // prepared, or both would be lost.
    MorvuWorld();
    Morvu m = Misc("药");
    c.item(m);
    // A stock of 2 leaves a count of 1 after use, so one used up can be told from a stock that was
    // emptied.
    const int idx = AddItem(m, 2);
    if (c.before) c.before(Gen(kZhang));
    EXPECT_EQ(ApplyItem(kZhang, idx), c.outcome);
    EXPECT_EQ(Held(idx), c.used ? 1 : 2);
    if (c.after) c.after(Gen(kZhang));
  }
}

TEST_F(MorvuRulesTest, AWeaponUpgradeWaitsForTheLevelThenSwapsTheWeaponWithoutTouchingTheStock) {
  const int next = AddItem(Wear("青锋剑改", "JEWEL_WEAPON", 7), 0);
  Item(next).Level = 5;
  Item(0).STR = 2;
  // Upgrade counts items from 1, so the weapon at index next is written as next + 1.
  Item(0).Upgrade = next + 1;
  // The bonus of the worn weapon is entered by hand, since the upgrade takes it off before adding
  // the new one.
  Gen(kZhang).AddSTR = 2;  // from 青锋剑
  Morvu stone = Misc("砺石");
  stone.UpgradeClass = 2;
  const int idx = AddItem(stone, 2);
  Stock(0, 1);

  // 张三 is below the new weapon's level of 5, so nothing changes and the stone is kept for later.
  EXPECT_EQ(ApplyItem(kZhang, idx), std::nullopt);
  EXPECT_EQ(Gen(kZhang).Weapon, "青锋剑");
  EXPECT_EQ(Held(idx), 2);

  Gen(kZhang).Level = 5;
  EXPECT_EQ(ApplyItem(kZhang, idx), (ItemOutcome{'E', "青锋剑成功升级为青锋剑改!"}));
  EXPECT_EQ(Gen(kZhang).Weapon, "青锋剑改");
  // 2 - 2 + 7 = 7: the old weapon's strength goes and the new one's comes in.
  EXPECT_EQ(Gen(kZhang).AddSTR, 7);
  EXPECT_EQ(Held(idx), 1);
  // The old weapon does not come back and the new one is not taken from the stock.
  EXPECT_EQ(Held(0), 1);
  EXPECT_EQ(Held(next), 0);
}

// Shows that a horse upgrade which finds no next horse does not refuse the item: the skill rule
// behind it still applies and uses the item up.
TEST_F(MorvuRulesTest, AHorseUpgradeWithoutANextHorseGoesOnWithTheOtherRules) {
  struct Case {
    const char* what;
    std::function<void()> horse;
  };
  const std::vector<Case> cases = {
      {"no next horse", [] {}},
      {"a horse that is no item", [] { Gen(kZhang).Horse = "无名马"; }},
      {"a next horse past the table", [] { Item(1).Upgrade = 99; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MorvuWorld();
    c.horse();
    // Read after the case has run, because one case changes the horse's name.
    const std::string horse = Gen(kZhang).Horse;
    Morvu m = Misc("马鞭");
    m.UpgradeClass = 1;
    // The second effect that the item falls through to. Slot 2 is empty, so the message names no
    // old skill.
    m.Skill = 1;
    m.SkillItem = 2;
    const int idx = AddItem(m);
    EXPECT_EQ(ApplyItem(kZhang, idx), (ItemOutcome{'F', "成功更换为技1!"}));
    EXPECT_EQ(Gen(kZhang).Horse, horse);
    EXPECT_EQ(Held(idx), 0);
  }
}

TEST_F(MorvuRulesTest, EquippingTakingOffAndOtherTypes) {
  Stock(4, 1);
  // 宝弓 over 青锋剑: the old weapon goes back to the stock.
  EXPECT_EQ(ApplyItem(kZhang, 4), ItemOutcome{});
  EXPECT_EQ(Gen(kZhang).Weapon, "宝弓");
  EXPECT_EQ(Held(4), 0);
  // None was in stock before, so this one is the weapon he had been wearing.
  EXPECT_EQ(Held(0), 1);
  // None left: nothing is handed out, the stock never goes below 0.
  EXPECT_EQ(ApplyItem(kZhang, 4), std::nullopt);
  EXPECT_EQ(Held(4), 0);

  Stock(2, 1);
  EXPECT_EQ(ApplyItem(kZhang, 2), ItemOutcome{});
  EXPECT_EQ(Gen(kZhang).Thing, "玉佩");
  EXPECT_EQ(campaign::DischargeThing(kZhang), ItemOutcome{});
  EXPECT_EQ(Gen(kZhang).Thing, "");
  EXPECT_EQ(Held(2), 1);
  // Nothing is worn any more, so a second call is refused and cannot add another 玉佩 to the stock.
  EXPECT_EQ(campaign::DischargeThing(kZhang), std::nullopt);

  // A type the screen does not know only refreshes.
  Morvu odd = Wear("怪物", "JEWEL_ODD", 5);
  const int oddIdx = AddItem(odd);
  // The default outcome counts as done, not refused, although nothing is equipped and the stock
  // stays at 1.
  EXPECT_EQ(ApplyItem(kZhang, oddIdx), ItemOutcome{});
  EXPECT_EQ(Held(oddIdx), 1);

  for (int bad : {-1, 99}) EXPECT_EQ(ApplyItem(kZhang, bad), std::nullopt) << bad;
  // Item 0 is in stock since the exchange above, so it is the general's index that causes the
  // refusal.
  EXPECT_EQ(ApplyItem(99, 0), std::nullopt);
}

// ---- The comparison ----

struct CompareCase {
  const char* what;
  // The item is passed to CompareText directly and never enters the table or the stock.
  std::function<Morvu()> item;
  // Works on a copy of 张三 and may be null. The weapon upgrade case uses it to change the item
  // table instead.
  std::function<void(General&)> general;
  std::string text;
};

TEST_F(MorvuRulesTest, TheComparisonTextPiecesAndTheirLabels) {
  Item(0).STR = 5;  // 张三's 青锋剑: strength 5 and nothing else
  // Set above 100 so that a preview which followed these limits would show: 90 + 30 would read 120
  // instead of 100.
  data::Setup::Instance().loyalLimit = 150;
  data::Setup::Instance().spiritLimit = 150;
  const std::vector<CompareCase> cases = {
      {"a weapon with nothing against one with STR 5", [] { return Wear("木剑", "JEWEL_WEAPON"); }, nullptr,
       "武力 5 -> 0   "},
      {"every equipment value",
       [] {
         Morvu m = Wear("神剑", "JEWEL_WEAPON", 9);
         // A value equal on both sides gets no piece, and a negative one is shown with its sign.
         // Each piece ends in three spaces, the last one too.
         m.INT = 1, m.MaxHP = 20, m.MaxMP = -5, m.Speed = 3;
         return m;
       },
       nullptr, "武力 5 -> 9   智力 0 -> 1   体力上限 0 -> 20   技力上限 0 -> -5   速度 0 -> 3   "},
      {"a thing while none is worn",
       [] {
         // Without a worn thing the left side counts as 0, and the weapon's strength of 5 does not
         // enter into it.
         Morvu m = Wear("玉环", "JEWEL_THING");
         m.INT = 3, m.Speed = 2;
         return m;
       },
       nullptr, "智力 0 -> 3   速度 0 -> 2   "},
      {"a worn weapon that is no item", [] { return Wear("铁剑", "JEWEL_WEAPON", 4); },
       [](General& g) { g.Weapon = "失传之剑"; }, "武力 0 -> 4   "},
      {"HP 50 at 90 of 100",
       [] {
         // 90 + 50 would be 140, but the preview stops at his maximum of 100.
         Morvu m = Misc("药");
         m.HP = 50;
         return m;
       },
       [](General& g) { g.HP = 90; }, "体力 90 -> 100   "},
      {"Tire 30 at 10",
       [] {
         // 10 - 30 would be -20, but tiredness stops at 0.
         Morvu m = Misc("茶");
         m.Tire = 30;
         return m;
       },
       [](General& g) { g.Tire = 10; }, "疲劳 10 -> 0   "},
      // The previews stop at 100, whatever the rule limits are.
      {"loyalty and spirit",
       [] {
         Morvu m = Misc("酒");
         m.Loyal = 30, m.Spirit = 5;
         return m;
       },
       [](General& g) { g.Loyal = 90, g.Spirit = 60; }, "忠诚 90 -> 100   士气 60 -> 65   "},
      {"every consumable value in order",
       [] {
         Morvu m = Misc("丹");
         // Speed and BaseEXP get no piece for a consumable. MP goes from 98 to 100, not 103: the
         // old maximum limits it, even though the item raises the maximum to 110.
         m.STR = 2, m.INT = 1, m.HP = 5, m.MP = 5, m.MaxHP = 10, m.MaxMP = 10, m.Speed = 9, m.BaseEXP = 50;
         return m;
       },
       [](General& g) { g.BaseSTR = 40, g.AddSTR = 5, g.BaseINT = 30, g.HP = 80, g.MP = 98; },
       "武力 45 -> 47   智力 30 -> 31   体力 80 -> 85   技力 98 -> 100   体力上限 100 -> 110   技力上限 100 -> 110   "},
      {"a skill into an empty slot",
       [] {
         Morvu m = Misc("书");
         m.Skill = 2, m.SkillItem = 4;
         return m;
       },
       nullptr, "无 -> 技2   "},
      {"a skill for slot 9",
       [] {
         // ApplyItem refuses such a slot, but the preview still gives a text and treats the slot
         // as empty, whatever slot 1 holds.
         Morvu m = Misc("书");
         m.Skill = 2, m.SkillItem = 9;
         return m;
       },
       [](General& g) {
         g.Skill1 = {1, 1};
       },
       "无 -> 技2   "},
      {"a stratagem over slot 1",
       [] {
         Morvu m = Misc("策");
         m.WiseSkill = 3, m.WiseItem = 1;
         return m;
       },
       [](General& g) {
         g.WiseSkill1 = {0, 1};
       },
       "计1 -> 计3   "},
      {"a weapon upgrade",
       [] {
         Morvu m = Misc("砺石");
         m.UpgradeClass = 2;
         return m;
       },
       [](General&) { Item(0).Upgrade = 5; }, "青锋剑 -> 宝弓   "},
      {"a thing upgrade without a thing",
       [] {
         Morvu m = Misc("砺石");
         m.UpgradeClass = 3;
         return m;
       },
       nullptr, ""},
      {"a troop token",
       [] {
         Morvu m = Misc("兵符");
         m.Force = 2;
         return m;
       },
       nullptr, ""},
      {"another type", [] { return Wear("怪物", "JEWEL_ODD", 5); }, nullptr, ""},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy keeps what one case does to the general away from the next. The world itself is not
    // rebuilt, so the strength of 5 set at the top stays in force.
    General g = Gen(kZhang);
    if (c.general) c.general(g);
    EXPECT_EQ(CompareText(c.item(), g), c.text);
    // The item table is shared by all cases, so the upgrade that one of them sets is undone here.
    Item(0).Upgrade = -1;
  }
}

}  // namespace
