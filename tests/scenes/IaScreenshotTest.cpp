// The internal-affairs scene drawn in placeholder art: the menu with the ruler's summary, the city-affairs
// screen and the general list. The pictures are kept in the temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "IaSceneTestSupport.h"
#include "engine/Screenshot.h"

namespace iatest {
namespace {

using IaScene::IaMenuPanel;

class IaScreenshotTest : public IaSceneTest {
 protected:
  // Captures the screen, keeps it as a PNG and checks it is not blank.
  void Shoot(const std::string& name) {
    Run(40);  // the slides settle
    auto shot = engine::Screenshot::Capture(app);
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    const engine::Image& image = shot.Value();
    EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / name).string()));
    EXPECT_GT(uitest::DistinctColours(image, 0, 0, image.Width(), image.Height(), 2), 12) << name << " is blank";
  }
  void Press(int j) { Tap(*View().iaMenuPanel->menuBtnList.at(static_cast<size_t>(j))); }
};

TEST_F(IaScreenshotTest, TheMenuAndTheSummary) {
  campaign::Tournament::Instance().matchState = 1;
  Open();
  Run(2);
  AnswerAll();
  Shoot("ia_scene.png");
}

TEST_F(IaScreenshotTest, TheCityAffairsScreen) {
  Open();
  Run(2);
  AnswerAll();
  Press(IaMenuPanel::Affair);
  ASSERT_TRUE(View().affairPanel->IsOpen());
  Shoot("ia_city_affairs.png");
}

TEST_F(IaScreenshotTest, TheGeneralList) {
  Open();
  Run(2);
  AnswerAll();
  Press(IaMenuPanel::Generals);
  ASSERT_TRUE(View().generalPanel->IsOpen());
  Shoot("ia_general_list.png");
}

}  // namespace
}  // namespace iatest
