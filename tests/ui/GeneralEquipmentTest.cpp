// The equipment page and the item card of the general detail screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GeneralInfoTestSupport.h"

namespace {

using data::InfoBean::Morvu;
using detailtest::DetailTest;

class GeneralEquipmentTest : public DetailTest {
 protected:
  ui::Common::GeneralInfo::EquipmentPanel& Page() { return *screen->equipmentPanel; }
  ui::Common::GeneralInfo::JewelPanel& Card() { return *screen->jewelPanel; }
  static Morvu& Item(int idx) { return data::Info::Instance().Morvus().At(idx); }
  static engine::ui::Image& PictureOf(engine::ui::Button& button) {
    return *button.GetObject().GetBehaviour<engine::ui::Image>();
  }
  std::vector<std::string> CardTexts() {
    std::vector<std::string> out;
    for (const auto* t : {&Card().nameTmp, &Card().onlyStrTmp, &Card().levelTmp, &Card().commonTmp, &Card().strTmp,
                          &Card().intTmp, &Card().healthTmp, &Card().manaTmp, &Card().speedTmp, &Card().specialTmp,
                          &Card().onlyOneTmp, &Card().upgradeTmp})
      out.push_back((*t)->text());
    return out;
  }
};

TEST_F(GeneralEquipmentTest, AnEmptyThingSlotShowsNothingAndOpensNothing) {
  screen->OpenPanel(2);  // 张三: 青锋剑, 的卢马, no thing
  EXPECT_EQ(Page().weapnTmp->text(), "青锋剑");
  EXPECT_EQ(Page().horseTmp->text(), "的卢马");
  EXPECT_EQ(Page().thingTmp->text(), "");
  EXPECT_EQ(PictureOf(*Page().weaponBtn).color().a, 1);
  EXPECT_EQ(PictureOf(*Page().thingBtn).color().a, 0);
  Clicks();
  Page().thingBtn->Click();
  EXPECT_FALSE(Card().IsOpen());
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(GeneralEquipmentTest, ASecondItemWaitsUntilTheCardIsClosed) {
  screen->OpenPanel(2);
  Page().horseBtn->Click();
  ASSERT_TRUE(Card().IsOpen());
  EXPECT_EQ(Card().nameTmp->text(), "的卢马");
  EXPECT_EQ(Clicks(), 1);
  Page().weaponBtn->Click();
  EXPECT_EQ(Card().nameTmp->text(), "的卢马");
  EXPECT_EQ(Clicks(), 0);
  EXPECT_FALSE(screen->ClosePanel());
  EXPECT_FALSE(Card().IsOpen());
  Page().weaponBtn->Click();
  EXPECT_TRUE(Card().IsOpen());
  EXPECT_EQ(Card().nameTmp->text(), "青锋剑");
}

// Name, 唯一/普通, level, 通用, strength, intellect, HP, MP, speed, properties, reserved for, upgrade.
TEST_F(GeneralEquipmentTest, TheCardDescribesTheItem) {
  struct Case {
    const char* what;
    int item;
    std::function<void(Morvu&)> change;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a unique level 7 item with strength 12 only",
       0,
       [](Morvu& m) {
         m.Attrib = "ONLYONE", m.Level = 7, m.STR = 12;
         m.INT = m.MaxHP = m.MaxMP = m.Speed = 0;
       },
       {"青锋剑", "唯一", "level 7", "通用", "12", "", "", "", "", "无", "无", "无"}},
      {"every bonus, properties from the second and fourth numbers",
       1,
       [](Morvu& m) {
         m.STR = 1, m.INT = 3, m.MaxHP = 50, m.MaxMP = 20, m.Speed = 5;
         m.HideProperties = {1, 2, 3, 4};
       },
       {"的卢马", "普通", "level 1", "通用", "1", "3", "50", "20", "5", "勇猛 神速 ", "无", "无"}},
      {"three property numbers: only the second one",
       1,
       [](Morvu& m) {
         m.HideProperties = {4, 1, 3};
       },
       {"的卢马", "普通", "level 1", "通用", "1", "", "", "", "", "回春 ", "无", "无"}},
      {"reserved for general 3 and -1",
       0,
       [](Morvu& m) {
         m.GeneralsExclusive = {3, -1};
       },
       {"青锋剑", "普通", "level 1", "通用", "1", "", "", "", "", "无", "张三 ", "无"}},
      {"reserved for -1 only",
       0,
       [](Morvu& m) { m.GeneralsExclusive = {-1}; },
       {"青锋剑", "普通", "level 1", "通用", "1", "", "", "", "", "无", "无", "无"}},
      {"upgrades to item 5",
       0,
       [](Morvu& m) { m.Upgrade = 5; },
       {"青锋剑", "普通", "level 1", "通用", "1", "", "", "", "", "无", "无", "宝弓"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    detailtest::DetailWorld();
    c.change(Item(c.item));
    screen->OpenPanel(2);
    (c.item == 0 ? Page().weaponBtn : Page().horseBtn)->Click();
    ASSERT_TRUE(Card().IsOpen());
    EXPECT_EQ(CardTexts(), c.expected);
    EXPECT_EQ(Card().jewelLoader->GetObject().GetBehaviour<engine::ui::Image>()->color().a, 1);
    while (!screen->ClosePanel()) {
    }
  }
}

TEST_F(GeneralEquipmentTest, BrowsingRebindsTheButtonsToTheGeneralShown) {
  data::InfoBean::General& li = Gen(3);
  li.Weapon = "宝弓";
  li.Horse = "的卢马";
  li.Thing = "玉佩";
  screen->OpenPanel(2);
  screen->RefreshPanel(3);
  EXPECT_EQ(Page().weapnTmp->text(), "宝弓");
  EXPECT_EQ(Page().thingTmp->text(), "玉佩");
  EXPECT_EQ(PictureOf(*Page().thingBtn).color().a, 1);
  Page().weaponBtn->Click();
  EXPECT_EQ(Card().nameTmp->text(), "宝弓");
  screen->ClosePanel();
  Page().thingBtn->Click();
  EXPECT_EQ(Card().nameTmp->text(), "玉佩");
  // Back to a general without a thing: the thing button is empty again.
  screen->ClosePanel();
  screen->RefreshPanel(2);
  Page().thingBtn->Click();
  EXPECT_FALSE(Card().IsOpen());
  EXPECT_EQ(PictureOf(*Page().thingBtn).color().a, 0);
}

}  // namespace
