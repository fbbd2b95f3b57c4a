// The battle scene drawn after its opening in placeholder art: both generals, the four background bands and
// the clock each show a picture, not a flat colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ScreenshotSupport.h"
#include "WarSceneTestSupport.h"
#include "engine/Fonts.h"
#include "engine/Screenshot.h"
#include "engine/ui/RectTransform.h"

namespace battletest {
namespace {

using uitest::DistinctColours;

// The distinct colours of a region of the screen (y up), clipped to the picture.
int ColoursIn(const engine::Image& image, engine::ScreenRect r) {
  const int w = image.Width();
  const int h = image.Height();
  int x0 = std::clamp(static_cast<int>(r.x0), 0, w), x1 = std::clamp(static_cast<int>(r.x1), 0, w);
  int y0 = std::clamp(h - static_cast<int>(r.y1), 0, h), y1 = std::clamp(h - static_cast<int>(r.y0), 0, h);
  EXPECT_GT(x1 - x0, 4);
  EXPECT_GT(y1 - y0, 4);
  return DistinctColours(image, x0, y0, x1, y1);
}

TEST_F(WarSceneTest, AfterTheOpeningTheFieldShowsBothGeneralsTheBackgroundAndTheClock) {
  if (!OnRealData()) return;
  War().isSolo = true;  // both generals close to the middle
  WarScene::WarSceneController& ctrl = Open();
  WarScene::DialoguePanel& dialogue = *ctrl.sceneView->dialoguePanel;
  app.Step(240);
  dialogue.OnNext();
  app.Step(240);
  dialogue.OnNext();
  app.Step(30);
  ASSERT_FALSE(dialogue.IsOpen());
  ctrl.SetPause();
  engine::Object& camera = ctrl.warCamera->GetObject();
  engine::Vec3 p = camera.localPosition();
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
  EXPECT_GT(colours({0, ground->y1 + 2, static_cast<float>(w), middle->y0 - 2}), 1) << "back";
  EXPECT_GT(colours({0, middle->y0 + 2, static_cast<float>(w), front->y0 - 2}), 1) << "middle";
  EXPECT_GT(colours({0, front->y0 + 2, static_cast<float>(w), front->y1 - 2}), 1) << "front";
  EXPECT_GT(colours({0, ground->y0 + 2, static_cast<float>(w), ground->y1 - 2}), 1) << "ground";
  // The clock's glyphs.
  auto clock = ctrl.sceneView->timeText->GetObject().GetBehaviour<engine::ui::RectTransform>()->screenRect();
  ASSERT_TRUE(clock.has_value());
  EXPECT_GT(colours(*clock), 2) << "clock";
}

TEST_F(WarSceneTest, ADuelMidStrikeShowsBothGeneralsOneInHisStrikeClip) {
  if (!OnRealData()) return;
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
  for (int i = 0; i < 1200 && !striker; ++i) {
    app.Step(1);
    for (WarScene::GeneralItem* g : {ctrl.leftGeneral.Get(), ctrl.rightGeneral.Get()})
      if (g->isAttackFront) striker = g;
  }
  ASSERT_NE(striker, nullptr) << "the generals met";
  app.Step(3);
  ctrl.SetPause();
  ui::BodyState pose = striker->bodyAnimator->state();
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
    for (auto* layer : {g->bodySprite.Get(), g->horseSprite.Get()}) {
      auto r = layer->ScreenRectThrough(*ctrl.warCamera);
      ASSERT_TRUE(r.has_value());
      EXPECT_GT(ColoursIn(image, *r), 2) << g->GetObject().name() << " " << layer->GetObject().name();
    }
  }
}

}  // namespace
}  // namespace battletest
