// The general detail screen on records outside their tables (hand-edited data, mod and save files), and on
// every general of the first scenario.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GeneralInfoTestSupport.h"
#include "RealData.h"

namespace {

using data::InfoBean::General;
using detailtest::DetailTest;

class GeneralPanelRecordsTest : public DetailTest {};

// Each case breaks one field of 张三 and names the text that shows the fallback.
TEST_F(GeneralPanelRecordsTest, AValueOutsideItsTableShowsItsFallback) {
  using Screen = ui::Common::GeneralInfo::GeneralPanel;
  struct Case {
    const char* what;
    std::function<void(General&)> change;
    std::function<std::string(Screen&)> shown;
    std::string expected;
  };
  auto info = [](int field) { return [field](Screen& s) { return s.infoPanel->ShownTexts().at(field); }; };
  const Case cases[] = {
      {"a city not in the table", [](General& g) { g.City = "无名城"; }, info(5), "---"},
      {"class 3", [](General& g) { g.Class = 3; }, info(12), "---"},
      {"class -1", [](General& g) { g.Class = -1; }, info(12), "---"},
      {"a passive skill past the table", [](General& g) { g.PassiveSkill = 7; }, info(16), "---"},
      {"a skill number past the table",
       [](General& g) {
         g.Skill1 = {1, 7};
       },
       [](Screen& s) { return s.magicPanel->magicTmpList[0]->text(); }, ""},
      {"skill number 0",
       [](General& g) {
         g.Skill2 = {1, 0};
       },
       [](Screen& s) { return s.magicPanel->magicTmpList[1]->text(); }, ""},
      {"a slot of one number", [](General& g) { g.Skill3 = {1}; },
       [](Screen& s) { return s.magicPanel->magicTmpList[2]->text(); }, ""},
      {"a stratagem number past the table",
       [](General& g) {
         g.WiseSkill1 = {1, 5};
       },
       [](Screen& s) { return s.wisePanel->wIseTmpList[0]->text() + "|" + s.wisePanel->wIseLevelTmpList[0]->text(); },
       "|"},
      {"a stratagem grade 7",
       [](General& g) {
         g.WiseSkill1 = {1, 4};
         data::Info::Instance().Wises().At(3).WiseLevel = 7;
       },
       [](Screen& s) { return s.wisePanel->wIseTmpList[0]->text() + "|" + s.wisePanel->wIseLevelTmpList[0]->text(); },
       "计4|"},
      {"a troop type missing from the table",
       [](General& g) {
         g.UseForce = "ZZ";
         g.Force = {"ZZ", "W1"};
       },
       [](Screen& s) {
         return std::to_string(s.armsPanel->page) +
                (s.armsPanel->armsFlagImg->GetObject().activeSelf() ? " marked" : "");
       },
       "0"},
      {"a property number past the texts",
       [](General& g) {
         g.HideProperties1 = {9, 1};
         g.HideProperties2 = {2, 1};
       },
       [](Screen& s) {
         s.infoPanel->specialBtn->Click();
         return s.specialPanel->nameTmpList[0]->text() + "|" + s.specialPanel->nameTmpList[1]->text();
       },
       "勇猛|"},
      {"a weapon that is no item", [](General& g) { g.Weapon = "假剑"; },
       [](Screen& s) {
         s.equipmentPanel->weaponBtn->Click();
         return s.equipmentPanel->weapnTmp->text() + (s.jewelPanel->IsOpen() ? " card" : "") +
                (s.equipmentPanel->weaponBtn->GetObject().GetBehaviour<engine::ui::Image>()->color().a == 0 ? "hidden"
                                                                                                            : "shown");
       },
       "hidden"},
      {"an item reserved for a general who does not exist",
       [](General&) {
         data::Info::Instance().Morvus().At(0).GeneralsExclusive = {99, 3};
       },
       [](Screen& s) {
         s.equipmentPanel->weaponBtn->Click();
         return s.jewelPanel->onlyOneTmp->text();
       },
       "张三 "},
      {"an upgrade past the item table", [](General&) { data::Info::Instance().Morvus().At(0).Upgrade = 40; },
       [](Screen& s) {
         s.equipmentPanel->weaponBtn->Click();
         return s.jewelPanel->upgradeTmp->text();
       },
       "无"},
      {"property numbers of an item past the texts",
       [](General&) {
         data::Info::Instance().Morvus().At(0).HideProperties = {0, 12, 0, 2};
       },
       [](Screen& s) {
         s.equipmentPanel->weaponBtn->Click();
         return s.jewelPanel->specialTmp->text();
       },
       "勇猛 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    detailtest::DetailWorld();
    c.change(Gen(2));
    ASSERT_NO_THROW(screen->OpenPanel(2));
    std::string shown;
    ASSERT_NO_THROW(shown = c.shown(*screen));
    EXPECT_EQ(shown, c.expected);
    while (!screen->ClosePanel()) {
    }
  }
}

// Every general of the first scenario, browsed with the next button from the first to the last: his texts,
// his item cards and his pop-ups, without a throw.
class ScenarioOneTest : public testsupport::RealDataTest<detailtest::DetailTest> {};

TEST_F(ScenarioOneTest, EveryGeneralCanBeShown) {
  data::Info::Reset();  // the fixture's small world out, the scenario in
  testsupport::LoadScenarioTables(0);
  data::Info& info = data::Info::Instance();
  const int count = info.GeneralCount();
  ASSERT_GT(count, 0);
  int at = 0;
  screen->OpenPanel(0);
  screen->SetButton(nullptr, [&] {
    if (at + 1 < count) screen->RefreshPanel(++at);
  });
  int rulers = 0;
  int cards = 0;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(info.Generals().At(i).Name);
    ASSERT_EQ(screen->gIdx, i);
    const General& g = info.Generals().At(i);
    std::vector<std::string> texts = screen->infoPanel->ShownTexts();
    EXPECT_EQ(texts.size(), 17u);
    if (info.kingIdx.Contains(g.Name)) {
      ++rulers;
      EXPECT_EQ(texts[3], "---");
    }
    const std::string& city = texts[5];
    EXPECT_TRUE(city == "---" || city.ends_with("城") || city.ends_with("关")) << city;
    EXPECT_NE(texts[12], "---");  // the data's classes are all known
    for (engine::ui::Button* button : {screen->equipmentPanel->weaponBtn.Get(), screen->equipmentPanel->horseBtn.Get(),
                                       screen->equipmentPanel->thingBtn.Get()}) {
      button->Click();
      if (screen->jewelPanel->IsOpen()) {
        ++cards;
        EXPECT_FALSE(screen->jewelPanel->nameTmp->text().empty());
        EXPECT_FALSE(screen->ClosePanel());
      }
    }
    screen->infoPanel->specialBtn->Click();
    EXPECT_FALSE(screen->ClosePanel());
    screen->infoPanel->bioBtn->Click();
    EXPECT_EQ(screen->biographyPanel->textTmp->text().substr(0, 8), "        ");
    EXPECT_FALSE(screen->ClosePanel());
    screen->infoPanel->nextBtn->Click();
  }
  EXPECT_GT(rulers, 0);
  EXPECT_GE(cards, 2 * count);  // weapon and horse for everyone in a campaign
  EXPECT_TRUE(screen->ClosePanel());
}

}  // namespace
