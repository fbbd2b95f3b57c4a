// The item screen as drawn on the map for a ruler of the first scenario: his generals, his items, a selected
// general and a filled card, written to a PNG to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "FrameworkTestSupport.h"
#include "RealData.h"
#include "ScreenshotSupport.h"
#include "engine/Fonts.h"
#include "engine/Image.h"
#include "engine/Screenshot.h"
#include "ui/common/MorvuListPanels.h"
#include "ui/common/MorvuPanel.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

using ui::Common::MorvuPanel;

class MorvuScreenshotTest : public testsupport::RealDataTest<frametest::FrameworkTest> {};

TEST_F(MorvuScreenshotTest, TheScreenOnTheMapWithAFilledCard) {
  testsupport::LoadScenarioTables(0);
  ui::SceneLoader::currentScene = ui::SceneType::Map;
  auto* panel = dynamic_cast<MorvuPanel*>(ui::HubLayout::Build().morvuPanel.Get());
  ASSERT_NE(panel, nullptr);
  data::Info& info = data::Info::Instance();
  info.PlayerKing = 0;
  data::InfoBean::King& ruler = info.PlayerInfo();
  // What a ruler of this scenario holds after a few searches: a weapon, a horse, a thing and consumables.
  for (int i = 0; i < info.MorvuCount(); ++i) ruler.Morvus.TryAdd(i, 0);
  int given = 0;
  for (int i = 0; i < info.MorvuCount() && given < 12; ++i) {
    const bool misc = info.GetMorvuInfo(i).Type == "JEWEL_MISC";
    if (i % 9 == 2 || (misc && i % 3 == 0)) {
      ruler.Morvus.Set(i, *ruler.Morvus.Find(i) + 1 + given % 3);
      ++given;
    }
  }
  panel->OpenPanel();
  ASSERT_GE(panel->generalList.size(), 2u);
  panel->OnSelectGeneral(panel->generalList[1]);
  ASSERT_FALSE(panel->jewelList.empty());
  panel->OnSetInfo(panel->jewelList.back().JewelIdx);

  app.Step(2);
  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  engine::Image image = shot.Value();
  EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / "morvu_panel.png").string()));
  ASSERT_EQ(image.Width(), 1260);
  // Not blank: the lists and the card carry many colours (the picture of the card at its top).
  EXPECT_GT(uitest::DistinctColours(image, 600, 80, 700, 180, 16), 3);
  if (engine::Fonts::Available()) {
    EXPECT_GT(uitest::DistinctColours(image, 20, 100, 620, 300, 16), 3);
    EXPECT_GT(uitest::DistinctColours(image, 650, 100, 900, 300, 16), 3);
  }
}

}  // namespace
