// The formation, row and stratagem pickers of the battle front.
#include <gtest/gtest.h>

#include <string>

#include "FrontSceneTestSupport.h"
#include "engine/ui/Text.h"

namespace {

using fronttest::FrontSceneTest;
namespace InfoBean = data::InfoBean;
using ToWarScene::ToWarSceneView;
using ToWarScene::War;

// These tests open the battle front, reach each picker through its menu button and compare labels,
// colours and enabled buttons with the data behind them. A choice writes the formation to the
// general, but the row and the stratagem to the war; it then renews the text on the front and
// closes the panel. Generals and scripted draws have to be ready before Open, because opening the
// front already draws the fighting pair. The pickers read their data again each time they are
// shown, which several tests use by changing it in between.
engine::Color ColourOf(const engine::Handle<engine::ui::Button>& button) {
  return button->GetObject().GetBehaviourInChildren<engine::ui::Text>(true)->color();
}
std::string LabelOf(const engine::Handle<engine::ui::Button>& button) {
  return button->GetObject().GetBehaviourInChildren<engine::ui::Text>(true)->text();
}
// Compares without tolerance, as the pickers are expected to assign the named colours unchanged.
bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class FrontPickersTest : public FrontSceneTest {
 protected:
  // The attack on 邺 with 张辽 fighting: he knows formations A and C and uses C.
  ToWarSceneView& OpenWithZhang() {
    InfoBean::General& zhang = G("张辽");
    zhang.BattleArray = {"A", "C"};
    zhang.UseBattleArray = "C";
    zhang.Level = 10;
    Attack();
    // The two draws choose the pair, left before right; the second 0 makes 张辽, first in the
    // player's list, the fighter.
    rng.draws = {0, 0};
    return Open();
  }
};

TEST_F(FrontPickersTest, TheFormationPickerOffersTheKnownFormations) {
  ToWarSceneView& v = OpenWithZhang();
  Menu(v, ToWarSceneView::kFormation).Click();
  ToWarScene::FormationMenuPanel& menu = *v.formationPanel->menuPanel;
  ASSERT_TRUE(menu.IsOpen());
  ASSERT_GE(menu.formationBtnList.size(), 3u);
  // Button i stands for the letter A + i: he knows A and C, so button 1, which is B, is disabled.
  const bool known[] = {true, false, true};
  const char* names[] = {"鱼鳞阵", "鹤翼阵", "锋矢阵"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(menu.formationBtnList[i]->interactable(), known[i]) << i;
    EXPECT_EQ(LabelOf(menu.formationBtnList[i]), names[i]);
  }
  for (size_t i = 3; i < menu.formationBtnList.size(); ++i)
    EXPECT_FALSE(menu.formationBtnList[i]->GetObject().activeSelf()) << "no formation " << i << " in the table";
  // The three colours tell the states apart: C is in use, B is unknown, and A is known but not in
  // use.
  EXPECT_TRUE(Same(ColourOf(menu.formationBtnList[2]), ToWarScene::kChosenColor));
  EXPECT_TRUE(Same(ColourOf(menu.formationBtnList[1]), ToWarScene::kGreyColor));
  EXPECT_TRUE(Same(ColourOf(menu.formationBtnList[0]), engine::Color::White()));
  EXPECT_EQ(menu.formationFlagImg->GetObject().localPosition().y,
            menu.formationBtnList[2]->GetObject().localPosition().y);

  // The click stores the letter, not the button index, and moves marker and colour at once,
  // without reopening the picker.
  menu.formationBtnList[0]->Click();
  EXPECT_EQ(G("张辽").UseBattleArray, "A");
  EXPECT_EQ(TextOf(v.rightWarItem->formationTmp), "鱼鳞阵");
  EXPECT_FALSE(v.InPanel());
  EXPECT_EQ(menu.formationFlagImg->GetObject().localPosition().y,
            menu.formationBtnList[0]->GetObject().localPosition().y);
  EXPECT_TRUE(Same(ColourOf(menu.formationBtnList[0]), ToWarScene::kChosenColor));
}

TEST_F(FrontPickersTest, AFormationCodeThatMatchesNothingMovesNoMarker) {
  ToWarSceneView& v = OpenWithZhang();
  Menu(v, ToWarSceneView::kFormation).Click();
  ToWarScene::FormationMenuPanel& menu = *v.formationPanel->menuPanel;
  // The first opening has put the marker beside C; this height has to survive the reopening.
  const float markerY = menu.formationFlagImg->GetObject().localPosition().y;
  // Closes the picker, so that the next menu click shows it anew and meets the code Z.
  v.sceneCtrl->OnReturn();
  G("张辽").UseBattleArray = "Z";
  Menu(v, ToWarSceneView::kFormation).Click();
  EXPECT_EQ(menu.formationFlagImg->GetObject().localPosition().y, markerY);
  EXPECT_TRUE(Same(ColourOf(menu.formationBtnList[2]), ToWarScene::kChosenColor)) << "colours are left as they were";
}

TEST_F(FrontPickersTest, TheRowPickerWritesTheRowOfThePlayersGeneral) {
  ToWarSceneView& v = OpenWithZhang();
  War& war = War::Instance();
  Menu(v, ToWarSceneView::kPosition).Click();
  v.generalPosPanel->menuPanel->frontBtn->Click();
  // The list holds one row per general, 1 for front and 0 for back. 张辽 has index 0, so only that
  // entry changes.
  EXPECT_EQ(war.rightPos, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(TextOf(v.rightWarItem->generalPosTmp), "前列");
  EXPECT_FALSE(v.InPanel());
  // The first choice closed the panel, so it has to be opened again.
  Menu(v, ToWarSceneView::kPosition).Click();
  v.generalPosPanel->menuPanel->backBtn->Click();
  EXPECT_EQ(war.rightPos, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(TextOf(v.rightWarItem->generalPosTmp), "后列");
}

TEST_F(FrontPickersTest, TheFormationStaysWithTheGeneralAndTheRowOnlyWithTheWar) {
  ToWarSceneView& v = OpenWithZhang();
  Menu(v, ToWarSceneView::kFormation).Click();
  v.formationPanel->menuPanel->formationBtnList[0]->Click();
  Menu(v, ToWarSceneView::kPosition).Click();
  v.generalPosPanel->menuPanel->frontBtn->Click();
  // Ending this war and starting another shows where each choice lives: the general's record is
  // kept, while the rows start again at 0.
  ToWarScene::LoseWar(War::Instance());
  War& next = Attack();
  EXPECT_EQ(G("张辽").UseBattleArray, "A");
  EXPECT_EQ(next.rightPos, (std::vector<int>{0, 0, 0}));
}

TEST_F(FrontPickersTest, TheStratagemPickerListsTheUnlockedSlotsWithRepeats) {
  InfoBean::General& zhang = G("张辽");
  zhang.Level = 10;
  // Each pair is the level needed and a stratagem number counted from 1, so {1, 2} means index 1.
  // At level 10 the pair asking for 30 stays locked.
  zhang.WiseSkill1 = {1, 1};
  zhang.WiseSkill2 = {1, 1};
  zhang.WiseSkill3 = {1, 2};
  zhang.WiseSkill4 = {30, 3};  // locked
  Attack();
  rng.draws = {0, 0, 0, 0};  // the pair, then the first entry of each side's list
  ToWarSceneView& v = Open();
  War& war = War::Instance();
  ASSERT_EQ(war.rightPolicy, 0);
  Menu(v, ToWarSceneView::kPolicy).Click();
  ToWarScene::PolicyMenuPanel& menu = *v.policyPanel->menuPanel;
  ASSERT_EQ(menu.policyBtnList.size(), 8u);
  // The three unlocked slots fill the first three buttons, repeats included; the locked one shows
  // as empty as the buttons after it.
  const char* labels[] = {"火计", "火计", "落石", "", "", "", "", ""};
  const char* levels[] = {"(初)", "(初)", "", "", "", "", "", ""};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(LabelOf(menu.policyBtnList[i]), labels[i]) << i;
    EXPECT_EQ(menu.policyLevelTmpList[i]->text(), levels[i]) << i;
    EXPECT_EQ(menu.policyBtnList[i]->interactable(), i < 3) << i;
  }
  // Buttons 0 and 1 both hold stratagem 0, the one in use, but only the first match is coloured.
  EXPECT_TRUE(Same(ColourOf(menu.policyBtnList[0]), ToWarScene::kChosenColor)) << "the first of the repeats";
  EXPECT_TRUE(Same(ColourOf(menu.policyBtnList[1]), engine::Color::White()));
  EXPECT_TRUE(Same(ColourOf(menu.policyBtnList[5]), ToWarScene::kGreyColor));

  // Button 2 holds the pair {1, 2}, so the war receives 2 - 1 = 1 and not the position of the
  // button.
  menu.policyBtnList[2]->Click();
  EXPECT_EQ(war.rightPolicy, 1);
  EXPECT_EQ(TextOf(v.rightArmyItem->policyTmp), "落石");
  EXPECT_EQ(TextOf(v.rightArmyItem->policyLevelTmp), "");  // level 0
  EXPECT_FALSE(v.InPanel());
  EXPECT_EQ(menu.policyFlagImg->GetObject().localPosition().y, menu.policyBtnList[2]->GetObject().localPosition().y);
  // An empty slot does nothing.
  Menu(v, ToWarSceneView::kPolicy).Click();
  // The handler is called directly because the button is disabled. Slot 5 lies past the three
  // filled ones, so the war keeps its stratagem and the panel stays open.
  menu.OnPolicyBtn(5);
  EXPECT_EQ(war.rightPolicy, 1);
  EXPECT_TRUE(v.InPanel());
}

TEST_F(FrontPickersTest, AStrategistWithoutStratagemsShowsOnlyEmptyButtons) {
  Attack();
  ToWarSceneView& v = Open();
  War& war = War::Instance();
  // rightWise is an index into the general table. It is changed after Open, so the picker must
  // look the strategist up when it is shown.
  war.rightWise = World().generalIdx.At("典韦");
  // Whatever the opening drew is kept, to show that the call below leaves it alone.
  const int policy = war.rightPolicy;
  Menu(v, ToWarSceneView::kPolicy).Click();
  ToWarScene::PolicyMenuPanel& menu = *v.policyPanel->menuPanel;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(LabelOf(menu.policyBtnList[i]), "");
    EXPECT_FALSE(menu.policyBtnList[i]->interactable());
    EXPECT_TRUE(Same(ColourOf(menu.policyBtnList[i]), ToWarScene::kGreyColor));
  }
  // With no entry to point at the marker is hidden, whereas an unknown formation code leaves it
  // where it was.
  EXPECT_FALSE(menu.policyFlagImg->GetObject().activeSelf());
  menu.OnPolicyBtn(0);
  EXPECT_EQ(war.rightPolicy, policy);
}

}  // namespace
