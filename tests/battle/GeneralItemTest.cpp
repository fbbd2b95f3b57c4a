// A general on the field: the state machine against the enemy in each state within and beyond reach, the
// strike with its parry and its roll, the instant kill, the damage intakes, the death throw, the flight to
// the edge, the casting poses, the locks and the restore.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WarSceneTestSupport.h"
#include "battle/GeneralItem.h"
#include "engine/Object.h"

namespace battletest {
namespace {

using campaign::GeneralState;
using campaign::WarSide;
using WarScene::GeneralItem;
using WarScene::WarSceneController;

class GeneralItemTest : public WarSceneTest {
 protected:
  void SetUp() override {
    WarSceneTest::SetUp();
    // Each list holds a single line, so the text spoken does not depend on which entry is drawn.
    data::InfoBean::Message& m = data::Info::Instance().Message();
    m.EscapeWin = {"escape"};
    m.KillWin = {"kill"};
    m.CWinA = {"cwin"};
    data::Info::Instance().Message2().LinesMS = {"ms1"};
    engine::World::Instance().RegisterScene("ToWar", [](engine::Scene&) {});
  }
  void TearDown() override {
    // Script hands the singleton a pointer to `source_`, a member of this fixture, so it must be
    // taken back before the fixture goes.
    campaign::Controller::Instance().SetRandomSource(nullptr);
    WarSceneTest::TearDown();
  }
  // The opening run through: both generals ready and waiting, the command menu closed, the battle held.
  WarSceneController& Ready() {
    // Closing the menu does not resume the battle. Tests therefore start with it held and call the
    // general's handlers themselves, or call SetResume when frames should move him.
    WarSceneController& ctrl = Open();
    for (int i = 0; i < 2; ++i) {
      app.Step(40);
      ctrl.sceneView->dialoguePanel->OnNext();
      ctrl.sceneView->dialoguePanel->OnNext();
    }
    app.Step(40);
    EXPECT_TRUE(ctrl.sceneView->menuPanel->IsOpen());
    ctrl.sceneView->menuPanel->ClosePanel();
    app.Step(30);
    EXPECT_TRUE(ctrl.isPause);
    return ctrl;
  }
  // Draws left over from an earlier call are replaced. An empty list makes each draw the lowest,
  // which tests use to force a success.
  void Script(std::vector<int> draws) {
    source_.draws.assign(draws.begin(), draws.end());
    campaign::Controller::Instance().SetRandomSource(&source_);
  }
  static void Place(GeneralItem& g, float x, float z = 0) { g.GetObject().SetLocalPosition({x, 0, z}); }
  // The fields are written directly, without the Set methods, so no command is refused because of
  // an earlier pose. The controller's flags are not touched.
  static void Reset(GeneralItem& g, GeneralState state) {
    g.state = state;
    g.stateBk = GeneralState::Begin;
    g.isAttackFront = g.isAttackBack = g.isDefense = g.isSpell2 = false;
    g.isAction = g.isEscape = false;
  }
  ScriptedSource source_;
};

// Each row calls one state handler once and compares the state it leaves behind. The general under
// test is the right one, so the enemy stands at negative x.
TEST_F(GeneralItemTest, EachStateAnswersTheEnemyWithinAndBeyondReach) {
  WarSceneController& ctrl = Ready();
  GeneralItem& me = *ctrl.rightGeneral;
  GeneralItem& enemy = *ctrl.leftGeneral;
  using S = GeneralState;
  struct Case {
    S own, foe;
    bool within;
    S next;
  };
  // Two generals who both parry do not stay that way: one turns to attack even beyond reach.
  // AttackForce against an enemy out of reach falls back to Wait here because Reset cleared
  // isAction, the mark of having been sent.
  const Case cases[] = {
      {S::Wait, S::Walk, true, S::Attack},        {S::Wait, S::AttackForce, true, S::Attack},
      {S::Wait, S::Wait, true, S::Wait},          {S::Wait, S::Attack, true, S::Wait},
      {S::Wait, S::Walk, false, S::Wait},         {S::Walk, S::Walk, true, S::Attack},
      {S::Walk, S::Defense, true, S::Attack},     {S::Walk, S::Attack, true, S::Defense},
      {S::Walk, S::Wait, true, S::Walk},          {S::Walk, S::Attack, false, S::Walk},
      {S::Attack, S::Escape, false, S::Walk},     {S::Attack, S::Escape, true, S::Attack},
      {S::Attack, S::Wait, true, S::Attack},      {S::Attack, S::Attack, false, S::Attack},
      {S::AttackForce, S::Wait, true, S::Attack}, {S::AttackForce, S::Wait, false, S::Wait},
      {S::Defense, S::Escape, false, S::Walk},    {S::Defense, S::Escape, true, S::Defense},
      {S::Defense, S::Defense, true, S::Attack},  {S::Defense, S::Defense, false, S::Attack},
      {S::Defense, S::Attack, true, S::Defense},  {S::Defense, S::Walk, false, S::Defense},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.own)) + " against " + std::to_string(static_cast<int>(c.foe)) +
                 (c.within ? " within reach" : " beyond reach"));
    Reset(me, c.own);
    Reset(enemy, c.foe);
    Place(me, 0);
    // The reach is 0.7, so 0.6 lies inside it and 3 well outside.
    Place(enemy, c.within ? -0.6f : -3);
    switch (c.own) {
      case S::Wait: me.OnWait(); break;
      case S::Walk: me.OnWalk(1.0f / 60); break;
      case S::Attack: me.OnAttack(); break;
      case S::AttackForce: me.OnAttackForce(); break;
      // Defense is the one own state in the table that gets here.
      default: me.OnDefense(); break;
    }
    EXPECT_EQ(me.state, c.next);
    if (c.own == S::Attack && c.next == S::Attack) {
      // Reset cleared the flag, so it can only have been set by this call.
      EXPECT_TRUE(me.isAttackFront) << "a strike starts";
    }
  }

  // A strike already playing against an attacking enemy: he turns to parry.
  Reset(me, S::Attack);
  Reset(enemy, S::Attack);
  // The positions are those of the last row, 3 apart. The strike already playing makes the
  // difference to the Attack against Attack row, where he stays in Attack.
  me.isAttackFront = true;
  me.OnAttack();
  EXPECT_EQ(me.state, S::Defense);

  // Riding he closes in by his speed and never passes the enemy.
  Reset(me, S::Walk);
  Reset(enemy, S::Wait);
  Place(me, 0);
  Place(enemy, -3);
  me.OnWalk(0.5f);
  EXPECT_NEAR(me.GetObject().localPosition().x, -0.5f * me.horseSpeed, 1e-5f);
  // 100 s of riding would carry him far beyond the enemy, so ending exactly at -3 shows that the
  // step is cut to the enemy's x.
  me.OnWalk(100);
  EXPECT_FLOAT_EQ(me.GetObject().localPosition().x, -3);

  // Without soldiers a general sent riding rides on; one never sent waits.
  Reset(me, S::AttackForce);
  Place(me, 0);
  me.isAction = true;
  me.OnAttackForce();
  EXPECT_EQ(me.state, S::Walk);
  Reset(me, S::AttackForce);
  // With both flags set the flight wins over riding on.
  me.isAction = me.isEscape = true;
  me.OnAttackForce();
  EXPECT_EQ(me.state, S::Escape);

  // While his side casts he holds and drops his strikes.
  Reset(me, S::Attack);
  me.isAttackFront = true;
  ctrl.isGeneralWaitSkill = true;
  me.OnAttack();
  EXPECT_FALSE(me.isAttackFront);
  EXPECT_EQ(me.state, S::Attack);
}

TEST_F(GeneralItemTest, InitSetsTheReachTheRecordTheEnemyAndTheHorse) {
  data::Info& info = data::Info::Instance();
  // This is a reference into the shared item table, found through the horse's name, so the speed
  // written in the loop is what the general reads when he is set up.
  data::InfoBean::Morvu& horse = info.GetMorvuInfo(info.morvuIdx.At(War().rightGeneral->Horse));
  struct Case {
    int speed, gameSpeed;
    float horseSpeed;
  };
  // A game speed of 6 doubles the riding speed: 1.6 becomes 3.2 and 3.5 becomes 7.0. A horse with
  // speed 0 still moves.
  for (const Case c : {Case{0, 1, 1.6f}, Case{35, 1, 3.5f}, Case{0, 6, 3.2f}, Case{35, 6, 7.0f}}) {
    SCOPED_TRACE(c.speed);
    horse.Speed = c.speed;
    campaign::Controller::Instance().gameSpeed = c.gameSpeed;
    // The horse is listed by its index in the item table, not by its name, and the list has to be
    // in place before the scene opens.
    data::Setup::Instance().horseCanEscape = {info.morvuIdx.At(War().rightGeneral->Horse)};
    WarSceneController& ctrl = Ready();
    GeneralItem& g = *ctrl.rightGeneral;
    EXPECT_NEAR(g.horseSpeed, c.horseSpeed, 1e-5f);
    EXPECT_TRUE(g.horseCanEscape);
    EXPECT_FLOAT_EQ(g.generalDistance, 0.7f);
    EXPECT_EQ(g.general, War().rightGeneral);
    EXPECT_EQ(g.targetGeneral.Get(), ctrl.leftGeneral.Get());
    EXPECT_EQ(g.runDir, WarScene::WarDirection::Left);
    EXPECT_EQ(ctrl.leftGeneral->runDir, WarScene::WarDirection::Right);
    EXPECT_EQ(g.passiveSkillNum, War().rightGeneral->PassiveSkillNum);
  }
}

TEST_F(GeneralItemTest, AHorseTheItemTableLacksIsADataError) {
  WarSceneController& ctrl = Ready();
  War().rightGeneral->Horse = "no such horse";
  // Init is run a second time by hand, after the name was replaced, so the failing lookup is
  // reached without disturbing the opening. It throws and does not fall back to some other horse.
  EXPECT_ANY_THROW(ctrl.rightGeneral->Init());
}

TEST_F(GeneralItemTest, AStrikeMakesTheEnemyParryFiveFramesLaterThenRollsAndPassesTheTurn) {
  WarSceneController& ctrl = Ready();
  GeneralItem& me = *ctrl.rightGeneral;
  GeneralItem& enemy = *ctrl.leftGeneral;
  War().rightGeneral->BaseSTR = 70;
  War().rightGeneral->AddSTR = 0;
  War().leftGeneral->BaseSTR = 70;
  War().leftGeneral->AddSTR = 0;
  War().leftGeneral->HP = War().leftGeneral->HPMax = 100;
  // An empty window means no instant-kill roll, so the scripted draws go to the hit and the damage
  // alone.
  ctrl.secKillTime = 0;
  Place(me, 0);
  Place(enemy, -0.5f);
  Script({0, 10});  // the clip; then the parry (Defense, below 40)
  me.state = GeneralState::Attack;
  me.AttackFront();  // the battle is held: only the clips and the routine run on
  EXPECT_TRUE(me.isAttackFront);
  EXPECT_TRUE(ctrl.isGeneralAttack) << "the generals have crossed weapons";
  EXPECT_EQ(me.bodyAnimator->state(), ui::BodyState::Attack);
  // Four frames and then one more pin the parry to the fifth frame exactly.
  app.Step(4);
  EXPECT_FALSE(enemy.isDefense);
  app.Step(1);
  EXPECT_TRUE(enemy.isDefense) << "5 frames after the strike began";
  // During the pose the state is Begin, which takes no decisions, and stateBk keeps the state he
  // returns to.
  EXPECT_EQ(enemy.state, GeneralState::Begin);
  EXPECT_EQ(enemy.stateBk, GeneralState::Wait);
  EXPECT_EQ(enemy.bodyAnimator->state(), ui::BodyState::Defense);

  // The end of the clip: a hit at 69 (below 70 %), divisor 8 of 8 to 10: 70 / 8 = 8.
  Script({69, 8});
  // The parry is ended by hand so that the change to Attack below comes from AttackOver and not
  // from the pose running out.
  enemy.isDefense = false;
  enemy.state = GeneralState::Defense;
  me.AttackOver();
  EXPECT_FALSE(me.isAttackFront);
  EXPECT_EQ(War().leftGeneral->HP, 92);
  EXPECT_EQ(me.state, GeneralState::Defense);
  EXPECT_EQ(enemy.state, GeneralState::Attack) << "his turn";

  // A miss at 70 passes the turn and does no harm; against a fleeing enemy he rides after him.
  Script({70});
  me.state = GeneralState::Wait;
  me.AttackOver();
  EXPECT_EQ(War().leftGeneral->HP, 92);
  EXPECT_EQ(enemy.state, GeneralState::Attack);
}

TEST_F(GeneralItemTest, AnInstantKillDoesItsDamageResetsTheWindowAndEndsTheBattleAfterTheDeathClip) {
  // Both settings are made before the battle opens. The right side is the player's, so its chances
  // are the ones raised to 100.
  data::Setup::Instance().openSecKill = true;
  data::Setup::Instance().playerSecKillChance = {100, 100, 100};
  WarSceneController& ctrl = Ready();
  GeneralItem& me = *ctrl.rightGeneral;
  GeneralItem& enemy = *ctrl.leftGeneral;
  War().rightGeneral->BaseSTR = 95;
  War().rightGeneral->AddSTR = 0;
  War().leftGeneral->BaseSTR = 40;
  War().leftGeneral->AddSTR = 0;
  War().rightGeneral->MsLines = 1;
  ASSERT_TRUE(ctrl.IsSecKillTime()) << "the window starts full";
  Script({});  // every draw the lowest: a hit, and the kill roll 0 below its chance
  me.AttackOver();
  EXPECT_TRUE(me.isSecKill);
  EXPECT_EQ(ctrl.secKillTime, 0) << "reset after the roll";
  EXPECT_EQ(War().leftGeneral->HP, 0) << "999999 clamped";
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_EQ(me.state, GeneralState::Wait);
  EXPECT_FALSE(ctrl.isOver) << "the death clip plays first";
  ctrl.SetPause();
  // Ready already left the battle held; the clip has to go on regardless, since its end is what
  // finishes the battle.
  EXPECT_TRUE(enemy.bodyAnimator->isPlaying()) << "a death clip runs on while paused";
  // At most 120 frames, or 2 s, so a clip that does not end fails the assertion and does not hang
  // the test.
  for (int i = 0; i < 120 && !ctrl.isOver; ++i) app.Step(1);
  ASSERT_TRUE(ctrl.isOver);
  EXPECT_EQ(ctrl.sceneView->dialoguePanel->side, WarSide::Right);
  EXPECT_EQ(ctrl.sceneView->dialoguePanel->strList.size(), 3u) << "his instant-kill line, \"ms1\"";

  // A second strike with the window empty keeps the last roll's result.
  me.isSecKill = false;
  Script({});
  me.AttackOver();
  EXPECT_FALSE(me.isSecKill);
}

TEST_F(GeneralItemTest, DamageIntakesAndTheirGuards) {
  WarSceneController& ctrl = Ready();
  GeneralItem& g = *ctrl.leftGeneral;
  data::InfoBean::General& rec = *War().leftGeneral;
  rec.HP = rec.HPMax = 100;
  rec.AddSTR = 0;
  War().leftExtraStr = 10;
  War().ExtraStrLimit = 0.3f;
  War().rightSkillAdd = 50;
  War().leftSkillAdd = 900;  // his own side's modifiers do not count

  g.OnGeneralDamage(20);
  EXPECT_EQ(rec.HP, 80);
  g.OnForceDamage(5);
  EXPECT_EQ(rec.HP, 75);
  // The other side's bonus of 50 raises 10 to 15, so 75 falls to 60. The 900 on his own side would
  // have killed him.
  g.OnMagicDamage(10, false);
  EXPECT_EQ(rec.HP, 60) << "the attacker's SkillAdd";
  War().rightSkillAdd = 0;
  // A malus of 100 brings the damage to 0, which is then lifted to 1.
  War().rightSkillSub = 100;
  g.OnMagicDamage(10, false);
  EXPECT_EQ(rec.HP, 59) << "at least 1";

  // The strength surge once at the limit.
  g.OnForceDamage(28);
  EXPECT_EQ(rec.AddSTR, 0) << "31 % left";
  g.OnForceDamage(1);
  EXPECT_EQ(rec.AddSTR, 10);
  EXPECT_EQ(War().leftExtraStr, 0);
  g.OnForceDamage(1);
  EXPECT_EQ(rec.AddSTR, 10);

  // Dropped while his own side casts, taken while the other side casts.
  ctrl.isGeneralWaitSkill = true;
  // isGeneralWaitSkill alone does not protect him; skillSide decides. Both hits are dropped while
  // it names his side, and the same hit counts once it names the other.
  ctrl.skillSide = WarSide::Left;
  g.OnGeneralDamage(5);
  g.OnMagicDamage(5, true);
  EXPECT_EQ(rec.HP, 29);
  ctrl.skillSide = WarSide::Right;
  g.OnGeneralDamage(5);
  EXPECT_EQ(rec.HP, 24);
  ctrl.isGeneralWaitSkill = false;

  // A fire hit shows the burning clip once.
  g.OnMagicDamage(1, true);
  EXPECT_TRUE(g.fire->activeSelf());
  // The battle is still held here, so the burning clip runs and hides itself without the battle
  // being resumed.
  app.Step(120);
  EXPECT_FALSE(g.fire->activeSelf()) << "hidden at the end of its clip";

  // HP clamps at 0 and a dead general takes nothing more; a restore leaves him as he is.
  g.OnGeneralDamage(500);
  EXPECT_EQ(rec.HP, 0);
  EXPECT_TRUE(g.IsDead());
  g.OnGeneralDamage(5);
  g.OnRestore();
  EXPECT_EQ(rec.HP, 0);
  GeneralItem& other = *ctrl.rightGeneral;
  War().rightGeneral->HP = 1;
  War().rightGeneral->MP = 0;
  other.OnRestore();
  EXPECT_EQ(War().rightGeneral->HP, War().rightGeneral->HPMax);
  EXPECT_EQ(War().rightGeneral->MP, War().rightGeneral->MPMax);
}

TEST_F(GeneralItemTest, AHitTakesMpOneTimeInFive) {
  WarSceneController& ctrl = Ready();
  GeneralItem& me = *ctrl.rightGeneral;
  War().rightStealMp = 20;
  War().rightGeneral->MP = 0;
  War().rightGeneral->MPMax = 100;
  War().leftGeneral->MP = 30;
  // The chance is 20 %: a draw of 20 takes nothing, and 19 moves 20 MP from one general to the
  // other, leaving 20 and 10.
  for (int draw : {20, 19}) {
    Script({draw});
    me.StealMp();
  }
  EXPECT_EQ(War().rightGeneral->MP, 20) << "only the draw below 20";
  EXPECT_EQ(War().leftGeneral->MP, 10);
  // The enemy has 10 left, less than the 20 that could be taken, so the amount is cut to 10 and
  // nobody's MP goes negative.
  Script({0});
  me.StealMp();
  EXPECT_EQ(War().rightGeneral->MP, 30) << "all he had";
  EXPECT_EQ(War().leftGeneral->MP, 0);
  // The draw must still be in the queue afterwards, which shows that the empty enemy is noticed
  // before the roll.
  source_.draws = {0};
  me.StealMp();
  EXPECT_EQ(source_.draws.size(), 1u) << "no draw against an empty enemy";
}

TEST_F(GeneralItemTest, TheDeathThrowRunsFivePointsOverHalfASecond) {
  WarSceneController& ctrl = Ready();
  GeneralItem& g = *ctrl.rightGeneral;
  // The throw moves the body inside the figure, so positions are local and compared with where the
  // body began.
  engine::Object& body = g.bodyAnimator->GetObject();
  engine::Vec3 start = body.localPosition();
  g.SetDeath();
  EXPECT_EQ(g.state, GeneralState::Death);
  EXPECT_FALSE(g.weaponSprite->GetObject().activeSelf());
  EXPECT_EQ(g.horseAnimator->state(), ui::HorseState::Wait);
  app.Step(3);
  EXPECT_GT(body.localPosition().y, start.y) << "thrown up first";
  // Together with the three frames above this makes 30, half a second at 60 frames a second. The
  // body lies 1 to the right of its start and slightly lower.
  app.Step(27);  // 0.5 s
  EXPECT_NEAR(body.localPosition().x, start.x + 1.0f, 1e-4f);
  EXPECT_NEAR(body.localPosition().y, start.y - 0.1f, 1e-4f);
  EXPECT_NEAR(body.localPosition().z, -0.1f, 1e-4f);
  // Pausing and resuming must not put the clip of another state on a dead body.
  g.Pause();
  g.Play();
  EXPECT_EQ(g.bodyAnimator->state(), ui::BodyState::Death);
}

TEST_F(GeneralItemTest, AFleeingGeneralEndsTheBattleInTheFrameHeReachesHisEdge) {
  for (WarSide side : {WarSide::Right, WarSide::Left}) {
    SCOPED_TRACE(side == WarSide::Right ? "right" : "left");
    WarSceneController& ctrl = Ready();
    bool right = side == WarSide::Right;
    GeneralItem& g = right ? *ctrl.rightGeneral : *ctrl.leftGeneral;
    // He starts 6 from his edge, and off the middle line so that a sideways drift would show in z.
    Place(g, right ? 30 : -30, 2);
    g.isAttackFront = true;
    g.SetEscape();
    EXPECT_FALSE(g.isAttackFront);
    EXPECT_EQ(g.state, GeneralState::Escape);
    EXPECT_FLOAT_EQ(g.figure->localScale().x, right ? -1 : 1) << "turned to his edge";
    // Ready leaves the battle held, and a held general does not ride.
    ctrl.SetResume();
    float edge = right ? 36 : -36;
    float before = g.GetObject().localPosition().x;
    int frames = 0;
    // The limit of 600 frames ends the loop even if the edge is not reached; the assertion after
    // it then reports the failure.
    while (!ctrl.isOver && frames < 600) {
      // A line spoken on the way (the computer side calling an assault) is read and closed as a player would.
      if (ctrl.sceneView->dialoguePanel->IsOpen()) ctrl.sceneView->dialoguePanel->OnNext();
      const bool held = ctrl.isPause;  // a held frame moves nobody and is no frame of the flight
      before = g.GetObject().localPosition().x;
      app.Step(1);
      if (!held) ++frames;
    }
    ASSERT_TRUE(ctrl.isOver);
    // `before` is his place at the start of the last frame. More than 1 away then and at most 1
    // now means the battle ended in the very frame he arrived.
    EXPECT_GT(std::abs(before - edge), 1) << "not yet within 1 a frame before";
    EXPECT_LE(std::abs(g.GetObject().localPosition().x - edge), 1);
    EXPECT_FLOAT_EQ(g.GetObject().localPosition().z, 2) << "along his own line";
    EXPECT_TRUE(War().isEscape);
    // From 30 to within 1 of 36 is a ride of 5. At a speed of 2.5, for example, that takes 2 s or
    // 120 frames; two frames of slack cover the rounding.
    EXPECT_NEAR(static_cast<float>(frames), 5 / g.horseSpeed * 60, 2);
  }
}

TEST_F(GeneralItemTest, EachCastingPoseRunsItsActionAtTheEndOfTheBodyClipThenWaitOver) {
  WarSceneController& ctrl = Ready();
  GeneralItem& g = *ctrl.rightGeneral;
  for (int pose = 0; pose <= 5; ++pose) {
    SCOPED_TRACE(pose);
    // Walk is the state he should find again after the pose, so a return to the default Wait would
    // be noticed.
    Reset(g, GeneralState::Walk);
    ctrl.isGeneralWaitSkill = true;
    int ran = 0;
    bool weaponShownAtAction = true;
    // The action holds references to locals of this pass, so it has to run before the pass ends;
    // the loop below steps until it has.
    g.SetMagic(pose, [&] {
      ++ran;
      weaponShownAtAction = g.weaponSprite->GetObject().activeSelf();
    });
    // Pose 5 has no clip whose end could restore him. The action runs inside SetMagic, the hold on
    // the generals stays set, and the state comes back through RecState.
    if (pose == 5) {
      EXPECT_EQ(ran, 1) << "no pose: at once";
      EXPECT_EQ(g.state, GeneralState::Begin);
      EXPECT_TRUE(ctrl.isGeneralWaitSkill);
      g.RecState();
      EXPECT_EQ(g.state, GeneralState::Walk);
      continue;
    }
    EXPECT_EQ(g.state, GeneralState::Begin);
    EXPECT_EQ(ran, 0);
    int frames = 0;
    // The battle is held, yet the casting clip advances with the frames. The limit of 300 keeps a
    // clip that does not end from hanging the test.
    while (ran == 0 && frames < 300) {
      app.Step(1);
      ++frames;
    }
    EXPECT_EQ(ran, 1);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(weaponShownAtAction, pose != 4) << "the shot hides the weapon until its end";
    EXPECT_TRUE(g.weaponSprite->GetObject().activeSelf());
    EXPECT_EQ(g.state, GeneralState::Walk) << "back to what he did";
    EXPECT_FALSE(ctrl.isGeneralWaitSkill);
  }
  // A dead general casts nothing.
  g.SetDeath();
  int ran = 0;
  // Death is checked before anything else happens: the action is not run, and the state is not
  // replaced by Begin.
  g.SetMagic(0, [&] { ++ran; });
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(g.state, GeneralState::Death);
}

TEST_F(GeneralItemTest, PosesIgnoreCommandsUntilTheyEndAndALockedGeneralOnlyTakesDamage) {
  WarSceneController& ctrl = Ready();
  GeneralItem& g = *ctrl.rightGeneral;
  // Unlike the casting poses this one is followed with the battle resumed. stateBk holds Wait and
  // is what he returns to, in spite of the commands given meanwhile.
  g.SetSpell2();
  EXPECT_TRUE(g.isSpell2);
  EXPECT_EQ(g.stateBk, GeneralState::Wait);
  g.SetWalk();
  g.SetDefense();
  EXPECT_EQ(g.state, GeneralState::Begin) << "ignored while the pose plays";
  EXPECT_FALSE(g.isDefense);
  ctrl.SetResume();
  for (int i = 0; i < 300 && g.isSpell2; ++i) app.Step(1);
  EXPECT_FALSE(g.isSpell2);
  EXPECT_EQ(g.state, GeneralState::Wait);

  g.SetWalk();
  // The generals are put 20 apart, so in the frames that follow he is far out of reach and riding
  // is all he could do.
  Place(g, 10);
  Place(*ctrl.leftGeneral, -10);
  g.Lock();
  app.Step(30);
  EXPECT_FLOAT_EQ(g.GetObject().localPosition().x, 10) << "locked: he does not ride";
  int hp = War().rightGeneral->HP;
  g.OnGeneralDamage(3);
  EXPECT_EQ(War().rightGeneral->HP, hp - 3);
  g.UnLock();
  app.Step(30);
  // The ride he was ordered to before the lock goes on towards the left without a new command.
  EXPECT_LT(g.GetObject().localPosition().x, 10);
}

TEST_F(GeneralItemTest, TheStrikeRoutineEndsQuietlyOnceTheGeneralsAreGone) {
  WarSceneController& ctrl = Ready();
  GeneralItem& me = *ctrl.rightGeneral;
  // The strike starts a routine that makes the enemy parry five frames later. The enemy is
  // destroyed in between, and ten frames are enough to reach that point.
  me.AttackFront();
  engine::Object::Destroy(&ctrl.leftGeneral->GetObject());
  app.Step(10);  // the parry finds no enemy
  // The flag of the first strike is cleared by hand before the second begins. This time the
  // striker himself is destroyed while his routine is still waiting.
  me.isAttackFront = false;
  me.AttackFront();
  engine::Object::Destroy(&me.GetObject());
  app.Step(10);
  // There is no value left to compare: getting here without a crash or an exception is the result.
  SUCCEED();
}

}  // namespace
}  // namespace battletest
