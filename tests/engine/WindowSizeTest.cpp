// The window and the design canvas: the one transform between them, the headless window a scripted resize
// gives, what is drawn where and what a click there hits, and canvases that follow the window's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ScreenshotSupport.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::ScreenFit;
using engine::Vec2;

TEST(WindowSize, HeadlessRecordsTheWindowAndTheFullScreenSwitchWhileDrawingStaysAtTheDesignSize) {
  engine::App app(engine::AppConfig::Headless());
  EXPECT_EQ(app.WindowSize(), (engine::PixelSize{engine::kDesignWidth, engine::kDesignHeight}));
  EXPECT_FALSE(app.IsFullScreen());

  EXPECT_TRUE(app.SetFullScreen(true));
  EXPECT_TRUE(app.IsFullScreen());
  // A windowed size leaves full screen.
  app.SetWindowSize(1000, 600);
  EXPECT_FALSE(app.IsFullScreen());
  EXPECT_EQ(app.WindowSize(), (engine::PixelSize{1000, 600}));
  // A size of nothing is no window and changes nothing.
  app.SetWindowSize(0, 600);
  app.SetWindowSize(800, -1);
  EXPECT_EQ(app.WindowSize(), (engine::PixelSize{1000, 600}));
  EXPECT_EQ(app.PixelWidth(), engine::kDesignWidth);
  EXPECT_EQ(app.PixelHeight(), engine::kDesignHeight);
  EXPECT_EQ(app.Fit(), ScreenFit());
}

TEST(WindowSize, ADesktopThatCannotGiveFullScreenLeavesTheWindow) {
  engine::AppConfig config = engine::AppConfig::Headless();
  config.fullScreenAvailable = false;
  engine::App app(config);
  EXPECT_FALSE(app.SetFullScreen(true));
  EXPECT_FALSE(app.IsFullScreen());
  EXPECT_TRUE(app.SetFullScreen(false));
}

TEST(ScreenFitTest, TheCanvasFitsWholeAndCentredWithBarsOnTheSidesLeftOver) {
  struct Case {
    int w, h, pw, ph;
    float scale;
    Vec2 canvasTopLeft;  // window coordinates of the canvas's top-left corner
    Vec2 visibleMin, visibleMax;
  };
  const Case cases[] = {
      {1260, 600, 1260, 600, 1, {0, 0}, {0, 0}, {1260, 600}},
      // 4:3: the width decides, bars above and below.
      {1024, 768, 1024, 768, 1024.0f / 1260, {0, 140.19048f}, {0, -172.5f}, {1260, 772.5f}},
      // The desktop window of 1000 x 600 and a full screen of 1280 x 800.
      {1000, 600, 1000, 600, 1000.0f / 1260, {0, 61.904762f}, {0, -78}, {1260, 678}},
      {1280, 800, 1280, 800, 1280.0f / 1260, {0, 95.238095f}, {0, -93.75f}, {1260, 693.75f}},
      // Wider than the design: the height decides, bars left and right.
      {2520, 600, 2520, 600, 1, {630, 0}, {-630, 0}, {1890, 600}},
      // A high-density display: twice the pixels of the window's coordinates.
      {1260, 600, 2520, 1200, 1, {0, 0}, {0, 0}, {1260, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " in " + std::to_string(c.pw));
    ScreenFit fit(c.w, c.h, c.pw, c.ph);
    EXPECT_FLOAT_EQ(fit.scale(), c.scale);
    Vec2 corner = fit.ToWindow({0, engine::kDesignHeight});
    EXPECT_NEAR(corner.x, c.canvasTopLeft.x, 1e-3f);
    EXPECT_NEAR(corner.y, c.canvasTopLeft.y, 1e-3f);
    EXPECT_NEAR(fit.visibleMin().x, c.visibleMin.x, 1e-2f);
    EXPECT_NEAR(fit.visibleMin().y, c.visibleMin.y, 1e-2f);
    EXPECT_NEAR(fit.visibleMax().x, c.visibleMax.x, 1e-2f);
    EXPECT_NEAR(fit.visibleMax().y, c.visibleMax.y, 1e-2f);
    // Window and screen are one transform both ways.
    for (Vec2 p : {Vec2{0, 0}, Vec2{630, 300}, Vec2{1259, 599}, Vec2{-40, 650}}) {
      Vec2 w = fit.ToWindow(p);
      Vec2 back = fit.FromWindow(w.x, w.y);
      EXPECT_NEAR(back.x, p.x, 1e-3f);
      EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // The whole canvas in pixels covers the drawn part of the drawable.
    SDL_FRect px = fit.ToPixels(0, 0, engine::kDesignWidth, engine::kDesignHeight);
    const float rx = static_cast<float>(c.pw) / static_cast<float>(c.w);
    EXPECT_NEAR(px.x, c.canvasTopLeft.x * rx, 1e-2f);
    EXPECT_NEAR(px.y, c.canvasTopLeft.y * rx, 1e-2f);
    EXPECT_NEAR(px.w, engine::kDesignWidth * c.scale * rx, 1e-2f);
  }
  // A window of no size is taken as the design size.
  EXPECT_EQ(ScreenFit(0, 0, 0, 0), ScreenFit());
}

// A red button in the lower right of the design canvas and a band across its top edge.
class ResizedWindowTest : public ::testing::Test {
 protected:
  ResizedWindowTest() {
    app.SetHeadlessRendering(true);
    engine::ui::Canvas* canvas = engine::ui::Widgets::CreateCanvas("Canvas");
    root = &canvas->GetObject();
    button = engine::ui::Widgets::CreateButton(root, "Button", {400, -200}, {160, 80}, "", {1, 0, 0, 1});
    button->onClick.AddListener([this] { ++clicks; });
    band = engine::ui::Widgets::CreatePanel(root, "Band", {0, 290}, {1260, 20}, {0, 1, 0, 1});
    app.Step(1);
  }

  engine::Image Shot() {
    auto shot = engine::Screenshot::Capture(app);
    EXPECT_TRUE(shot.Ok()) << shot.Error();
    return shot.Ok() ? shot.Value() : engine::Image(1, 1);
  }

  // A click as the platform sends it: in window coordinates.
  void ClickWindow(int x, int y) {
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x;
      e.button.y = y;
      app.PushEvent(e);
      app.Step(1);
    }
    app.Step(1);
  }

  engine::App app{engine::AppConfig::Headless()};
  engine::Object* root = nullptr;
  engine::ui::Button* button = nullptr;
  engine::ui::Image* band = nullptr;
  int clicks = 0;
};

TEST_F(ResizedWindowTest, AResizedWindowDrawsTheCanvasLetterboxedAndAClickOnTheDrawnButtonHitsIt) {
  app.ScriptResize(1024, 768);
  app.Step(1);
  ASSERT_EQ(app.PixelWidth(), 1024);
  ASSERT_EQ(app.PixelHeight(), 768);
  EXPECT_EQ(app.WindowSize(), (engine::PixelSize{1024, 768}));
  engine::Image image = Shot();
  ASSERT_EQ(image.Width(), 1024);
  ASSERT_EQ(image.Height(), 768);
  EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / "window_4x3_fit.png").string()));

  // The bars are black; the band lies at the canvas's top edge, below the upper bar.
  const int barHeight = 140;
  EXPECT_TRUE(uitest::Near(image.GetRgba(512, 70), {0, 0, 0, 255}));
  EXPECT_TRUE(uitest::Near(image.GetRgba(512, 768 - 70), {0, 0, 0, 255}));
  EXPECT_TRUE(uitest::Near(image.GetRgba(512, barHeight + 8), {0, 255, 0, 255}));

  // Find the button where it is drawn, and click the middle of the red there.
  int x0 = 1024, x1 = -1, y0 = 768, y1 = -1;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (uitest::Near(image.GetRgba(x, y), {255, 0, 0, 255}, 16)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  ASSERT_GE(x1, x0) << "the button is drawn";
  // Scaled by 1024 / 1260: 160 x 80 design pixels are about 130 x 65.
  EXPECT_NEAR(x1 - x0 + 1, 130, 2);
  EXPECT_NEAR(y1 - y0 + 1, 65, 2);
  ClickWindow((x0 + x1) / 2, (y0 + y1) / 2);
  EXPECT_EQ(clicks, 1);
  // Where the button was drawn in the design-sized window, nothing is hit now.
  ClickWindow(630 + 400, 300 + 200);
  EXPECT_EQ(clicks, 1);

  // Back to the design size: the offscreen window and the transform follow.
  app.ScriptResize(engine::kDesignWidth, engine::kDesignHeight);
  app.Step(1);
  EXPECT_EQ(app.Fit(), ScreenFit());
  ClickWindow(630 + 400, 300 + 200);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ResizedWindowTest, ACanvasMatchingTheWidthReachesTheWindowsTopAndBottom) {
  auto* scaler = root->AddBehaviour<engine::ui::CanvasScaler>();
  auto* backdrop = engine::ui::Widgets::CreateBackdrop(root, "Backdrop", {0, 0, 1, 1});
  backdrop->GetObject().SetSiblingIndex(0);
  app.ScriptResize(1024, 768);
  app.Step(1);
  // Fitted, the canvas keeps the design size and the bars stay black.
  engine::ui::CanvasScaler::Placement fitted = scaler->Current();
  EXPECT_EQ(fitted.size, (Vec2{1260, 600}));
  EXPECT_TRUE(uitest::Near(Shot().GetRgba(512, 10), {0, 0, 0, 255}));

  scaler->SetMatchWidthOrHeight(0);
  app.Step(1);
  engine::ui::CanvasScaler::Placement matched = scaler->Current();
  EXPECT_FLOAT_EQ(matched.size.x, 1260);
  EXPECT_NEAR(matched.size.y, 945, 0.01f);
  EXPECT_FLOAT_EQ(matched.scale, 1);
  engine::Image image = Shot();
  EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / "window_4x3_width.png").string()));
  // The backdrop fills the whole window; what is placed from the centre stays where it was.
  EXPECT_TRUE(uitest::Near(image.GetRgba(512, 10), {0, 0, 255, 255}));
  EXPECT_TRUE(uitest::Near(image.GetRgba(512, 760), {0, 0, 255, 255}));
  EXPECT_TRUE(uitest::Near(image.GetRgba(512, 140 + 8), {0, 255, 0, 255}));
  const Vec2 at = app.Fit().ToWindow(uitest::CenterOf(button->GetObject()));
  EXPECT_TRUE(uitest::Near(image.GetRgba(static_cast<int>(at.x), static_cast<int>(at.y)), {255, 0, 0, 255}, 16));
  ClickWindow(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_EQ(clicks, 1);

  // By the height alone a 4:3 window holds only 800 design pixels of width.
  scaler->SetMatchWidthOrHeight(1);
  EXPECT_NEAR(scaler->Current().size.x, 800, 0.01f);
  EXPECT_NEAR(scaler->Current().size.y, 600, 0.01f);
}

}  // namespace
