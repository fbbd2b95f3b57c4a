// The UI root on squarish windows, the rewarded-video button's place and size on narrow windows, and its
// breathing in unscaled time.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/ads/ADUtilsButton.h"

namespace {

// Each test steps a headless app by whole frames, 60 to the second, so scales and positions can be
// checked at exact moments. The window size must be set before the first step, which starts the
// components.
class ADButtonAniTest : public ::testing::Test {
 protected:
  // The time scale is global and would otherwise carry a test's 0.25 into the next one.
  ~ADButtonAniTest() override { engine::Time::SetTimeScale(1); }

  // A button at (100, 50) with both components and a mark at (-300, 200).
  engine::Object* Button() {
    engine::Object* mark = engine::Object::Create("Mark");
    mark->SetLocalPosition({-300, 200, 0});
    engine::Object* button = engine::Object::Create("Button");
    button->SetLocalPosition({100, 50, 0});
    button->AddBehaviour<ui::ADButtonAni>();
    // The mark is handed over before any frame runs, so the component has it by the time it
    // starts.
    button->AddBehaviour<ui::AdBtnIpadAdaptive>()->ipadPosition = mark;
    return button;
  }

  // The smallest and largest scale over the frames run.
  std::pair<float, float> Range(engine::Object* button, int frames) {
    float low = 1e9f;
    // Both seeds lie outside any real scale, so the first frame replaces them. Sampling follows
    // the step, so the scale from before the call is not counted.
    float high = -1e9f;
    for (int i = 0; i < frames; ++i) {
      app.Step(1);
      low = std::min(low, button->localScale().x);
      high = std::max(high, button->localScale().x);
    }
    return {low, high};
  }

  engine::App app{engine::AppConfig::Headless()};
};

TEST_F(ADButtonAniTest, NarrowWindowsMoveAndShrinkTheButtonWhichBreathesFromItsNewSize) {
  struct Case {
    int width, height;
    bool adapted;
  };
  // 4:3, 16:9, and 5:3 (1.6666666 as a float: below the button's limit).
  for (const Case& c : {Case{2048, 1536, true}, Case{1920, 1080, false}, Case{1280, 768, true}}) {
    // Each case runs in the same app, so the trace names the window size that failed.
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    app.SetWindowSize(c.width, c.height);
    engine::Object* button = Button();
    app.Step(1);
    // The component that adapts the button must set its size before the breathing records its
    // rest. Otherwise the button would breathe around 1 instead of 0.85.
    float rest = c.adapted ? 0.85f : 1.0f;
    EXPECT_FLOAT_EQ(button->GetBehaviour<ui::ADButtonAni>()->originalScale.x, rest);
    EXPECT_FLOAT_EQ(button->localPosition().x, c.adapted ? -300.0f : 100.0f);
    EXPECT_FLOAT_EQ(button->localPosition().y, c.adapted ? 200.0f : 50.0f);
    // A whole breath takes 120 frames, so 130 are sure to meet both ends. For the shrunken button
    // these are 0.85 and 0.85 * 1.2 = 1.02.
    auto [low, high] = Range(button, 130);
    EXPECT_NEAR(low, rest, 0.01f);
    EXPECT_NEAR(high, rest * 1.2f, 0.01f);
    engine::Object::DestroyImmediate(button);
  }
}

TEST_F(ADButtonAniTest, OneBreathGrowsToOnePointTwoAndBackOverTwoSecondsWhateverTheTimeScale) {
  app.SetWindowSize(1920, 1080);
  // At a quarter of the speed, 60 frames would be only 0.25 s of scaled time and the scale would
  // be near 1.05. Reaching 1.2 shows that the breath ignores the time scale.
  engine::Time::SetTimeScale(0.25f);
  engine::Object* button = Button();
  app.Step(1);  // starts, and the first breath's first step
  app.Step(59);
  EXPECT_NEAR(button->localScale().x, 1.2f, 0.005f);
  EXPECT_FLOAT_EQ(button->localScale().y, button->localScale().x);
  // Frame 90 is 1.5 s into the breath, halfway down again: 1 + 0.2 * 0.5 = 1.1.
  app.Step(30);
  EXPECT_NEAR(button->localScale().x, 1.1f, 0.01f);
  // Frame 121 is one frame into the second breath, about 1.003, hence the tolerance.
  app.Step(31);
  EXPECT_NEAR(button->localScale().x, 1.0f, 0.01f);
}

TEST_F(ADButtonAniTest, AButtonHiddenInMidBreathStartsAFreshBreathFromItsRestWhenShown) {
  app.SetWindowSize(1920, 1080);
  engine::Object* button = Button();
  // 40 frames give about 1 + 0.2 * 40 / 60 = 1.13, clearly away from the rest scale.
  app.Step(40);
  ASSERT_GT(button->localScale().x, 1.1f);
  button->SetActive(false);
  app.Step(10);
  button->SetActive(true);
  // The rest scale is back as soon as the button is shown, before any frame has run.
  EXPECT_FLOAT_EQ(button->localScale().x, 1.0f);
  app.Step(1);
  EXPECT_NEAR(button->localScale().x, 1.0f, 0.01f);
  // A breath that went on from frame 40 would by now be at frame 100 and falling, near 1.07. The
  // peak after 60 frames proves a new start.
  app.Step(59);
  EXPECT_NEAR(button->localScale().x, 1.2f, 0.01f);
}

TEST_F(ADButtonAniTest, AUiRootFollowsTheWidthOnSquarishWindowsOnlyAndFollowsTheWindowsChanges) {
  using Mode = engine::ui::CanvasScaler::Mode;
  struct Case {
    int width, height;
    bool byWidth;
  };
  // 4:3, 16:10, and 5:3 and the desktop's 1000 x 600 (both 1.6666666 as a float: not below the limit), 16:9.
  for (const Case& c : {Case{2048, 1536, true}, Case{1280, 800, true}, Case{1280, 768, false}, Case{1000, 600, false},
                        Case{1920, 1080, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    app.SetWindowSize(c.width, c.height);
    engine::Object* root = engine::Object::Create("Root");
    auto* scaler = root->AddBehaviour<engine::ui::CanvasScaler>();
    root->AddBehaviour<ui::IpadAdaptive>();
    app.Step(1);
    EXPECT_EQ(scaler->mode(), c.byWidth ? Mode::MatchWidthOrHeight : Mode::FitDesign);
    // The match value is checked only in the mode that uses it; 0 means the width alone decides.
    if (c.byWidth) {
      EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0);
    }
    engine::Object::DestroyImmediate(root);
  }

  // A root whose scene matches the height keeps that on wide windows and gets it back when the window widens.
  app.SetWindowSize(1920, 1080);
  engine::Object* root = engine::Object::Create("Root");
  auto* scaler = root->AddBehaviour<engine::ui::CanvasScaler>();
  // The scene's own value has to be set before the component starts, so that there is something to
  // give back later.
  scaler->SetMatchWidthOrHeight(1);
  root->AddBehaviour<ui::IpadAdaptive>();
  app.Step(1);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1);
  // This resize comes while the root is running, unlike the sizes above, which were set before it
  // existed. 1024 x 768 is 1.33, squarish; 1260 x 600 below is 2.1, wide.
  app.ScriptResize(1024, 768);
  app.Step(2);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0);
  app.ScriptResize(1260, 600);
  app.Step(2);
  // The mode matters as well as the value: going back to FitDesign here would lose the scene's own
  // setting.
  EXPECT_EQ(scaler->mode(), Mode::MatchWidthOrHeight);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1);

  // Without a scaler there is nothing to switch.
  engine::Object* bare = engine::Object::Create("Bare");
  bare->AddBehaviour<ui::IpadAdaptive>();
  // The window is squarish again, so this is the case in which a switch would be tried. The
  // component must neither fail nor add a scaler itself.
  app.ScriptResize(1024, 768);
  app.Step(2);
  EXPECT_EQ(bare->GetBehaviour<engine::ui::CanvasScaler>(), nullptr);
}

TEST(PingPongTest, RisesAndFallsOverTwiceTheLength) {
  struct Case {
    float t, expected;
  };
  // With length 1 the period is 2: 1.5 is on the way down and gives 2 - 1.5 = 0.5, while 2.25 has
  // wrapped round and gives 0.25.
  for (const Case& c : {Case{0, 0}, Case{0.5f, 0.5f}, Case{1, 1}, Case{1.5f, 0.5f}, Case{2, 0}, Case{2.25f, 0.25f}})
    EXPECT_NEAR(ui::PingPong(c.t, 1), c.expected, 1e-6f) << c.t;
}

}  // namespace
