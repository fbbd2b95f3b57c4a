// The ends of a battle: each ending's closing line and cue, the results written when the winner's line is
// closed, the hand-over to the next scene, the first ending winning over later ones, and the instant-kill
// window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WarSceneTestSupport.h"
#include "battle/SkillHost.h"
#include "engine/Object.h"
#include "ui/assets/Sound.h"

namespace battletest {
namespace {

using campaign::WarSide;
using WarScene::WarSceneController;

enum class End { Death, Escape, SecKill, Time };

// Gives each kind of closing line a text of its own, so that the line shown tells which rule chose
// it, and registers the two scenes that may follow a battle as plain counters of how often they
// are entered.
class WarEndingTest : public WarSceneTest {
 protected:
  void SetUp() override {
    WarSceneTest::SetUp();
    data::InfoBean::Message& m = data::Info::Instance().Message();
    // One entry in each list leaves nothing to choose between, so a test can compare the spoken
    // line exactly.
    m.EscapeWin = {"escape"};
    m.CWinA = {"cwin"};
    m.KillWin = {"kill"};
    m.WarLater = {"later"};
    data::Info::Instance().Message2().LinesMS = {"ms1", "ms2"};
    // The loaders capture the fixture and count entries, which lets a test tell a single hand-over
    // from a repeated one.
    engine::World::Instance().RegisterScene("ToWar", [this](engine::Scene&) { ++toWar; });
    engine::World::Instance().RegisterScene("Solo", [this](engine::Scene&) { ++solo; });
  }
  // The host and what the factory captures are locals of a test's body, so both are unset here
  // before the base class tears down and before another test starts.
  void TearDown() override {
    battle::SetBattleHost(nullptr);
    battle::SetSkillHostFactory(nullptr);
    WarSceneTest::TearDown();
  }
  // Starts the chosen ending through the controller's own entry point. Death and flight share
  // WarOver and differ in its flag alone. The side passed is the loser's, while the line is spoken
  // by the other one.
  static void Finish(WarSceneController& ctrl, End end, WarSide loseSide) {
    switch (end) {
      case End::Death: ctrl.WarOver(loseSide, false); break;
      case End::Escape: ctrl.WarOver(loseSide, true); break;
      case End::SecKill: ctrl.SecKill(loseSide); break;
      case End::Time: ctrl.TimeOver(loseSide); break;
    }
  }
  WarScene::DialoguePanel& Dialogue(WarSceneController& ctrl) { return *ctrl.sceneView->dialoguePanel; }
  int toWar = 0;
  int solo = 0;
};

TEST_F(WarEndingTest, EachEndingSpeaksItsLineOnTheWinnersSide) {
  const std::vector<std::string>& boss = data::Info::Instance().Message2().LinesBossZC;
  // The cases below copy lines out of this table, up to index 17, so its size is checked before
  // they are built.
  ASSERT_GE(boss.size(), 22u);
  struct Case {
    const char* name;
    End end;
    WarSide loseSide;
    int leftSTR, rightSTR;
    // Counts from 1 into the two lines set up by the fixture: 2 picks "ms2", while 0 and 3 lie
    // outside the list and fall back to the ordinary kill line.
    int winnerMsLines;
    // Set on the left general, so it bears on the line only where the right side loses. A boss who
    // loses leaves the winner's ordinary line in place.
    int leftBoss;
    std::vector<std::string> lines;  // the line is one of these
  };
  const std::vector<Case> cases = {
      {"flight", End::Escape, WarSide::Left, 80, 40, 1, -1, {"escape"}},
      {"weak winner: 60 against 75", End::Death, WarSide::Right, 60, 75, 1, -1, {"cwin"}},
      {"65 against 75 is not below 75 - 10", End::Death, WarSide::Right, 65, 75, 1, -1, {"kill"}},
      {"time out", End::Time, WarSide::Right, 50, 50, 1, -1, {"later"}},
      {"instant kill, his own line", End::SecKill, WarSide::Left, 50, 50, 2, -1, {"ms2"}},
      {"instant kill without a line: 0", End::SecKill, WarSide::Left, 50, 50, 0, -1, {"kill"}},
      {"instant kill without a line: beyond", End::SecKill, WarSide::Right, 50, 50, 3, -1, {"kill"}},
      {"a type-8 boss wins on time", End::Time, WarSide::Right, 50, 50, 1, 8, {boss[16], boss[17]}},
      {"a type-2 boss kills", End::Death, WarSide::Right, 90, 50, 1, 2, {boss[12], boss[13]}},
      {"a boss that loses", End::Time, WarSide::Left, 50, 50, 1, 8, {"later"}},
      {"a boss of no band type", End::Death, WarSide::Right, 90, 50, 1, 9, {"kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    War().leftGeneral->BaseSTR = c.leftSTR;
    // With nothing added, the strengths compared are the case's own numbers.
    War().leftGeneral->AddSTR = 0;
    War().rightGeneral->BaseSTR = c.rightSTR;
    War().rightGeneral->AddSTR = 0;
    War().leftGeneral->Boss = c.leftBoss;
    data::InfoBean::General* winner = c.loseSide == WarSide::Left ? War().rightGeneral : War().leftGeneral;
    winner->MsLines = c.winnerMsLines;
    // The campaign data outlives each battle of the loop, and the flight in the first case leaves
    // this set.
    War().isEscape = false;
    WarSceneController& ctrl = Open();
    Finish(ctrl, c.end, c.loseSide);
    EXPECT_TRUE(ctrl.isOver);
    EXPECT_TRUE(ctrl.isPause);
    EXPECT_EQ(War().isEscape, c.end == End::Escape) << "written when the ending starts";
    EXPECT_EQ(ctrl.isLockRight, c.loseSide == WarSide::Left) << "the camera goes to the winner";
    EXPECT_EQ(ctrl.isLockLeft, c.loseSide != WarSide::Left);
    // Time enough for the camera to reach the winner and for his line to open.
    app.Step(300);
    ASSERT_TRUE(Dialogue(ctrl).IsOpen());
    EXPECT_EQ(Dialogue(ctrl).side, c.loseSide == WarSide::Left ? WarSide::Right : WarSide::Left);
    EXPECT_EQ(Dialogue(ctrl).nameText->text(), winner->Name);
    // A boss has two possible lines, so a match with either one passes.
    bool known = false;
    for (const std::string& line : c.lines) known = known || Dialogue(ctrl).log == line;
    EXPECT_TRUE(known) << Dialogue(ctrl).log;
    const ui::Sound& sound = ui::Sound::Instance();
    // The player holds the right side, so a beaten left general brings the victory cue. A defeat
    // may play either of two cues, hence the test for one or the other.
    if (c.loseSide == WarSide::Left)
      EXPECT_NE(sound.SoundSource("Sound/VICTORY"), nullptr);
    else
      EXPECT_TRUE(sound.SoundSource("Sound/DEATH") || sound.SoundSource("Sound/DEATH3"));
    EXPECT_EQ(War().loseSide, WarSide::None) << "written when the line is closed";
  }
}

// Records what the battle asks of the skills.
class RecordingSkills final : public battle::SkillHost {
 public:
  explicit RecordingSkills(std::vector<std::string>& log) : log_(log) {}
  // The entry notes whether the left modifier is still set at the moment of the call. As
  // RecGeneral clears it, the text shows which of the two steps came first.
  void CancelWaits() override {
    log_.push_back("CancelWaits" + std::string(campaign::War::Instance().leftAllApproach != 0 ? " before" : " after") +
                   " RecGeneral");
  }

 private:
  // Refers to the test's own vector, because the battle owns the recorder and the test reads the
  // log after the hand-over.
  std::vector<std::string>& log_;
};

// A host that reports a tournament match under way, which changes both the handling of the flags
// and the scene that follows.
class Tournament final : public battle::BattleHost {
 public:
  int state = 1;
  int matchState() const override { return state; }
};

TEST_F(WarEndingTest, ClosingTheLineWritesTheResultAndHandsOverOnce) {
  std::vector<std::string> log;
  battle::SetSkillHostFactory([&log] { return std::make_unique<RecordingSkills>(log); });
  // One general on the right, chosen by index 0, whose flag must turn false when his side loses.
  War().rightFlag = {true};
  War().rightId = 0;
  War().BakeGeneral();
  War().leftAllApproach = 1;  // a modifier that RecGeneral resets
  WarSceneController& ctrl = Open();
  // Handles can still be asked about an object that has been destroyed, as both generals are once
  // the next scene is loaded; plain pointers could not.
  engine::Handle<engine::Object> left(&ctrl.leftGeneral->GetObject());
  engine::Handle<engine::Object> right(&ctrl.rightGeneral->GetObject());
  // The endings that follow name the other side as loser, and one of them is a flight, so a later
  // ending that got through would show in the line, the losing side or the flight flag.
  ctrl.TimeOver(WarSide::Right);
  ctrl.WarOver(WarSide::Left, true);  // a flight after the time-out: ignored
  ctrl.SecKill(WarSide::Left);
  EXPECT_FALSE(War().isEscape);
  app.Step(300);
  EXPECT_EQ(Dialogue(ctrl).log, "later");
  // After 300 frames the line is written out, so one step closes it. Closing it is what writes the
  // losing side and clears the flag.
  Dialogue(ctrl).OnNext();
  EXPECT_EQ(War().loseSide, WarSide::Right);
  EXPECT_EQ(War().rightFlag, std::vector<bool>{false});
  EXPECT_EQ(log, std::vector<std::string>{"CancelWaits before RecGeneral"});
  EXPECT_EQ(War().leftAllApproach, 0) << "RecGeneral reset the modifiers";
  // Without arguments this is the hand-over itself. A second run would add another entry to the
  // log.
  ctrl.WarOver();
  EXPECT_EQ(log.size(), 1u) << "the hand-over runs once";
  app.Step(40);
  EXPECT_FALSE(left.Alive());
  EXPECT_FALSE(right.Alive());
  EXPECT_EQ(ui::SceneLoader::currentScene, campaign::SceneType::ToWar);
  EXPECT_EQ(toWar, 1);
  EXPECT_EQ(solo, 0);
}

TEST_F(WarEndingTest, InATournamentTheFlagsStayAndTheTournamentComesNext) {
  Tournament tournament;
  battle::SetBattleHost(&tournament);
  // The same set-up as in the ordinary ending, one general at index 0, but here the loser's flag
  // must stay true.
  War().leftFlag = {true};
  War().leftId = 0;
  WarSceneController& ctrl = Open();
  ctrl.WarOver(WarSide::Left, false);
  app.Step(300);
  Dialogue(ctrl).OnNext();
  EXPECT_EQ(War().loseSide, WarSide::Left);
  EXPECT_EQ(War().leftFlag, std::vector<bool>{true});
  app.Step(40);
  EXPECT_EQ(ui::SceneLoader::currentScene, campaign::SceneType::Solo);
  EXPECT_EQ(solo, 1);
  EXPECT_EQ(toWar, 0);
}

TEST_F(WarEndingTest, AnEndingDuringTheOpeningPanKeepsItsOwnLine) {
  WarSceneController& ctrl = Open();
  // Called straight after opening, while the camera is still on its opening pan. When the pan ends
  // it must not put a taunt in the place of the closing line.
  ctrl.TimeOver(WarSide::Right);
  app.Step(300);
  EXPECT_EQ(Dialogue(ctrl).side, WarSide::Left);
  EXPECT_EQ(Dialogue(ctrl).log, "later") << "the pan's end opens no taunt";
}

TEST_F(WarEndingTest, TheInstantKillWindowFillsOnlyOnceTheGeneralsHaveFought) {
  const int full = data::Setup::Instance().secKillTimeTick;
  WarSceneController& ctrl = Open();
  EXPECT_EQ(ctrl.secKillTime, full) << "starts full";
  EXPECT_TRUE(ctrl.IsSecKillTime());
  // Empties the window, so that the frames that follow show what fills it.
  ctrl.ResetSecKill();
  ctrl.SetResume();
  app.Step(10);
  EXPECT_EQ(ctrl.secKillTime, 0) << "nothing before the generals cross weapons";
  // From here each running frame adds 100, and three frames give 300. The pause holds the value
  // where it is.
  ctrl.isGeneralAttack = true;
  app.Step(3);
  EXPECT_EQ(ctrl.secKillTime, 300);
  ctrl.SetPause();
  app.Step(3);
  EXPECT_EQ(ctrl.secKillTime, 300) << "paused";
  ctrl.SetResume();
  // Fifty short of full, less than one frame's step, so an uncapped sum would pass the maximum.
  ctrl.secKillTime = full - 50;
  EXPECT_FALSE(ctrl.IsSecKillTime());
  app.Step(2);
  EXPECT_EQ(ctrl.secKillTime, full) << "capped";
  EXPECT_TRUE(ctrl.IsSecKillTime());
}

TEST_F(WarEndingTest, ReturnWalksTheMenusAndWaitsForTheDialogue) {
  WarSceneController& ctrl = Open();
  WarScene::WarSceneView& view = *ctrl.sceneView;
  app.Step(40);
  ASSERT_TRUE(view.dialoguePanel->IsOpen());
  ctrl.OnReturn();
  EXPECT_FALSE(view.menuPanel->IsOpen()) << "a dialogue is open: nothing";
  view.dialoguePanel->ClosePanel();
  app.Step(30);

  ctrl.OnReturn();  // over the paused battle: the command menu
  EXPECT_TRUE(view.menuPanel->IsOpen());
  EXPECT_TRUE(ctrl.isPause);
  view.skillPanel->OpenPanel();
  ctrl.OnReturn();  // the skill menu goes back to the command menu
  app.Step(30);
  EXPECT_FALSE(view.skillPanel->IsOpen());
  EXPECT_TRUE(view.menuPanel->IsOpen());
  ctrl.OnReturn();  // the command menu closes and the battle runs
  app.Step(30);
  EXPECT_FALSE(view.menuPanel->IsOpen());
  EXPECT_FALSE(ctrl.isPause);

  ctrl.isSkill = true;
  ctrl.OnReturn();  // during a skill: nothing
  EXPECT_FALSE(view.menuPanel->IsOpen());
  EXPECT_FALSE(ctrl.isPause);
  ctrl.isSkill = false;

  campaign::Controller::Instance().ButtonBan = true;
  ctrl.OnReturn();
  EXPECT_FALSE(view.menuPanel->IsOpen()) << "input locked";
  // The controller is shared by the whole program, so the lock has to be lifted before another
  // test runs.
  campaign::Controller::Instance().ButtonBan = false;
}

TEST_F(WarEndingTest, InADuelClosingTheMenuSetsAWaitingLeftGeneralRiding) {
  War().isSolo = true;
  WarSceneController& ctrl = Open();
  // The left general is made to wait first, so that his walk at the end can only come from closing
  // the menu.
  ctrl.leftGeneral->SetWait();
  ctrl.OnReturn();
  ASSERT_TRUE(ctrl.sceneView->menuPanel->IsOpen());
  ctrl.OnReturn();
  EXPECT_EQ(ctrl.leftGeneral->state, campaign::GeneralState::Walk);
}

}  // namespace
}  // namespace battletest
