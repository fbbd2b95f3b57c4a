// The general detail screen as drawn for a general of the first scenario, with the item card and with the
// special-property page open, written to PNGs to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FrameworkTestSupport.h"
#include "RealData.h"
#include "ScreenshotSupport.h"
#include "engine/Fonts.h"
#include "engine/Image.h"
#include "engine/Screenshot.h"
#include "ui/common/GeneralInfo/GeneralPanel.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

using ui::Common::GeneralInfo::GeneralPanel;

class GeneralPanelScreenshotTest : public testsupport::RealDataTest<frametest::FrameworkTest> {
 protected:
  void SetUp() override {
    RealDataTest::SetUp();
    testsupport::LoadScenarioTables(0);
    ui::SceneLoader::currentScene = ui::SceneType::Map;
    screen = dynamic_cast<GeneralPanel*>(ui::HubLayout::Build().generalPanel.Get());
    ASSERT_NE(screen, nullptr);
    // The first general who wears a thing and has a special property: every part of the screen has something.
    data::Info& info = data::Info::Instance();
    for (int i = 0; i < info.GeneralCount() && gIdx < 0; ++i) {
      const auto& g = info.Generals().At(i);
      if (!g.Thing.empty() && g.HideProperties1[0] != -1) gIdx = i;
    }
    if (gIdx < 0) gIdx = 0;
  }

  engine::Image Shot(const char* file) {
    app.Step(2);
    auto shot = engine::Screenshot::Capture(app);
    EXPECT_TRUE(shot.Ok()) << shot.Error();
    if (!shot.Ok()) return engine::Image(1, 1);
    engine::Image image = shot.Value();
    EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / file).string()));
    return image;
  }

  // Colours at 16 levels a channel: the texture's faint grain stays one colour.
  static int Colours(const engine::Image& image, int x0, int y0, int x1, int y1) {
    return uitest::DistinctColours(image, x0, y0, x1, y1, 16);
  }

  GeneralPanel* screen = nullptr;
  int gIdx = -1;
};

TEST_F(GeneralPanelScreenshotTest, TheScreenWithTheItemCardOpen) {
  screen->OpenPanel(gIdx);
  screen->equipmentPanel->weaponBtn->Click();
  ASSERT_TRUE(screen->jewelPanel->IsOpen());
  engine::Image image = Shot("general_panel_item.png");
  ASSERT_EQ(image.Width(), 1260);
  ASSERT_EQ(image.Height(), 600);
  // The info page's portrait card (125 x 150, centred 68 left of and 150 above the page's centre at
  // (155, 320)) carries many colours.
  EXPECT_GT(Colours(image, 30, 105, 145, 235), 4);
  // The item card in the middle: its picture and its texts.
  EXPECT_GT(Colours(image, 445, 150, 545, 250), 3);
  if (engine::Fonts::Available()) EXPECT_GT(Colours(image, 600, 140, 840, 200), 3);
}

TEST_F(GeneralPanelScreenshotTest, TheScreenWithTheSpecialPropertiesOpen) {
  screen->OpenPanel(gIdx);
  screen->infoPanel->specialBtn->Click();
  ASSERT_TRUE(screen->specialPanel->IsOpen());
  engine::Image image = Shot("general_panel_special.png");
  EXPECT_GT(Colours(image, 30, 105, 145, 235), 4);
  // The first row's name and description.
  if (engine::Fonts::Available()) EXPECT_GT(Colours(image, 260, 180, 1000, 240), 3);
}

}  // namespace
