/*
 * Feeds scripted pointer, finger, key and text input to a headless app and reads it back through
 * the static Input functions. A script call takes effect at the next Step, so each test scripts,
 * steps, then looks. State that belongs to one frame must be read before the following Step.
 */
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Input.h"

namespace {

using namespace engine;

class InputTest : public ::testing::Test {
 protected:
  App app{engine::AppConfig::Headless()};
};

TEST_F(InputTest, ATapIsPressedOneFrameAndReleasedTheNext) {
  Input::ScriptTap({100, 50});
  // Scripting alone changes nothing yet; the tap waits for a frame.
  EXPECT_EQ(Input::touchCount(), 0);
  app.Step(1);
  ASSERT_EQ(Input::touchCount(), 1);
  const Touch* t = Input::GetTouch(0);
  EXPECT_TRUE(t->pressedThisFrame);
  EXPECT_TRUE(t->isPressed);
  EXPECT_EQ(t->position, (Vec2{100, 50}));  // y up, as the game counts it
  EXPECT_TRUE(Input::GetMouseButtonDown(SDL_BUTTON_LEFT));
  // The release comes from the same ScriptTap call. The touch is still counted in the frame that
  // releases it and is gone one frame later.
  app.Step(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetTouch(0)->releasedThisFrame);
  EXPECT_FALSE(Input::GetTouch(0)->isPressed);
  EXPECT_TRUE(Input::GetMouseButtonUp(SDL_BUTTON_LEFT));
  app.Step(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, DragsReportTheirMotionAndTwoFingersMakeTwoTouches) {
  Input::ScriptPointerDown({10, 10});
  app.Step(1);
  Input::ScriptPointerMove({30, 5});
  app.Step(1);
  EXPECT_EQ(Input::GetTouch(0)->delta, (Vec2{20, -5}));
  EXPECT_EQ(Input::GetTouch(0)->startPosition, (Vec2{10, 10}));
  Input::ScriptPointerUp({30, 5});
  // One step delivers the release and the next drops the touch, so the fingers below start from
  // none.
  app.Step(2);

  Input::ScriptFinger(1, SDL_FINGERDOWN, {100, 100});
  Input::ScriptFinger(2, SDL_FINGERDOWN, {300, 100});
  app.Step(1);
  EXPECT_TRUE(Input::touchScreenPresent());
  ASSERT_EQ(Input::touchCount(), 2);
  // SDL carries finger positions as fractions of the window, so converting back may round
  // slightly.
  EXPECT_NEAR(Input::GetTouch(1)->position.x, 300, 0.01);
  Input::ScriptFinger(2, SDL_FINGERMOTION, {400, 100});
  app.Step(1);
  EXPECT_NEAR(Input::GetTouch(1)->delta.x, 100, 0.01);
}

TEST_F(InputTest, BackWheelAndTextReachTheGameInTheirFrame) {
  int backs = 0;
  int id = Input::AddBackListener([&] { ++backs; });
  Input::ScriptBack();
  Input::ScriptWheel(2);
  Input::ScriptText("汉字");
  app.Step(1);
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(Input::backPerformedThisFrame());
  EXPECT_EQ(Input::mouseWheel(), 2);
  EXPECT_EQ(Input::typedText(), "汉字");
  app.Step(1);
  EXPECT_FALSE(Input::backPerformedThisFrame());
  EXPECT_EQ(Input::mouseWheel(), 0);
  // After removal the second back must leave the count at 1.
  Input::RemoveBackListener(id);
  Input::ScriptBack();
  app.Step(1);
  EXPECT_EQ(backs, 1);
}

TEST_F(InputTest, TheWindowCloseRequestQuitsTheApp) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  app.PushEvent(quit);
  app.Step(1);
  EXPECT_TRUE(app.IsQuitting());
  EXPECT_EQ(app.Run(), 0);
}

}  // namespace
