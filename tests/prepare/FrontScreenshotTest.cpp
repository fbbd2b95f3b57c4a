// The battle front as drawn for a war of the first scenario: both lists and every card, and again with the
// stratagem picker open; written to PNGs to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FrontSceneTestSupport.h"
#include "RealData.h"
#include "ScreenshotSupport.h"
#include "campaign/Controller.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/App.h"
#include "engine/Fonts.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Screenshot.h"
#include "prepare/ToWarScene.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace {

namespace InfoBean = data::InfoBean;
using campaign::War;

// Draws the battle front from the real scenario tables and checks the picture by counting distinct
// colours in fixed rectangles, as an empty or flat area yields few of them. The base fixture
// resets the shared singletons around each test and puts the saved Setup back. SetUp then chooses
// two cities, starts a war between them and opens the scene with a fixed seed. Shot steps a few
// frames, captures the screen and saves a PNG to the temporary directory for viewing by eye.
class Fresh : public ::testing::Test {
 protected:
  // The member copy is made before the body runs, so Reset can overwrite the live Setup with
  // defaults without losing the earlier values.
  Fresh() : savedSetup_(data::Setup::Instance()) { Reset(); }
  // The body runs before the members are destroyed, so the singletons are reset while the app
  // still exists.
  ~Fresh() override {
    Reset();
    data::Setup::Instance() = savedSetup_;
  }
  static void Reset() {
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    campaign::Controller::Reset();
    War::Reset();
    data::Info::Reset();
    data::Setup::Instance() = data::Setup();
    ToWarScene::ToWarSceneController::randLeft = false;
  }
  engine::App app{engine::AppConfig::Headless()};

 private:
  data::Setup savedSetup_;
};

class FrontScreenshotTest : public testsupport::RealDataTest<Fresh> {
 protected:
  void SetUp() override {
    RealDataTest::SetUp();
    testsupport::LoadScenarioTables(0);
    data::Info& info = data::Info::Instance();
    // The two rulers with the most generals in their first cities: the player attacks with six of his.
    InfoBean::City* mine = nullptr;
    InfoBean::City* theirs = nullptr;
    for (int c = 0; c < info.CityCount(); ++c) {
      InfoBean::City& city = info.GetCityInfo(c);
      // The strict comparison keeps the first city on a tie, and cities without a ruler are passed
      // over.
      if (!city.King.empty() && (!mine || city.Generals.Count() > mine->Generals.Count())) mine = &city;
    }
    for (int c = 0; mine && c < info.CityCount(); ++c) {
      InfoBean::City& city = info.GetCityInfo(c);
      if (!city.King.empty() && city.King != mine->King &&
          (!theirs || city.Generals.Count() > theirs->Generals.Count()))
        theirs = &city;
    }
    ASSERT_TRUE(mine && theirs);
    // PlayerKing holds an index into the rulers, so the name is looked up. It is set before the
    // war starts, while both sides are being prepared.
    info.PlayerKing = info.kingIdx.At(mine->King);
    auto army = std::make_unique<InfoBean::Army>();
    army->King = mine->King;
    for (const auto& [name, idx] : mine->Generals) {
      (void)idx;
      // Six is one more than the five rows in view. The names are copied and the city keeps its
      // own list.
      if (army->Generals.size() < 6) army->Generals.push_back(name);
    }
    // The reference is taken before the pointer is moved into the list. It stays valid because the
    // army itself stays where it is on the heap.
    InfoBean::Army& added = *army;
    info.armys.push_back(std::move(army));
    campaign::Controller::Instance().FindArmyMajor(added);
    campaign::Controller::Instance().FindArmyWise(added);
    War::Instance().AttackWar(added, *theirs);
    // The scene is loaded straight through World further down, not by the loader, so the loader's
    // current scene is set by hand.
    ui::SceneLoader::currentScene = ui::SceneType::ToWar;
    ui::HubLayout::Build();
    engine::World::Instance().RegisterScene("ToWar", ToWarScene::Build);
    // A fixed seed gives the same opening draws, and so comparable pictures, from run to run.
    engine::Random::Seed(3);
    ASSERT_TRUE(engine::World::Instance().LoadScene("ToWar"));
    app.Step(1);
    view = engine::World::Instance().FindFirst<ToWarScene::ToWarSceneView>();
    ASSERT_NE(view, nullptr);
  }

  engine::Image Shot(const char* file) {
    app.Step(3);
    auto shot = engine::Screenshot::Capture(app);
    EXPECT_TRUE(shot.Ok()) << shot.Error();
    // A failed capture has no value to read. The 1 by 1 image lets the helper return, with the
    // failure already recorded above.
    if (!shot.Ok()) return engine::Image(1, 1);
    engine::Image image = shot.Value();
    EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / file).string()));
    return image;
  }
  static int Colours(const engine::Image& image, int x0, int y0, int x1, int y1) {
    return uitest::DistinctColours(image, x0, y0, x1, y1, 16);
  }

  ToWarScene::ToWarSceneView* view = nullptr;
};

TEST_F(FrontScreenshotTest, BothListsAndEveryCard) {
  engine::Image image = Shot("battle_front.png");
  if (engine::ui::Button* back = ui::Misc::Instance()->returnBtn.Get(); back && back->GetObject().activeInHierarchy()) {
    EXPECT_FALSE(uitest::Overlap(back->GetObject(), view->rightGeneralItem->GetObject())) << "the player's card";
    EXPECT_FALSE(uitest::Overlap(back->GetObject(), view->rightWarItem->GetObject()));
  } else {
    // A missing or hidden return button counts as a failure too, since the overlap checks would
    // otherwise be skipped unnoticed.
    ADD_FAILURE() << "the return button shows on the battle front";
  }
  // Stops the test on another size, because the rectangles below are absolute pixel positions in a
  // 1260 by 600 picture.
  ASSERT_EQ(image.Width(), 1260);
  ASSERT_EQ(image.Height(), 600);
  // Picture rows are counted from the top: the general cards with their portraits (centred 105 px below the top,
  // 135 px outwards of each column's centre at 630 -+ 365).
  EXPECT_GT(Colours(image, 810, 45, 930, 170), 4) << "the player's general card";
  // This column's centre is 630 - 365 = 265, and 135 px to its left is 130, which lies within 80
  // to 200.
  EXPECT_GT(Colours(image, 80, 45, 200, 170), 4) << "the enemy's general card";
  // The lists, five rows in view, with portraits and troop icons.
  EXPECT_GT(Colours(image, 725, 330, 800, 580), 4) << "the player's list";
  EXPECT_GT(Colours(image, 15, 330, 90, 580), 4) << "the enemy's list";
  // Without fonts no text can be expected in the picture, so areas that consist mainly of text are
  // measured only when they are available.
  if (engine::Fonts::Available()) {
    EXPECT_GT(Colours(image, 555, 90, 705, 470), 3) << "the menu";
    EXPECT_GT(Colours(image, 1000, 500, 1200, 580), 2) << "the row texts";
  }
}

TEST_F(FrontScreenshotTest, TheStratagemPickerOpen) {
  view->menuBtnList.at(ToWarScene::ToWarSceneView::kPolicy)->Click();
  // Ends the test here if the picker did not open, before a picture of the plain screen is saved
  // under the picker's name.
  ASSERT_TRUE(view->InPanel());
  engine::Image image = Shot("battle_front_policy.png");
  // The picker in the middle over the darkened screen.
  EXPECT_GT(Colours(image, 420, 160, 840, 440), 2);
  if (engine::Fonts::Available()) EXPECT_GT(Colours(image, 530, 160, 730, 200), 2) << "the picker's title";
}

}  // namespace
