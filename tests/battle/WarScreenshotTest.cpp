// The battle scene drawn after its opening in placeholder art: both generals, the four background bands and
// the clock each show a picture, not a flat colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "ScreenshotSupport.h"
#include "WarSceneTestSupport.h"
#include "battle/ArrowItem.h"
#include "battle/ForcePlacement.h"
#include "engine/Fonts.h"
#include "engine/Screenshot.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"

namespace battletest {
namespace {

using uitest::DistinctColours;

// The distinct colours of a region of the screen (y up), clipped to the picture.
int ColoursIn(const engine::Image& image, engine::ScreenRect r) {
  const int w = image.Width();
  const int h = image.Height();
  // Casting cuts off fractions, and clamping keeps the corners inside the picture, so a region
  // wholly off screen shrinks to zero width or height and fails the size checks below.
  int x0 = std::clamp(static_cast<int>(r.x0), 0, w), x1 = std::clamp(static_cast<int>(r.x1), 0, w);
  // Image rows count down from the top while the region counts up from the bottom, so the two y
  // edges swap: in a picture 720 high, y from 650 to 700 becomes rows 20 to 70.
  int y0 = std::clamp(h - static_cast<int>(r.y1), 0, h), y1 = std::clamp(h - static_cast<int>(r.y0), 0, h);
  EXPECT_GT(x1 - x0, 4);
  EXPECT_GT(y1 - y0, 4);
  return DistinctColours(image, x0, y0, x1, y1);
}

TEST_F(WarSceneTest, AfterTheOpeningTheFieldShowsBothGeneralsTheBackgroundAndTheClock) {
  War().isSolo = true;  // both generals close to the middle
  WarScene::WarSceneController& ctrl = Open();
  WarScene::DialoguePanel& dialogue = *ctrl.sceneView->dialoguePanel;
  // At 60 frames a second this gives each of the two opening lines four seconds before OnNext
  // moves on. The assertion after the second round stops the test if the opening has not ended.
  app.Step(240);
  dialogue.OnNext();
  app.Step(240);
  dialogue.OnNext();
  app.Step(30);
  ASSERT_FALSE(dialogue.IsOpen());
  ctrl.SetPause();
  engine::Object& camera = ctrl.warCamera->GetObject();
  engine::Vec3 p = camera.localPosition();
  // Only x moves, to the middle where the solo duel puts both generals; y and z keep the values
  // the scene chose. The frames stepped next let the new position reach the picture before the
  // capture.
  camera.SetLocalPosition({0, p.y, p.z});
  app.Step(2);

  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  const engine::Image& image = shot.Value();
  EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / "war_scene.png").string()));
  const int w = image.Width();
  auto colours = [&](engine::ScreenRect r) { return ColoursIn(image, r); };
  const engine::Camera& cam = *ctrl.warCamera;
  for (WarScene::GeneralItem* g : {ctrl.leftGeneral.Get(), ctrl.rightGeneral.Get()}) {
    // The rectangle has to come from the same camera that draws the field, and after it was moved,
    // or it would point at the wrong pixels of the picture.
    auto r = g->bodySprite->ScreenRectThrough(cam);
    ASSERT_TRUE(r.has_value());
    EXPECT_GT(colours(*r), 2) << g->GetObject().name();
  }
  // The bands: each layer's strip that no later layer covers (the three parallax layers nest).
  WarScene::BG& bg = *ctrl.Bg;
  auto back = bg.bgSprite->ScreenRectThrough(cam);
  auto middle = bg.mgSprite->ScreenRectThrough(cam);
  auto front = bg.fgSprite->ScreenRectThrough(cam);
  auto ground = bg.gdSprite->ScreenRectThrough(cam);
  ASSERT_TRUE(back && middle && front && ground);
  // Each strip spans the full width and stays two pixels clear of the neighbouring edges, so no
  // colour of another band is counted. With the ground's top at 200 and the middle layer's bottom
  // at 260, rows 202 to 258 are read. A flat fill gives a count of 1, hence the limit. ColoursIn
  // also needs more than four rows, so a gap of eight pixels or less between the edges fails.
  EXPECT_GT(colours({0, ground->y1 + 2, static_cast<float>(w), middle->y0 - 2}), 1) << "back";
  EXPECT_GT(colours({0, middle->y0 + 2, static_cast<float>(w), front->y0 - 2}), 1) << "middle";
  EXPECT_GT(colours({0, front->y0 + 2, static_cast<float>(w), front->y1 - 2}), 1) << "front";
  EXPECT_GT(colours({0, ground->y0 + 2, static_cast<float>(w), ground->y1 - 2}), 1) << "ground";
  // The clock's glyphs.
  auto clock = ctrl.sceneView->timeText->GetObject().GetBehaviour<engine::ui::RectTransform>()->screenRect();
  ASSERT_TRUE(clock.has_value());
  EXPECT_GT(colours(*clock), 2) << "clock";
}

// The duel runs unattended from a fixed seed until a general strikes, then is paused so that the
// pose, the camera and the picture all belong to the same moment.
TEST_F(WarSceneTest, ADuelMidStrikeShowsBothGeneralsOneInHisStrikeClip) {
  War().isSolo = true;
  WarScene::WarSceneController& ctrl = Open(7);
  WarScene::DialoguePanel& dialogue = *ctrl.sceneView->dialoguePanel;
  for (int i = 0; i < 2; ++i) {
    app.Step(240);
    dialogue.OnNext();
  }
  app.Step(1);
  ASSERT_FALSE(ctrl.isPause) << "the duel runs";
  // Ride until one of them strikes, then a few frames into the clip.
  WarScene::GeneralItem* striker = nullptr;
  // The search lasts at most 1200 frames, 20 seconds at 60 a second, and ends on the frame a
  // strike is seen. If both generals strike on that frame, the right one is kept because he is
  // looked at last.
  for (int i = 0; i < 1200 && !striker; ++i) {
    app.Step(1);
    for (WarScene::GeneralItem* g : {ctrl.leftGeneral.Get(), ctrl.rightGeneral.Get()})
      if (g->isAttackFront) striker = g;
  }
  ASSERT_NE(striker, nullptr) << "the generals met";
  app.Step(3);
  ctrl.SetPause();
  ui::BodyState pose = striker->bodyAnimator->state();
  // This range test relies on the strike poses being declared in a row from Attack to Attack8; a
  // pose of another kind inserted between them would pass as a strike.
  EXPECT_TRUE(pose >= ui::BodyState::Attack && pose <= ui::BodyState::Attack8) << static_cast<int>(pose);
  engine::Object& camera = ctrl.warCamera->GetObject();
  engine::Vec3 p = camera.localPosition();
  camera.SetLocalPosition({striker->GetObject().localPosition().x, p.y, p.z});
  app.Step(1);

  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  const engine::Image& image = shot.Value();
  EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / "war_duel_strike.png").string()));
  for (WarScene::GeneralItem* g : {ctrl.leftGeneral.Get(), ctrl.rightGeneral.Get()}) {
    // Rider and horse are separate sprites, so each is checked by itself. The camera is centred on
    // the striker, and his opponent must be near enough to be in the picture too, or the size
    // checks of ColoursIn fail.
    for (auto* layer : {g->bodySprite.Get(), g->horseSprite.Get()}) {
      auto r = layer->ScreenRectThrough(*ctrl.warCamera);
      ASSERT_TRUE(r.has_value());
      EXPECT_GT(ColoursIn(image, *r), 2) << g->GetObject().name() << " " << layer->GetObject().name();
    }
  }
}

// Troop numbers, troop type and models are all set before Open, because the scene builds its
// armies from them. The test then photographs each army standing and, after the assault, one arrow
// in the air.
TEST_F(WarSceneTest, BothArmiesStandInFormationAndArrowsFlyAfterTheAssault) {
  ui::HubLayout::Build();
  data::Info& info = data::Info::Instance();
  for (auto* g : {War().leftGeneral, War().rightGeneral}) {
    g->SoldierCur = 60;
    g->KnightCur = 20;
    // Archers with an arrow picture.
    data::InfoBean::Force& f = info.GetForceInfo(info.forceSimpleIdx.At(g->UseForce));
    // The reference leads into the shared troop table, so the change holds for every general using
    // that type. When both generals share one, the second pass writes the same values again.
    f.AttriButes1 = f.AttriButes2 = 12;
    f.AttriButes7 = 1;
  }
  battle::SetModel(*War().leftGeneral, campaign::WarSide::Left);
  battle::SetModel(*War().rightGeneral, campaign::WarSide::Right);
  WarScene::WarSceneController& ctrl = Open(3);
  WarScene::DialoguePanel& dialogue = *ctrl.sceneView->dialoguePanel;
  for (int i = 0; i < 2; ++i) {
    app.Step(240);
    dialogue.OnNext();
  }
  app.Step(30);
  ctrl.sceneView->menuPanel->ClosePanel();
  ctrl.leftGeneral->isAiAction = false;  // both sides move by the test's commands
  app.Step(30);
  engine::Object& camera = ctrl.warCamera->GetObject();
  engine::Vec3 p = camera.localPosition();
  // Steps a frame first so that a camera move made just before is in the picture. It returns the
  // result even when the capture failed, since a gtest ASSERT cannot be used in a function that
  // returns a value; the caller asserts instead.
  auto shoot = [&](const char* name) {
    app.Step(1);
    auto shot = engine::Screenshot::Capture(app);
    EXPECT_TRUE(shot.Ok()) << shot.Error();
    if (shot.Ok()) {
      EXPECT_TRUE(shot.Value().SavePng((std::filesystem::temp_directory_path() / name).string()));
    }
    return shot;
  };
  // Each army in its formation, every shown soldier drawn.
  for (auto [side, name] : {std::pair{campaign::WarSide::Left, "war_left_army.png"},
                            std::pair{campaign::WarSide::Right, "war_right_army.png"}}) {
    const auto& list = side == campaign::WarSide::Left ? WarScene::WarSceneController::leftForceItems
                                                       : WarScene::WarSceneController::rightForceItems;
    // 60 soldiers and 20 knights give one item each. The check also guards the call to front() on
    // the next line.
    ASSERT_EQ(list.size(), 80u);
    camera.SetLocalPosition({list.front()->GetObject().localPosition().x, p.y, p.z});
    auto shot = shoot(name);
    ASSERT_TRUE(shot.Ok());
    int drawn = 0;
    for (const auto& u : list) {
      auto r = u->anim->GetObject().GetBehaviour<engine::SpriteRenderer>()->ScreenRectThrough(*ctrl.warCamera);
      // ColoursIn comes last on purpose: its own size checks would fail the test for a soldier
      // outside the picture, so those beyond the left or right edge are dropped first.
      if (r && r->x0 >= 0 && r->x1 <= shot.Value().Width() && ColoursIn(shot.Value(), *r) > 2) ++drawn;
    }
    // An army can be wider than the screen, so not all 80 need to show; 41 is the lowest count
    // that passes.
    EXPECT_GT(drawn, 40) << name;
  }

  // The assault: both sides at each other until arrows are in the air.
  ctrl.SetAssault(campaign::WarSide::Right);
  app.Step(60);
  dialogue.OnNext();
  dialogue.OnNext();
  ctrl.SetFrontRun(campaign::WarSide::Left);
  WarScene::ArrowItem* flying = nullptr;
  // Up to 1800 frames, 30 seconds at 60 a second, for the sides to close in and shoot.
  for (int i = 0; i < 1800 && !flying; ++i) {
    app.Step(1);
    for (int c = 0; c < ctrl.arrowTran->childCount(); ++c) {
      engine::Object* o = ctrl.arrowTran->child(c);
      auto* a = o->GetBehaviour<WarScene::ArrowItem>();
      // Children of the arrow parent may be inactive or lack an ArrowItem, so both are ruled out
      // before the state is read.
      if (o->activeSelf() && a && a->state == WarScene::ArrowState::Wait) flying = a;
    }
  }
  ASSERT_NE(flying, nullptr) << "an arrow in flight";
  ctrl.SetPause();
  camera.SetLocalPosition({flying->GetObject().localPosition().x, p.y, p.z});
  auto shot = shoot("war_arrows.png");
  ASSERT_TRUE(shot.Ok());
  // The sprite sits on the object of the arrow's animator, so the region is taken from there and
  // not from the arrow object itself.
  auto r = flying->anim->GetObject().GetBehaviour<engine::SpriteRenderer>()->ScreenRectThrough(*ctrl.warCamera);
  ASSERT_TRUE(r.has_value());
  EXPECT_GT(ColoursIn(shot.Value(), *r), 2) << "the arrow is drawn";
}

// The HUD: the screen region of a UI object.
engine::ScreenRect RectOf(const engine::Object& o) {
  // An object without a screen region is recorded as a failure under its name, and a default
  // rectangle is returned so that the remaining checks still run.
  auto r = o.GetBehaviour<engine::ui::RectTransform>()->screenRect();
  EXPECT_TRUE(r.has_value()) << o.name();
  return r.value_or(engine::ScreenRect{});
}

// Brings a battle with troops on both sides to its first command menu, the common start of the HUD
// pictures, and takes the pictures by name.
class WarHudScreenshotTest : public WarSceneTest {
 protected:
  // Both sides with troops, through the opening to the first command menu.
  WarScene::WarSceneController& OpenWithTroops() {
    ui::HubLayout::Build();
    for (auto* g : {War().leftGeneral, War().rightGeneral}) {
      g->SoldierCur = 40;
      g->KnightCur = 10;
    }
    // The models follow the troop numbers set above and precede Open, so that the scene starts
    // with both armies in place.
    battle::SetModel(*War().leftGeneral, campaign::WarSide::Left);
    battle::SetModel(*War().rightGeneral, campaign::WarSide::Right);
    WarScene::WarSceneController& ctrl = Open(5);
    for (int i = 0; i < 2; ++i) {
      app.Step(240);
      ctrl.sceneView->dialoguePanel->OnNext();
    }
    app.Step(30);
    EXPECT_TRUE(ctrl.sceneView->menuPanel->IsOpen());
    return ctrl;
  }
  engine::Image Shoot(const char* name) {
    app.Step(1);
    auto shot = engine::Screenshot::Capture(app);
    EXPECT_TRUE(shot.Ok()) << shot.Error();
    // A failed capture yields a picture of one pixel, on which later ColoursIn calls fail their
    // size checks instead of reading a missing value.
    if (!shot.Ok()) return engine::Image(1, 1);
    EXPECT_TRUE(shot.Value().SavePng((std::filesystem::temp_directory_path() / name).string()));
    return shot.Value();
  }
};

TEST_F(WarHudScreenshotTest, MidBattleBothPanelsTheClockAndTheMiniMapMarkersShow) {
  WarScene::WarSceneController& ctrl = OpenWithTroops();
  ctrl.OnReturn();
  app.Step(120);
  // Two seconds of battle have passed by now; pausing keeps the clock and the markers still for
  // the frame that Shoot steps.
  ctrl.SetPause();
  engine::Image image = Shoot("war_hud.png");
  WarScene::WarSceneView& view = *ctrl.sceneView;
  for (WarScene::WarItem* item : {view.leftWarItem.Get(), view.rightWarItem.Get()}) {
    SCOPED_TRACE(item->GetObject().name());
    EXPECT_GT(ColoursIn(image, RectOf(item->GetObject())), 8) << "the panel";
    EXPECT_GT(ColoursIn(image, RectOf(item->faceLoader->GetObject())), 4) << "the portrait";
    EXPECT_GT(ColoursIn(image, RectOf(item->swordSlider->GetObject())), 2) << "the gauge";
    EXPECT_GT(ColoursIn(image, RectOf(item->nameTmp->GetObject())), 2) << "the name";
  }
  EXPECT_GT(ColoursIn(image, RectOf(view.timeText->GetObject())), 2) << "the clock";
  EXPECT_GT(ColoursIn(image, RectOf(*view.miniMap)), 3) << "the mini-map with its markers";
}

TEST_F(WarHudScreenshotTest, TheCommandMenuShowsItsElevenCommands) {
  WarScene::WarSceneController& ctrl = OpenWithTroops();
  engine::Image image = Shoot("war_command_menu.png");
  WarScene::MenuPanel& menu = *ctrl.sceneView->menuPanel;
  // Stops the test on a wrong count, because the buttons are picked by index further down.
  ASSERT_EQ(menu.menuBtnList.size(), 11u);
  for (const auto& button : menu.menuBtnList) EXPECT_GT(ColoursIn(image, RectOf(button->GetObject())), 3);
  // An enabled and a disabled button look different.
  auto mean = [&](const engine::Object& o) {
    engine::ScreenRect r = RectOf(o);
    // Reads one pixel three in from the button's left and top edges, with y turned over: a top
    // edge at 300 in a picture 720 high gives row 423. The channel sum stands for the brightness,
    // so the two buttons must differ in that sum and not just in hue.
    engine::Color c = image.GetPixel(static_cast<int>(r.x0) + 3, image.Height() - static_cast<int>(r.y1) + 3);
    return c.r + c.g + c.b;
  };
  EXPECT_NE(mean(menu.menuBtnList[WarScene::MenuPanel::kFrontRun]->GetObject()),
            mean(menu.menuBtnList[WarScene::MenuPanel::kSkill]->GetObject()));
}

TEST_F(WarHudScreenshotTest, TheSkillMenuShowsBlankGreyAndWhiteRows) {
  data::Info& info = data::Info::Instance();
  // The numbers put each row in a different state. With level 11 and 10 MP, the first skill asks
  // level 1 and 5 MP and can be used, the second asks level 12 and stays blank, and the third is
  // learnt but costs 50 MP. They are set before the scene opens.
  info.GetMagicInfo(0).MP = 5;
  info.GetMagicInfo(1).MP = 50;
  data::InfoBean::General& g = *War().rightGeneral;
  g.Level = 11;
  g.MP = 10;
  g.Skill1 = {1, 1};
  g.Skill2 = {12, 1};
  g.Skill3 = {1, 2};
  WarScene::WarSceneController& ctrl = OpenWithTroops();
  ctrl.sceneView->menuPanel->ClosePanel();
  ctrl.sceneView->skillPanel->OpenPanel();
  WarScene::MagicPanel& panel = *ctrl.sceneView->skillPanel;
  panel.SetSkillInfo(1);
  engine::Image image = Shoot("war_skill_menu.png");
  auto rowColours = [&](int i) {
    return ColoursIn(image, RectOf(panel.magicMenuItemList[static_cast<size_t>(i)]->GetObject()));
  };
  EXPECT_GT(rowColours(0), 2) << "white";
  // An empty row may show its background and one more colour, while the glyphs of a written row
  // push the count above two.
  EXPECT_LE(rowColours(1), 2) << "blank";
  EXPECT_GT(rowColours(2), 2) << "grey";
  EXPECT_GT(ColoursIn(image, RectOf(panel.mpTmp->GetObject())), 2) << "the MP cost";
  // The menu leaves both status panels readable.
  EXPECT_FALSE(uitest::Overlap(panel.GetObject(), ctrl.sceneView->rightWarItem->GetObject()));
  EXPECT_FALSE(uitest::Overlap(panel.GetObject(), ctrl.sceneView->leftWarItem->GetObject()));
}

}  // namespace
}  // namespace battletest
