#include <gtest/gtest.h>

#include "engine/App.h"

namespace {

TEST(WindowSize, HeadlessRecordsTheWindowAndTheFullScreenSwitchWhileDrawingStaysAtTheDesignSize) {
  engine::App app(engine::AppConfig::Headless());
  EXPECT_EQ(app.WindowSize(), (engine::PixelSize{engine::kDesignWidth, engine::kDesignHeight}));
  EXPECT_FALSE(app.IsFullScreen());

  app.SetFullScreen(true);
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
}

}  // namespace
