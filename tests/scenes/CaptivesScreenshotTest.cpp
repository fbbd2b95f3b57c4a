// The search screen, the prisoner list and the captives scene drawn in placeholder art. The pictures are kept
// in the temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "IaSceneTestSupport.h"
#include "engine/Screenshot.h"
#include "scenes/SurrenderScene.h"

namespace iatest {
namespace {

using General = data::InfoBean::General;

// Opens each screen through the taps a player would make, lets it settle and saves a picture of
// it. Shoot also counts the distinct colours, so a screen that came out blank fails without anyone
// looking at the file. The tests change the world's generals before the screen that shows them is
// opened.
class CaptivesScreenshotTest : public IaSceneTest {
 protected:
  void Shoot(const std::string& name) {
    Run(40);  // the slides settle
    auto shot = engine::Screenshot::Capture(app);
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    const engine::Image& image = shot.Value();
    EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / name).string()));
    EXPECT_GT(uitest::DistinctColours(image, 0, 0, image.Width(), image.Height(), 2), 12) << name << " is blank";
  }
  // Generals still to appear held as prisoners.
  std::vector<General*> Hold(int count) {
    // Returns at most count generals, and fewer when the world has not enough that match; the
    // pointers lead into the world's own list.
    std::vector<General*> held;
    for (General& g : Db().Generals())
      if (g.Status == "未" && g.Boss == -1 && static_cast<int>(held.size()) < count) {
        g.Status = "野";
        g.PosTime = 99999;
        g.Prison = 1;
        held.push_back(&g);
      }
    return held;
  }
};

TEST_F(CaptivesScreenshotTest, TheSearchScreen) {
  Open();
  Run(2);
  AnswerAll();
  Tap(*View().iaMenuPanel->menuBtnList.at(IaScene::IaMenuPanel::Search));
  IaScene::SearchPanel& search = *View().searchPanel;
  ASSERT_TRUE(search.IsOpen());
  search.SetGeneralInfo(search.generalList.front());
  Shoot("ia_search.png");
}

TEST_F(CaptivesScreenshotTest, ThePrisonerList) {
  // One of the three is marked as already asked, so the picture shows both kinds of row.
  Hold(3)[1]->Busy = 1;
  Open();
  Run(2);
  AnswerAll();
  Tap(*View().iaInfoPanel->prisonBtn);
  ASSERT_TRUE(View().prisonPanel->IsOpen());
  Shoot("ia_prisoners.png");
}

TEST_F(CaptivesScreenshotTest, TheCaptivesSceneWithItsConfirmation) {
  engine::World::Instance().RegisterScene("Surrender", SurrenderScene::Build);
  campaign::War& war = campaign::War::Instance();
  war.type = 5;  // nothing to settle: only the screen matters here
  // Takes up to two generals who serve other rulers; the rulers themselves are left out.
  for (General& g : Db().Generals())
    if (!g.King.empty() && g.King != Ruler().Name && g.Name != g.King && war.leftGeneralList.size() < 2) {
      g.IsPrion = true;
      war.leftGeneralList.push_back(&g);
    }
  ui::SceneLoader::currentScene = ui::SceneType::ToWar;
  ASSERT_TRUE(ui::SceneLoader::LoadScene(ui::SceneType::Surrender));
  Run(25);
  AnswerAll();
  auto* view = engine::World::Instance().FindFirst<SurrenderScene::SurrenderSceneView>();
  ASSERT_NE(view, nullptr);
  // The tap on Behead only opens the question. It names the front captive, the first one pushed
  // above.
  Tap(*view->menuPanel->menuBtnList.at(SurrenderScene::MenuPanel::Behead));
  ASSERT_TRUE(view->Confirming());
  EXPECT_EQ(view->questionTmp->text(), "确定斩首" + war.leftGeneralList.front()->Name + "？");
  Shoot("surrender_scene.png");
}

}  // namespace
}  // namespace iatest
