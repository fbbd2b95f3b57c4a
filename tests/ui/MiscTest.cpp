// The common UI hub: the return button's handler and its order with the dialogues, the panel backgrounds by
// scene, the skill-effect registry and soldier pools, and the per-frame drive of the timers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

using ui::Misc;
using ui::SceneLoader;
using ui::SceneType;

// Drives the common UI hub through its public parts: the return button, the panel background, the
// effect and soldier lists, and the frame timers. Each test gets the hub from HubLayout::Build,
// puts its own handlers or objects into it, and steps the app where an effect needs frames to
// pass. The current scene and the controller's button lock are shared state outside the hub, so
// tests set them just before the call that reads them.
class MiscTest : public frametest::FrameworkTest {
 protected:
  MiscTest() : hub(ui::HubLayout::Build()) {}
  // The text on screen at this moment, which is shorter than the full one while a dialogue is
  // still writing it out.
  static std::string Shown(ui::Common::DialoguePanel& d) { return d.textTmp->text(); }
  Misc& hub;
};

// An open dialogue takes the click, the second before the first, and the input lock doesn't stop
// it. The lock matters only when no dialogue is open, where it keeps the scene's handler from
// running.
TEST_F(MiscTest, TheReturnButtonAdvancesTheTopDialogueBeforeTheScenesHandler) {
  struct Case {
    bool first, second, locked;
    // What one click did: the scene's handler ran, and which dialogue got its whole text at once.
    bool handled, firstDone, secondDone;
  };
  const Case cases[] = {
      {false, false, false, true, false, false},  // nothing open: the scene's handler
      {false, false, true, false, false, false},  // input locked: nothing
      {true, false, false, false, true, false},   // a dialogue open: it is advanced
      {true, false, true, false, true, false},    // ... also while input is locked
      {true, true, false, false, false, true},    // both open: only the second one
      {false, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    // Both dialogues are closed and 30 frames run first, so a row doesn't start with a dialogue
    // left by the row before.
    hub.dialoguePanel->ClosePanel();
    hub.dialoguePanel1->ClosePanel();
    app.Step(30);
    int handled = 0;
    hub.SetReturnBtn([&] { ++handled; });
    const std::string text = "一二三四五六七八";
    if (c.first) hub.dialoguePanel->SetGeneralDialogue(0, text, nullptr);
    if (c.second) hub.dialoguePanel1->SetGeneralDialogue(0, text, nullptr);
    // The lock is set after the dialogues open and lifted right after the click, because the
    // controller is shared and would carry it into the next row.
    campaign::Controller::Instance().ButtonBan = c.locked;
    hub.returnBtn->GetObject().SetActive(true);
    ASSERT_TRUE(hub.returnBtn->Click());
    campaign::Controller::Instance().ButtonBan = false;
    std::string label = std::to_string(c.first) + std::to_string(c.second) + std::to_string(c.locked);
    EXPECT_EQ(handled, c.handled ? 1 : 0) << label;
    // No frame runs between opening and clicking, so a complete text can only come from the click.
    // The flag in front keeps old text in a dialogue this row didn't open from counting. The label
    // names the row by its three flags, such as 101 for first open and input locked.
    EXPECT_EQ(c.first && Shown(*hub.dialoguePanel) == text, c.firstDone) << label;
    EXPECT_EQ(c.second && Shown(*hub.dialoguePanel1) == text, c.secondDone) << label;
  }
}

// The handlers don't add up: one click gives 2 alone, not 1 and then 2.
TEST_F(MiscTest, ASecondBindingReplacesTheFirstHandler) {
  std::vector<int> got;
  hub.SetReturnBtn([&] { got.push_back(1); });
  hub.SetReturnBtn([&] { got.push_back(2); });
  hub.returnBtn->GetObject().SetActive(true);
  hub.returnBtn->Click();
  EXPECT_EQ(got, (std::vector<int>{2}));
}

TEST_F(MiscTest, PanelBackgroundsFollowTheCurrentScene) {
  engine::Object* o = engine::Object::Create("image");
  auto* image = o->AddBehaviour<engine::ui::Image>();
  for (SceneType scene : ui::kAllScenes) {
    SceneLoader::currentScene = scene;
    // The image is reset to no sprite and a grey that no scene uses, so a result left by the
    // previous scene can't pass for this one's.
    image->SetSprite(nullptr);
    image->SetColor({0.3f, 0.3f, 0.3f, 1});
    hub.SetUiBg(*image);
    if (scene == SceneType::IA || scene == SceneType::Surrender) {
      EXPECT_EQ(image->sprite(), nullptr) << ui::SceneName(scene);
      EXPECT_EQ(image->color(), (engine::Color{0, 0, 0.45f, 0.45f})) << ui::SceneName(scene);
    } else {
      EXPECT_EQ(image->sprite(), hub.textureSprite) << ui::SceneName(scene);
      // If the hub's texture were null, the comparison above would hold for an image without a
      // picture, so that is ruled out here.
      EXPECT_NE(image->sprite(), nullptr);
      EXPECT_EQ(image->color(), engine::Color::White());
      EXPECT_EQ(image->type(), engine::ui::Image::Type::Tiled);
    }
  }
}

// HideMagic must switch an effect off and also bring it back under the root, even from another
// parent. Otherwise an effect attached to a battle object would stay there.
TEST_F(MiscTest, SkillEffectsAreHiddenUnderTheirRootAndDestroyedTogether) {
  engine::Object* battle = engine::Object::Create("battle");
  std::vector<engine::Handle<engine::Object>> made;
  for (int i = 0; i < 3; ++i) {
    engine::Object* effect = engine::Object::Create("effect" + std::to_string(i), hub.magicTran.Get());
    made.emplace_back(effect);
    hub.magicList.emplace_back(effect);
  }
  made[1]->SetParent(battle);  // an effect that moved under a battle object
  hub.HideMagic();
  for (auto& effect : made) {
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(effect->parent(), hub.magicTran.Get());
  }
  // One of them destroyed by other code: skipped.
  engine::Object::Destroy(made[2].Get());
  // A frame passes after Destroy, so the hub then meets a handle whose object is gone.
  app.Step(1);
  hub.HideMagic();
  hub.RecycleMagic();
  // The list is empty at once, while the objects are checked only after another frame.
  EXPECT_TRUE(hub.magicList.empty());
  app.Step(1);
  for (auto& effect : made) EXPECT_FALSE(effect.Alive());
}

TEST_F(MiscTest, RecyclingSwitchesEverySoldierOff) {
  for (int i = 0; i < 4; ++i) {
    std::string slot = std::to_string(i);
    hub.leftForce.emplace_back(engine::Object::Create("Left" + slot, hub.leftForceTran.Get()));
    hub.rightForce.emplace_back(engine::Object::Create("Right" + slot, hub.rightForceTran.Get()));
  }
  engine::Object::Destroy(hub.rightForce[2].Get());
  app.Step(1);
  hub.RecycleForce();
  for (auto* pool : {&hub.leftForce, &hub.rightForce})
    for (auto& soldier : *pool) {
      // The handle of the destroyed soldier tests false and is skipped; the soldiers still alive
      // must be off.
      if (soldier) {
        EXPECT_FALSE(soldier->activeSelf());
      }
    }
}

// A throwing timer must not escape from Step or stop later frames. In frame 2 the loop runs and
// then bad throws, which ends the timers' work for that frame. So late, though also due in frame
// 2, runs in frame 3 after the loop. The error is logged once, and bad doesn't run again.
TEST_F(MiscTest, TheHubDrivesTheTimersAndLogsWhatThrows) {
  engine::LogCapture log;
  std::vector<std::string> calls;
  Timers().DoFrameLoop(1, ui::Handler<>([&] { calls.push_back("loop"); }));
  ui::Handler<> bad([&] {
    calls.push_back("bad");
    throw std::runtime_error("the clock broke");
  });
  Timers().DoFrameOnce(2, bad);
  Timers().DoFrameOnce(2, ui::Handler<>([&] { calls.push_back("late"); }));
  app.Step(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"loop", "loop", "bad", "loop", "late"}));
  EXPECT_TRUE(log.Contains("the clock broke"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
