// The soldiers: the pools, their placement on the formation slots, the base attack sum, the troop commands
// and their destinations, the crowd step, the slot given up, the freeze, and the troop count a death or a
// flight takes.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "WarSceneTestSupport.h"
#include "battle/ArrowItem.h"
#include "battle/ForceItem.h"
#include "battle/ForcePlacement.h"
#include "battle/GeneralItem.h"
#include "crowd/CrowdSimulator.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Parallel.h"
#include "formations/Formation.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"

namespace battletest {
namespace {

using campaign::ForceState;
using campaign::WarSide;
using WarScene::ForceItem;
using WarScene::WarSceneController;

// Fixture for battles with soldiers. A test sets the troops with Place, opens the battle with
// Running, and reaches single soldiers through Unit. The soldiers live in the hub's pools and in
// static lists of the controller, not in the fixture, so they are given back after each test.
class ForceItemTest : public WarSceneTest {
 protected:
  void SetUp() override {
    WarSceneTest::SetUp();
    ui::HubLayout::Build();
    // A builder that adds nothing stands under this name, so a battle that leads back to "ToWar"
    // brings in no further objects.
    engine::World::Instance().RegisterScene("ToWar", [](engine::Scene&) {});
  }
  void TearDown() override {
    // The hub may be gone already, hence the check. The soldiers go back to their pools before the
    // base class takes the rest down.
    if (ui::Misc* hub = ui::Misc::Instance()) hub->RecycleForce();
    // Tests pass the address of a ScriptedSource on their own stack, which no longer exists here,
    // so the controller must let go of it before anything draws again.
    campaign::Controller::Instance().SetRandomSource(nullptr);
    WarSceneTest::TearDown();
  }
  // Both sides placed with the given troops (knights, foot soldiers).
  void Place(int leftKnights, int leftFoot, int rightKnights, int rightFoot) {
    // The counts are written before SetModel, which places as many soldiers as the general's
    // record holds at that moment.
    War().leftGeneral->KnightCur = leftKnights;
    War().leftGeneral->SoldierCur = leftFoot;
    War().rightGeneral->KnightCur = rightKnights;
    War().rightGeneral->SoldierCur = rightFoot;
    battle::SetModel(*War().leftGeneral, WarSide::Left);
    battle::SetModel(*War().rightGeneral, WarSide::Right);
  }
  // The scene opened and its opening run through to the command menu, which is closed: the battle runs.
  WarSceneController& Running(uint64_t seed = 1) {
    WarSceneController& ctrl = Open(seed);
    // Two rounds of speech open the battle. Each gets 40 frames to appear and then two OnNext
    // calls, the number that also closes the panel in the assault test.
    for (int i = 0; i < 2; ++i) {
      app.Step(40);
      ctrl.sceneView->dialoguePanel->OnNext();
      ctrl.sceneView->dialoguePanel->OnNext();
    }
    app.Step(40);
    ctrl.OnReturn();
    // Every test that calls Running relies on this: in a paused battle the soldiers would not act
    // and the frame counts would mean nothing.
    EXPECT_FALSE(ctrl.isPause);
    ctrl.leftGeneral->isAiAction = false;  // the soldiers follow the test's commands only
    return ctrl;
  }
  // Looks in the hub's pool and not in the controller's list, so it also reaches soldiers who are
  // switched off or were not placed. The hub must exist and k must lie within the pool.
  static ForceItem& Unit(WarSide side, int k) {
    ui::Misc& hub = *ui::Misc::Instance();
    return *(side == WarSide::Left ? hub.leftForce : hub.rightForce)[static_cast<size_t>(k)]->GetBehaviour<ForceItem>();
  }
};

TEST_F(ForceItemTest, KnightsThenFootSoldiersTakeTheSlotsOfTheFillOrderMirroredOnTheRight) {
  // The two sides get different approaches, so a placement that used the other side's value would
  // show.
  War().leftAllApproach = 3;
  War().rightAllApproach = 1;
  Place(3, 5, 0, 4);
  ASSERT_EQ(WarSceneController::leftForceItems.size(), 8u);
  ASSERT_EQ(WarSceneController::rightForceItems.size(), 4u);
  data::Info& info = data::Info::Instance();
  for (WarSide side : {WarSide::Left, WarSide::Right}) {
    SCOPED_TRACE(side == WarSide::Left ? "left" : "right");
    bool left = side == WarSide::Left;
    const data::InfoBean::General& g = left ? *War().leftGeneral : *War().rightGeneral;
    int t = info.forceSimpleIdx.At(g.UseForce);
    EXPECT_EQ(left ? War().leftForceType : War().rightForceType, t);
    int f = WarSceneController::FormationIndexOf(War(), side, g);
    EXPECT_EQ(left ? War().leftTrueFormation : War().rightTrueFormation, f);
    const data::InfoBean::Force& force = info.GetForceInfo(t);
    const auto& slots = formations::Formation::Slots(f);
    const auto& order = formations::Formation::ForId(f);
    const auto& list = left ? WarSceneController::leftForceItems : WarSceneController::rightForceItems;
    const auto& posList = left ? WarSceneController::leftPosList : WarSceneController::rightPosList;
    // The list of taken slots has its full length whatever the number of troops; only the entries
    // of placed soldiers are true.
    ASSERT_EQ(posList.size(), 200u);
    float a = left ? 3.0f : 1.0f;
    for (size_t k = 0; k < list.size(); ++k) {
      ForceItem& u = *list[k];
      EXPECT_EQ(&u, &Unit(side, static_cast<int>(k))) << "unit k is pool entry k";
      EXPECT_EQ(u.side, side);
      EXPECT_EQ(u.GetObject().name(), "Force" + std::to_string(k));
      EXPECT_TRUE(posList[k]);
      EXPECT_EQ(u.formationListId, static_cast<int>(k));
      bool knight = static_cast<int>(k) < g.KnightCur;
      EXPECT_EQ(u.isKnight, knight) << k;
      // Two lookups: the fill order turns the soldier's rank into a slot number, and the slot
      // gives the point. Soldier k therefore does not stand on slot k unless the order says so.
      formations::FormationPoint p = slots[static_cast<size_t>(order[k])];
      float x = p.x + a;
      // The approach is added before mirroring. A slot at x = 2 becomes 2 + 3 = 5 on the left and
      // -(2 + 1) = -3 on the right; z is not mirrored.
      EXPECT_FLOAT_EQ(u.GetObject().localPosition().x, left ? x : -x) << k;
      EXPECT_FLOAT_EQ(u.GetObject().localPosition().z, p.z) << k;
      EXPECT_EQ(u.warZPos, campaign::Controller::GetWarZPos(p));
      EXPECT_EQ(u.warPos, campaign::Controller::GetWarPos(f, p));
      EXPECT_FLOAT_EQ(u.anim->GetObject().localScale().x, left ? -1 : 1);
      // Knights, and foot soldiers of a force with Sequence 14 or more, take AttriButes5; other
      // foot soldiers take AttriButes4. The left side's sets lie 20 higher, so a value of 6 loads
      // set 6 on the right and 26 on the left.
      int set = (force.Sequence >= 14 || knight ? force.AttriButes5 : force.AttriButes4) + (left ? 20 : 0);
      EXPECT_EQ(u.anim->forceAnim(), ui::Bundle::LoadForce(set)) << k;
    }
    // The first place and the first pool entry after the last soldier are checked, to show that
    // placement stops exactly at the troop count.
    EXPECT_FALSE(posList[list.size()]);
    EXPECT_FALSE(Unit(side, static_cast<int>(list.size())).GetObject().activeSelf());
  }

  // Placing one side again leaves the other side's list alone.
  War().leftGeneral->SoldierCur = 2;
  War().leftGeneral->KnightCur = 0;
  battle::SetModel(*War().leftGeneral, WarSide::Left);
  EXPECT_EQ(WarSceneController::leftForceItems.size(), 2u);
  EXPECT_EQ(WarSceneController::rightForceItems.size(), 4u);
}

TEST_F(ForceItemTest, MoreTroopsThanPlacesPlaceTwoHundredAndKeepTheCount) {
  // The capture must exist before Place, which writes the line counted below.
  engine::LogCapture log;
  // 250 troops meet 200 places. Knights are placed first, so all 150 stand on the field with 50 of
  // the foot soldiers.
  Place(150, 100, 0, 1);
  EXPECT_EQ(WarSceneController::leftForceItems.size(), 200u);
  EXPECT_EQ(War().leftGeneral->KnightCur + War().leftGeneral->SoldierCur, 250) << "still counted";
  int lines = 0;
  for (const auto& e : log.Entries())
    if (e.message.find("have a place") != std::string::npos) ++lines;
  // One line for the whole side, not one for each of the 50 left out.
  EXPECT_EQ(lines, 1);
}

TEST_F(ForceItemTest, TheAttackSumAddsSpiritDefenceCounterTerrainAndFormation) {
  struct SpiritCase {
    int spirit, term;
  };
  // The term is (spirit - 50) / 5, cut toward zero: 46 gives -4 / 5 = 0 and 41 gives -9 / 5 = -1,
  // while 40 reaches -2. Rounding down instead would change the results for 46 and 41.
  for (SpiritCase c : {SpiritCase{46, 0}, {50, 0}, {54, 0}, {45, -1}, {55, 1}, {0, -10}, {100, 10}, {41, -1}, {40, -2}})
    EXPECT_EQ(battle::SpiritTerm(c.spirit), c.term) << c.spirit;

  data::Info& info = data::Info::Instance();
  data::InfoBean::General& me = *War().rightGeneral;
  data::InfoBean::General& enemy = *War().leftGeneral;
  int own = info.forceSimpleIdx.At(me.UseForce);
  int other = info.forceSimpleIdx.At(enemy.UseForce);
  // A reference into the shared data, so the edits below are what GetForceAttack reads. Each table
  // is zeroed except for one entry, and every term has its own value, so a wrong row or column
  // cannot go unnoticed.
  data::InfoBean::Force& force = info.GetForceInfo(own);
  force.Grams.assign(static_cast<size_t>(std::max(own, other) + 1), 0);
  force.Grams[static_cast<size_t>(other)] = 7;
  // The battle's terrain number picks the entry of the force's Terrain table, here the -3 at index
  // 4.
  campaign::Controller::Instance().WarScene = 4;
  force.Terrain.assign(12, 0);
  force.Terrain[4] = -3;
  War().rightFormationRandom = true;  // the scattered formation, against the left side's own
  int enemyFormation = WarSceneController::FormationIndexOf(War(), WarSide::Left, enemy);
  // The row is that of the side's own formation, the scattered one, and the column that of the
  // enemy's formation.
  data::InfoBean::Formation& scattered = info.GetFormationInfo(formations::Formation::kScatteredIndex);
  scattered.Moderation.assign(12, 0);
  scattered.Moderation[static_cast<size_t>(enemyFormation)] = 5;
  // Spirit 60 gives (60 - 50) / 5 = 2, and the defence of 250 below also comes out as 2, its
  // fraction dropped.
  me.Spirit = 60;
  War().rightDefense = 250;
  War().rightForceAttack = 11;  // a stratagem's share already there

  battle::ForceAttackTerms t = battle::GetForceAttack(me, enemy, WarSide::Right);
  EXPECT_EQ(t.counter, 7);
  EXPECT_EQ(t.terrain, -3);
  EXPECT_EQ(t.formation, 5);
  EXPECT_EQ(t.spirit, 2);
  EXPECT_EQ(t.defence, 2);
  // The sum starts from a base of 200 and here reaches 213.
  EXPECT_EQ(t.total, 200 + 7 - 3 + 5 + 2 + 2);
  battle::SetForceAttack(me, enemy, WarSide::Right);
  // The total is added to what stands there, 11 + 213 = 224, so calling SetForceAttack twice for
  // one side would count it twice.
  EXPECT_EQ(War().rightForceAttack, 11 + t.total);
  // The counter is also stored by itself; the arrow test sets the left side's value to raise an
  // arrow's chance against soldiers.
  EXPECT_EQ(War().rightForceData, 7);
  EXPECT_EQ(War().leftForceAttack, 0);
}

TEST_F(ForceItemTest, TheBattleBindsThePlacedSoldiersAndEachCommandSendsThemToItsPoint) {
  Place(4, 16, 4, 16);
  WarSceneController& ctrl = Running();
  // The first soldier of the left and the last of the right stand for the rest, so a binding loop
  // that stops early would be caught.
  for (ForceItem* u : {&Unit(WarSide::Left, 0), &Unit(WarSide::Right, 19)}) {
    EXPECT_EQ(u->sceneCtrl.Get(), &ctrl);
    EXPECT_EQ(u->state, ForceState::Wait);
    EXPECT_NE(u->targetForce.Get(), nullptr) << "a first target among the enemy";
    EXPECT_NE(u->controller->agentId, 0);
  }
  // One row for each order: the controller's method, the side it is given to, whether only the
  // front row obeys, and a function for the expected point. The functions capture nothing, which
  // lets them be stored as plain function pointers.
  struct Case {
    const char* name;
    void (WarSceneController::*command)(WarSide);
    WarSide side;
    bool frontOnly;
    // The destination of a unit standing at `at` in the given half of the field.
    engine::Vec3 (*to)(engine::Vec3 at, formations::WarZPos half, engine::Vec3 general);
  };
  const Case cases[] = {
      {"front row forward, left", &WarSceneController::SetFrontRun, WarSide::Left, true,
       [](engine::Vec3 at, formations::WarZPos, engine::Vec3) {
         // Forward means +x for the left side and -x for the right, and back is the reverse. The
         // soldier keeps his own z, so the row moves straight ahead.
         return engine::Vec3{27, 0, at.z};
       }},
      {"front row forward, right", &WarSceneController::SetFrontRun, WarSide::Right, true,
       [](engine::Vec3 at, formations::WarZPos, engine::Vec3) {
         return engine::Vec3{-27, 0, at.z};
       }},
      {"front row back, left", &WarSceneController::SetFrontReturn, WarSide::Left, true,
       [](engine::Vec3 at, formations::WarZPos, engine::Vec3) {
         return engine::Vec3{-27, 0, at.z};
       }},
      {"front row back, right", &WarSceneController::SetFrontReturn, WarSide::Right, true,
       [](engine::Vec3 at, formations::WarZPos, engine::Vec3) {
         return engine::Vec3{27, 0, at.z};
       }},
      {"disperse", &WarSceneController::SetDisperse, WarSide::Right, true,
       [](engine::Vec3 at, formations::WarZPos half, engine::Vec3) {
         return engine::Vec3{at.x, 0, half == formations::WarZPos::Up ? 5.5f : -5.5f};
       }},
      {"fall in", &WarSceneController::SetFallIn, WarSide::Left, true,
       [](engine::Vec3 at, formations::WarZPos, engine::Vec3) {
         return engine::Vec3{at.x, 0, 0.5f};
       }},
      {"guard the general", &WarSceneController::SaveGeneral, WarSide::Right, false,
       [](engine::Vec3, formations::WarZPos, engine::Vec3 general) { return general; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sides halt before each order. The state Wait then marks a soldier the order did not
    // reach, and nothing is left over from the previous row.
    ctrl.SetWait(WarSide::Left);
    ctrl.SetWait(WarSide::Right);
    const auto& list =
        c.side == WarSide::Left ? WarSceneController::leftForceItems : WarSceneController::rightForceItems;
    for (const auto& u : list) EXPECT_EQ(u->state, ForceState::Wait);
    WarScene::GeneralItem& general = c.side == WarSide::Left ? *ctrl.leftGeneral : *ctrl.rightGeneral;
    (ctrl.*c.command)(c.side);
    int moved = 0;
    for (const auto& u : list) {
      bool sent = !c.frontOnly || u->warPos == formations::WarPos::Front;
      if (!sent) {
        EXPECT_EQ(u->state, ForceState::Wait);
        continue;
      }
      ++moved;
      EXPECT_EQ(u->state, ForceState::SpecialWalk);
      // No frame has passed since the order, so this is still the place from which the destination
      // was worked out.
      engine::Vec3 at = u->GetObject().localPosition();
      engine::Vec3 to = c.to(at, u->warZPos, general.GetObject().localPosition());
      // Destinations are kept inside the field, 35 to either side in x and 6.5 in z. The expected
      // point is clamped the same way, as guarding a general near the edge could lead outside.
      EXPECT_FLOAT_EQ(u->dispersePos.x, std::clamp(to.x, -35.0f, 35.0f));
      EXPECT_FLOAT_EQ(u->dispersePos.z, std::clamp(to.z, -6.5f, 6.5f));
    }
    // Without this a side that has no front soldiers would pass the loop without testing anything.
    EXPECT_GT(moved, 0);
  }
  // Halt stops everyone.
  ctrl.SetWait(WarSide::Right);
  for (const auto& u : WarSceneController::rightForceItems) EXPECT_EQ(u->state, ForceState::Wait);
}

TEST_F(ForceItemTest, TheAssaultPosesTheGeneralSpeaksAndThenSendsTheSoldiers) {
  Place(2, 6, 2, 6);
  WarSceneController& ctrl = Running();
  // The order does not reach the soldiers yet: it pauses the battle and opens the general's
  // speech, and closing that speech is what sends them.
  ctrl.SetAssault(WarSide::Right);
  EXPECT_TRUE(ctrl.isPause);
  EXPECT_TRUE(ctrl.isRightAssault);
  EXPECT_TRUE(ctrl.rightGeneral->isSpell2) << "the command pose";
  ASSERT_TRUE(ctrl.sceneView->dialoguePanel->IsOpen());
  EXPECT_EQ(ctrl.sceneView->dialoguePanel->side, WarSide::Right);
  // Still waiting while he speaks.
  for (const auto& u : WarSceneController::rightForceItems) EXPECT_EQ(u->state, ForceState::Wait);
  app.Step(60);
  ctrl.sceneView->dialoguePanel->OnNext();
  ctrl.sceneView->dialoguePanel->OnNext();
  EXPECT_FALSE(ctrl.sceneView->dialoguePanel->IsOpen());
  EXPECT_FALSE(ctrl.isPause);
  for (const auto& u : WarSceneController::rightForceItems) EXPECT_EQ(u->state, ForceState::Walk);
  // Only the side that was ordered sets off.
  for (const auto& u : WarSceneController::leftForceItems) EXPECT_EQ(u->state, ForceState::Wait);
}

TEST_F(ForceItemTest, WalkingSoldiersMoveByTheCrowdStepGiveUpTheirSlotAndHoldWhileAPanelIsOpen) {
  Place(0, 10, 0, 10);
  WarSceneController& ctrl = Running();
  // The foremost soldier, with nobody in his way to the middle.
  ForceItem* front = WarSceneController::rightForceItems.front().Get();
  // The right side advances toward lower x, so its foremost soldier is the one with the smallest
  // x.
  for (const auto& f : WarSceneController::rightForceItems)
    if (f->GetObject().localPosition().x < front->GetObject().localPosition().x) front = f.Get();
  ForceItem& u = *front;
  // Noted before he walks, because the field is set to -1 as soon as he gives the slot up.
  int slot = u.formationListId;
  engine::Vec3 start = u.GetObject().localPosition();
  u.SetSpecialWalk({start.x - 10, 0, start.z});
  // The order alone does not free the slot; the first frame of movement does.
  EXPECT_TRUE(WarSceneController::rightPosList[static_cast<size_t>(slot)]);
  app.Step(1);
  EXPECT_FALSE(WarSceneController::rightPosList[static_cast<size_t>(slot)]) << "the slot is free once he left it";
  EXPECT_EQ(u.formationListId, -1);
  for (int k = 0; k < 10; ++k) {
    if (k == slot) continue;
    EXPECT_TRUE(WarSceneController::rightPosList[static_cast<size_t>(k)]) << "the others keep theirs";
  }
  app.Step(30);
  float x = u.GetObject().localPosition().x;
  EXPECT_LT(x, start.x - 0.1f);

  // A panel open over the running battle: no crowd step, nobody moves.
  ctrl.sceneView->skillPanel->OpenPanel();
  // The battle itself is not paused, so what holds the soldiers below is the open panel.
  ASSERT_FALSE(ctrl.isPause);
  Crowd::CrowdSimulator* crowd = Crowd::CrowdSimulator::Instance();
  // The crowd's agent is compared as well as the object. If the agent walked on behind the panel,
  // the soldier would jump once it closed.
  engine::Vec2 agent = crowd->GetAgentPosition(u.controller->agentId);
  app.Step(20);
  EXPECT_FLOAT_EQ(u.GetObject().localPosition().x, x);
  EXPECT_EQ(crowd->GetAgentPosition(u.controller->agentId).x, agent.x);
  ctrl.sceneView->skillPanel->ClosePanel();
  app.Step(20);
  // Closing the panel lets the same order go on; it is not given again.
  EXPECT_LT(u.GetObject().localPosition().x, x);
}

TEST_F(ForceItemTest, AFrozenSideWaitsWithItsAgentsStopped) {
  Place(0, 4, 0, 4);
  WarSceneController& ctrl = Running();
  ForceItem& u = Unit(WarSide::Left, 0);
  u.SetSpecialWalk({20, 0, 0});
  // A few frames of walking first, so that the freeze has a moving soldier to stop.
  app.Step(5);
  ctrl.SetLeftForceLock(8);
  app.Step(1);
  EXPECT_TRUE(u.anim->IsWait());
  EXPECT_TRUE(u.controller->stop);
  float x = u.GetObject().localPosition().x;
  app.Step(20);
  EXPECT_FLOAT_EQ(u.GetObject().localPosition().x, x);
  // The freeze stops the agent and the picture but leaves the order in place.
  EXPECT_EQ(u.state, ForceState::SpecialWalk) << "he goes on once the freeze ends";

  // A soldier whose general is dead stands where he is.
  ForceItem& r = Unit(WarSide::Right, 0);
  r.SetSpecialWalk({-20, 0, 0});
  app.Step(5);
  // Only the state is set, so the general's own death does not run and end the battle.
  ctrl.rightGeneral->state = campaign::GeneralState::Death;
  app.Step(1);
  float rx = r.GetObject().localPosition().x;
  // The clock is compared in whole thousandths. Had it run on, 20 frames would have added about
  // 333.
  int tick = static_cast<int>(r.timeTick * 1000);
  app.Step(20);
  EXPECT_FLOAT_EQ(r.GetObject().localPosition().x, rx);
  EXPECT_EQ(static_cast<int>(r.timeTick * 1000), tick) << "no re-aim clock either";
}

TEST_F(ForceItemTest, PastTheMiddleAFrontSoldierGoesForHisTarget) {
  Place(0, 2, 0, 2);
  Running();
  ForceItem& u = Unit(WarSide::Left, 0);
  // Just beyond the middle, still far from the order's end at 27, so arriving there cannot be what
  // changes his state.
  u.GetObject().SetLocalPosition({0.5f, 0, 0});
  // The object was moved by hand, so the controller is told to take up the new place before the
  // next crowd step.
  u.controller->SetPosition();
  u.SetSpecialWalk({27, 0, 0});
  // 60 frames are 1 s, before the first check; the 70 that follow bring the total to 2.17 s, just
  // past it.
  app.Step(60);
  EXPECT_EQ(u.state, ForceState::SpecialWalk) << "checked every 2 s";
  app.Step(70);
  EXPECT_EQ(u.state, ForceState::Walk);
}

TEST_F(ForceItemTest, EveryEnemyDeadSendsHimAtTheGeneral) {
  Place(0, 3, 0, 2);
  WarSceneController& ctrl = Running();
  // A soldier who is switched off no longer counts as a target, so the enemy side has only its
  // general left.
  for (int k = 0; k < 2; ++k) Unit(WarSide::Right, k).GetObject().SetActive(false);
  ForceItem& u = Unit(WarSide::Left, 0);
  u.CheckTarget();
  // The two targets exclude each other here: with no soldier to aim at, targetForce is empty and
  // GetTargetPos follows the general.
  EXPECT_EQ(u.targetForce.Get(), nullptr);
  EXPECT_EQ(u.targetGeneral.Get(), ctrl.rightGeneral.Get());
  EXPECT_FLOAT_EQ(u.GetTargetPos().x, ctrl.rightGeneral->GetObject().position().x);
}

TEST_F(ForceItemTest, DeathsAndFlightsTakeTroopsOnlyWhileTheBattleRuns) {
  Place(1, 3, 0, 3);
  WarSceneController& ctrl = Running();
  ScriptedSource source;
  campaign::Controller::Instance().SetRandomSource(&source);
  data::InfoBean::General& g = *War().leftGeneral;

  // Scripted draws are used up in order. 29 and 30 lie on either side of the limit of the dodge.
  source.draws = {29};
  Unit(WarSide::Left, 1).OnDamage();
  EXPECT_EQ(g.SoldierCur, 3) << "a waiting soldier dodges below 30";
  source.draws = {30};
  Unit(WarSide::Left, 1).OnDamage();
  EXPECT_EQ(g.SoldierCur, 2);
  EXPECT_TRUE(Unit(WarSide::Left, 1).IsDeath());
  // Soldier 0 is the knight, since knights are placed first. With false no dodge saves him,
  // although he is waiting and the script has run out of draws.
  Unit(WarSide::Left, 0).OnDamage(false);
  EXPECT_EQ(g.KnightCur, 0) << "a knight from the knights";
  app.Step(40);
  EXPECT_FALSE(Unit(WarSide::Left, 1).GetObject().activeSelf()) << "off the field after his fall";

  // Fleeing with his general he is not lost; fleeing because morale broke he is.
  ForceItem& a = Unit(WarSide::Left, 2);
  ForceItem& b = Unit(WarSide::Left, 3);
  // The flag isAutoEscape is the only difference between the two flights. Two foot soldiers are
  // left before them and one after, so only b was counted.
  a.SetEscape();
  b.isAutoEscape = true;
  b.SetEscape();
  // The flight takes as long as it takes to leave the field; the limit of 3000 frames makes a
  // soldier who never leaves a failure instead of an endless loop.
  for (int i = 0; i < 3000 && (a.GetObject().activeSelf() || b.GetObject().activeSelf()); ++i) app.Step(1);
  EXPECT_FALSE(a.GetObject().activeSelf());
  EXPECT_FALSE(b.GetObject().activeSelf());
  EXPECT_EQ(g.SoldierCur, 1);

  // A skill's snatch: dead on the spot, counted, off the field after his clip.
  ForceItem& snatched = Unit(WarSide::Right, 1);
  engine::Vec3 at = snatched.GetObject().localPosition();
  snatched.SpecialDeath();
  EXPECT_TRUE(snatched.IsDeath());
  EXPECT_EQ(War().rightGeneral->SoldierCur, 2);
  app.Step(3);
  EXPECT_FLOAT_EQ(snatched.GetObject().localPosition().x, at.x) << "no throw";
  for (int i = 0; i < 120 && snatched.GetObject().activeSelf(); ++i) app.Step(1);
  EXPECT_FALSE(snatched.GetObject().activeSelf());

  // Once the battle is over nothing takes a troop.
  ctrl.TimeOver(WarSide::Right);
  Unit(WarSide::Right, 0).OnDamage(true);
  EXPECT_EQ(War().rightGeneral->SoldierCur, 2);
}

TEST_F(ForceItemTest, StrikeRulesOfASoldier) {
  struct GeneralCase {
    WarSide side;
    int attack, draw, damage;
  };
  // A draw below 50 does 2. Otherwise the damage is attack / 20, at least 2, and at most 10 for
  // the left side and 8 for the right: 39 gives 1, raised to 2, and 300 gives 15, cut to 10.
  const GeneralCase general[] = {
      {WarSide::Left, 300, 49, 2},  {WarSide::Left, 39, 50, 2},  {WarSide::Left, 100, 50, 5},
      {WarSide::Left, 300, 99, 10}, {WarSide::Right, 43, 50, 2}, {WarSide::Right, 88, 50, 4},
      {WarSide::Right, 400, 50, 8}, {WarSide::Right, 400, 0, 2},
  };
  for (const GeneralCase& c : general)
    EXPECT_EQ(ForceItem::GeneralDamage(c.side, c.attack, c.draw), c.damage)
        << (c.side == WarSide::Left ? "left " : "right ") << c.attack << " draw " << c.draw;
  struct KillCase {
    int own, enemy, chance;
  };
  // The chance is 70 + (own - enemy) / 5, kept between 5 and 90. For 196 against 200 the
  // difference of -4 / 5 is cut to 0, so it stays 70; 200 against 600 would be -10 and becomes 5.
  for (KillCase c : {KillCase{200, 200, 70}, {300, 200, 90}, {200, 600, 5}, {210, 200, 72}, {196, 200, 70}})
    EXPECT_EQ(ForceItem::KillChance(c.own, c.enemy), c.chance) << c.own << " against " << c.enemy;
  struct MoraleCase {
    int time;
    float interval;
  };
  // The interval is 20 / time, kept between 0.2 and 5 seconds: 50 gives 0.4, 200 would give 0.1
  // and becomes 0.2. A time of 0 gives the longest interval, with no division by zero.
  for (MoraleCase c : {MoraleCase{4, 5}, {200, 0.2f}, {100, 0.2f}, {0, 5}, {50, 0.4f}, {2, 5}})
    EXPECT_FLOAT_EQ(WarSceneController::MoraleInterval(c.time), c.interval) << c.time;
}

TEST_F(ForceItemTest, AGeneralAmongSoldiersIsBlockedFightsAndCutsThemDown) {
  Place(0, 10, 0, 10);
  WarSceneController& ctrl = Running();
  ScriptedSource source;
  campaign::Controller::Instance().SetRandomSource(&source);
  WarScene::GeneralItem& left = *ctrl.leftGeneral;
  WarScene::GeneralItem& right = *ctrl.rightGeneral;
  ForceItem& own = Unit(WarSide::Left, 0);
  ForceItem& ownRight = Unit(WarSide::Right, 0);
  ForceItem& enemy = Unit(WarSide::Right, 1);

  // An own soldier ahead blocks the left general's ride with a roll of 74 or less; the right one rides on.
  for (auto [g, soldier, ahead] : {std::tuple{&left, &own, 0.8f}, std::tuple{&right, &ownRight, -0.8f}}) {
    g->SetWalk();
    ASSERT_EQ(g->state, campaign::GeneralState::Walk);
    engine::Vec3 at = g->GetObject().localPosition();
    // "Ahead" is 0.8 toward the enemy, +x for the left general and -x for the right.
    soldier->GetObject().SetLocalPosition({at.x + ahead, 0, at.z});
    source.draws = {74};
    // The contact is reported by a direct call, so the draw set above is surely spent on the block
    // and not on something else in a frame.
    g->OnContactEnter(*g->shape, *soldier->GetObject().GetBehaviour<engine::ContactShape>());
    // Both generals note the soldier in their way; the difference shows only in OnWalk, where the
    // left one is held.
    EXPECT_EQ(g->waitForce.Get(), soldier);
    EXPECT_TRUE(g->isFront);
    g->OnWalk(0.5f);
    if (g == &left) {
      EXPECT_FLOAT_EQ(g->GetObject().localPosition().x, at.x) << "held behind him";
    } else {
      EXPECT_NE(g->GetObject().localPosition().x, at.x) << "the right general rides on";
    }
    // The end of the contact clears the block.
    g->OnContactExit(*g->shape, *soldier->GetObject().GetBehaviour<engine::ContactShape>());
    EXPECT_EQ(g->waitForce.Get(), nullptr);
  }
  source.draws = {75};
  left.OnContactEnter(*left.shape, *own.GetObject().GetBehaviour<engine::ContactShape>());
  EXPECT_EQ(left.waitForce.Get(), nullptr) << "above 74: no block";

  // An enemy soldier touching him, the enemy general out of reach: he strikes at the soldier.
  engine::Vec3 at = left.GetObject().localPosition();
  // The left general faces +x, so a soldier at a lower x is behind him.
  enemy.GetObject().SetLocalPosition({at.x - 0.5f, 0, at.z});
  enemy.controller->SetPosition();
  left.OnContactEnter(*left.shape, *enemy.GetObject().GetBehaviour<engine::ContactShape>());
  EXPECT_EQ(left.targetForce.Get(), &enemy);
  EXPECT_FALSE(left.isFront) << "behind him";
  EXPECT_EQ(left.state, campaign::GeneralState::AttackForce);
  EXPECT_TRUE(left.isAttackBack);
  EXPECT_EQ(left.bodyAnimator->state(), ui::BodyState::Attack2) << "a swing behind him";
  int before = War().rightGeneral->SoldierCur;
  source.draws = {74, 99};  // the cut, then the dodge roll of a waiting soldier: no dodge
  enemy.state = ForceState::Walk;
  left.AttackForceOver();
  EXPECT_TRUE(enemy.IsDeath());
  // One swing takes exactly one soldier from the count.
  EXPECT_EQ(War().rightGeneral->SoldierCur, before - 1);
  EXPECT_EQ(left.targetForce.Get(), nullptr);

  // The swing of a strike at the general cuts down a soldier within 1.5.
  ForceItem& near = Unit(WarSide::Right, 2);
  // He is set walking because only a waiting soldier may dodge.
  near.state = ForceState::Walk;
  near.GetObject().SetLocalPosition({at.x + 1.4f, 0, at.z});
  left.targetForce = &near;
  source.draws = {0, 99, 99};  // the cut, his wound, then the strike at the general misses
  left.AttackOver();
  EXPECT_TRUE(near.IsDeath());

  // Soldiers met are dropped beyond 1.3 (in the middle of the field, away from the others).
  ForceItem& far = Unit(WarSide::Right, 3);
  left.GetObject().SetLocalPosition({0, 0, 0});
  // Read again because the general has just been moved; the distances below are measured from
  // here.
  at = left.GetObject().localPosition();
  far.GetObject().SetLocalPosition({at.x + 1.2f, 0, at.z});
  far.controller->SetPosition();
  left.targetForce = &far;
  left.isAttackBack = false;
  left.state = campaign::GeneralState::Wait;
  // Whole frames follow, in which any unit may draw, so the script gives way to the controller's
  // usual source.
  campaign::Controller::Instance().SetRandomSource(nullptr);
  app.Step(1);
  EXPECT_EQ(left.targetForce.Get(), &far) << "within 1.3";
  // 1.2 was kept and 1.4 is dropped, which encloses the limit of 1.3.
  far.GetObject().SetLocalPosition({at.x + 1.4f, 0, at.z});
  far.controller->SetPosition();
  far.controller->Stop();
  app.Step(1);
  EXPECT_EQ(left.targetForce.Get(), nullptr) << "beyond 1.3";
}

TEST_F(ForceItemTest, ASoldierTouchingTheEnemyGeneralStrikesAndWoundsHim) {
  Place(0, 4, 0, 4);
  War().leftForceAttack = 300;
  WarSceneController& ctrl = Running();
  ScriptedSource source;
  campaign::Controller::Instance().SetRandomSource(&source);
  ForceItem& u = Unit(WarSide::Left, 0);
  WarScene::GeneralItem& enemy = *ctrl.rightGeneral;
  engine::Vec3 at = enemy.GetObject().localPosition();
  u.GetObject().SetLocalPosition({at.x - 1, 0, at.z});
  // He is under way to the general when the contact comes, so the change to Attack is the
  // contact's doing.
  u.SetSpecialWalk({at.x, 0, at.z});
  u.OnContactEnter(*u.GetObject().GetBehaviour<engine::ContactShape>(), *enemy.shape);
  EXPECT_EQ(u.state, ForceState::Attack);
  EXPECT_TRUE(u.isFighting);
  EXPECT_EQ(u.targetGeneral.Get(), &enemy);
  // A negative scale faces +x, the same sign with which the left side is placed.
  EXPECT_LT(u.anim->GetObject().localScale().x, 0) << "facing +x, at him";
  int hp = War().rightGeneral->HP;
  source.draws = {50};
  u.AttackOver();
  EXPECT_EQ(War().rightGeneral->HP, hp - 10) << "300 / 20, capped at 10";
  EXPECT_FALSE(u.isFighting);
  // After a strike at the general he does not strike again at once: he walks off and takes a
  // soldier as his next target.
  EXPECT_EQ(u.state, ForceState::RandomWalk);
  EXPECT_NE(u.targetForce.Get(), nullptr) << "re-aimed at a soldier";

  // Against a soldier: the chance by both attack sums.
  ForceItem& foe = Unit(WarSide::Right, 0);
  foe.state = ForceState::Walk;
  // Both stand on the same spot, so the distance cannot spoil the strike.
  foe.GetObject().SetLocalPosition(u.GetObject().localPosition());
  u.targetForce = &foe;
  // The general is cleared as a target, so the strike goes to the soldier.
  u.targetGeneral = nullptr;
  source.draws = {89, 99};  // below 90 (70 + 300 / 5, capped): hit; no dodge outside Wait
  u.AttackOver();
  EXPECT_TRUE(foe.IsDeath());
}

TEST_F(ForceItemTest, TwoSoldiersWhoseStrikesEndTogetherBothStrikeWhicheverUpdatesFirst) {
  Place(0, 1, 0, 1);
  WarSceneController& ctrl = Running();
  ScriptedSource source;  // every roll at its lowest: each strike is taken up and hits, nobody dodges
  campaign::Controller::Instance().SetRandomSource(&source);
  ForceItem& left = Unit(WarSide::Left, 0);
  ForceItem& right = Unit(WarSide::Right, 0);
  // They are set half a unit apart, close enough to begin striking in the next frame without
  // having to walk.
  for (auto [u, x] : {std::pair{&left, 0.0f}, std::pair{&right, 0.5f}}) {
    u->GetObject().SetLocalPosition({x, 0, 0});
    u->controller->SetPosition();
    u->state = ForceState::Walk;
  }
  const int leftFoot = War().leftGeneral->SoldierCur, rightFoot = War().rightGeneral->SoldierCur;
  app.Step(1);
  ASSERT_TRUE(left.isFighting);
  ASSERT_TRUE(right.isFighting) << "both strike in the frame they meet";
  int frames = 0;
  // The loop ends in the frame in which either of them dies. As the checks below want both dead,
  // the two deaths must fall in that same frame.
  while (frames < 120 && !left.IsDeath() && !right.IsDeath()) {
    app.Step(1);
    ++frames;
  }
  EXPECT_TRUE(left.IsDeath()) << "the right soldier's strike landed although the left one's ended first";
  EXPECT_TRUE(right.IsDeath());
  EXPECT_EQ(left.state, ForceState::Death);
  EXPECT_EQ(right.state, ForceState::Death) << "both fall in the frame their strikes end";
  EXPECT_EQ(War().leftGeneral->SoldierCur, leftFoot - 1);
  EXPECT_EQ(War().rightGeneral->SoldierCur, rightFoot - 1);
  (void)ctrl;
}

// Two equal armies (the same troop type, formation and attack sum, no skills, the generals held back) sent at
// each other: over a run of seeds each side wins about as often, whichever the frame updates first.
TEST_F(ForceItemTest, EqualArmiesWinAsOftenOnEitherSide) {
  // Each side must win at least 12 / 4 = 3 of the battles, a loose bound that fails only when the
  // order of updates clearly favours one side.
  constexpr int kSeeds = 12;
  int leftWins = 0, rightWins = 0;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    ui::Misc::Instance()->RecycleForce();  // as the battle front does after a battle
    data::InfoBean::General& l = *War().leftGeneral;
    data::InfoBean::General& r = *War().rightGeneral;
    // The right side takes over the left's troop type and formation before Place, which reads both
    // when it sets the soldiers.
    r.UseForce = l.UseForce;
    r.UseBattleArray = l.UseBattleArray;
    War().leftSkillBan = War().rightSkillBan = true;
    War().leftPassiveSkill = War().rightPassiveSkill = false;
    Place(0, 40, 0, 40);
    // Written after Place, so that both sums are plainly equal whatever was there before.
    War().leftForceAttack = War().rightForceAttack = 100;
    WarSceneController& ctrl = Running(seed);
    for (WarScene::GeneralItem* g : {ctrl.leftGeneral.Get(), ctrl.rightGeneral.Get()}) g->Lock();
    for (WarSide side : {WarSide::Left, WarSide::Right}) {
      // Each assault pauses the battle for its own speech, so the first side's is closed before
      // the second is ordered.
      ctrl.SetAssault(side);
      app.Step(60);
      ctrl.sceneView->dialoguePanel->OnNext();
      ctrl.sceneView->dialoguePanel->OnNext();
    }
    auto living = [](WarSide side) {
      int n = 0;
      WarSceneController::ForEachLivingForce(side, [&n](ForceItem&) { ++n; });
      return n;
    };
    // Ends when one side has no one left, or after 3000 frames, 50 s of battle.
    for (int f = 0; f < 3000 && living(WarSide::Left) > 0 && living(WarSide::Right) > 0; ++f) app.Step(1);
    const int l1 = living(WarSide::Left), r1 = living(WarSide::Right);
    std::printf("seed %d: left %d, right %d living\n", static_cast<int>(seed), l1, r1);
    // Equal numbers count for neither side, so the two totals may add up to fewer than 12.
    if (l1 > r1) ++leftWins;
    if (r1 > l1) ++rightWins;
  }
  std::printf("equal armies: left won %d, right %d of %d\n", leftWins, rightWins, kSeeds);
  EXPECT_GE(leftWins, kSeeds / 4);
  EXPECT_GE(rightWins, kSeeds / 4);
}

TEST_F(ForceItemTest, ASoldierStruckDownIsDeadToTheFieldAndFallsAfterTheFramesUpdates) {
  Place(0, 2, 0, 2);
  Running();
  ScriptedSource source;
  campaign::Controller::Instance().SetRandomSource(&source);
  ForceItem& striker = Unit(WarSide::Left, 0);
  ForceItem& foe = Unit(WarSide::Right, 0);
  ForceItem& second = Unit(WarSide::Left, 1);
  // Walking, because a waiting soldier would dodge on the low rolls of an empty script.
  foe.state = ForceState::Walk;
  foe.GetObject().SetLocalPosition(striker.GetObject().localPosition());
  second.GetObject().SetLocalPosition(striker.GetObject().localPosition());
  const int foot = War().rightGeneral->SoldierCur;
  striker.targetForce = &foe;
  // The strike only marks him: he is dead to the others at once, but his state and the troop count
  // change after all units have had their update. That is why two strikes can land in one frame.
  striker.AttackOver();
  EXPECT_TRUE(foe.IsStruck());
  EXPECT_TRUE(foe.IsDeath()) << "no one else goes for him";
  EXPECT_EQ(foe.state, ForceState::Walk) << "he has not fallen yet";
  EXPECT_EQ(War().rightGeneral->SoldierCur, foot);
  // A second strike at him in the same frame finds him down already: the striker looks for another.
  second.targetForce = &foe;
  second.AttackOver();
  // Had he still been a valid target, the second strike could have taken a second troop for the
  // same man.
  EXPECT_NE(second.targetForce.Get(), &foe);
  app.Step(1);
  EXPECT_FALSE(foe.IsStruck());
  EXPECT_EQ(foe.state, ForceState::Death);
  // The frame's end turns the mark into the fall and takes the troop.
  EXPECT_EQ(War().rightGeneral->SoldierCur, foot - 1) << "counted once";
}

TEST_F(ForceItemTest, BrokenMoraleSendsTheLastSoldierFleeingEveryInterval) {
  // The limit of 50 lies between the two spirits set below: the left at 30 is broken, the right at
  // 80 is not.
  data::Setup::Instance().forceEscapeSpirit = 50;
  data::Setup::Instance().forceEscapeTime = 50;  // every 0.4 s
  War().leftGeneral->Spirit = 30;
  War().rightGeneral->Spirit = 80;
  Place(0, 6, 0, 6);
  Running();
  const auto& left = WarSceneController::leftForceItems;
  // The interval for 50 is 20 / 50 = 0.4 s, which is 24 frames.
  app.Step(24);  // 0.4 s
  // Soldier 5 is the last of the six. One flees at each interval, from the end of the list
  // forward, so 4 is next and 3 is still in place after the second.
  EXPECT_EQ(left[5]->state, ForceState::Escape);
  EXPECT_TRUE(left[5]->isAutoEscape);
  EXPECT_NE(left[4]->state, ForceState::Escape);
  app.Step(24);
  EXPECT_EQ(left[4]->state, ForceState::Escape);
  EXPECT_NE(left[3]->state, ForceState::Escape);
  for (const auto& u : WarSceneController::rightForceItems) EXPECT_NE(u->state, ForceState::Escape);
}

TEST_F(ForceItemTest, ArrowRules) {
  using WarScene::WarDirection;
  struct EndCase {
    float x;
    int range;
    WarDirection dir;
    float end;
  };
  // The end is x plus or minus the range, kept within 36 of the middle: 30 + 10 = 40 becomes 36,
  // and -30 - 12 = -42 becomes -36.
  for (EndCase c : {EndCase{30, 10, WarDirection::Right, 36},
                    {30, 10, WarDirection::Left, 20},
                    {-30, 12, WarDirection::Left, -36},
                    {0, 8, WarDirection::Right, 8}})
    EXPECT_FLOAT_EQ(WarScene::ArrowItem::EndX(c.x, c.range, c.dir), c.end) << c.x << " + " << c.range;
  struct DamageCase {
    int attack, sub, damage;
  };
  // The cases fit (attack - sub) / 12 in whole numbers, kept between 0 and 3: 24 gives 2, 20 - 5 =
  // 15 gives 1, 11 gives 0, 47 gives 3, and a negative difference gives 0.
  for (DamageCase c : {DamageCase{47, 0, 3}, {211, 0, 3}, {11, 0, 0}, {20, 5, 1}, {24, 0, 2}, {5, 100, 0}})
    EXPECT_EQ(WarScene::ArrowItem::GeneralDamage(c.attack, c.sub), c.damage) << c.attack << " - " << c.sub;
  // Any counter above 0 gives 25 in a hundred; zero and negative ones share the low chance of 5.
  EXPECT_EQ(WarScene::ArrowItem::ForceChance(1), 25);
  EXPECT_EQ(WarScene::ArrowItem::ForceChance(0), 5);
  EXPECT_EQ(WarScene::ArrowItem::ForceChance(-3), 5);
}

TEST_F(ForceItemTest, AQuickEscapeEndsTheBattleAtOnceAndAPlainOneSendsEveryoneOff) {
  Place(0, 4, 0, 4);
  // The flag belongs to the side that flees, and is set before the battle opens.
  War().rightQuickEscape = true;
  WarSceneController& ctrl = Running();
  ctrl.SetEscape(WarSide::Right);
  EXPECT_TRUE(ctrl.isOver);
  EXPECT_EQ(ctrl.warEnd, WarScene::WarEnd::Escape);
  EXPECT_EQ(ctrl.endLoseSide, WarSide::Right);
  EXPECT_TRUE(War().isEscape);
  // The battle is decided on the spot, so no soldier has begun to run.
  for (const auto& u : WarSceneController::rightForceItems) EXPECT_NE(u->state, ForceState::Escape);

  Place(0, 4, 0, 4);
  War().rightQuickEscape = false;
  // Running opens the scene again, so the first controller is not used from here on.
  WarSceneController& again = Running();
  again.SetEscape(WarSide::Right);
  // Without the flag the order only starts the flight; the battle goes on while they run.
  EXPECT_FALSE(again.isOver);
  EXPECT_EQ(again.rightGeneral->state, campaign::GeneralState::Escape);
  for (const auto& u : WarSceneController::rightForceItems) EXPECT_EQ(u->state, ForceState::Escape);
  for (const auto& u : WarSceneController::leftForceItems) EXPECT_NE(u->state, ForceState::Escape);
}

TEST_F(ForceItemTest, OneSeedFightsTheSameOnOneAndOnEightCrowdWorkers) {
  // What is compared between the two fights: the survivors and hit points of each side, and in xs
  // the x and z of every survivor by turns, left side first and in pool order.
  struct Outcome {
    int leftAlive = 0, rightAlive = 0, leftHp = 0, rightHp = 0;
    std::vector<float> xs;
  };
  auto fight = [&](int workers) {
    ui::Misc::Instance()->RecycleForce();  // as the battle front does after a battle
    // The wounds of the first fight stay in the generals' records, so both start again from full
    // hit points; otherwise the second fight would differ for that reason alone.
    War().leftGeneral->HP = War().leftGeneral->HPMax;
    War().rightGeneral->HP = War().rightGeneral->HPMax;
    Place(20, 40, 30, 30);
    WarSceneController& ctrl = Running();
    // The limit is process-wide, so the earlier value is kept and put back after the fight.
    const int previous = engine::Parallel::SetMaxWorkers(workers);
    // The crowd simulator has its own number of workers, set once the scene has opened.
    Crowd::CrowdSimulator::Instance()->simulator()->SetNumWorkers(workers);
    ctrl.SetAssault(WarSide::Right);
    app.Step(60);
    ctrl.sceneView->dialoguePanel->OnNext();
    ctrl.sceneView->dialoguePanel->OnNext();
    // 15 s of battle, long enough for losses, which the check against 120 confirms.
    app.Step(900);
    engine::Parallel::SetMaxWorkers(previous);
    Outcome o;
    for (WarSide side : {WarSide::Left, WarSide::Right})
      for (int k = 0; k < battle::kForcePoolSize; ++k) {
        ForceItem& u = Unit(side, k);
        // The whole pool is gone through, and those dead to the field are left out of the counts
        // and places.
        if (u.IsDeath()) continue;
        ++(side == WarSide::Left ? o.leftAlive : o.rightAlive);
        o.xs.push_back(u.GetObject().localPosition().x);
        o.xs.push_back(u.GetObject().localPosition().z);
      }
    o.leftHp = War().leftGeneral->HP;
    o.rightHp = War().rightGeneral->HP;
    return o;
  };
  Outcome one = fight(1);
  Outcome eight = fight(8);
  // 60 soldiers a side make 120. Without losses the equalities below would prove little.
  EXPECT_LT(one.leftAlive + one.rightAlive, 120) << "they fought";
  EXPECT_EQ(one.leftAlive, eight.leftAlive);
  EXPECT_EQ(one.rightAlive, eight.rightAlive);
  EXPECT_EQ(one.leftHp, eight.leftHp);
  EXPECT_EQ(one.rightHp, eight.rightHp);
  // The floats are compared exactly: the split of the work among threads may not change even the
  // last bit.
  EXPECT_EQ(one.xs, eight.xs) << "every survivor where he was";
}

TEST_F(ForceItemTest, APoolSoldierPlacedAgainIsNotTakenOffByHisLastFall) {
  Place(0, 3, 0, 3);
  Running();
  Unit(WarSide::Left, 0).OnDamage(false);  // his fall has begun
  // He is still falling; the deaths test shows a fallen soldier off the field within 40 frames.
  app.Step(5);
  Place(0, 3, 0, 3);  // the next battle's placement
  // Longer than the old fall would have needed to switch him off, had placing him again not
  // cancelled it.
  app.Step(60);
  EXPECT_TRUE(Unit(WarSide::Left, 0).GetObject().activeSelf());
  EXPECT_EQ(Unit(WarSide::Left, 0).state, ForceState::Begin);
}

TEST_F(ForceItemTest, TheForceCentreIsTheMeanOfTheLargerRow) {
  Place(0, 10, 0, 10);
  WarSceneController& ctrl = Running();
  const auto& list = WarSceneController::rightForceItems;
  // Five of each row: the back row wins the tie.
  int front = 0, back = 0;
  engine::Vec3 backSum{};
  for (const auto& u : list) {
    // The rows are dealt out by hand, the first five to the front and the other five to the back,
    // whatever the formation gave them.
    bool isFront = front < 5;
    u->warPos = isFront ? formations::WarPos::Front : formations::WarPos::Back;
    (isFront ? front : back)++;
    if (!isFront) backSum += u->GetObject().localPosition();
  }
  ASSERT_EQ(back, 5);
  engine::Vec3 c = ctrl.GetForceCenter(WarSide::Right);
  // The centre is the mean of the chosen row alone; soldiers of the other row do not pull it.
  EXPECT_NEAR(c.x, backSum.x / 5, 1e-4f);
  EXPECT_NEAR(c.z, backSum.z / 5, 1e-4f);
  for (const auto& u : list) u->GetObject().SetActive(false);
  c = ctrl.GetForceCenter(WarSide::Right);
  EXPECT_FLOAT_EQ(c.x, ctrl.rightGeneral->GetObject().localPosition().x) << "no soldier left: his general";
  ctrl.SetPause();
  c = ctrl.GetForceCenter(WarSide::Right);
  // The field is still empty of soldiers, but under a pause the answer is 0 and not the general's
  // place.
  EXPECT_FLOAT_EQ(c.x, 0);
}

class ArrowTest : public ForceItemTest {
 protected:
  // An arrow of the left side shot from `at` toward +x.
  WarScene::ArrowItem& Shoot(WarSceneController& ctrl, engine::Vec3 at, int range) {
    int type = War().leftForceType;
    // The range is written into the shared force record before Init, so that the arrow's end is
    // worked out from it.
    data::Info::Instance().GetForceInfo(type).AttriButes1 = range;
    engine::Object* o = engine::Object::Instantiate(*ui::Misc::Instance()->leftArrow, ctrl.arrowTran.Get());
    o->SetActive(true);
    auto* arrow = o->GetBehaviour<WarScene::ArrowItem>();
    // The parts are bound first because the following lines go through anim; the side is set
    // before Init for the same reason of order.
    arrow->BindParts();
    arrow->side = WarSide::Left;
    arrow->anim->Init(type);
    arrow->Init(ctrl, type, false, at, WarScene::WarDirection::Right);
    return *arrow;
  }
};

TEST_F(ArrowTest, AnArrowFliesToItsEndAndIsSpentThere) {
  Place(0, 2, 0, 2);
  WarSceneController& ctrl = Running();
  WarScene::ArrowItem& arrow = Shoot(ctrl, {30, 0, 6}, 10);
  EXPECT_FLOAT_EQ(arrow.endXPos, 36) << "not 40";
  EXPECT_EQ(arrow.state, WarScene::ArrowState::Wait);
  app.Step(10);
  // An arrow flies 12 units a second, so 10 frames carry it 2 units, to x = 32.
  EXPECT_NEAR(arrow.GetObject().localPosition().x, 30 + 12.0f * 10 / 60, 1e-3f);
  // The 4 units left take about 20 frames; the limit of 60 only stops a failing test from hanging.
  for (int i = 0; i < 60 && arrow.state == WarScene::ArrowState::Wait; ++i) app.Step(1);
  EXPECT_EQ(arrow.state, WarScene::ArrowState::Death);
  EXPECT_FLOAT_EQ(arrow.GetObject().localPosition().x, 36);
  app.Step(60);
  EXPECT_FALSE(arrow.GetObject().activeSelf()) << "off after its end clip";
}

TEST_F(ArrowTest, ArrowsHoldWithTheBattleInFlightAndInTheirEndClip) {
  Place(0, 2, 0, 2);
  data::Info::Instance().GetForceInfo(War().leftForceType).AttriButes7 = 1;  // arrows with a picture
  WarSceneController& ctrl = Running();
  WarScene::ArrowItem& flying = Shoot(ctrl, {-20, 0, 6}, 10);
  WarScene::ArrowItem& spent = Shoot(ctrl, {-20, 0, 6}, 10);
  // One arrow is in flight and the other in its end clip, so the pause is tested on both.
  spent.SetDeath();
  ctrl.SetPause();
  EXPECT_FALSE(flying.anim->isPlaying());
  EXPECT_FALSE(spent.anim->isPlaying());
  float x = flying.GetObject().localPosition().x;
  // 2 s are more than an end clip needs, since the test above sees the arrow gone within 60
  // frames. Only the pause can have kept this one.
  app.Step(120);
  EXPECT_FLOAT_EQ(flying.GetObject().localPosition().x, x);
  EXPECT_TRUE(spent.GetObject().activeSelf()) << "its end clip held too";
  ctrl.SetResume();
  EXPECT_TRUE(flying.anim->isPlaying());
  EXPECT_TRUE(spent.anim->isPlaying());
  app.Step(10);
  EXPECT_GT(flying.GetObject().localPosition().x, x);
  for (int i = 0; i < 120 && spent.GetObject().activeSelf(); ++i) app.Step(1);
  EXPECT_FALSE(spent.GetObject().activeSelf());
}

TEST_F(ArrowTest, EachSoldierPassedRollsAndTheGeneralMayTakeNothing) {
  Place(0, 2, 0, 3);
  WarSceneController& ctrl = Running();
  ScriptedSource source;
  campaign::Controller::Instance().SetRandomSource(&source);
  War().leftForceData = 1;  // a counter above 0: 25 %
  WarScene::ArrowItem& arrow = Shoot(ctrl, {0, 0, 6}, 12);
  ForceItem& first = Unit(WarSide::Right, 0);
  ForceItem& second = Unit(WarSide::Right, 1);
  // Neither is waiting, so the dodge cannot decide the outcome.
  first.state = second.state = ForceState::Walk;
  // The chance is 25, so a draw of 25 is the lowest miss and the 24 below the highest hit.
  source.draws = {25};
  arrow.OnContactEnter(*arrow.GetObject().GetBehaviour<engine::ContactShape>(),
                       *first.GetObject().GetBehaviour<engine::ContactShape>());
  EXPECT_FALSE(first.IsDeath());
  EXPECT_EQ(arrow.state, WarScene::ArrowState::Wait) << "missed: it flies on";
  source.draws = {24, 99};  // a hit, and no dodge
  arrow.OnContactEnter(*arrow.GetObject().GetBehaviour<engine::ContactShape>(),
                       *second.GetObject().GetBehaviour<engine::ContactShape>());
  EXPECT_TRUE(second.IsDeath());
  EXPECT_EQ(arrow.state, WarScene::ArrowState::Death);

  // Against the general with a low attack sum: hit for nothing, but spent.
  War().leftForceAttack = 30;
  War().rightForceAttackGeneralSub = 20;
  WarScene::ArrowItem& other = Shoot(ctrl, {0, 0, 6}, 12);
  int hp = War().rightGeneral->HP;
  source.draws = {49};
  other.OnContactEnter(*other.GetObject().GetBehaviour<engine::ContactShape>(), *ctrl.rightGeneral->shape);
  EXPECT_EQ(War().rightGeneral->HP, hp);
  EXPECT_EQ(other.state, WarScene::ArrowState::Death);
}

TEST_F(ArrowTest, AnArcherDrawsHisBowAndLoosesAnArrowAtTheEndOfTheClip) {
  Place(0, 2, 0, 2);
  // The range is set before the battle opens, and it must make this foot soldier an archer, as the
  // check below confirms.
  data::Info::Instance().GetForceInfo(War().leftForceType).AttriButes1 = 10;
  WarSceneController& ctrl = Running();
  ScriptedSource source;
  campaign::Controller::Instance().SetRandomSource(&source);
  ForceItem& archer = Unit(WarSide::Left, 0);
  ASSERT_TRUE(archer.IsArcher());
  // One frame of 1 / 60 s takes the clock from 6.99 past 7 s, when he rolls for a shot.
  archer.arrowTimeTick = 6.99f;
  source.draws = {74};  // below 75: no shot
  app.Step(1);
  EXPECT_EQ(archer.state, ForceState::Wait);
  // Wound up again by hand, which saves waiting another 7 s for the second roll.
  archer.arrowTimeTick = 6.99f;
  source.draws = {75};
  app.Step(1);
  EXPECT_EQ(archer.state, ForceState::Begin) << "drawing his bow";
  // The state he had before is kept in stateBk and comes back when the clip ends.
  EXPECT_EQ(archer.stateBk, ForceState::Wait);
  for (int i = 0; i < 120 && archer.state == ForceState::Begin; ++i) app.Step(1);
  EXPECT_EQ(archer.state, ForceState::Wait);
  // One draw of the bow looses one arrow, and not before the clip is over.
  ASSERT_EQ(ctrl.arrowTran->childCount(), 1);
  auto* arrow = ctrl.arrowTran->child(0)->GetBehaviour<WarScene::ArrowItem>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->side, WarSide::Left);
  EXPECT_FLOAT_EQ(arrow->endXPos, std::min(archer.GetObject().localPosition().x + 10, 36.0f));
}

}  // namespace
}  // namespace battletest
