// The general detail screen's container and info page: the seventeen texts, browsing, the pop-up rule on
// every guarded button, closing one layer per call and the two backgrounds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GeneralInfoTestSupport.h"
#include "campaign/Controller.h"
#include "ui/hub/SceneLoader.h"

namespace {

using data::InfoBean::General;
using detailtest::DetailTest;
using ui::Common::GeneralInfo::InfoPanel;

// Checks the general detail screen by changing a general's record, opening the screen for that
// general, pressing buttons and reading back texts, open flags, indexes and background images.
// Records are changed before OpenPanel, and browse actions are handed to SetButton after it,
// because opening hides the browse buttons. Clicks() gives the number of click sounds since it was
// last called, so tests call it once to drop old sounds and again to count new ones. ClosePanel
// returns false while it takes pop-ups away and true once the page itself has closed.
class GeneralPanelTest : public DetailTest {
 protected:
  std::vector<std::string> Texts() { return screen->infoPanel->ShownTexts(); }
};

// Positions in the list that Texts() returns, from kName at 0 to kPassive at 16. They must keep
// the order in which the info page lists its texts, because the tests pick a text by this number
// alone; an entry put in the wrong place would shift the later ones onto their neighbours.
enum Field {
  kName,
  kKing,
  kLevel,
  kLoyalty,
  kTire,
  kCity,
  kWin,
  kStr,
  kInt,
  kSpirit,
  kExp,
  kSex,
  kType,
  kHealth,
  kMana,
  kSoldier,
  kPassive
};

// Several texts join two or more fields of the record, so the values differ enough for a swapped
// or forgotten part to show in the result.
TEST_F(GeneralPanelTest, TheSeventeenTextsOfAServingGeneral) {
  General& g = Gen(2);  // 张三 of 甲王, stationed in 甲城
  g.City = "甲城";
  g.Level = 4;
  g.Loyal = 85;
  g.Tire = 12;
  g.Win = 7;
  g.Lose = 2;
  g.BaseSTR = 70;
  g.AddSTR = 9;
  g.BaseINT = 40;
  g.AddINT = 3;
  g.Spirit = 66;
  g.EXP = 900;
  g.Sex = 1;
  g.Class = 1;
  g.HP = 80;
  g.HPMax = 120;
  g.MP = 10;
  g.MPMax = 30;
  g.SoldierCur = 300;
  g.KnightCur = 50;
  g.SoldierMax = 400;
  g.KnightMax = 100;
  g.PassiveSkill = 3;
  screen->OpenPanel(2);
  // The experience needed is asked of the controller for level 4, the level set above, so this
  // check follows the game's own experience rule instead of a fixed number.
  const std::string exp = "900/" + std::to_string(campaign::Controller::Instance().GetNextExp(4));
  // Strength is 70 + 9 = 79 and intelligence 40 + 3 = 43. Troops add soldiers and knights on both
  // sides of the slash: 300 + 50 = 350 of 400 + 100 = 500. A two-character name is spread with
  // four spaces, and a city's name gets 城 after it even when it already ends so.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"张    三", "甲王", "4", "85", "12", "甲城城", "7胜  2败", "79", "43",
                                               "66", exp, "女", "文官", "80/120", "10/30", "350/500", "技3"}));
  EXPECT_TRUE(screen->IsInfoOpen());
  EXPECT_TRUE(screen->blankObj->activeSelf());
}

// One field per case, on the general each case changes.
TEST_F(GeneralPanelTest, InfoTextsOfTheEdgeCases) {
  // One row of the table: change edits the record of the general numbered general, and expected is
  // the text that must then stand at position field.
  struct Case {
    const char* what;
    int general;
    std::function<void(General&)> change;
    Field field;
    std::string expected;
  };
  // Generals 0, 2 and 3 stand for a ruler, a serving general and a free one. The passive skill
  // rows test both sides of the limit: -1 and 0 give dashes, while 1 and 6 give a skill name. The
  // three-character name shows that the spreading of short names leaves longer ones as they are.
  const Case cases[] = {
      {"a ruler's loyalty", 0, [](General& g) { g.Loyal = 100; }, kLoyalty, "---"},
      {"a serving general's loyalty", 2, [](General& g) { g.Loyal = 64; }, kLoyalty, "64"},
      {"a free general's ruler", 3, [](General&) {}, kKing, "---"},
      {"a free general's city", 3, [](General&) {}, kCity, "---"},
      {"a general in a pass", 2, [](General& g) { g.City = "丙关"; }, kCity, "丙关关"},
      {"a general in a city", 2, [](General& g) { g.City = "乙城"; }, kCity, "乙城城"},
      {"three wins, no loss", 2, [](General& g) { g.Win = 3, g.Lose = 0; }, kWin, "3胜  0败"},
      {"level 1, no experience", 2, [](General& g) { g.Level = 1, g.EXP = 0; }, kExp, "0/120"},
      {"passive skill 0", 2, [](General& g) { g.PassiveSkill = 0; }, kPassive, "---"},
      {"passive skill -1", 2, [](General& g) { g.PassiveSkill = -1; }, kPassive, "---"},
      {"passive skill 1", 2, [](General& g) { g.PassiveSkill = 1; }, kPassive, "技1"},
      {"passive skill 6, the last", 2, [](General& g) { g.PassiveSkill = 6; }, kPassive, "技6"},
      {"a man", 2, [](General& g) { g.Sex = 0; }, kSex, "男"},
      {"a woman", 2, [](General& g) { g.Sex = 1; }, kSex, "女"},
      {"class 0", 2, [](General& g) { g.Class = 0; }, kType, "武将"},
      {"class 1", 2, [](General& g) { g.Class = 1; }, kType, "文官"},
      {"class 2", 2, [](General& g) { g.Class = 2; }, kType, "全能"},
      {"a three-character name", 2, [](General& g) { g.Name = "诸葛亮"; }, kName, "诸葛亮"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The world is set up anew for each row, so a change made by one row, such as Level = 1, can't
    // leak into the next. It has to come before Gen(), whose record the row then edits.
    detailtest::DetailWorld();
    c.change(Gen(c.general));
    screen->OpenPanel(c.general);
    EXPECT_EQ(Texts().at(c.field), c.expected);
    screen->ClosePanel();
  }
}

// A button is shown when its action is not null. The steps go from no actions to the next action
// alone and then to both, so each button is seen hidden and shown independently of the other.
TEST_F(GeneralPanelTest, BrowseButtonsShowOnlyForTheActionsGiven) {
  InfoPanel& info = *screen->infoPanel;
  screen->OpenPanel(2);
  EXPECT_FALSE(info.lastBtn->GetObject().activeSelf());
  EXPECT_FALSE(info.nextBtn->GetObject().activeSelf());
  screen->SetButton(nullptr, [] {});
  EXPECT_FALSE(info.lastBtn->GetObject().activeSelf());
  EXPECT_TRUE(info.nextBtn->GetObject().activeSelf());
  screen->SetButton([] {}, [] {});
  EXPECT_TRUE(info.lastBtn->GetObject().activeSelf());
  // Browsing keeps the buttons; opening anew hides them.
  screen->RefreshPanel(3);
  EXPECT_TRUE(info.nextBtn->GetObject().activeSelf());
  screen->OpenPanel(3);
  EXPECT_FALSE(info.lastBtn->GetObject().activeSelf());
  EXPECT_FALSE(info.nextBtn->GetObject().activeSelf());
}

// A list screen's browsing: its own position in its own list, no wrap-around.
TEST_F(GeneralPanelTest, NextBrowsesUnlessAPopupIsOpen) {
  // The caller owns the list and the position in it; the screen only runs the two actions.
  // Position 0 shows general 2, next moves to position 1 and general 3, and a further next finds 1
  // + 1 not below 2 and leaves the screen alone.
  const std::vector<int> list = {2, 3};
  size_t at = 0;
  screen->OpenPanel(list[at]);
  screen->SetButton(
      [&] {
        if (at > 0) screen->RefreshPanel(list[--at]);
      },
      [&] {
        if (at + 1 < list.size()) screen->RefreshPanel(list[++at]);
      });
  // Drops the sounds counted so far, so that the 1 expected below belongs to the biography button
  // alone.
  Clicks();
  screen->infoPanel->bioBtn->Click();
  ASSERT_TRUE(screen->biographyPanel->IsOpen());
  EXPECT_EQ(Clicks(), 1);
  screen->infoPanel->nextBtn->Click();
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(screen->gIdx, 2);
  EXPECT_EQ(Texts()[kName], "张    三");

  EXPECT_FALSE(screen->ClosePanel());  // the back action takes the biography away
  EXPECT_FALSE(screen->biographyPanel->IsOpen());
  screen->infoPanel->nextBtn->Click();
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(screen->gIdx, 3);
  EXPECT_EQ(Texts()[kName], "李    四");
  // The info page keeps its own index beside the screen's, and RefreshPanel has to move both.
  EXPECT_EQ(screen->infoPanel->gIdx, 3);
  // At the end of the list nothing moves.
  screen->infoPanel->nextBtn->Click();
  EXPECT_EQ(screen->gIdx, 3);
  screen->infoPanel->lastBtn->Click();
  EXPECT_EQ(screen->gIdx, 2);
}

// Under any pop-up, no guarded button does anything or makes a sound, but the page switch, which sounds.
TEST_F(GeneralPanelTest, EveryGuardedButtonWaitsForThePopupToClose) {
  using ui::PanelBase;
  struct Popup {
    const char* name;
    std::function<void()> open;
  };
  // Each pop-up is opened by its real button, so the test also depends on general 2 having a horse
  // to show.
  const Popup popups[] = {
      {"item card", [&] { screen->equipmentPanel->horseBtn->Click(); }},
      {"special properties", [&] { screen->infoPanel->specialBtn->Click(); }},
      {"biography", [&] { screen->infoPanel->bioBtn->Click(); }},
  };
  struct Guarded {
    const char* name;
    std::function<engine::ui::Button*()> button;
  };
  // The buttons are looked up when pressed, not when the table is built. Three pop-ups times seven
  // buttons make 21 combinations.
  const Guarded buttons[] = {
      {"previous", [&] { return screen->infoPanel->lastBtn.Get(); }},
      {"next", [&] { return screen->infoPanel->nextBtn.Get(); }},
      {"special", [&] { return screen->infoPanel->specialBtn.Get(); }},
      {"biography", [&] { return screen->infoPanel->bioBtn.Get(); }},
      {"weapon", [&] { return screen->equipmentPanel->weaponBtn.Get(); }},
      {"horse", [&] { return screen->equipmentPanel->horseBtn.Get(); }},
      {"page switch", [&] { return screen->armsPanel->changeBtn.Get(); }},
  };
  Gen(2).UseForce = "W15";
  for (const Popup& popup : popups) {
    for (const Guarded& guarded : buttons) {
      SCOPED_TRACE(std::string(popup.name) + " open, " + guarded.name + " pressed");
      int browsed = 0;
      // Each combination opens the screen anew, and SetButton follows because OpenPanel would hide
      // previous and next again.
      screen->OpenPanel(2);
      screen->SetButton([&] { ++browsed; }, [&] { ++browsed; });
      popup.open();
      Clicks();
      std::vector<bool> openBefore = {screen->jewelPanel->IsOpen(), screen->specialPanel->IsOpen(),
                                      screen->biographyPanel->IsOpen()};
      // The open flags alone can't tell whether the weapon button replaced the horse's card, since
      // the card panel would be open either way. The name on the card shows it, as the page number
      // does for the page switch.
      const std::string card = screen->jewelPanel->nameTmp->text();
      const int page = screen->armsPanel->page;
      // The press itself must be accepted, so that the lack of any effect comes from the button's
      // action holding back.
      ASSERT_TRUE(guarded.button()->Click());
      EXPECT_EQ(Clicks(), std::string(guarded.name) == "page switch" ? 1 : 0);
      EXPECT_EQ(browsed, 0);
      EXPECT_EQ((std::vector<bool>{screen->jewelPanel->IsOpen(), screen->specialPanel->IsOpen(),
                                   screen->biographyPanel->IsOpen()}),
                openBefore);
      EXPECT_EQ(screen->jewelPanel->nameTmp->text(), card);
      EXPECT_EQ(screen->armsPanel->page, page);
      // Takes away the pop-up and then the page, so the next combination starts from a closed
      // screen.
      while (!screen->ClosePanel()) {
      }
    }
  }
}

// The order is special properties, biography, item card and then the page. The first three calls
// return false and leave the page open; the fourth returns true.
TEST_F(GeneralPanelTest, ClosePanelClosesOneLayerPerCall) {
  screen->OpenPanel(2);
  // The buttons never stack pop-ups; opened by hand, all three close in their order.
  screen->specialPanel->OpenPanel();
  screen->biographyPanel->OpenPanel(2);
  screen->jewelPanel->SetJewel("青锋剑");
  auto open = [&] {
    return std::vector<bool>{screen->specialPanel->IsOpen(), screen->biographyPanel->IsOpen(),
                             screen->jewelPanel->IsOpen(), screen->IsInfoOpen()};
  };
  EXPECT_EQ(open(), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(screen->ClosePanel());
  EXPECT_EQ(open(), (std::vector<bool>{false, true, true, true}));
  EXPECT_FALSE(screen->ClosePanel());
  EXPECT_EQ(open(), (std::vector<bool>{false, false, true, true}));
  EXPECT_FALSE(screen->ClosePanel());
  EXPECT_EQ(open(), (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(screen->ClosePanel());
  EXPECT_EQ(open(), (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(screen->blankObj->activeSelf());
  // The last call must close the sub-pages along with the info page, not merely hide the blank
  // object.
  for (ui::PanelBase* page :
       {static_cast<ui::PanelBase*>(screen->equipmentPanel.Get()), static_cast<ui::PanelBase*>(screen->armsPanel.Get()),
        static_cast<ui::PanelBase*>(screen->magicPanel.Get()), static_cast<ui::PanelBase*>(screen->wisePanel.Get()),
        static_cast<ui::PanelBase*>(screen->formationPanel.Get())})
    EXPECT_FALSE(page->IsOpen());
  // The container's own object stays on.
  EXPECT_TRUE(screen->GetObject().activeSelf());
}

// OpenTexPanel gives the texture in both scenes tried. OpenPanel goes by the scene: plain in IA
// and Surrender, textured in Map.
TEST_F(GeneralPanelTest, TexturedOrPlainBackgroundByOpeningAndScene) {
  struct Case {
    ui::SceneType scene;
    bool textured;
    bool expectTexture;
  };
  const Case cases[] = {
      {ui::SceneType::IA, false, false}, {ui::SceneType::IA, true, true},  {ui::SceneType::Surrender, false, false},
      {ui::SceneType::Map, false, true}, {ui::SceneType::Map, true, true},
  };
  // With an empty list the loop over the images would check nothing and the test would pass.
  ASSERT_FALSE(screen->bgImage.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.textured ? "OpenTexPanel" : "OpenPanel") + " in scene " +
                 std::to_string(static_cast<int>(c.scene)));
    // The scene is set before opening, since the opening call is what picks the background.
    ui::SceneLoader::currentScene = c.scene;
    if (c.textured) {
      screen->OpenTexPanel(2);
    } else {
      screen->OpenPanel(2);
    }
    for (const auto& image : screen->bgImage) {
      if (c.expectTexture) {
        EXPECT_EQ(image->sprite(), hub->textureSprite);
        EXPECT_EQ(image->color(), engine::Color::White());
      } else {
        EXPECT_EQ(image->sprite(), nullptr);
        EXPECT_EQ(image->color(), hub->blueColor);
      }
    }
    screen->ClosePanel();
  }
}

// The biography text is indented by eight spaces, the name is spread as on the info page, and the
// portrait must be fully opaque.
TEST_F(GeneralPanelTest, TheBiographyPageOfAGeneral) {
  Gen(2).Biography = "少有大志。";
  screen->OpenPanel(2);
  screen->infoPanel->bioBtn->Click();
  ui::Common::GeneralInfo::BiographyPanel& page = *screen->biographyPanel;
  EXPECT_EQ(page.nameTmp->text(), "张    三");
  EXPECT_EQ(page.textTmp->text(), "        少有大志。");
  EXPECT_EQ(page.faceLoader->GetObject().GetBehaviour<engine::ui::Image>()->color().a, 1);
}

}  // namespace
