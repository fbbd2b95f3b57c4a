// The item-screen gallery: it opens the item screen on the first scenario's first ruler; Escape closes the
// detail screen first, then the item screen, and the button opens it again.
#include <gtest/gtest.h>

#include "ScreenshotSupport.h"
#include "UiTestSupport.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "gallery/MorvuGallery.h"
#include "ui/common/MorvuPanel.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

using ui::Common::MorvuPanel;

// Loads the gallery scene, opens a general's details from the item screen and then takes the two
// screens down in turn: a scripted back for the details, the return button for the item screen.
// Both are reached through Misc, and the shared setup is copied before loading and put back in
// TearDown.
class MorvuGalleryTest : public uitest::AppTest {
 protected:
  void SetUp() override {
    savedSetup = data::Setup::Instance();
    engine::Audio::UseNullBackend();
    gallery::MorvuGallery::Register();
    ASSERT_TRUE(engine::World::Instance().LoadScene(gallery::MorvuGallery::kSceneName));
    app.Step(2);
  }
  // Runs after a skipped or failed test too, so the next one doesn't start with this scene's data.
  void TearDown() override {
    data::Info::Reset();
    campaign::Controller::Reset();
    ui::SceneLoader::Reset();
    data::Setup::Instance() = savedSetup;
  }
  data::Setup savedSetup;
  static MorvuPanel* Screen() { return dynamic_cast<MorvuPanel*>(ui::Misc::Instance()->morvuPanel.Get()); }
};

TEST_F(MorvuGalleryTest, EscapeClosesTheDetailsThenTheScreenAndTheButtonOpensAgain) {
  if (data::Info::Instance().GeneralCount() == 0) GTEST_SKIP() << "no scenario data in the assets folder";
  ASSERT_NE(Screen(), nullptr);
  EXPECT_TRUE(Screen()->IsScreenOpen());
  // An assertion that ends the test, as the selection below needs a general in the list; an empty
  // jewel list only records a failure.
  ASSERT_FALSE(Screen()->generalList.empty());
  EXPECT_FALSE(Screen()->jewelList.empty());
  // Passes the selection the screen already has: choosing the current general again is what opens
  // the details.
  Screen()->OnSelectGeneral(Screen()->currentSelect);
  ui::GeneralScreen& details = *ui::Misc::Instance()->generalPanel;
  ASSERT_TRUE(details.IsInfoOpen());
  engine::Input::ScriptBack();
  app.Step(2);
  EXPECT_FALSE(details.IsInfoOpen());
  // The same back must not reach the item screen underneath.
  EXPECT_TRUE(Screen()->IsScreenOpen());
  ui::Misc::Instance()->returnBtn->Click();
  EXPECT_FALSE(Screen()->IsScreenOpen());
  engine::Object* open = engine::World::Instance().FindObject("OpenButton");
  ASSERT_NE(open, nullptr);
  uitest::Tap(app, uitest::CenterOf(*open));
  EXPECT_TRUE(Screen()->IsScreenOpen());
}

}  // namespace
