// The computer general's decisions, the passive skills, the skill gauges, the troop morale and the aim points
// of skills at a side's troops.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "WarSceneTestSupport.h"
#include "battle/ForceItem.h"
#include "battle/ForcePlacement.h"
#include "battle/GeneralItem.h"
#include "battle/SkillHost.h"
#include "engine/Object.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"

namespace battletest {
namespace {

using campaign::ForceState;
using campaign::GeneralState;
using campaign::WarSide;
using WarScene::ForceItem;
using WarScene::GeneralItem;
using WarScene::WarSceneController;

// Records what the battle asks of the skills.
class RecordingHost final : public battle::SkillHost {
 public:
  // Each pair is the side and the 1-based skill number asked for. SetSkill only appends here, so a
  // recorded cast does not empty the gauge or start a skill phase.
  std::vector<std::pair<WarSide, int>> skills;
  std::vector<WarSide> passives;
  void SetSkill(WarSide side, int idx) override { skills.emplace_back(side, idx); }
  void SetPassiveSkill(WarSide side) override { passives.push_back(side); }
};

// Tests write the troop numbers with Place, enter the battle with Running, then call the decision
// methods directly with a chosen elapsed time and compare clock, state and recorded requests.
class GeneralAiTest : public WarSceneTest {
 protected:
  void SetUp() override {
    WarSceneTest::SetUp();
    ui::HubLayout::Build();
    // The scene gets an empty builder, so a change to "ToWar" finds a registered name without
    // building real content.
    engine::World::Instance().RegisterScene("ToWar", [](engine::Scene&) {});
  }
  void TearDown() override {
    if (ui::Misc* hub = ui::Misc::Instance()) hub->RecycleForce();
    // The campaign controller is a singleton that outlives the test while `source` is a member of
    // the fixture, so the pointer has to be dropped before the fixture is destroyed.
    campaign::Controller::Instance().SetRandomSource(nullptr);
    WarSceneTest::TearDown();
  }
  // Knights are set to 0 on both sides, so the arguments are the whole troop counts and
  // comparisons of strength in the tests follow from them directly.
  void Place(int leftFoot, int rightFoot) {
    War().leftGeneral->SoldierCur = leftFoot;
    War().leftGeneral->KnightCur = 0;
    War().rightGeneral->SoldierCur = rightFoot;
    War().rightGeneral->KnightCur = 0;
    battle::SetModel(*War().leftGeneral, WarSide::Left);
    battle::SetModel(*War().rightGeneral, WarSide::Right);
  }
  // The battle running after its opening, with a recording skill host and the scripted source. The
  // computer's own per-frame decisions are switched off: the tests call them.
  WarSceneController& Running() {
    WarSceneController& ctrl = Open();
    // Two rounds of 40 frames with two OnNext calls each carry the opening dialogue through; the
    // check of isPause below confirms that the battle is really running.
    for (int i = 0; i < 2; ++i) {
      app.Step(40);
      ctrl.sceneView->dialoguePanel->OnNext();
      ctrl.sceneView->dialoguePanel->OnNext();
    }
    app.Step(40);
    ctrl.OnReturn();
    EXPECT_FALSE(ctrl.isPause);
    ctrl.skillCtrl = host_;
    // Left on, each stepped frame could take scripted draws before the call under test. Tests that
    // need the per-frame path switch it on again themselves.
    ctrl.leftGeneral->isAiAction = false;
    // Installed after the opening, so draws made during the opening cannot use up the values a
    // test scripts.
    campaign::Controller::Instance().SetRandomSource(&source);
    return ctrl;
  }
  // Puts an ordered assault back: line closed, battle resumed, the general waiting again.
  static void UndoAssault(WarSceneController& ctrl) {
    ctrl.isLeftAssault = false;
    ctrl.sceneView->dialoguePanel->ClosePanel();
    ctrl.SetResume();
    // No frames are stepped here, so the pose begun by the order cannot end by itself; its flag
    // and the general's state are put back by hand.
    ctrl.leftGeneral->isSpell2 = false;
    ctrl.leftGeneral->state = GeneralState::Wait;
  }
  // Skill number 1 plays `script` and costs `mp`.
  static void FirstSkill(int script, int mp = 0) {
    // Skill numbers count from 1 and records from 0. The reference points into the shared table,
    // so the change is seen by every later lookup of skill 1.
    data::InfoBean::Magic& m = data::Info::Instance().GetMagicInfo(0);
    m.Script = script;
    m.MP = mp;
  }

  ScriptedSource source;
  // Shared ownership lets the controller hold the host as its skillCtrl while the test keeps
  // reading the recorded lists.
  std::shared_ptr<RecordingHost> host_ = std::make_shared<RecordingHost>();
};

TEST_F(GeneralAiTest, TheFrontRowIsSentOnceByItsClockAndItsChance) {
  Place(10, 10);
  WarSceneController& ctrl = Running();
  GeneralItem& left = *ctrl.leftGeneral;
  // The clock fires once it has grown beyond 1.5 s, whatever the outcome.
  source.draws = {30};
  left.OnAiForce(1.5f);
  // Exactly 1.5 s does not fire and the time is kept. The next 0.1 s makes 1.6, the roll is taken,
  // and a draw of 30 fails because it has to be below 30.
  EXPECT_FLOAT_EQ(left.aiForceTimeTick, 1.5f);
  left.OnAiForce(0.1f);
  EXPECT_FLOAT_EQ(left.aiForceTimeTick, 0) << "reset after a failed roll";
  EXPECT_FALSE(left.isFrontWalk) << "30 % against a waiting enemy";
  struct Case {
    GeneralState enemy;
    int draw;
    bool sent;
  };
  // The draws sit on the bounds: 29 passes the 30 % used against a waiting enemy, while 60 fails
  // and 59 passes the 60 % used against a riding one.
  for (Case c : {Case{GeneralState::Wait, 29, true}, {GeneralState::Walk, 60, false}, {GeneralState::Walk, 59, true}}) {
    // Once the row is sent the decision is skipped, so the flag has to be cleared before each
    // roll.
    left.isFrontWalk = false;
    ctrl.rightGeneral->state = c.enemy;
    source.draws = {c.draw};
    left.OnAiForce(2);
    EXPECT_EQ(left.isFrontWalk, c.sent) << c.draw;
  }
  // The last case sent the row, so its units have to be on their special walk by now; units in
  // other rows are not checked.
  for (const auto& u : WarSceneController::leftForceItems) {
    if (u->warPos == formations::WarPos::Front) {
      EXPECT_EQ(u->state, ForceState::SpecialWalk);
    }
  }
  // Sent once: the clock no longer grows; nor with the assault ordered or without troops.
  left.OnAiForce(1);
  // A step of 1 s stays below the period. A clock that still ran would therefore read 1 here and
  // could not be back at 0 through firing.
  EXPECT_FLOAT_EQ(left.aiForceTimeTick, 0);
  left.isFrontWalk = false;
  ctrl.isLeftAssault = true;
  left.OnAiForce(1);
  EXPECT_FLOAT_EQ(left.aiForceTimeTick, 0);
  ctrl.isLeftAssault = false;
  War().leftGeneral->SoldierCur = 0;
  left.OnAiForce(1);
  EXPECT_FLOAT_EQ(left.aiForceTimeTick, 0);
}

// Each case builds one situation and rolls against its chance. Where a situation is listed twice,
// the two draws lie on either side of the bound: 59 orders the assault and 60 does not, so a draw
// has to be below the chance.
TEST_F(GeneralAiTest, TheAssaultLadder) {
  Place(10, 10);
  WarSceneController& ctrl = Running();
  GeneralItem& left = *ctrl.leftGeneral;
  ASSERT_NE(ctrl.rightForce, nullptr);
  data::InfoBean::Force& enemyForce = *ctrl.rightForce;
  // The loop writes into the force record and the general's record themselves, so the original
  // values are kept and put back after it.
  const int shoots1 = enemyForce.AttriButes1, shoots2 = enemyForce.AttriButes2;
  const int str = War().leftGeneral->BaseSTR;
  struct Case {
    const char* what;
    int enemyFoot, enemyBow, enemyKnightBow;
    int strGap;  // own STR less the enemy's
    GeneralState enemy;
    int draw;
    bool ordered;
  };
  // Own foot is 10 throughout, so an enemy with 10 gives no advantage in numbers and one with 5
  // does. The knights' case orders the assault although Place put no knights in the field: the
  // force's attribute counts, not the riders present.
  const Case cases[] = {
      {"the player's foot shoot: 60 %", 10, 2, 0, 0, GeneralState::Wait, 59, true},
      {"the player's foot shoot", 10, 2, 0, 0, GeneralState::Wait, 60, false},
      {"the player's knights shoot", 10, 0, 2, 0, GeneralState::Wait, 59, true},
      {"more troops: 50 %", 5, 0, 0, 0, GeneralState::Wait, 49, true},
      {"more troops", 5, 0, 0, 0, GeneralState::Wait, 50, false},
      {"weaker, enemy riding: 60 %", 10, 0, 0, -5, GeneralState::Walk, 59, true},
      {"weaker, enemy riding", 10, 0, 0, -5, GeneralState::Walk, 60, false},
      {"the enemy flees: at once", 10, 0, 0, 0, GeneralState::Escape, 99, true},
      {"otherwise 20 %", 10, 0, 0, 0, GeneralState::Wait, 19, true},
      {"otherwise", 10, 0, 0, 0, GeneralState::Wait, 20, false},
  };
  for (const Case& c : cases) {
    War().rightGeneral->SoldierCur = c.enemyFoot;
    enemyForce.AttriButes1 = c.enemyBow;
    enemyForce.AttriButes2 = c.enemyKnightBow;
    // STR() includes AddSTR, so it is subtracted to hit the wanted gap. With an enemy at 80, a gap
    // of -5 and an AddSTR of 3, BaseSTR becomes 72 and the total 75.
    War().leftGeneral->BaseSTR = War().rightGeneral->STR() + c.strGap - War().leftGeneral->AddSTR;
    ctrl.rightGeneral->state = c.enemy;
    source.draws = {c.draw};
    // One call of 2.01 s is enough for a single roll, and the clock has to be back at 0 whether
    // the roll succeeded or not.
    left.OnAiAssault(2.01f);
    EXPECT_EQ(ctrl.isLeftAssault, c.ordered) << c.what << ", draw " << c.draw;
    EXPECT_FLOAT_EQ(left.aiAssaultTimeTick, 0);
    // An order left standing would block the decision in the next case.
    if (ctrl.isLeftAssault) UndoAssault(ctrl);
  }
  enemyForce.AttriButes1 = shoots1;
  enemyForce.AttriButes2 = shoots2;
  War().leftGeneral->BaseSTR = str;
  // Ordered: no further decision, the clock stands.
  ctrl.isLeftAssault = true;
  left.OnAiAssault(1);
  EXPECT_FLOAT_EQ(left.aiAssaultTimeTick, 0);
}

// Riding out needs the front row sent or the assault ordered first. After that the chance depends
// on the two strengths, on his own HP against half its maximum, and on whether the enemy flees.
TEST_F(GeneralAiTest, RidingOutWaitsForTheTroopsThenRollsItsChance) {
  Place(10, 10);
  WarSceneController& ctrl = Running();
  GeneralItem& left = *ctrl.leftGeneral;
  data::InfoBean::General& own = *War().leftGeneral;
  // Troops neither sent nor ordered: he never rides, and the clock stands.
  left.OnAiWalk(3);
  EXPECT_FLOAT_EQ(left.aiWalkTimeTick, 0);
  EXPECT_EQ(left.state, GeneralState::Wait);
  // Setting the flag by hand opens the decision without moving any troops.
  left.isFrontWalk = true;
  struct Case {
    const char* what;
    int strGap, hp;
    GeneralState enemy;
    int draw;
    bool rides;
  };
  const int hpMax = own.HPMax;
  // Half is taken by integer division and the bound itself does not count as above. With an HPMax
  // of 101, half is 50: 51 gets the 35 % chance and 50 only the 10 %.
  const Case cases[] = {
      {"stronger and above half HP: 35 %", 5, hpMax / 2 + 1, GeneralState::Wait, 34, true},
      {"stronger and above half HP", 5, hpMax / 2 + 1, GeneralState::Wait, 35, false},
      {"stronger at half HP: 10 %", 5, hpMax / 2, GeneralState::Wait, 10, false},
      {"stronger at half HP", 5, hpMax / 2, GeneralState::Wait, 9, true},
      {"the enemy flees: at once", -5, hpMax, GeneralState::Escape, 99, true},
      {"otherwise 10 %", 0, hpMax, GeneralState::Wait, 9, true},
  };
  const int str = own.BaseSTR;
  for (const Case& c : cases) {
    // A case that rides leaves him in Walk, and a general who is not waiting decides nothing, so
    // he is set back each time.
    left.state = GeneralState::Wait;
    own.BaseSTR = War().rightGeneral->STR() + c.strGap - own.AddSTR;
    own.HP = c.hp;
    ctrl.rightGeneral->state = c.enemy;
    source.draws = {c.draw};
    left.OnAiWalk(2.51f);
    EXPECT_EQ(left.state == GeneralState::Walk, c.rides) << c.what << ", draw " << c.draw;
  }
  own.BaseSTR = str;
  // Not waiting: no decision.
  left.OnAiWalk(1);
  EXPECT_FLOAT_EQ(left.aiWalkTimeTick, 0);
}

TEST_F(GeneralAiTest, WithoutTroopsFromTheStartOnlyRidingIsDecidedFromTheFirstClock) {
  Place(0, 10);
  WarSceneController& ctrl = Running();
  GeneralItem& left = *ctrl.leftGeneral;
  left.isAiAction = true;
  // Zeros would pass the chances, so a decision that does not come is stopped by the lack of
  // troops and not by a failed roll.
  source.draws = {0, 0, 0, 0};
  // At 60 frames a second 148 frames are 2.47 s. The four frames stepped further down bring 152
  // frames, or 2.53 s, which is beyond the 2.5 s period.
  app.Step(148);  // just under 2.5 s
  EXPECT_FLOAT_EQ(left.aiForceTimeTick, 0);
  EXPECT_FLOAT_EQ(left.aiAssaultTimeTick, 0);
  EXPECT_FALSE(ctrl.isLeftAssault);
  EXPECT_EQ(left.state, GeneralState::Wait);
  EXPECT_GT(left.aiWalkTimeTick, 2.4f);
  app.Step(4);
  EXPECT_EQ(left.state, GeneralState::Walk) << "decided from the first clock";
}

// All conditions have to hold together: Tire below 70, HP no higher than 15, less strength than
// the enemy and less HP than he has. Only then does a draw below 5 start the flight.
TEST_F(GeneralAiTest, FlightOnlyWhenTiredOutWoundedAndWeaker) {
  Place(10, 10);
  WarSceneController& ctrl = Running();
  GeneralItem& left = *ctrl.leftGeneral;
  data::InfoBean::General& own = *War().leftGeneral;
  data::InfoBean::General& enemy = *War().rightGeneral;
  enemy.HP = 100;
  struct Case {
    const char* what;
    int tire, hp, strGap, draw;
    bool flees;
  };
  // The cases that break a condition use a draw of 0, which would pass the roll, so the condition
  // alone keeps him in the field.
  const Case cases[] = {
      {"all hold, 5 %", 69, 15, -1, 4, true}, {"the roll", 69, 15, -1, 5, false}, {"tire 70", 70, 15, -1, 0, false},
      {"HP 16", 69, 16, -1, 0, false},        {"as strong", 69, 15, 0, 0, false},
  };
  const int str = own.BaseSTR;
  for (const Case& c : cases) {
    left.state = GeneralState::Wait;
    own.Tire = c.tire;
    own.HP = c.hp;
    own.BaseSTR = enemy.STR() + c.strGap - own.AddSTR;
    source.draws = {c.draw};
    left.OnAiEscape(2.51f);
    EXPECT_EQ(left.state == GeneralState::Escape, c.flees) << c.what;
  }
  // Less HP than the enemy is needed too.
  left.state = GeneralState::Wait;
  own.Tire = 0;
  own.HP = 15;
  own.BaseSTR = enemy.STR() - 1 - own.AddSTR;
  // Both now have 15 HP. Tire, strength and the draw would all allow the flight, so equal HP is
  // what stops it.
  enemy.HP = 15;
  source.draws = {0};
  left.OnAiEscape(2.51f);
  EXPECT_EQ(left.state, GeneralState::Wait);
  own.BaseSTR = str;
  // No clock while riding, while the enemy flees, or when flight is banned without a horse that allows it.
  for (auto set : {+[](GeneralItem&g, WarSceneController&) { g.state = GeneralState::Walk; },
                   +[](GeneralItem&, WarSceneController&c) { c.rightGeneral->state = GeneralState::Escape; },
                   +[](GeneralItem&g, WarSceneController&) {
                     campaign::War::Instance().leftEscapeBan = true;
                     g.horseCanEscape = false;
                   }}) {
    left.state = GeneralState::Wait;
    ctrl.rightGeneral->state = GeneralState::Wait;
    set(left, ctrl);
    // With 1 s, below the period, a clock that ran would show 1, so 0 means it did not move.
    left.OnAiEscape(1);
    EXPECT_FLOAT_EQ(left.aiEscapeTimeTick, 0);
  }
  // leftEscapeBan is still set from the last setter; giving the horse its permission back is the
  // sole change needed for the clock to run.
  left.horseCanEscape = true;
  left.state = GeneralState::Wait;
  left.OnAiEscape(1);
  EXPECT_FLOAT_EQ(left.aiEscapeTimeTick, 1) << "banned, but his horse allows flight";
}

TEST_F(GeneralAiTest, ActiveSkillsByLevelMpAndChance) {
  Place(10, 10);
  WarSceneController& ctrl = Running();
  GeneralItem& left = *ctrl.leftGeneral;
  data::InfoBean::General& own = *War().leftGeneral;
  data::Info& info = data::Info::Instance();
  info.GetMagicInfo(0);  // the skills load on first use
  ASSERT_GE(info.MagicCount(), 3);
  // The costs become 10, 20 and 30, so with 25 MP skills 1 and 2 can be paid for and skill 3
  // cannot.
  for (int i = 0; i < 3; ++i) {
    info.GetMagicInfo(i).Script = 600;  // an area effect: always of use
    info.GetMagicInfo(i).MP = 10 * (i + 1);
  }
  own.Level = 5;
  own.MP = 25;
  // A slot holds the level it needs and then the skill number; {-1, -1} marks an empty slot.
  own.Skill1 = {1, 1};
  own.Skill2 = {6, 2};                      // above his level
  own.Skill3 = {1, 3};                      // too dear
  own.Skill4 = {1, 2};                      // the second skill again, affordable
  own.Skill5 = {1, info.MagicCount() + 1};  // outside the table: skipped
  own.Skill6 = own.Skill7 = own.Skill8 = {-1, -1};
  // Without an argument the slots are filtered by level, cost and table range, which leaves 1 from
  // the first slot and 2 from the fourth.
  EXPECT_EQ(left.GetMagic(), (std::vector<int>{1, 2}));
  // With an index the slot comes back unfiltered, counted from 0. Index 8 is past the eight slots
  // and gives the same pair as an empty one.
  EXPECT_EQ(left.GetMagic(8), (std::vector<int>{-1, -1}));
  EXPECT_EQ(left.GetMagic(0), (std::vector<int>{1, 1}));

  left.isAiAction = true;
  struct Case {
    int type;  // War.type
    std::vector<int> draws;
    int cast;  // 0: none
  };
  // A first draw below 50 takes the last entry, otherwise a further draw picks the index. In war
  // type 3 a draw below 90 then cancels, and after that a draw below 30 cancels in either type. So
  // {49, 90, 30} casts skill 2 and {49, 89} stops at the boss roll.
  const Case cases[] = {
      {0, {49, 30}, 2},      // the last entry, not cancelled
      {0, {50, 0, 30}, 1},   // entry 0 of two
      {0, {49, 29}, 0},      // the 30 % cancel
      {3, {49, 89}, 0},      // the boss war's 90 % cancel
      {3, {49, 90, 30}, 2},  // through both
  };
  for (const Case& c : cases) {
    War().type = c.type;
    host_->skills.clear();
    source.draws.assign(c.draws.begin(), c.draws.end());
    left.OnAiMagic();
    if (c.cast)
      EXPECT_EQ(host_->skills, (std::vector<std::pair<WarSide, int>>{{WarSide::Left, c.cast}}));
    else
      EXPECT_TRUE(host_->skills.empty());
  }
  War().type = 0;
  // Nothing at all while paused, banned, in a skill phase or without the computer's hand.
  host_->skills.clear();
  // The draws are those that cast skill 2 above, so an empty record is the work of the guard being
  // set.
  for (auto set : {+[](WarSceneController& c) { c.isPause = true; },
                   +[](WarSceneController&) { campaign::War::Instance().leftSkillBan = true; },
                   +[](WarSceneController& c) { c.isSkill = true; },
                   +[](WarSceneController& c) { c.leftGeneral->isAiAction = false; }}) {
    set(ctrl);
    source.draws = {49, 30};
    left.OnAiMagic();
    // All the flags are put back whichever one was set, so the next setter acts alone.
    ctrl.isPause = ctrl.isSkill = War().leftSkillBan = false;
    left.isAiAction = true;
  }
  EXPECT_TRUE(host_->skills.empty());
}

TEST_F(GeneralAiTest, SkillTypesAndWhenEachIsOfUse) {
  struct TypeCase {
    int type;
    std::vector<int> scripts;
  };
  // Types 2 to 6 carry the conditions checked further down: close range, lamps, heals,
  // reinforcements and barricades. Scripts not listed under a type, including 0, fall to type 0.
  const TypeCase types[] = {
      {1, {502, 514, 537, 543, 546, 548, 550, 552, 558, 564, 575, 577, 587, 592, 593, 598, 602, 609}},
      {2, {508, 519, 531, 556, 568, 605}},
      {3, {549, 569, 571, 591}},
      {4, {501, 563}},
      {5, {509, 523, 524, 533, 541, 565, 584}},
      {6, {513, 527, 539}},
      {0, {500, 503, 510, 600, 610, 0}},
  };
  for (const TypeCase& t : types)
    for (int script : t.scripts) EXPECT_EQ(GeneralItem::SkillTypeOfScript(script), t.type) << script;
  FirstSkill(549);
  EXPECT_EQ(GeneralItem::GetSkillType(1), 3) << "skill 1 is record 0";
  // Valid numbers run from 1 to MagicCount(); one step beyond either end gives -1 and no record is
  // read.
  EXPECT_EQ(GeneralItem::GetSkillType(0), -1);
  EXPECT_EQ(GeneralItem::GetSkillType(data::Info::Instance().MagicCount() + 1), -1);

  Place(10, 10);
  WarSceneController& ctrl = Running();
  GeneralItem& left = *ctrl.leftGeneral;
  data::InfoBean::General& own = *War().leftGeneral;
  // The enemy is moved along x alone from the general's own position, so the distance between them
  // is exactly d.
  auto distanceTo = [&](float d) {
    engine::Vec3 at = left.GetObject().localPosition();
    ctrl.rightGeneral->GetObject().SetLocalPosition({at.x + d, at.y, at.z});
  };
  // Close range: only after the generals have crossed weapons, and within reach.
  FirstSkill(508);
  distanceTo(0.1f);
  ctrl.isGeneralAttack = false;
  EXPECT_FALSE(left.IsMagicUse(1));
  ctrl.isGeneralAttack = true;
  EXPECT_TRUE(left.IsMagicUse(1));
  distanceTo(5);
  EXPECT_FALSE(left.IsMagicUse(1));
  // Lamps: within half the field's x bound, 17.5.
  FirstSkill(549);
  distanceTo(17.4f);
  EXPECT_TRUE(left.IsMagicUse(1));
  distanceTo(17.6f);
  EXPECT_FALSE(left.IsMagicUse(1));
  // Heals below full HP; reinforcements below the troop maxima.
  FirstSkill(501);
  own.HP = own.HPMax;
  EXPECT_FALSE(left.IsMagicUse(1));
  own.HP = own.HPMax - 1;
  EXPECT_TRUE(left.IsMagicUse(1));
  FirstSkill(509);
  own.SoldierMax = own.SoldierCur;
  own.KnightMax = own.KnightCur;
  EXPECT_FALSE(left.IsMagicUse(1));
  // Foot is still at its maximum, so a single missing knight is enough to make reinforcements
  // useful.
  own.KnightMax = own.KnightCur + 1;
  EXPECT_TRUE(left.IsMagicUse(1));
  // Barricades: 30 %.
  FirstSkill(513);
  // This roll is read from the top: 70 and above counts as of use, unlike the other chances, where
  // the low draws succeed.
  source.draws = {69};
  EXPECT_FALSE(left.IsMagicUse(1));
  source.draws = {70};
  EXPECT_TRUE(left.IsMagicUse(1));
  FirstSkill(502);
  EXPECT_TRUE(left.IsMagicUse(1));
}

TEST_F(GeneralAiTest, APassiveSkillFiresAtMostItsNumberOfTimesFifteenSecondsApart) {
  Place(10, 10);
  // Set before the battle opens, because the general takes his remaining count from the record
  // when he is set up.
  War().leftGeneral->PassiveSkillNum = 2;
  War().leftGeneral->PassiveSkill = 1;
  WarSceneController& ctrl = Running();
  GeneralItem& left = *ctrl.leftGeneral;
  ASSERT_EQ(left.passiveSkillNum, 2);
  // Not before the generals have crossed weapons.
  left.OnPassiveSkill(20);
  EXPECT_FLOAT_EQ(left.passiveSkillTimeTick, 0);
  ctrl.isGeneralAttack = true;
  // The chance is 30 % plus the side's bonus.
  War().leftPassiveChance = 10;
  source.draws = {40};
  left.OnPassiveSkill(15.01f);
  EXPECT_TRUE(host_->passives.empty());
  EXPECT_FLOAT_EQ(left.passiveSkillTimeTick, 0);
  source.draws = {39, 0, 0};
  left.OnPassiveSkill(15);
  EXPECT_TRUE(host_->passives.empty()) << "15 s are not beyond the period";
  left.OnPassiveSkill(0.01f);
  // The 0.01 s above completed the first period and fired with 39. This period fires the second
  // time, and the next one adds nothing because the count of 2 is used up.
  left.OnPassiveSkill(15.01f);
  left.OnPassiveSkill(15.01f);
  EXPECT_EQ(host_->passives, (std::vector<WarSide>{WarSide::Left, WarSide::Left}));
  EXPECT_EQ(left.passiveSkillNum, 0);
  // Never during a skill phase, in a duel, or with the side's switch off.
  left.passiveSkillNum = 5;
  for (auto set : {+[](WarSceneController& c) { c.isSkill = true; },
                   +[](WarSceneController&) { campaign::War::Instance().isSolo = true; },
                   +[](WarSceneController&) { campaign::War::Instance().leftPassiveSkill = false; }}) {
    set(ctrl);
    left.OnPassiveSkill(20);
    EXPECT_FLOAT_EQ(left.passiveSkillTimeTick, 0);
    ctrl.isSkill = War().isSolo = false;
    War().leftPassiveSkill = true;
  }
  // A passive skill outside the skill table is skipped.
  War().leftGeneral->PassiveSkill = data::Info::Instance().MagicCount() + 5;
  left.OnPassiveSkill(20);
  EXPECT_EQ(host_->passives.size(), 2u);
}

TEST_F(GeneralAiTest, GaugesGrowByStrengthOrIntellectAndKeepWhatASkillLeaves) {
  struct GrowthCase {
    int str, intel, add, sub;
    float growth;
  };
  // The larger of the two values is multiplied by 2 plus half of the bonus less the malus. 95
  // gives 95 * 2 = 190, 100 with a bonus of 2 gives 100 * 3 = 300, and 50 with a malus of 6 gives
  // 50 * -1 = -50.
  for (GrowthCase c : {GrowthCase{80, 95, 0, 0, 190}, {80, 95, 1, 5, 0}, {100, 20, 2, 0, 300}, {50, 50, 0, 6, -50}})
    EXPECT_FLOAT_EQ(WarScene::WarSceneView::SwordGrowth(c.str, c.intel, c.add, c.sub), c.growth);
  // 0.2 gives 1 - 0.2 = 0.8 while 0.7 comes back unchanged, so one call falls on the fading side
  // of the blink and the other on the returning side.
  EXPECT_FLOAT_EQ(WarScene::WarSceneView::BlinkAlpha(0.2f), 0.8f);
  EXPECT_FLOAT_EQ(WarScene::WarSceneView::BlinkAlpha(0.7f), 0.7f);
  Place(10, 10);
  WarSceneController& ctrl = Running();
  WarScene::WarSceneView& view = *ctrl.sceneView;
  data::InfoBean::General& right = *War().rightGeneral;
  // With neither bonus nor malus this is what the right gauge gains in one frame.
  const float step = WarScene::WarSceneView::SwordGrowth(right.STR(), right.INT(), 0, 0);
  // Running and paused alike, but not with a panel open or while his general flees.
  view.rightSwordValue = 1000;
  app.Step(1);
  EXPECT_FLOAT_EQ(view.rightSwordValue, 1000 + step);
  ctrl.SetPause();
  app.Step(1);
  EXPECT_FLOAT_EQ(view.rightSwordValue, 1000 + 2 * step) << "paused without a panel";
  ctrl.sceneView->menuPanel->OpenPanel();
  app.Step(1);
  EXPECT_FLOAT_EQ(view.rightSwordValue, 1000 + 2 * step) << "a panel open";
  ctrl.sceneView->menuPanel->ClosePanel();
  ctrl.SetResume();
  ctrl.rightGeneral->state = GeneralState::Escape;
  app.Step(1);
  EXPECT_FLOAT_EQ(view.rightSwordValue, 1000 + 2 * step) << "fleeing";
  ctrl.rightGeneral->state = GeneralState::Wait;
  // A malus of exactly 4 stops it; a larger one shrinks it to 1 at least.
  War().rightSwordSpeedSub = 4;
  app.Step(1);
  EXPECT_FLOAT_EQ(view.rightSwordValue, 1000 + 2 * step);
  War().rightSwordSpeedSub = 1000;
  app.Step(1);
  EXPECT_FLOAT_EQ(view.rightSwordValue, 1);
  War().rightSwordSpeedSub = 0;
  // It fills up and is held full; the ban stops it.
  const float full = data::Setup::Instance().SwordMaxValue;
  view.rightSwordValue = full - 1;
  app.Step(1);
  EXPECT_FLOAT_EQ(view.rightSwordValue, full);
  EXPECT_TRUE(view.isRightSwordFull);
  War().leftSkillBan = true;
  float leftBefore = view.leftSwordValue;
  app.Step(1);
  EXPECT_FLOAT_EQ(view.leftSwordValue, leftBefore);
  // After a cast: what the side's gauge use leaves.
  struct UseCase {
    int use;
    float kept;
  };
  // A use of 30 takes 30 % of 1000 and leaves 700. 95 would leave 50, but the remainder does not
  // drop under 100 here. 0 stands for no special use and empties the gauge.
  for (UseCase c : {UseCase{30, 700}, {95, 100}, {0, 0}, {100, 100}}) {
    War().rightSwordUse = c.use;
    view.rightSwordValue = 1000;
    view.isRightSwordFull = true;
    view.SetMagicClear(WarSide::Right);
    EXPECT_FLOAT_EQ(view.rightSwordValue, c.kept) << c.use;
    EXPECT_FALSE(view.isRightSwordFull);
  }
  // A drain takes half a full gauge, never below 0.
  view.rightSwordValue = full;
  view.isRightSwordFull = true;
  view.SubSwordValue(WarSide::Right);
  EXPECT_FLOAT_EQ(view.rightSwordValue, full / 2);
  EXPECT_FALSE(view.isRightSwordFull);
  view.rightSwordValue = 10;
  view.SubSwordValue(WarSide::Right);
  EXPECT_FLOAT_EQ(view.rightSwordValue, 0);
}

TEST_F(GeneralAiTest, AFullLeftGaugeCastsAndStaysFullWithoutAUsableSkill) {
  Place(10, 10);
  WarSceneController& ctrl = Running();
  WarScene::WarSceneView& view = *ctrl.sceneView;
  data::InfoBean::General& own = *War().leftGeneral;
  ctrl.leftGeneral->isAiAction = true;
  own.Skill1 = {own.Level + 1, 1};  // every slot above his level
  own.Skill2 = own.Skill3 = own.Skill4 = own.Skill5 = own.Skill6 = own.Skill7 = own.Skill8 = {-1, -1};
  const float full = data::Setup::Instance().SwordMaxValue;
  view.leftSwordValue = full;
  app.Step(30);
  EXPECT_FLOAT_EQ(view.leftSwordValue, full);
  EXPECT_TRUE(host_->skills.empty());
  // A usable one is requested while the gauge is full; the dispatcher clears it.
  FirstSkill(600);
  own.Skill1 = {1, 1};
  source.draws = {49, 30};
  // A single frame, because the recording host leaves the gauge full and further frames could ask
  // again.
  app.Step(1);
  ASSERT_EQ(host_->skills.size(), 1u);
  EXPECT_EQ(ctrl.leftGeneral->magicRequests, 1);
  // The right gauge of the player's general never casts by itself.
  view.rightSwordValue = full;
  War().rightGeneral->Skill1 = {1, 1};
  // The left gauge is still full and may request more in these two frames, so the check looks at
  // the side of each request and not at how many there are.
  source.draws = {49, 30, 49, 30};
  app.Step(2);
  for (const auto& [side, idx] : host_->skills) EXPECT_EQ(side, WarSide::Left);
}

// The left side starts exactly at the limit of 50 and the right below it. Both lose a soldier at
// the first check, which shows that the limit itself counts as broken and that 51 does not.
TEST_F(GeneralAiTest, BrokenMoraleTakesOneSoldierASideEachCheckOnlyBelowTheLimitAndNeverInADuel) {
  data::Setup::Instance().forceEscapeSpirit = 50;
  data::Setup::Instance().forceEscapeTime = 50;  // every 0.4 s
  War().leftGeneral->Spirit = 50;
  War().rightGeneral->Spirit = 30;
  Place(6, 6);
  WarSceneController& ctrl = Running();
  auto fleeing = [](const std::vector<engine::Handle<ForceItem>>& list) {
    int n = 0;
    for (const auto& u : list) n += u->state == ForceState::Escape;
    return n;
  };
  ctrl.CheckMorale(0.4f);
  EXPECT_EQ(fleeing(WarSceneController::leftForceItems), 1) << "at the limit";
  EXPECT_EQ(fleeing(WarSceneController::rightForceItems), 1);
  EXPECT_EQ(WarSceneController::rightForceItems[5]->state, ForceState::Escape) << "from the end of the list";
  War().leftGeneral->Spirit = 51;
  ctrl.CheckMorale(0.3f);
  EXPECT_EQ(fleeing(WarSceneController::rightForceItems), 1) << "before the interval";
  // 0.3 and 0.15 make 0.45 s, past the 0.4 s interval, so one more soldier flees on the right.
  ctrl.CheckMorale(0.15f);
  EXPECT_EQ(fleeing(WarSceneController::leftForceItems), 1) << "above the limit";
  EXPECT_EQ(fleeing(WarSceneController::rightForceItems), 2);
  War().isSolo = true;
  ctrl.CheckMorale(1);
  EXPECT_EQ(fleeing(WarSceneController::rightForceItems), 2) << "a duel";
  // The full second is not stored up during the duel, so its end does not bring an immediate
  // flight.
  EXPECT_FLOAT_EQ(ctrl.escapeTimeTick, 0);
}

TEST_F(GeneralAiTest, MagicCentresOfASide) {
  Place(10, 10);
  WarSceneController& ctrl = Running();
  // The expected centre is the plain mean of the positions of all units on the side; x and z are
  // compared.
  engine::Vec3 sum{};
  int n = 0;
  for (const auto& u : WarSceneController::rightForceItems) {
    sum += u->GetObject().localPosition();
    ++n;
  }
  std::vector<engine::Vec3> one = ctrl.GetMagicCenter(WarSide::Right, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].x, sum.x / static_cast<float>(n), 1e-4f);
  EXPECT_NEAR(one[0].z, sum.z / static_cast<float>(n), 1e-4f);
  ctrl.SetPause();
  std::vector<engine::Vec3> held = ctrl.GetMagicCenter(WarSide::Right, 3);
  ASSERT_EQ(held.size(), 3u);
  // The sum of squares is 0 only if all three components are, so a paused battle returns the
  // requested number of centres, all at the origin.
  for (const engine::Vec3& v : held) EXPECT_EQ(v.x * v.x + v.y * v.y + v.z * v.z, 0);
}

}  // namespace
}  // namespace battletest
