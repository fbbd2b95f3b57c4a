// The tournament played through its scene with taps on the first scenario: every duel skipped but one, which
// is watched through a stand-in battle; the closing dialogue and the way back to internal affairs; a
// tournament without enough entrants; and the screen mid-bracket.
#include <gtest/gtest.h>

#include <set>

#include "SoloSceneTestSupport.h"

namespace solotest {
namespace {

using campaign::GeneralMatch;
using campaign::WarSide;
using SoloScene::SoloGeneralItem;
using SoloScene::SoloSceneController;

// The lit markers of a bracket.
std::set<size_t> Lit(const std::vector<engine::Handle<engine::Object>>& markers) {
  std::set<size_t> lit;
  for (size_t k = 0; k < markers.size(); ++k)
    if (markers[k]->activeSelf()) lit.insert(k);
  return lit;
}

TEST_F(SoloSceneTest, ATournamentOfSkippedDuelsAndOneWatchedEndsBackInInternalAffairs) {
  SoloSceneController& c = Open();
  ASSERT_EQ(State().generalMatchList.size(), 16u);
  ASSERT_EQ(c.topGenerals.size(), 8u);
  ASSERT_EQ(c.topWar.size(), 7u);
  EXPECT_EQ(DialogueText(), SoloSceneController::kOpening);
  EXPECT_FALSE(c.warBtn->interactable()) << "the duel waits for the opening";
  Continue();
  ASSERT_TRUE(c.warBtn->interactable());

  int duels = 0;
  int watchedAt = 4;  // the fifth duel: the second round of the upper bracket
  GeneralMatch watchedLeft{}, watchedRight{};
  // The scene is built anew on the way back from the battle: its controller is looked up every time.
  while (duels < 20 && Ctrl().warBtn->interactable()) {
    EXPECT_EQ(Lit(Ctrl().topWar).size() + Lit(Ctrl().downWar).size(), State().side == WarSide::Center ? 0u : 1u);
    TapDuel();
    ASSERT_TRUE(DialogueWaits());
    const std::string left = State().GetGeneralInfo(Db(), WarSide::Left).Name;
    const std::string right = State().GetGeneralInfo(Db(), WarSide::Right).Name;
    EXPECT_EQ(DialogueText(), SoloSceneController::AnnounceText(State().side == WarSide::Center, left, right));
    EXPECT_TRUE(campaign::War::Instance().isSolo);
    if (duels == watchedAt) {
      watchedLeft = State().LeftEntry();
      watchedRight = State().RightEntry();
      Continue();  // watch it
      EXPECT_TRUE(State().isMatchBegin);
      Run(60);  // to the battle, its scripted end, and back
      ASSERT_EQ(StandInBattle::fought, 1);
      ASSERT_EQ(ui::SceneLoader::currentScene, ui::SceneType::Solo);
    } else {
      TapJump();
    }
    ++duels;
    if (DialogueWaits()) break;  // the closing dialogue
  }
  EXPECT_EQ(duels, 15);
  SoloSceneController& back = Ctrl();
  ASSERT_TRUE(DialogueWaits());
  // The watched duel's left entry lost (the stand-in's loser): he is shown beaten in the upper rows.
  EXPECT_EQ(watchedLeft.round, 2);
  bool shownBeaten = false;
  for (size_t k = 0; k < 8; ++k)
    if (State().topGeneralList[k].gIdx == watchedLeft.gIdx)
      shownBeaten = back.topGenerals[k]->nameTmp->text() == SoloGeneralItem::kBeaten;
  EXPECT_TRUE(shownBeaten);

  const campaign::Tournament::Finalists f = State().GetFinalists();
  const int championStr = Db().GetGeneralInfo(f.champion).AddSTR;
  const int championHPMax = Db().GetGeneralInfo(f.champion).HPMax;
  EXPECT_EQ(DialogueText(), SoloSceneController::ClosingText(Db().GetGeneralInfo(f.champion).Name,
                                                             Db().GetGeneralInfo(f.runnerUp).Name));
  Continue();
  Run(30);
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::IA);
  EXPECT_EQ(State().matchState, 0);
  EXPECT_FALSE(State().isMatchBegin);
  EXPECT_EQ(Db().GetGeneralInfo(f.champion).AddSTR, championStr + 1);
  EXPECT_EQ(Db().GetGeneralInfo(f.champion).HPMax, championHPMax + 5);
  EXPECT_EQ(Db().GetGeneralInfo(watchedRight.gIdx).SoldierCur, Db().GetGeneralInfo(watchedRight.gIdx).SoldierMax);
}

TEST_F(SoloSceneTest, TooFewEntrantsCancelTheTournament) {
  // Only one general still serves a ruler.
  bool kept = false;
  for (data::InfoBean::General& g : Db().Generals()) {
    if (g.King.empty()) continue;
    if (kept) g.King.clear();
    kept = true;
  }
  SoloSceneController& c = Open();
  EXPECT_EQ(DialogueText(), SoloSceneController::kTooFew);
  EXPECT_FALSE(c.warBtn->interactable());
  Continue();
  Run(30);
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::IA);
  EXPECT_EQ(State().matchState, 0);
  EXPECT_TRUE(State().generalMatchList.empty());
}

TEST_F(SoloSceneTest, TheScreenMidBracket) {
  SoloSceneController& c = Open();
  Continue();
  for (int i = 0; i < 5; ++i) {
    TapDuel();
    TapJump();
  }
  // Round one and the first duel of round two are over: five entries beaten, the next duel's marker lit.
  EXPECT_EQ(Lit(c.topWar), (std::set<size_t>{5}));
  int beaten = 0;
  for (const engine::Handle<SoloGeneralItem>& row : c.topGenerals)
    if (row->nameTmp->text() == SoloGeneralItem::kBeaten) {
      ++beaten;
      EXPECT_EQ(row->faceImg->color().r, SoloGeneralItem::kBeatenTint.r);
    }
  EXPECT_EQ(beaten, 5);
  Shoot("solo_scene.png");
}

}  // namespace
}  // namespace solotest
