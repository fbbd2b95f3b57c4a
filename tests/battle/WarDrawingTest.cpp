// The battle drawn on the software renderer through the drawing's shortcuts (copies of stretched pictures,
// unblended opaque fills) shows, frame for frame, the very pixels the renderer's own drawing shows.
#include <gtest/gtest.h>

#include <utility>

#include "WarSceneTestSupport.h"
#include "battle/ForcePlacement.h"
#include "battle/GeneralItem.h"
#include "engine/Graphics.h"
#include "engine/Screenshot.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"

namespace battletest {
namespace {

int DifferingPixels(const engine::Image& a, const engine::Image& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height();
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.GetRgba(x, y) == b.GetRgba(x, y) ? 0 : 1;
  return n;
}

TEST_F(WarSceneTest, TheFramesOfASeededMeleeShowTheSamePixelsWithTheDrawingShortcuts) {
  if (!OnRealData()) return;
  ui::HubLayout::Build();
  for (auto [g, side] : {std::pair{War().leftGeneral, campaign::WarSide::Left},
                         std::pair{War().rightGeneral, campaign::WarSide::Right}}) {
    g->SoldierCur = g->SoldierMax = 80;
    g->KnightCur = g->KnightMax = 80;
    battle::SetModel(*g, side);
  }
  battle::SetForceAttack(*War().leftGeneral, *War().rightGeneral, campaign::WarSide::Left);
  battle::SetForceAttack(*War().rightGeneral, *War().leftGeneral, campaign::WarSide::Right);
  WarScene::WarSceneController& ctrl = Open(3);
  WarScene::DialoguePanel& dialogue = *ctrl.sceneView->dialoguePanel;
  app.Step(240);
  dialogue.OnNext();
  app.Step(240);
  dialogue.OnNext();
  app.Step(30);
  ASSERT_FALSE(dialogue.IsOpen());
  for (WarScene::GeneralItem* g : {ctrl.leftGeneral.Get(), ctrl.rightGeneral.Get()})
    if (g) g->isAiAction = true;
  // The commands' menu and the generals' calls closed as they come up.
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      if (dialogue.IsOpen()) dialogue.OnNext();
      if (ctrl.sceneView->menuPanel->IsOpen()) ctrl.OnReturn();
      app.Step(1);
    }
  };
  ctrl.SetAssault(campaign::WarSide::Left);
  step(1);
  ctrl.SetAssault(campaign::WarSide::Right);
  // The lines closing in, meeting, and fighting.
  int fought = 0;
  for (int frames : {1, 150, 150, 150, 150}) {
    step(frames);
    fought += frames;
    SCOPED_TRACE(testing::Message() << fought << " frames into the assault");
    // The camera over the soldiers still standing (it follows the general, who may stay behind).
    float sum = 0;
    int standing = 0;
    for (const auto* pool : {&ui::Misc::Instance()->leftForce, &ui::Misc::Instance()->rightForce})
      for (const auto& h : *pool)
        if (engine::Object* o = h.Get(); o && o->activeInHierarchy()) {
          sum += o->position().x;
          ++standing;
        }
    ASSERT_GT(standing, 100);
    engine::Object& camera = ctrl.warCamera->GetObject();
    const engine::Vec3 at = camera.localPosition();
    camera.SetLocalPosition({sum / static_cast<float>(standing), at.y, at.z});
    engine::Graphics::SetShortcuts(false);
    auto direct = engine::Screenshot::Capture(app);
    engine::Graphics::SetShortcuts(true);
    auto first = engine::Screenshot::Capture(app);  // what is stretched is new now: the renderer stretches it
    auto copied = engine::Screenshot::Capture(app);
    ASSERT_TRUE(direct.Ok() && first.Ok() && copied.Ok());
    EXPECT_EQ(DifferingPixels(direct.Value(), first.Value()), 0);
    EXPECT_EQ(DifferingPixels(direct.Value(), copied.Value()), 0);
  }
  if (ui::Misc* hub = ui::Misc::Instance()) hub->RecycleForce();
}

}  // namespace
}  // namespace battletest
