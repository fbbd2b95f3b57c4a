// The save slots drawn in placeholder art: the continue scene with filled, empty and damaged rows, and the save
// dialog over the map with its confirm group. The pictures are kept in the temporary folder for a look.
#include <algorithm>
#include <filesystem>
#include <string>

#include "FrontEndTestSupport.h"
#include "campaign/HeadlessCampaign.h"
#include "engine/Files.h"
#include "engine/Screenshot.h"
#include "frontend/ContinueScene.h"
#include "map/MapPanels.h"
#include "map/MapScene.h"
#include "saves/Record.h"
#include "saves/RecordPanels.h"

namespace frontendtest {
namespace {

class SlotScreenshotTest : public FrontEndTest {
 protected:
  // Draws the screen, keeps it as `name`.png and checks that the region of `o` is no blank; gives the picture.
  engine::Image Shoot(const std::string& name, const engine::Object& o) {
    app().Step(30);
    auto shot = engine::Screenshot::Capture(app());
    EXPECT_TRUE(shot.Ok()) << shot.Error();
    if (!shot.Ok()) return engine::Image(1, 1);
    engine::Image image = shot.Value();
    EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / (name + ".png")).string()));
    Region r = RegionOf(image, o);
    EXPECT_GT(uitest::DistinctColours(image, r.x0, r.y0, r.x1, r.y1), 12) << name;
    return image;
  }
  // Whether the region of `o` holds a pixel near `colour`.
  static bool Holds(const engine::Image& image, const engine::Object& o, engine::Image::Rgba colour) {
    Region r = RegionOf(image, o);
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x)
        if (uitest::Near(image.GetRgba(x, y), colour, 40)) return true;
    return false;
  }
  // The picture's pixels of `o` (screen rectangles count y up, picture rows down).
  struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  static Region RegionOf(const engine::Image& image, const engine::Object& o) {
    auto r = o.GetBehaviour<engine::ui::RectTransform>()->screenRect();
    EXPECT_TRUE(r.has_value()) << o.name();
    if (!r) return {};
    const int h = image.Height();
    return {std::max(0, static_cast<int>(r->x0)), std::max(0, h - static_cast<int>(r->y1)),
            std::min(image.Width(), static_cast<int>(r->x1)), std::min(h, h - static_cast<int>(r->y0))};
  }
};

TEST_F(SlotScreenshotTest, ContinueWithFilledEmptyAndDamagedRows) {
  GoTo(SceneType::Start);
  campaign::HeadlessCampaign::StartNewGame(0);
  ASSERT_TRUE(saves::Record::Instance().SaveRecord(0));
  ASSERT_TRUE(saves::Record::Instance().SaveRecord(2));
  ASSERT_TRUE(engine::Files::WriteText(saves::Record::Instance().GetRecordPath(4), "not a save"));
  root->ResetGameState();
  GoTo(SceneType::Continue);
  auto& view = *engine::World::Instance().FindFirst<ContinueScene::ContinueSceneView>();
  ASSERT_TRUE(view.recordItemList[0]->isRecord);
  ASSERT_TRUE(view.recordItemList[4]->isDamaged);
  engine::Image image = Shoot("slots_continue", *view.recordItemList[0]->GetObject().parent());
  EXPECT_TRUE(Holds(image, view.recordItemList[0]->nameTmp->GetObject(), {255, 235, 4, 255})) << "slot 0 in yellow";
  EXPECT_TRUE(Holds(image, view.recordItemList[2]->nameTmp->GetObject(), {255, 255, 255, 255}));
  EXPECT_TRUE(Holds(image, view.recordItemList[4]->flagTmp->GetObject(), {255, 255, 255, 255}));
}

TEST_F(SlotScreenshotTest, SaveDialogOverTheMapWithItsConfirmGroup) {
  GoTo(SceneType::Start);
  campaign::HeadlessCampaign::StartNewGame(0);
  GoTo(SceneType::Map);
  ASSERT_TRUE(saves::Record::Instance().SaveRecord(1));
  auto& map = *engine::World::Instance().FindFirst<MapScene::MapSceneView>();
  map.menuPanel->OpenPanel();
  Tap(map.menuPanel->menuBtnList.at(MapScene::MenuPanel::Save));
  app().Step(20);
  auto& save = dynamic_cast<saves::Common::RecordPanel&>(*ui::Misc::Instance()->savePanel);
  ASSERT_TRUE(save.IsOpen());
  Tap(save.recordItemList[3]->GetObject());
  ASSERT_TRUE(save.buttonObj->activeSelf());
  engine::Image image = Shoot("slots_save_over_map", save.GetObject());
  EXPECT_TRUE(Holds(image, save.sureBtn->GetObject(), {64, 115, 64, 255})) << "the confirm button shows";
}

}  // namespace
}  // namespace frontendtest
