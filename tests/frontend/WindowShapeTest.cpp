// The game in windows of other shapes than the design's, headless: the title on a 4:3 window, full screen
// from the map's settings with the platform's resize, and a desktop that cannot give full screen. Every click
// goes where the button is drawn, in window coordinates, as the platform sends it.
#include <filesystem>
#include <optional>
#include <string>

#include "FrontEndTestSupport.h"
#include "campaign/HeadlessCampaign.h"
#include "engine/Screenshot.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Toggle.h"
#include "map/MapScene.h"
#include "map/SetupPanel.h"

namespace frontendtest {
namespace {

class WindowShapeTest : public FrontEndTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::HasRealData())
        << "the packaged data set is missing from " << testsupport::RealDataFolder();
  }
  // The root over a desktop that grants full screen or not, with "FullScreen" stored beforehand or not.
  void Start(bool fullScreenAvailable, std::optional<int> storedFullScreen = std::nullopt) {
    game::RootConfig config;
    config.settingsFile = folder.File("Settings.txt");
    config.dataFolder = folder.Path();
    config.fullScreenAvailable = fullScreenAvailable;
    if (storedFullScreen) {
      engine::Preferences store(config.settingsFile);
      store.SetInt("FullScreen", *storedFullScreen);
      ASSERT_TRUE(store.Save());
    }
    root.emplace(config);
  }

  engine::Image Shot(const std::string& name) {
    auto shot = engine::Screenshot::Capture(app());
    EXPECT_TRUE(shot.Ok()) << shot.Error();
    if (!shot.Ok()) return engine::Image(1, 1);
    EXPECT_TRUE(shot.Value().SavePng((std::filesystem::temp_directory_path() / (name + ".png")).string()));
    return shot.Value();
  }

  // Where the object's middle is drawn, in window coordinates.
  engine::Vec2 DrawnAt(const engine::Object& o) { return app().Fit().ToWindow(uitest::CenterOf(o)); }

  // A click at a window position, as the platform sends it.
  void ClickWindow(engine::Vec2 at) {
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<Sint32>(at.x);
      e.button.y = static_cast<Sint32>(at.y);
      app().PushEvent(e);
      app().Step(1);
    }
    app().Step(2);
  }

  MapScene::SetupPanel& OpenMapSettings() {
    GoTo(SceneType::Start);
    campaign::HeadlessCampaign::StartNewGame(0);
    GoTo(SceneType::Map);
    auto* map = engine::World::Instance().FindFirst<MapScene::MapSceneView>();
    EXPECT_NE(map, nullptr);
    auto* setup = dynamic_cast<MapScene::SetupPanel*>(map->setupPanel.Get());
    EXPECT_NE(setup, nullptr);
    map->menuPanel->OpenPanel();
    Tap(map->menuPanel->menuBtnList[MapScene::MenuPanel::Settings]);
    EXPECT_TRUE(setup->IsOpen());
    app().Step(30);
    return *setup;
  }
};

TEST_F(WindowShapeTest, OnA4To3WindowTheTitleFollowsTheWidthAndItsButtonsAnswerWhereTheyAreDrawn) {
  Start(true);
  GoTo(SceneType::Start);
  app().ScriptResize(1024, 768);
  app().Step(2);
  auto* scaler = Title().GetObject().GetBehaviourInChildren<engine::ui::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->mode(), engine::ui::CanvasScaler::Mode::MatchWidthOrHeight);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0);

  app().Step(30);
  engine::Image image = Shot("title_4x3");
  ASSERT_EQ(image.Width(), 1024);
  ASSERT_EQ(image.Height(), 768);
  // The title's backdrop (its picture, or its flat colour without one) reaches the window's top and bottom:
  // no black bars.
  const engine::Image::Rgba bar{0, 0, 0, 255};
  EXPECT_FALSE(uitest::Near(image.GetRgba(512, 4), bar)) << "top";
  EXPECT_FALSE(uitest::Near(image.GetRgba(512, 763), bar)) << "bottom";
  // The buttons keep the whole design width's layout, scaled by the window's width.
  const engine::Vec2 setup = DrawnAt(Title().setupBtn->GetObject());
  EXPECT_NEAR(setup.x, 512, 1);
  EXPECT_FALSE(uitest::Near(image.GetRgba(static_cast<int>(setup.x), static_cast<int>(setup.y)), bar)) << "the button is drawn where it answers";
  ClickWindow(setup);
  EXPECT_TRUE(Title().setupPanel->IsOpen()) << "a click on the drawn 设置 opens the settings";
  Shot("title_4x3_settings");

  // Back in the desktop's 1000 x 600 window the title is the design canvas again, letterboxed.
  app().ScriptResize(1000, 600);
  app().Step(2);
  EXPECT_EQ(scaler->mode(), engine::ui::CanvasScaler::Mode::FitDesign);
}

TEST_F(WindowShapeTest, FullScreenFromTheMapsSettingsIsDrawnAndClickedAtTheDesktopsSizeAndSwitchesBack) {
  Start(true);
  MapScene::SetupPanel& setup = OpenMapSettings();
  ClickWindow(DrawnAt(setup.screenTog->GetObject()));
  ASSERT_TRUE(app().IsFullScreen());
  EXPECT_TRUE(setup.screenTog->isOn());
  EXPECT_EQ(Stored().GetInt("FullScreen", -1), 1);
  // The platform tells the game its window now covers the desktop.
  app().ScriptResize(1280, 800);
  app().Step(2);
  engine::Image image = Shot("map_settings_full_screen");
  ASSERT_EQ(image.Width(), 1280);
  ASSERT_EQ(image.Height(), 800);
  // The whole design canvas is in the picture: its right edge at the window's, the return button inside.
  engine::Object* back = nullptr;
  if (ui::Misc* misc = ui::Misc::Instance()) back = misc->returnBtn.Get() ? &misc->returnBtn->GetObject() : nullptr;
  if (back && back->activeInHierarchy()) {
    const engine::Vec2 at = DrawnAt(*back);
    EXPECT_GT(at.x, 1100);
    EXPECT_LT(at.x, 1280);
    EXPECT_GT(at.y, 95);
  }

  // The box is unticked where it is drawn now: back to the window of 1000 x 600, stored at once.
  ClickWindow(DrawnAt(setup.screenTog->GetObject()));
  EXPECT_FALSE(app().IsFullScreen());
  EXPECT_FALSE(setup.screenTog->isOn());
  EXPECT_EQ(app().WindowSize(), (engine::PixelSize{1000, 600}));
  EXPECT_EQ(Stored().GetInt("FullScreen", -1), 0);
  app().ScriptResize(1000, 600);
  app().Step(2);
  ClickWindow(DrawnAt(setup.screenTog->GetObject()));
  EXPECT_TRUE(app().IsFullScreen());
  EXPECT_EQ(Stored().GetInt("FullScreen", -1), 1);
}

TEST_F(WindowShapeTest, ADesktopWithoutFullScreenKeepsTheWindowAndTheBoxOff) {
  Start(false);
  MapScene::SetupPanel& setup = OpenMapSettings();
  ClickWindow(DrawnAt(setup.screenTog->GetObject()));
  EXPECT_FALSE(app().IsFullScreen());
  EXPECT_FALSE(setup.screenTog->isOn());
  EXPECT_EQ(Ctrl().fullScreen, 0);
  EXPECT_EQ(Stored().GetInt("FullScreen", -1), 0) << "a full screen not had is not stored";
  EXPECT_EQ(app().WindowSize(), (engine::PixelSize{1000, 600}));
}

TEST_F(WindowShapeTest, AStoredFullScreenTheDesktopCannotGiveStartsInTheWindow) {
  Start(false, 1);
  EXPECT_FALSE(app().IsFullScreen());
  EXPECT_EQ(app().WindowSize(), (engine::PixelSize{1000, 600}));
  EXPECT_EQ(Ctrl().fullScreen, 0);
  EXPECT_EQ(Ctrl().ScreenWidth, 1000);
  EXPECT_EQ(Ctrl().ScreenHeight, 600);
  // The player's setting stays for a desktop that can give it.
  EXPECT_EQ(Stored().GetInt("FullScreen", -1), 1);
  root->ResetGameState();
  root.reset();

  Start(true, 1);
  EXPECT_TRUE(app().IsFullScreen());
  EXPECT_EQ(Ctrl().fullScreen, 1);
}

}  // namespace
}  // namespace frontendtest
