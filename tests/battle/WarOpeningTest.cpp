// The opening of a battle: the two pans of 0.55 s with a taunt and an answer, the choice of the opening line
// by the gap between the generals, the boss lines, the surrender that ends the battle before it starts, and
// the start of a duel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WarSceneTestSupport.h"
#include "engine/Object.h"

namespace battletest {
namespace {

using campaign::WarSide;
using WarScene::WarSceneController;

// Steps an opened battle scene through its opening: a pan to the left general, his taunt, a pan to
// the right general, the answer, and then either the command menu or, in a duel, both generals
// riding. Settings go into War() before Open(), since the scene is built from them; app.Step()
// then moves time and OnNext() acts as the player's press. A press on a half-typed line completes
// it and a press on a finished one goes on. The choice of a line and of the surrendering side are
// checked directly, without opening a scene.
class WarOpeningTest : public WarSceneTest {
 protected:
  // Looked up through the controller on each call, so a loop that opens the scene again reaches
  // the new panel.
  WarScene::DialoguePanel& Dialogue(WarSceneController& ctrl) { return *ctrl.sceneView->dialoguePanel; }
  // Runs the frames of one pan and the typing of its line.
  void RunPanAndLine() { app.Step(34 + 200); }
  float CameraX(WarSceneController& ctrl) { return ctrl.warCamera->GetObject().localPosition().x; }
};

// The first pan is sampled three times: x is above -0.25 at the start, strictly between -2 and 0
// after 16 steps, and exactly -2 after 16 + 18 = 34. Only x moves; y and z keep their opening
// values.
TEST_F(WarOpeningTest, TwoPansOfAFewFramesEachWithATauntAndAnAnswerThenTheCommandMenu) {
  War().cameraXMax = {-2, 2};  // both generals stand beyond: the pans are clamped
  WarSceneController& ctrl = Open();
  EXPECT_GT(CameraX(ctrl), -0.25f) << "the pan has just begun";
  app.Step(16);
  EXPECT_LT(CameraX(ctrl), 0);
  EXPECT_GT(CameraX(ctrl), -2);
  EXPECT_FALSE(Dialogue(ctrl).IsOpen());
  app.Step(18);  // 0.55 s have passed
  EXPECT_FLOAT_EQ(CameraX(ctrl), -2);
  EXPECT_FLOAT_EQ(ctrl.warCamera->GetObject().localPosition().y, 2.5f);
  EXPECT_FLOAT_EQ(ctrl.warCamera->GetObject().localPosition().z, -9);
  ASSERT_TRUE(Dialogue(ctrl).IsOpen());
  EXPECT_EQ(Dialogue(ctrl).side, WarSide::Left);
  EXPECT_EQ(Dialogue(ctrl).nameText->text(), War().leftGeneral->Name);

  // One character a step: the first press completes the line, the second goes on.
  app.Step(3);
  const WarScene::DialoguePanel& d = Dialogue(ctrl);
  // A line of one or two characters may be complete after three steps. The first press would then
  // already go on, so the completing press is made for longer lines only.
  if (d.strList.size() > 2) {
    EXPECT_TRUE(d.isLogging);
    EXPECT_LT(d.strIdx, static_cast<int>(d.strList.size()));
    Dialogue(ctrl).OnNext();
    EXPECT_FALSE(d.isLogging);
    EXPECT_EQ(d.strIdx, static_cast<int>(d.strList.size()));
    EXPECT_FLOAT_EQ(CameraX(ctrl), -2) << "completing the line does not go on";
  }
  Dialogue(ctrl).OnNext();
  app.Step(34);
  EXPECT_FLOAT_EQ(CameraX(ctrl), 2);
  ASSERT_TRUE(Dialogue(ctrl).IsOpen());
  EXPECT_EQ(Dialogue(ctrl).side, WarSide::Right);
  EXPECT_EQ(Dialogue(ctrl).nameText->text(), War().rightGeneral->Name);
  // Lets the answer type out, so that the single press below goes on instead of completing the
  // line.
  app.Step(200);
  Dialogue(ctrl).OnNext();
  app.Step(30);
  EXPECT_FALSE(Dialogue(ctrl).IsOpen());
  EXPECT_TRUE(ctrl.sceneView->menuPanel->IsOpen());
  EXPECT_TRUE(ctrl.isPause);
  EXPECT_TRUE(ctrl.leftGeneral->isAiAction);
  EXPECT_EQ(ctrl.leftGeneral->state, campaign::GeneralState::Wait);
  EXPECT_EQ(ctrl.rightGeneral->state, campaign::GeneralState::Wait);
  EXPECT_FALSE(ctrl.isOver);
}

TEST_F(WarOpeningTest, InADuelBothRideAfterTheAnswerWithoutTheMenu) {
  War().isSolo = true;
  War().leftSurrender = true;  // a duel never opens with a surrender
  WarSceneController& ctrl = Open();
  RunPanAndLine();
  ASSERT_EQ(Dialogue(ctrl).side, WarSide::Left);
  Dialogue(ctrl).OnNext();
  RunPanAndLine();
  ASSERT_EQ(Dialogue(ctrl).side, WarSide::Right);
  Dialogue(ctrl).OnNext();
  // A single step is enough, as no menu has to open: the press on the answer releases the pause
  // and sets both generals to Walk.
  app.Step(1);
  EXPECT_FALSE(ctrl.sceneView->menuPanel->IsOpen());
  EXPECT_FALSE(ctrl.isPause);
  EXPECT_TRUE(ctrl.isLockRight);
  EXPECT_TRUE(ctrl.leftGeneral->isAiAction);
  EXPECT_EQ(ctrl.leftGeneral->state, campaign::GeneralState::Walk);
  EXPECT_EQ(ctrl.rightGeneral->state, campaign::GeneralState::Walk);
}

// The larger of BaseSTR and BaseINT counts for each general. A lead above 20 needs a draw above 70
// for "A", the next rule a draw above 60 for "B", the last a draw above 50 for "C"; trailing by
// more than 20 needs a draw above 50 for "ToA". Otherwise the left side gets the common opening
// and the other sides the common answer.
TEST_F(WarOpeningTest, GetWordPicksTheListByTheGapWithADrawOnlyWhenTheGapHolds) {
  data::InfoBean::Message& m = data::Info::Instance().Message();
  // One distinct entry per list makes the returned text show which list was chosen.
  m.WarABegin = {"A"};
  m.WarBBegin = {"B"};
  m.WarCBegin = {"C"};
  m.WarCBeginToA = {"ToA"};
  m.WarCommonBegin = {"Begin"};
  m.WarCommonAnswer = {"Answer"};
  ScriptedSource source;
  campaign::Controller::Instance().SetRandomSource(&source);
  struct Case {
    int g;
    int e;
    std::vector<int> draws;  // the rule draws, then the entry draw
    WarSide side;
    std::string line;
  };
  // In the second row the lead is 100 - 70 = 30: 70 fails the first rule, 61 passes the second,
  // and the final 0 picks entry 0 of its list, "B".
  const std::vector<Case> cases = {
      {100, 70, {71, 0}, WarSide::Left, "A"},
      {100, 70, {70, 61, 0}, WarSide::Left, "B"},
      {100, 70, {70, 60, 51, 0}, WarSide::Left, "C"},
      {100, 70, {70, 60, 50, 0}, WarSide::Left, "Begin"},  // the weaker rule's test fails: no draw
      {90, 70, {61, 0}, WarSide::Left, "B"},               // 20 ahead: the first rule draws nothing
      {80, 70, {51, 0}, WarSide::Right, "C"},
      {50, 71, {51, 0}, WarSide::Left, "ToA"},
      {50, 71, {50, 0}, WarSide::Right, "Answer"},
      {50, 70, {0}, WarSide::Right, "Answer"},  // 20 behind is not more than 20
      {60, 60, {0}, WarSide::Center, "Answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.g) + " against " + std::to_string(c.e));
    data::InfoBean::General general;
    general.BaseSTR = c.g;
    // Kept 10 below BaseSTR, while the enemy has his high value in BaseINT, so comparing like with
    // like would give other gaps.
    general.BaseINT = c.g - 10;
    data::InfoBean::General enemy;
    enemy.BaseINT = c.e;
    enemy.BaseSTR = 1;
    source.draws.assign(c.draws.begin(), c.draws.end());
    EXPECT_EQ(WarSceneController::GetWord(general, enemy, c.side), c.line);
    EXPECT_TRUE(source.draws.empty()) << "every scripted draw was used";
  }
  m.WarCommonBegin.clear();
  data::InfoBean::General even;
  EXPECT_EQ(WarSceneController::GetWord(even, even, WarSide::Left), "") << "an empty list gives an empty line";
  // The source is a local object, so the controller must drop its pointer before the test returns.
  campaign::Controller::Instance().SetRandomSource(nullptr);
}

TEST_F(WarOpeningTest, BossesTauntWithTheirOwnLinesAndAType5BossIsAnsweredWithItsPair) {
  const std::vector<std::string>& boss = data::Info::Instance().Message2().LinesBossZC;
  // Stops the test here if the list is too short, because boss[i] below is not range-checked.
  ASSERT_GE(boss.size(), 22u);
  struct Case {
    int type;
    std::vector<size_t> taunt;   // entries the taunt may be; empty: an ordinary line
    std::vector<size_t> answer;  // entries the answer may be; empty: an ordinary line
  };
  for (const Case& c :
       {Case{7, {2, 3}, {}}, Case{2, {0, 1}, {}}, Case{6, {8, 9}, {}}, Case{5, {6, 7}, {10, 11}}, Case{9, {}, {}}}) {
    SCOPED_TRACE(c.type);
    // Only the left general is made a boss, so the answer depends on the type of the one who
    // taunts.
    War().leftGeneral->Boss = c.type;
    WarSceneController& ctrl = Open(static_cast<uint64_t>(c.type));
    RunPanAndLine();
    auto lineIsOneOf = [&](const std::vector<size_t>& entries) {
      for (size_t i : entries)
        if (Dialogue(ctrl).log == boss[i]) return true;
      return false;
    };
    EXPECT_EQ(lineIsOneOf(c.taunt), !c.taunt.empty()) << Dialogue(ctrl).log;
    Dialogue(ctrl).OnNext();
    RunPanAndLine();
    EXPECT_EQ(lineIsOneOf(c.answer), !c.answer.empty()) << Dialogue(ctrl).log;
  }
}

TEST(WarSurrenderSideTest, ExactlyOneMarkedSideOutsideADuel) {
  struct Case {
    bool left;
    bool right;
    bool solo;
    WarSide side;
  };
  for (Case c : {Case{true, false, false, WarSide::Left}, Case{false, true, false, WarSide::Right},
                 Case{true, true, false, WarSide::None}, Case{false, false, false, WarSide::None},
                 Case{true, false, true, WarSide::None}, Case{false, true, true, WarSide::None}}) {
    // A fresh War for each row keeps a flag from one case out of the next. When both sides are
    // marked, neither surrenders.
    campaign::War war;
    war.leftSurrender = c.left;
    war.rightSurrender = c.right;
    war.isSolo = c.solo;
    EXPECT_EQ(WarSceneController::SurrenderSide(war), c.side) << c.left << c.right << c.solo;
  }
}

TEST_F(WarOpeningTest, ASurrenderEndsTheBattleAtOnceWithAPrisoner) {
  int toWar = 0;
  // Counts how often the next scene is built, to prove that the battle is left exactly once.
  engine::World::Instance().RegisterScene("ToWar", [&toWar](engine::Scene&) { ++toWar; });
  War().rightSurrender = true;
  // With rightId 1, the defeat must clear entry 1 and leave entry 0 as it is.
  War().rightFlag = {true, true};
  War().rightId = 1;
  WarSceneController& ctrl = Open();
  ASSERT_TRUE(Dialogue(ctrl).IsOpen()) << "no pan first";
  EXPECT_EQ(Dialogue(ctrl).side, WarSide::Right);
  app.Step(300);
  std::string expected = data::Info::Instance().Message().WarSurrender;
  // The marker is four characters long. The text must contain it, since replace() throws when
  // find() returns npos.
  expected.replace(expected.find("%S1%"), 4, War().rightGeneral->Name);
  EXPECT_EQ(Dialogue(ctrl).log, expected);
  EXPECT_FLOAT_EQ(CameraX(ctrl), 0);
  EXPECT_FALSE(ctrl.isOver);

  // The pointer and the handle are taken before the press, so the outcome can still be checked
  // after the battle has let go of its generals.
  data::InfoBean::General* prisoner = War().rightGeneral;
  engine::Handle<engine::Object> left(&ctrl.leftGeneral->GetObject());
  Dialogue(ctrl).OnNext();
  EXPECT_TRUE(ctrl.isOver);
  EXPECT_TRUE(prisoner->IsPrion);
  EXPECT_EQ(War().loseSide, WarSide::Right);
  EXPECT_EQ(War().rightFlag, (std::vector<bool>{true, false}));
  // The result is recorded at once on the press, but the scene change needs some frames. The
  // controller is not touched after this step, as its scene is gone.
  app.Step(40);
  EXPECT_FALSE(left.Alive()) << "the general objects are gone";
  EXPECT_EQ(ui::SceneLoader::currentScene, campaign::SceneType::ToWar);
  EXPECT_EQ(toWar, 1);
}

}  // namespace
}  // namespace battletest
