// The dialogue panel as drawn: frame, background, portrait card and Chinese text, written to a PNG to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "FrameworkTestSupport.h"
#include "ScreenshotSupport.h"
#include "engine/Fonts.h"
#include "engine/Image.h"
#include "engine/Screenshot.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

class DialogueScreenshotTest : public frametest::FrameworkTest {};

// Colours at 16 levels a channel: the texture's faint grain stays one colour.
int DistinctColours(const engine::Image& image, int x0, int y0, int x1, int y1) {
  return uitest::DistinctColours(image, x0, y0, x1, y1, 16);
}

TEST_F(DialogueScreenshotTest, APortraitAndChineseTextOnTheTexturedPanel) {
  frametest::SmallWorld();
  ui::SceneLoader::currentScene = ui::SceneType::Map;
  ui::Misc& hub = ui::HubLayout::Build();
  ui::Common::DialoguePanel& panel = *hub.dialoguePanel;
  panel.SetGeneralDialogue(2, "主公，敌军已兵临城下，末将愿率三千精兵出城迎战，请主公下令！", nullptr);
  app.Step(30);
  panel.exitBtn->Click();  // the whole text at once
  app.Step(1);
  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  const engine::Image& image = shot.Value();
  ASSERT_EQ(image.Width(), 1260);
  ASSERT_EQ(image.Height(), 600);
  // Kept for a look in the temporary folder.
  EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / "dialogue_panel.png").string()));

  // The panel is 1000 x 190 with its centre 185 below the screen's: rows 390 to 580, columns 130 to 1130,
  // in a frame 4 wide.
  engine::Image::Rgba frame = image.GetRgba(132, 485);
  EXPECT_NEAR(frame.r, 184, 8);
  EXPECT_NEAR(frame.g, 148, 8);
  EXPECT_NEAR(frame.b, 82, 8);
  // Above the panel the screen is empty (no scene drawn).
  EXPECT_EQ(DistinctColours(image, 130, 200, 1130, 380), 1);
  // The portrait card (125 x 150 centred 413 left of the panel's centre) and the first lines of text carry
  // many colours; the lower part of the text area is plain background.
  EXPECT_GT(DistinctColours(image, 160, 415, 275, 555), 4);
  if (engine::Fonts::Available()) {
    EXPECT_GT(DistinctColours(image, 300, 405, 1120, 470), 4);
  }
  EXPECT_LE(DistinctColours(image, 300, 520, 1120, 570), 3);
}

}  // namespace
