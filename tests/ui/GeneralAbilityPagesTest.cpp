// The ability pages of the general detail screen: troop types on two pages, formations, skills, stratagems
// and special properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneralInfoTestSupport.h"

namespace {

using detailtest::DetailTest;
using ui::Common::GeneralInfo::ArmsPanel;
using ui::Common::GeneralInfo::FormationPanel;

class AbilityPagesTest : public DetailTest {
 protected:
  explicit AbilityPagesTest(int forces = 20) : DetailTest(forces) {}
  ArmsPanel& Arms() { return *screen->armsPanel; }
  std::vector<std::string> ArmsLabels() {
    std::vector<std::string> out;
    for (const auto& t : Arms().armsTmpList) out.push_back(t->text());
    return out;
  }
  // The label the marker stands on, or -1 when it is hidden.
  int MarkedLabel() {
    engine::Object& flag = Arms().armsFlagImg->GetObject();
    if (!flag.activeSelf()) return -1;
    for (size_t i = 0; i < Arms().armsTmpList.size(); ++i)
      if (Arms().armsTmpList[i]->GetObject().localPosition().x == flag.localPosition().x) return static_cast<int>(i);
    return -2;
  }
  bool Switchable() { return Arms().changeBtn->GetObject().activeSelf(); }
  std::vector<bool> TogglesOn() { return {Arms().selectTogList[0]->isOn(), Arms().selectTogList[1]->isOn()}; }
  std::vector<std::string> Texts(const std::vector<engine::Handle<engine::ui::Text>>& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t->text());
    return out;
  }
};

// Troop type t's label text, as the fixture names it.
std::string TypeLabel(int t) { return t == 0 ? "弓\n\n兵" : "第" + std::to_string(t) + "营"; }

TEST_F(AbilityPagesTest, TheTroopPageOpensOnThePageOfTheTypeInUse) {
  data::InfoBean::General& g = Gen(2);
  g.Force = {"W0", "W15"};
  g.UseForce = "W15";
  screen->OpenPanel(2);
  EXPECT_EQ(Arms().page, 1);
  EXPECT_EQ(TogglesOn(), (std::vector<bool>{false, true}));
  EXPECT_EQ(MarkedLabel(), 2);
  std::vector<std::string> second;
  for (int t = 13; t < 20; ++t) second.push_back(TypeLabel(t));
  second.resize(13);  // the labels past the last type are empty
  EXPECT_EQ(ArmsLabels(), second);
  EXPECT_EQ(Arms().armsTmpList[2]->color(), ArmsPanel::kKnown);
  EXPECT_EQ(Arms().armsTmpList[0]->color(), ArmsPanel::kUnknown);

  Arms().changeBtn->Click();
  EXPECT_EQ(Arms().page, 0);
  EXPECT_EQ(TogglesOn(), (std::vector<bool>{true, false}));
  EXPECT_EQ(MarkedLabel(), -1);
  EXPECT_EQ(ArmsLabels().front(), "弓\n\n兵");  // two characters stacked
  EXPECT_EQ(ArmsLabels()[1], "第1营");          // three on one line
  EXPECT_EQ(Arms().armsTmpList[0]->color(), ArmsPanel::kKnown);
  EXPECT_EQ(Arms().armsTmpList[1]->color(), ArmsPanel::kUnknown);
  // Browsing to a general of the first page opens there, whatever page was shown.
  Arms().changeBtn->Click();
  Gen(3).UseForce = "W4";
  screen->RefreshPanel(3);
  EXPECT_EQ(Arms().page, 0);
  EXPECT_EQ(MarkedLabel(), 4);
}

TEST_F(AbilityPagesTest, ATypeHeLeadsButHasNotLearnedIsGreyAndMarked) {
  Gen(2).Force = {"W1"};
  Gen(2).UseForce = "W3";
  screen->OpenPanel(2);
  EXPECT_EQ(MarkedLabel(), 3);
  EXPECT_EQ(Arms().armsTmpList[3]->color(), ArmsPanel::kUnknown);
  EXPECT_EQ(Arms().armsTmpList[1]->color(), ArmsPanel::kKnown);
}

TEST_F(AbilityPagesTest, TheToggleStaysOutOfThePlayersHands) {
  screen->OpenPanel(2);
  EXPECT_FALSE(Arms().selectTogList[1]->IsInteractable());
}

// Tables of 10, 13 and 14 troop types.
class SmallTroopTableTest : public AbilityPagesTest {
 protected:
  void Load(int forces) {
    detailtest::DetailWorld(forces);
    Gen(2).UseForce = "W2";
    screen->OpenPanel(2);
  }
};

TEST_F(SmallTroopTableTest, TheSwitchShowsOnlyWithASecondPage) {
  Load(13);
  EXPECT_FALSE(Switchable());
  EXPECT_FALSE(Arms().selectTogList[0]->GetObject().parent()->activeSelf());
  std::vector<std::string> all;
  for (int t = 0; t < 13; ++t) all.push_back(TypeLabel(t));
  EXPECT_EQ(ArmsLabels(), all);

  screen->ClosePanel();
  Load(14);
  EXPECT_TRUE(Switchable());
  EXPECT_TRUE(Arms().selectTogList[0]->GetObject().parent()->activeSelf());
  Arms().changeBtn->Click();
  EXPECT_EQ(Arms().page, 1);
  std::vector<std::string> second(13);
  second[0] = TypeLabel(13);
  EXPECT_EQ(ArmsLabels(), second);
  EXPECT_EQ(MarkedLabel(), -1);

  screen->ClosePanel();
  Load(10);
  EXPECT_FALSE(Switchable());
  std::vector<std::string> first(13);
  for (int t = 0; t < 10; ++t) first[static_cast<size_t>(t)] = TypeLabel(t);
  EXPECT_EQ(ArmsLabels(), first);
  EXPECT_EQ(MarkedLabel(), 2);
}

TEST_F(AbilityPagesTest, OneFormationLabelPerFormationAndTheMarkerOnTheOneInUse) {
  FormationPanel& page = *screen->formationPanel;
  Gen(2).BattleArray = {"A", "C"};
  Gen(2).UseBattleArray = "C";
  screen->OpenPanel(2);
  int shown = 0;
  for (const auto& t : page.formationTmpList) shown += t->GetObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(Texts(page.formationTmpList).size() >= 3, true);
  EXPECT_EQ(page.formationTmpList[0]->text(), "鱼鳞阵");
  EXPECT_EQ(page.formationTmpList[2]->text(), "锋矢阵");
  EXPECT_EQ(page.formationTmpList[0]->color(), FormationPanel::kKnown);
  EXPECT_EQ(page.formationTmpList[1]->color(), FormationPanel::kUnknown);
  const float markerY = page.formationFlagImg->GetObject().localPosition().y;
  EXPECT_EQ(markerY, page.formationTmpList[2]->GetObject().localPosition().y);
  EXPECT_NE(markerY, page.formationTmpList[1]->GetObject().localPosition().y);
  // The rows stand one below the other.
  EXPECT_GT(page.formationTmpList[1]->GetObject().localPosition().y, markerY);

  // No formation of the table in use: the marker stays where it was.
  Gen(3).UseBattleArray = "Z";
  screen->RefreshPanel(3);
  EXPECT_EQ(page.formationFlagImg->GetObject().localPosition().y, markerY);
  EXPECT_TRUE(page.formationFlagImg->GetObject().activeSelf());
}

TEST_F(AbilityPagesTest, SkillsAndStratagemsShowFromTheirSlotsLevel) {
  data::InfoBean::General& g = Gen(2);
  g.Skill1 = {1, 2};
  g.Skill3 = {12, 5};
  g.WiseSkill1 = {1, 1};  // WiseLevel 0
  g.WiseSkill2 = {1, 2};
  g.WiseSkill4 = {5, 4};
  g.WiseSkill8 = {1, 3};
  g.Level = 11;
  screen->OpenPanel(2);
  EXPECT_EQ(Texts(screen->magicPanel->magicTmpList), (std::vector<std::string>{"技2", "", "", "", "", "", "", ""}));
  EXPECT_EQ(Texts(screen->wisePanel->wIseTmpList),
            (std::vector<std::string>{"计1", "计2", "", "计4", "", "", "", "计3"}));
  EXPECT_EQ(Texts(screen->wisePanel->wIseLevelTmpList),
            (std::vector<std::string>{"", "初", "", "高", "", "", "", "中"}));
  g.Level = 12;
  screen->RefreshPanel(2);
  EXPECT_EQ(screen->magicPanel->magicTmpList[2]->text(), "技5");
  // A slot emptied since: nothing of the earlier filling is left.
  g.Skill1 = {-1, -1};
  g.WiseSkill2 = {-1, -1};
  screen->RefreshPanel(2);
  EXPECT_EQ(screen->magicPanel->magicTmpList[0]->text(), "");
  EXPECT_EQ(screen->wisePanel->wIseTmpList[1]->text(), "");
  EXPECT_EQ(screen->wisePanel->wIseLevelTmpList[1]->text(), "");
}

TEST_F(AbilityPagesTest, SpecialRowsCloseUpAndShowTheChance) {
  data::InfoBean::General& g = Gen(2);
  g.HideProperties1 = {1, 40};
  g.HideProperties2 = {-1, -1};
  g.HideProperties3 = {3, 10};
  g.Probability = 30;
  screen->OpenPanel(2);
  screen->infoPanel->specialBtn->Click();
  ui::Common::GeneralInfo::SpecialPanel& page = *screen->specialPanel;
  ASSERT_TRUE(page.IsOpen());
  EXPECT_EQ(Texts(page.nameTmpList), (std::vector<std::string>{"回春", "铁壁", ""}));
  EXPECT_EQ(Texts(page.typeTmpList), (std::vector<std::string>{"恢复", "防御", ""}));
  EXPECT_EQ(Texts(page.infoTmpList), (std::vector<std::string>{"有30%的几率恢复体力", "30%防御，30%反击", ""}));
}

}  // namespace
