// The battle scene as it opens: the camera over the field, the holders, both generals dressed, flipped and
// placed by formation, the HUD panels, and the way back when no fighting pair is there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WarSceneTestSupport.h"
#include "crowd/CrowdSimulator.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "formations/Formation.h"
#include "ui/assets/Sound.h"

namespace battletest {
namespace {

using campaign::WarSide;
using WarScene::GeneralItem;
using WarScene::WarSceneController;

// Opens the battle scene and checks what is in place before the fight: camera, holders, generals,
// background, music and HUD panels, then how a general reacts to waiting, walking, pausing and
// death. Tests that need a special line-up change War() before Open(), because bodies and sides
// are set up while the scene is built. A scene opens paused, so a general has to be played before
// his animation can be judged. The stand and formation rules at the end are worked out from a
// plain War value and need no scene.
TEST_F(WarSceneTest, TheSceneOpensWithItsCameraHoldersAndBothGeneralsDressed) {
  WarSceneController& ctrl = Open();

  engine::Camera* camera = ctrl.warCamera.Get();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(engine::Camera::main(), camera);
  engine::Vec3 cam = camera->GetObject().position();
  EXPECT_FLOAT_EQ(cam.y, 2.5f);
  EXPECT_FLOAT_EQ(cam.z, -9.0f);
  EXPECT_GT(camera->pitch(), 0.0f);
  EXPECT_NEAR(camera->pixelsPerUnit(), 64.0f, 1e-3f) << "a world unit is 64 design pixels";

  // Holders at the origin with scale 1 add no offset or stretch, so what is placed under them
  // keeps its own coordinates as world coordinates.
  for (engine::Object* holder : {ctrl.majorTran.Get(), ctrl.arrowTran.Get()}) {
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->position(), (engine::Vec3{0, 0, 0})) << holder->name();
    EXPECT_EQ(holder->lossyScale(), (engine::Vec3{1, 1, 1})) << holder->name();
  }
  EXPECT_NE(Crowd::CrowdSimulator::Instance(), nullptr);

  // What differs between the sides: the tag, the sign of the figure's x scale and the first body
  // id. The left figure is flipped with -1, the right one keeps 1.
  struct Side {
    WarSide side;
    GeneralItem* item;
    data::InfoBean::General* general;
    const std::string& tag;
    float facing;
    int base;
  };
  const campaign::Controller& cc = campaign::Controller::Instance();
  for (const Side& s :
       {Side{WarSide::Left, ctrl.leftGeneral.Get(), War().leftGeneral, War().leftGeneralTag, -1, cc.BodyRedBase()},
        Side{WarSide::Right, ctrl.rightGeneral.Get(), War().rightGeneral, War().rightGeneralTag, 1,
             cc.BodyBlueBase()}}) {
    SCOPED_TRACE(s.tag);
    ASSERT_NE(s.item, nullptr);
    EXPECT_EQ(s.item->side, s.side);
    EXPECT_EQ(s.item->general, s.general);
    EXPECT_EQ(s.item->sceneCtrl.Get(), &ctrl);
    EXPECT_EQ(s.item->GetObject().parent(), ctrl.majorTran.Get());
    EXPECT_TRUE(s.item->GetObject().CompareTag(s.tag));
    ASSERT_NE(s.item->figure.Get(), nullptr);
    EXPECT_EQ(s.item->figure->localScale().x, s.facing);
    ASSERT_NE(s.item->shape.Get(), nullptr);
    EXPECT_FLOAT_EQ(s.item->shape->radius(), 0.35f);
    EXPECT_NE(s.item->crowd.Get(), nullptr);
    EXPECT_FALSE(s.item->fire->activeSelf());

    data::Info& info = data::Info::Instance();
    // The weapon id is first turned into a table index, which then gives the entry with the
    // WeaponType used for the body.
    const data::InfoBean::Morvu& weapon = info.GetMorvuInfo(info.morvuIdx.At(s.general->Weapon));
    ASSERT_NE(s.item->bodyAnimator.Get(), nullptr);
    ASSERT_NE(s.item->bodyAnimator->bodyAnim(), nullptr);
    // Each Type spans four ids, counted from Type 1. Type 2 with WeaponType 1 gives base + 8 + 1 -
    // 4 = base + 5.
    EXPECT_EQ(WarSceneController::BodyId(s.side, s.general->Type, weapon.WeaponType),
              s.base + 4 * s.general->Type + weapon.WeaponType - 4);
    EXPECT_NE(s.item->weaponAnimator->weaponAnim(), nullptr);
    EXPECT_NE(s.item->horseAnimator->horseAnim(), nullptr);
    EXPECT_NE(s.item->bodySprite->sprite(), nullptr) << "the first Wait picture shows";
    // Each general carries his own pause flag besides the controller's, and both start set.
    EXPECT_TRUE(s.item->isPause);
  }
  EXPECT_TRUE(ctrl.isPause);
  EXPECT_FALSE(ctrl.isOver);
  EXPECT_FALSE(ctrl.isSkill);
  EXPECT_EQ(ctrl.secKillTime, data::Setup::Instance().secKillTimeTick) << "the instant-kill window starts full";
  const ui::Sound& sound = ui::Sound::Instance();
  // Either of two tracks may be playing, so the test accepts both instead of relying on the seed.
  EXPECT_TRUE(sound.MusicSource(ui::Sound::MusicKey(cc.warMusic2)) ||
              sound.MusicSource(ui::Sound::MusicKey(cc.warMusic3)));

  WarScene::BG* bg = ctrl.Bg.Get();
  ASSERT_NE(bg, nullptr);
  for (auto* layer : {bg->bgSprite.Get(), bg->mgSprite.Get(), bg->fgSprite.Get(), bg->gdSprite.Get()}) {
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->sprite(), nullptr) << layer->GetObject().name();
  }
}

TEST_F(WarSceneTest, ASeedDecidesTheOpening) {
  auto draw = [this](uint64_t seed) {
    WarSceneController& ctrl = Open(seed);
    // The extra number drawn after the opening shows where the generator stands. It matches only
    // if both openings used up the random sequence alike, which isNight alone would not show.
    return std::pair(ctrl.Bg->isNight, engine::Random::Range(0, 1000000));
  };
  auto first = draw(7);
  EXPECT_EQ(draw(7), first);
}

TEST_F(WarSceneTest, TheHudPanelsOpenCloseAndCountForInPanel) {
  WarSceneController& ctrl = Open();
  WarScene::WarSceneView& view = *ctrl.sceneView;
  EXPECT_FALSE(view.InPanel()) << "the pan runs before the first line";
  EXPECT_NE(view.timeText.Get(), nullptr);
  // Covers the 34 steps of the first pan, after which the taunt opens by itself.
  app.Step(40);
  ASSERT_TRUE(view.dialoguePanel->IsOpen()) << "the taunt";
  EXPECT_TRUE(view.InPanel());
  // Closed directly and not through OnNext(), so the opening does not go on to the answer: 30 + 1
  // + 30 = 61 steps later InPanel() is still false.
  view.dialoguePanel->ClosePanel();
  app.Step(30);
  EXPECT_FALSE(view.InPanel());
  // The element type is spelled out so that both panels convert to the base pointer and can share
  // one loop.
  for (ui::PanelBase* panel : std::vector<ui::PanelBase*>{view.menuPanel.Get(), view.skillPanel.Get()}) {
    ASSERT_NE(panel, nullptr);
    SCOPED_TRACE(panel->GetObject().name());
    EXPECT_FALSE(panel->IsOpen());
    panel->OpenPanel();
    app.Step(1);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(view.InPanel());
    panel->ClosePanel();
    // A panel counts as open one step after OpenPanel(), but closing is given 30 steps before it
    // is checked.
    app.Step(30);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(view.InPanel());
  }
}

TEST_F(WarSceneTest, BigBodiesHideWeaponAndHorse) {
  struct Case {
    int type;
    float alpha;
  };
  // The limit lies between 15 and 16: up to 15 weapon and horse are drawn, from 16 on their alpha
  // is 0. The body stays visible in each case.
  for (Case c : {Case{1, 1}, Case{15, 1}, Case{16, 0}, Case{20, 0}}) {
    SCOPED_TRACE(c.type);
    War().leftGeneral->Type = c.type;
    // The right general keeps an ordinary type, to show that hiding works per general and not for
    // the whole scene.
    War().rightGeneral->Type = 1;
    WarSceneController& ctrl = Open();
    EXPECT_EQ(ctrl.leftGeneral->weaponSprite->alpha(), c.alpha);
    EXPECT_EQ(ctrl.leftGeneral->horseSprite->alpha(), c.alpha);
    EXPECT_EQ(ctrl.leftGeneral->bodySprite->alpha(), 1.0f);
    EXPECT_EQ(ctrl.rightGeneral->weaponSprite->alpha(), 1.0f);
  }
}

TEST_F(WarSceneTest, TheGeneralWaitsRidesPausesAndResumesButNotOnceDead) {
  WarSceneController& ctrl = Open();
  GeneralItem& g = *ctrl.leftGeneral;
  g.Init();
  // The radius is 0.35, so 2 * 0.35 = 0.7.
  EXPECT_FLOAT_EQ(g.generalDistance, 0.7f) << "twice the capsule radius";
  EXPECT_NE(g.crowd->agentId, 0);

  // The scene has opened paused, so the general is released first. Starting from Wait makes the
  // following SetWalk() a real change of state.
  g.Play();
  g.SetWait();
  g.SetWalk();
  EXPECT_EQ(g.state, campaign::GeneralState::Walk);
  EXPECT_TRUE(g.bodyAnimator->IsWalk());
  EXPECT_EQ(g.horseAnimator->state(), ui::HorseState::Walk);
  EXPECT_EQ(g.weaponAnimator->state(), ui::WeaponState::Walk);
  g.SetWait();
  EXPECT_EQ(g.state, campaign::GeneralState::Wait);
  EXPECT_TRUE(g.bodyAnimator->IsWait());

  // Body, horse and weapon have separate animators, and a pause has to stop all three or they
  // would drift apart.
  g.Pause();
  EXPECT_FALSE(g.bodyAnimator->isPlaying());
  EXPECT_FALSE(g.horseAnimator->isPlaying());
  EXPECT_FALSE(g.weaponAnimator->isPlaying());
  g.Play();
  EXPECT_TRUE(g.bodyAnimator->isPlaying());
  EXPECT_FALSE(g.IsDead());

  // Set directly, without a killing blow, so the clip started by the last Play() is still running
  // and the next Pause() tests nothing but the check for death.
  g.state = campaign::GeneralState::Death;
  EXPECT_TRUE(g.IsDead());
  g.Pause();
  EXPECT_TRUE(g.bodyAnimator->isPlaying()) << "a dead general's clip runs on";
}

TEST_F(WarSceneTest, WithoutAFightingPairTheSceneLeadsBackToTheBattleList) {
  int toWarBuilt = 0;
  engine::World::Instance().RegisterScene("ToWar", [&toWarBuilt](engine::Scene&) { ++toWarBuilt; });
  // One missing general is enough to call off the battle. The controller that Open() returns is
  // ignored, because its scene is about to be replaced.
  War().rightGeneral = nullptr;
  Open();
  app.Step(40);
  EXPECT_EQ(ui::SceneLoader::currentScene, campaign::SceneType::ToWar);
  EXPECT_EQ(toWarBuilt, 1);
}

// Where each general stands: the table gives the left side's point, the approach moves a side towards the
// enemy, and the right side stands mirrored.
TEST(WarSceneStandTest, DuelFrontRowAndFormationPositionsWithApproachAndMirror) {
  using formations::Formation;
  // Read from the table, so the expected positions follow when the formation's coordinates are
  // changed.
  const formations::FormationPoint f3 = Formation::GeneralPos().at(3);
  struct Case {
    const char* name;
    bool solo;
    int row;  // the side's row entry of its fighting general
    int approach;
    WarSide side;
    engine::Vec3 expected;
  };
  // The approach is added to the left side's x first, and the sum is then negated for the right
  // side. In the front row with approach 12 that is -7 + 12 = 5, mirrored to -5, so a long
  // approach can carry a side past the centre.
  const std::vector<Case> cases = {
      {"duel, left", true, 0, 0, WarSide::Left, {-3, 0, -0.5f}},
      {"duel beats the front row, with approach", true, 1, 2, WarSide::Left, {-1, 0, -0.5f}},
      {"duel, right mirrored", true, 0, 2, WarSide::Right, {1, 0, -0.5f}},
      {"front row, left", false, 1, 0, WarSide::Left, {-7, 0, -0.5f}},
      {"front row, right, approach 12", false, 1, 12, WarSide::Right, {-5, 0, -0.5f}},
      {"formation, left", false, 0, 0, WarSide::Left, {f3.x, 0, f3.z}},
      {"formation, right with approach", false, 0, 4, WarSide::Right, {-(f3.x + 4), 0, f3.z}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    campaign::War war;
    war.isSolo = c.solo;
    // The side's id is 1, so entry 1 is the one that counts. Both sides get the same values, which
    // leaves c.side as the only reason for a different result.
    war.leftPos = {0, c.row};
    war.rightPos = {0, c.row};
    war.leftId = war.rightId = 1;
    war.leftAllApproach = war.rightAllApproach = c.approach;
    // Formation 3 is passed in each case, but it matters only when neither the duel nor the front
    // row decides the place.
    engine::Vec3 p = WarSceneController::GeneralStand(war, c.side, 3);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(p.z, c.expected.z);
  }
}

TEST(WarSceneStandTest, TheScatteredAndSpecialFormationsComeBeforeTheGeneralsOwn) {
  data::InfoBean::General g;
  struct Case {
    bool scattered;
    bool special;
    int expected;
  };
  // The scattered formation gives 9 and the special one 10; with both flags set, the scattered one
  // wins.
  for (Case c : {Case{true, false, 9}, Case{false, true, 10}, Case{true, true, 9}}) {
    campaign::War war;
    war.rightFormationRandom = c.scattered;
    war.rightTaiGongFormation = c.special;
    EXPECT_EQ(WarSceneController::FormationIndexOf(war, WarSide::Right, g), c.expected);
    // The flags belong to the right side, so the left falls back on the general's own formation.
    // His name is left at its default, and the failed lookup throws instead of giving some index.
    EXPECT_THROW(WarSceneController::FormationIndexOf(war, WarSide::Left, g), std::exception)
        << "the left side's own formation name is not in the table";
  }
}

}  // namespace
}  // namespace battletest
