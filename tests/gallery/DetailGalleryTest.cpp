// The detail-screen gallery: it opens on the first scenario's first general, Escape closes one layer, and
// the button opens the screen again.
#include <gtest/gtest.h>

#include "ScreenshotSupport.h"
#include "UiTestSupport.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "gallery/DetailGallery.h"
#include "ui/common/GeneralInfo/GeneralPanel.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

using ui::Common::GeneralInfo::GeneralPanel;

// Loads the gallery scene and drives the general screen in three ways: clicks on its own buttons,
// a scripted back, and a tap at the open button's place on the screen. The singletons outlive a
// test, so SetUp copies the shared setup before the scene loads, and TearDown resets the others
// and puts that copy back.
class DetailGalleryTest : public uitest::AppTest {
 protected:
  void SetUp() override {
    savedSetup = data::Setup::Instance();
    engine::Audio::UseNullBackend();
    gallery::DetailGallery::Register();
    ASSERT_TRUE(engine::World::Instance().LoadScene(gallery::DetailGallery::kSceneName));
    app.Step(2);
  }
  void TearDown() override {
    data::Info::Reset();
    campaign::Controller::Reset();
    ui::SceneLoader::Reset();
    data::Setup::Instance() = savedSetup;
  }
  data::Setup savedSetup;
  // Null when the panel held by Misc is of another type, so the test asserts on it before the
  // first use.
  static GeneralPanel* Screen() { return dynamic_cast<GeneralPanel*>(ui::Misc::Instance()->generalPanel.Get()); }
};

TEST_F(DetailGalleryTest, EscapeClosesOneLayerAndTheButtonOpensAgain) {
  if (data::Info::Instance().GeneralCount() == 0) GTEST_SKIP() << "no scenario data in the assets folder";
  ASSERT_NE(Screen(), nullptr);
  EXPECT_TRUE(Screen()->IsInfoOpen());
  EXPECT_EQ(Screen()->gIdx, 0);
  Screen()->infoPanel->nextBtn->Click();
  EXPECT_EQ(Screen()->gIdx, 1);
  Screen()->infoPanel->bioBtn->Click();
  ASSERT_TRUE(Screen()->biographyPanel->IsOpen());
  // The biography lies over the info panel, so one back must take the biography alone; the frames
  // stepped next let the app handle it.
  engine::Input::ScriptBack();
  app.Step(2);
  EXPECT_FALSE(Screen()->biographyPanel->IsOpen());
  EXPECT_TRUE(Screen()->IsInfoOpen());
  ui::Misc::Instance()->returnBtn->Click();
  EXPECT_FALSE(Screen()->IsInfoOpen());
  engine::Object* open = engine::World::Instance().FindObject("OpenButton");
  ASSERT_NE(open, nullptr);
  // Unlike the direct clicks above, this goes through the app at the button's centre, so the
  // button must also be reachable there.
  uitest::Tap(app, uitest::CenterOf(*open));
  EXPECT_TRUE(Screen()->IsInfoOpen());
  EXPECT_EQ(Screen()->gIdx, 1);  // where the browsing had got to
}

}  // namespace
