// The running battle's frame: the camera following its lock or a drag, the skill phase putting the general
// locks aside, the soldier pools held and resumed with the battle, the mini-map markers, the speaker's portrait
// and painting in the battle dialogue, and the return key under a common dialogue.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "WarSceneTestSupport.h"
#include "battle/ForceItem.h"
#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/assets/Bundle.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"

namespace battletest {
namespace {

using campaign::WarSide;
using WarScene::WarSceneController;

// Drives the battle by setting controller state or scripting the pointer, stepping the app and
// reading the camera's local position. WarPoolTest builds on it for the tests that need soldiers.
class WarCameraTest : public WarSceneTest {
 protected:
  // The opening run through to the command menu, which is then closed: the battle runs.
  WarSceneController& OpenRunning() {
    WarSceneController& ctrl = Open();
    CloseOpening(ctrl);
    ctrl.OnReturn();
    EXPECT_FALSE(ctrl.isPause);
    return ctrl;
  }
  // Waits out the two opening lines, the left general's taunt and the right one's answer. Each
  // takes two OnNext calls to close. The last steps let the command menu open, so on return the
  // battle is paused with that menu showing.
  void CloseOpening(WarSceneController& ctrl) {
    for (int i = 0; i < 2; ++i) {
      app.Step(40);
      ctrl.sceneView->dialoguePanel->OnNext();
      ctrl.sceneView->dialoguePanel->OnNext();
    }
    app.Step(40);
  }
  engine::Vec3 Camera(WarSceneController& ctrl) { return ctrl.warCamera->GetObject().localPosition(); }
  static void Place(WarScene::GeneralItem& g, float x, float z = 0) { g.GetObject().SetLocalPosition({x, 0, z}); }
};

TEST_F(WarCameraTest, TheCameraFollowsTheSkillObjectThenTheLeftThenTheRightGeneral) {
  WarSceneController& ctrl = OpenRunning();
  Place(*ctrl.leftGeneral, -10);
  Place(*ctrl.rightGeneral, 12);
  engine::Object* effect = engine::Object::Create("Effect");
  effect->SetLocalPosition({4, 1, 3});

  struct Case {
    const char* name;
    bool skill, left, right;
    float x;
  };
  // Both offsets point to the middle of the field: 12 gives 11.318 and -10 gives -9.318. The skill
  // object gets no offset, and its own height 1 and depth 3 are ignored, as the camera stays at
  // 2.5 and -9.
  const Case cases[] = {
      {"the right general, a little before him", false, false, true, 12 - 0.682f},
      {"the left general, a little behind him", false, true, false, -10 + 0.682f},
      {"left before right", false, true, true, -10 + 0.682f},
      {"the skill object before both, at the default depth", true, true, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The object is set in each case, so only the lock flag decides whether it is followed.
    ctrl.currentSkill = effect;
    ctrl.isLockSkill = c.skill;
    ctrl.isLockLeft = c.left;
    ctrl.isLockRight = c.right;
    // One step is enough: the camera jumps to its target and does not glide there.
    app.Step(1);
    EXPECT_NEAR(Camera(ctrl).x, c.x, 1e-4f);
    EXPECT_FLOAT_EQ(Camera(ctrl).y, 2.5f);
    EXPECT_FLOAT_EQ(Camera(ctrl).z, -9);
  }

  // Followed into the clamp of the camera's range.
  ctrl.isLockSkill = false;
  ctrl.isLockLeft = true;
  // The target would be -40 + 0.682 = -39.318, which lies beyond the left limit of -35.
  Place(*ctrl.leftGeneral, -40);
  app.Step(1);
  EXPECT_FLOAT_EQ(Camera(ctrl).x, -35);

  // Once the effect is gone the skill lock ends and the general lock takes over.
  ctrl.isLockSkill = true;
  engine::Object::Destroy(effect);  // at the end of the next frame
  // The object lives until the end of the next frame, so the controller can notice the empty
  // handle only in a step after that.
  app.Step(3);
  EXPECT_FALSE(ctrl.isLockSkill);
  EXPECT_FLOAT_EQ(Camera(ctrl).x, -35);

  // While paused nothing follows.
  ctrl.SetPause();
  // If the camera still followed, it would now stand at 0.682.
  Place(*ctrl.leftGeneral, 0);
  app.Step(1);
  EXPECT_FLOAT_EQ(Camera(ctrl).x, -35);
}

TEST_F(WarCameraTest, ThePlacementsKeepTheHeightAndClampXAndZ) {
  WarSceneController& ctrl = Open();
  struct Case {
    const char* name;
    void (WarSceneController::*place)(engine::Vec3);
    engine::Vec3 at;
    engine::Vec3 camera;
  };
  // The rows fix the range: x from -35 to 35, z from -16 to -2, with the height held at 2.5. The
  // near, front and back placements take only x from the given position and set their own depth.
  const Case cases[] = {
      {"set: y ignored, z kept", &WarSceneController::SetCameraPos, {3, 9, -4}, {3, 2.5f, -4}},
      {"set: clamped", &WarSceneController::SetCameraPos, {50, 0, -30}, {35, 2.5f, -16}},
      {"set: clamped at the near end", &WarSceneController::SetCameraPos, {-50, 0, 5}, {-35, 2.5f, -2}},
      {"near: the default depth", &WarSceneController::SetNearCamera, {-7, 4, 0}, {-7, 2.5f, -9}},
      {"front: the default depth", &WarSceneController::SetFrontCamera, {8, 0, -3}, {8, 2.5f, -9}},
      {"back: further back", &WarSceneController::SetBackCamera, {5, 0, 0}, {5, 2.5f, -12}},
  };
  // No step runs between a placement and its checks, so no lock can move the camera in between.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (ctrl.*c.place)(c.at);
    EXPECT_FLOAT_EQ(Camera(ctrl).x, c.camera.x);
    EXPECT_FLOAT_EQ(Camera(ctrl).y, c.camera.y);
    EXPECT_FLOAT_EQ(Camera(ctrl).z, c.camera.z);
  }
}

TEST_F(WarCameraTest, ADragPansTheCameraAndClearsTheLocksATapOpensTheMenu) {
  WarSceneController& ctrl = OpenRunning();
  ctrl.SetCameraPos({0, 0, -9});
  ctrl.isLockLeft = ctrl.isLockRight = false;  // no lock moves the camera meanwhile
  // One screen pixel in world units: the field follows the pointer.
  const float f = 2 * ctrl.warCamera->orthographicSize() / ctrl.warCamera->pixelHeight();

  engine::Input::ScriptPointerDown({600, 420});
  app.Step(1);
  engine::Input::ScriptPointerMove({602, 421});  // within 3 pixels: still a tap
  app.Step(1);
  EXPECT_FALSE(ctrl.isMouseMove);
  // 10 pixels from the press at 600 passes the tap limit. This step only starts the drag and does
  // not pan, so the next distance counts from here.
  engine::Input::ScriptPointerMove({610, 421});  // the drag begins here
  app.Step(1);
  EXPECT_TRUE(ctrl.isMouseMove);
  EXPECT_FLOAT_EQ(Camera(ctrl).x, 0);
  // The pointer goes from 610 to 410 and from 421 to 321, that is 200 pixels left and 100 down.
  // The camera moves the opposite way, by +200 and +100 pixels' worth, so the field appears to
  // stick to the pointer.
  engine::Input::ScriptPointerMove({410, 321});
  app.Step(1);
  EXPECT_NEAR(Camera(ctrl).x, 200 * f, 1e-6f);
  EXPECT_NEAR(Camera(ctrl).z, -9 + 100 * f, 1e-6f);
  // Set in the middle of the drag to show that each further move clears the locks, not just its
  // start.
  ctrl.isLockLeft = ctrl.isLockRight = true;
  engine::Input::ScriptPointerMove({400, 321});
  app.Step(1);
  EXPECT_FALSE(ctrl.isLockLeft) << "a drag ends the general locks";
  EXPECT_FALSE(ctrl.isLockRight);
  engine::Input::ScriptPointerUp({410, 321});
  app.Step(1);
  EXPECT_FALSE(ctrl.sceneView->menuPanel->IsOpen()) << "the end of a drag opens nothing";
  EXPECT_FALSE(ctrl.isPause);

  engine::Input::ScriptTap({600, 420});
  app.Step(3);
  EXPECT_TRUE(ctrl.sceneView->menuPanel->IsOpen()) << "a tap on the field opens the command menu";
  EXPECT_TRUE(ctrl.isPause);

  // During a skill phase the field takes no touch.
  ctrl.OnReturn();
  ASSERT_FALSE(ctrl.isPause);
  // The battle is running and the menu closed at this point, so the flag alone must be what keeps
  // the tap from opening it.
  ctrl.isSkill = true;
  engine::Input::ScriptTap({600, 420});
  app.Step(3);
  EXPECT_FALSE(ctrl.sceneView->menuPanel->IsOpen());
}

TEST_F(WarCameraTest, TheSkillPhasePutsTheGeneralLocksAsideAndItsEndRestoresThem) {
  WarSceneController& ctrl = OpenRunning();
  // SkillOver acts only while the current scene is the battle, so the test has to set this before
  // it relies on the restore below.
  ui::SceneLoader::currentScene = campaign::SceneType::War;
  ctrl.isLockLeft = false;
  ctrl.isLockRight = true;
  // Saves the general locks and clears them. The skill lock itself stays off until LockSkillGo
  // supplies an object to follow.
  ctrl.SetLockSkill();
  EXPECT_FALSE(ctrl.isLockRight);
  EXPECT_FALSE(ctrl.isLockSkill);
  // The state of a running skill is set by hand, so that SkillOver has each of these to reset.
  ctrl.isSkill = ctrl.isGeneralWaitSkill = true;
  ctrl.skillSide = WarSide::Right;
  ctrl.Bg->SetSkill();

  engine::Object* effect = engine::Object::Create("Effect");
  ctrl.LockSkillGo(effect);
  EXPECT_TRUE(ctrl.isLockSkill);
  ctrl.UnLockSkillGo();
  EXPECT_FALSE(ctrl.isLockSkill);
  EXPECT_EQ(ctrl.currentSkill.Get(), nullptr);
  // Locked again so that SkillOver finds a skill lock to end. UnLockSkillGo only let go of the
  // object and did not destroy it, so it can be reused.
  ctrl.LockSkillGo(effect);

  ctrl.SkillOver();
  EXPECT_FALSE(ctrl.isSkill);
  EXPECT_FALSE(ctrl.isGeneralWaitSkill);
  EXPECT_FALSE(ctrl.isLockSkill);
  EXPECT_EQ(ctrl.skillSide, WarSide::None);
  EXPECT_EQ(ctrl.currentSkill.Get(), nullptr);
  EXPECT_TRUE(ctrl.isLockRight) << "the lock saved at the start";
  EXPECT_FALSE(ctrl.isLockLeft);
  EXPECT_EQ(ctrl.Bg->bgSprite->color(), engine::Color::White()) << "the background cleared";

  // Outside the battle scene (the battle being left) the end of a skill changes nothing.
  ctrl.isSkill = true;
  ui::SceneLoader::currentScene = campaign::SceneType::ToWar;
  ctrl.SkillOver();
  EXPECT_TRUE(ctrl.isSkill);
}

// The hub with a few soldiers in each pool: the first `active` of each switched on.
class WarPoolTest : public WarCameraTest {
 protected:
  // Call it before the scene opens: the controller binds the soldiers that are active at the
  // start. Both pools are replaced by `count` soldiers each, and those from index `active` on are
  // switched off.
  void FillPools(int count, int active) {
    ui::Misc& hub = ui::HubLayout::Build();
    hub.leftForce.clear();
    hub.rightForce.clear();
    // Under the hub's kept roots, as the pools outlive the scenes.
    for (auto [pool, root] :
         {std::pair{&hub.leftForce, hub.leftForceTran.Get()}, std::pair{&hub.rightForce, hub.rightForceTran.Get()}})
      for (int i = 0; i < count; ++i) {
        engine::Object* o = engine::Object::Create("Force", root);
        o->AddBehaviour<WarScene::ForceItem>();
        o->SetLocalPosition({static_cast<float>(i), 0, -1.5f});
        o->SetActive(i < active);
        pool->emplace_back(o);
      }
  }
  // Does no checking: the index must lie within the pool and the object must carry a ForceItem, as
  // those made by FillPools do.
  static WarScene::ForceItem& Force(const std::vector<engine::Handle<engine::Object>>& pool, int i) {
    return *pool[static_cast<size_t>(i)]->GetBehaviour<WarScene::ForceItem>();
  }
};

TEST_F(WarPoolTest, TheActiveSoldiersAreBoundAtTheStartAndHeldAndResumedWithTheBattle) {
  // Indexes 0 to 2 are on the field, and index 3 is the one switched off that must stay untouched
  // throughout.
  FillPools(4, 3);
  ui::Misc& hub = *ui::Misc::Instance();
  WarSceneController& ctrl = Open();
  CloseOpening(ctrl);
  for (const auto* pool : {&hub.leftForce, &hub.rightForce}) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Force(*pool, i).sceneCtrl.Get(), &ctrl);
      EXPECT_EQ(Force(*pool, i).state, campaign::ForceState::Wait);
      EXPECT_TRUE(Force(*pool, i).isPause) << "the command menu holds the battle";
    }
    EXPECT_EQ(Force(*pool, 3).sceneCtrl.Get(), nullptr) << "a soldier switched off stays out";
    // Never bound, it keeps the state it was created with, while the bound ones went on to Wait.
    EXPECT_EQ(Force(*pool, 3).state, campaign::ForceState::Begin);
  }
  ctrl.OnReturn();
  EXPECT_FALSE(Force(hub.leftForce, 0).isPause);
  EXPECT_FALSE(Force(hub.rightForce, 2).isPause);
  EXPECT_FALSE(Force(hub.leftForce, 3).isPause) << "never paused";
  ctrl.SetPause();
  EXPECT_TRUE(Force(hub.rightForce, 1).isPause);
  EXPECT_FALSE(Force(hub.rightForce, 3).isPause);
}

TEST_F(WarPoolTest, TheMiniMapShowsTheGeneralsTheSoldiersOnTheFieldAndTheCamera) {
  FillPools(3, 2);
  ui::Misc& hub = *ui::Misc::Instance();
  WarSceneController& ctrl = OpenRunning();
  WarScene::WarSceneView& view = *ctrl.sceneView;
  Place(*ctrl.leftGeneral, -6, 1.5f);
  Place(*ctrl.rightGeneral, 7, -2);
  // Index 1 is the last active soldier of the pool, so its marker is shown and updated.
  hub.rightForce[1]->SetLocalPosition({4, 0, 3});
  app.Step(1);
  auto at = [](const engine::Handle<engine::Object>& o) { return o->localPosition(); };
  // The map doubles the field position and shows field z as map y: (-6, 1.5) becomes (-12, 3), and
  // the soldier at (4, 3) becomes (8, 6).
  EXPECT_FLOAT_EQ(at(view.leftGeneralObj).x, -12);
  EXPECT_FLOAT_EQ(at(view.leftGeneralObj).y, 3);
  EXPECT_FLOAT_EQ(at(view.rightGeneralObj).x, 14);
  EXPECT_FLOAT_EQ(at(view.rightGeneralObj).y, -4);
  EXPECT_FLOAT_EQ(at(view.rightForceObj[1]).x, 8);
  EXPECT_FLOAT_EQ(at(view.rightForceObj[1]).y, 6);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(view.leftForceObj[static_cast<size_t>(i)]->activeSelf(), i < 2) << i;
    EXPECT_EQ(view.rightForceObj[static_cast<size_t>(i)]->activeSelf(), i < 2) << i;
  }
  EXPECT_FALSE(view.leftForceObj[3]->activeSelf()) << "a marker beyond the pool stays hidden";

  hub.leftForce[0]->SetActive(false);  // a soldier leaves the field
  // Markers are refreshed by the step, so the change shows only after it.
  app.Step(1);
  EXPECT_FALSE(view.leftForceObj[0]->activeSelf());

  // The camera's marker follows even while the battle is held; the units' markers do not.
  ctrl.SetPause();
  ctrl.SetCameraPos({5, 0, -12});
  Place(*ctrl.leftGeneral, 0);
  app.Step(1);
  // Camera x is doubled like the units' x, but its depth follows another rule: -12 lands at -5,
  // not at -24.
  EXPECT_FLOAT_EQ(at(view.cameraObj).x, 10);
  EXPECT_FLOAT_EQ(at(view.cameraObj).y, -5);
  // Still the marker of the old position -6; a refresh would have moved it to 0.
  EXPECT_FLOAT_EQ(at(view.leftGeneralObj).x, -12);
}

TEST_F(WarCameraTest, TheDialogueShowsTheSpeakersPortraitAndPaintingOnHisSide) {
  campaign::Controller::Instance().faceNew = 1;
  WarSceneController& ctrl = Open();
  WarScene::DialoguePanel& d = *ctrl.sceneView->dialoguePanel;
  engine::SpriteRef leftPicture = engine::Assets::PlaceholderSprite("painting-left", 8, 8);
  // Paintings are matched by the general's name. The entry of another name stands first, so taking
  // simply the first one would fail the test.
  d.painting = {{"nobody", engine::Assets::PlaceholderSprite("painting-other", 8, 8)},
                {War().leftGeneral->Name, leftPicture}};
  app.Step(40);  // the left taunt
  ASSERT_TRUE(d.IsOpen());
  EXPECT_TRUE(d.leftPainting->GetObject().activeSelf());
  EXPECT_EQ(d.leftPainting->sprite(), leftPicture);
  EXPECT_FALSE(d.rightPainting->GetObject().activeSelf());
  // Both speakers share this one portrait image and only its sprite changes, so the pointer stays
  // good for the second line below.
  auto* face = d.portrait->GetObject().GetBehaviour<engine::ui::Image>();
  EXPECT_EQ(face->sprite(), ui::Bundle::LoadFace(War().leftGeneral->Face));
  d.OnNext();
  d.OnNext();
  EXPECT_FALSE(d.leftPainting->GetObject().activeSelf()) << "hidden when the line is closed";

  app.Step(40);  // the right answer: he has no painting
  ASSERT_TRUE(d.IsOpen());
  EXPECT_FALSE(d.leftPainting->GetObject().activeSelf());
  EXPECT_FALSE(d.rightPainting->GetObject().activeSelf());
  EXPECT_EQ(face->sprite(), ui::Bundle::LoadFace(War().rightGeneral->Face));

  // Without the painted portraits nobody's painting shows.
  campaign::Controller::Instance().faceNew = 0;
  // The left general does have a painting in the list, so only the setting can be what hides it
  // here.
  d.SetDialogue(WarSide::Left, *War().leftGeneral, *War().rightGeneral, "line", nullptr);
  EXPECT_FALSE(d.leftPainting->GetObject().activeSelf());
}

TEST_F(WarCameraTest, ReturnDoesNothingWhileACommonDialogueIsOpen) {
  // The hub is built first because the two common dialogues belong to it and not to the battle
  // scene.
  ui::Misc& hub = ui::HubLayout::Build();
  WarSceneController& ctrl = Open();
  CloseOpening(ctrl);
  ASSERT_TRUE(ctrl.sceneView->menuPanel->IsOpen());
  // Either of the two dialogues must block the return key by itself, so they are opened one at a
  // time.
  for (auto* common : {hub.dialoguePanel.Get(), hub.dialoguePanel1.Get()}) {
    common->OpenPanel();
    ctrl.OnReturn();
    EXPECT_TRUE(ctrl.sceneView->menuPanel->IsOpen()) << "the menu stays";
    EXPECT_TRUE(ctrl.isPause);
    common->ClosePanel();
    app.Step(30);
  }
  // The same call now closes the menu, which shows that the open dialogues were what held it back.
  ctrl.OnReturn();
  EXPECT_FALSE(ctrl.sceneView->menuPanel->IsOpen());
  EXPECT_FALSE(ctrl.isPause);
}

}  // namespace
}  // namespace battletest
