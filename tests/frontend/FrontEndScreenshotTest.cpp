// The title, its settings, the new-game screen and the map's settings dialog drawn in placeholder art; the
// pictures are kept in the temporary folder for a look.
#include <filesystem>
#include <string>

#include "FrontEndTestSupport.h"
#include "campaign/HeadlessCampaign.h"
#include "engine/Screenshot.h"
#include "map/MapScene.h"
#include "map/SetupPanel.h"
#include "ui/common/KingScrollItem.h"

namespace frontendtest {
namespace {

class FrontEndScreenshotTest : public FrontEndTest {
 protected:
  // Draws the screen, keeps it as `name`.png and checks that the region of `o` (the whole screen without
  // one) is no blank.
  void Shoot(const std::string& name, const engine::Object* o = nullptr, int colours = 12) {
    app().Step(30);
    auto shot = engine::Screenshot::Capture(app());
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    const engine::Image& image = shot.Value();
    EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / (name + ".png")).string()));
    int x0 = 0, y0 = 0, x1 = image.Width(), y1 = image.Height();
    if (o) {
      auto r = o->GetBehaviour<engine::ui::RectTransform>()->screenRect();
      ASSERT_TRUE(r.has_value());
      x0 = std::max(0, static_cast<int>(r->x0));
      y0 = std::max(0, static_cast<int>(r->y0));
      x1 = std::min(image.Width(), static_cast<int>(r->x1));
      y1 = std::min(image.Height(), static_cast<int>(r->y1));
    }
    EXPECT_GT(uitest::DistinctColours(image, x0, y0, x1, y1), colours) << name;
  }
};

TEST_F(FrontEndScreenshotTest, TitleAndItsSettings) {
  GoTo(SceneType::Start);
  Shoot("title");
  Tap(Title().setupBtn);
  Shoot("title_settings", &Title().setupPanel->GetObject());
}

TEST_F(FrontEndScreenshotTest, ScenarioScreenWithRulersCardMapAndConfirm) {
  GoTo(SceneType::Start);
  GoTo(SceneType::Time);
  TimeScene::TimeSceneView& view = NewGame();
  Shoot("new_game_scenarios", &view.timePanel->GetObject());
  Tap(view.timePanel->timeBtnList.at(0));
  app().Step(3);
  auto rows = view.kingListPanel->GetObject().GetBehavioursInChildren<ui::ScrollItem::KingScrollItem>();
  ASSERT_FALSE(rows.empty());
  view.SetKingInfo(rows.front()->kIdx);
  Tap(rows.front()->GetObject());
  ASSERT_TRUE(view.buttonObj->activeSelf());
  Shoot("new_game_rulers");
  Shoot("new_game_small_map", &view.smallMapPanel->GetObject(), 3);
}

TEST_F(FrontEndScreenshotTest, MapSettingsDialogAndItsWindowSwitch) {
  GoTo(SceneType::Start);
  campaign::HeadlessCampaign::StartNewGame(0);
  GoTo(SceneType::Map);
  auto* map = engine::World::Instance().FindFirst<MapScene::MapSceneView>();
  ASSERT_NE(map, nullptr);
  auto* setup = dynamic_cast<MapScene::SetupPanel*>(map->setupPanel.Get());
  ASSERT_NE(setup, nullptr);
  map->menuPanel->OpenPanel();
  Tap(map->menuPanel->menuBtnList[MapScene::MenuPanel::Settings]);
  ASSERT_TRUE(setup->IsOpen()) << "the menu's settings entry opens it";
  Shoot("map_settings", &setup->GetObject());

  // The window: full screen on the desktop's mode, or a window of 1000 x 600; the setting is stored at once.
  const bool wasFull = Ctrl().fullScreen == 1;
  ASSERT_FALSE(wasFull);
  Tap(setup->screenTog);
  EXPECT_TRUE(app().IsFullScreen());
  EXPECT_EQ(Stored().GetInt("FullScreen", -1), 1);
  EXPECT_EQ(Ctrl().ScreenHeight, 1080);
  Tap(setup->screenTog);
  EXPECT_FALSE(app().IsFullScreen());
  EXPECT_EQ(app().WindowSize(), (engine::PixelSize{1000, 600}));
  EXPECT_EQ(Stored().GetInt("FullScreen", -1), 0);

  for (auto [toggle, key] : {std::pair{&setup->faceTog, "FaceNew"}, std::pair{&setup->mapTog, "MapNew"}}) {
    Tap(*toggle);
    EXPECT_EQ(Stored().GetInt(key, -1), 1) << key;
  }
  EXPECT_EQ(Ctrl().faceNew, 1);
  EXPECT_EQ(Ctrl().mapNew, 1);
}

}  // namespace
}  // namespace frontendtest
