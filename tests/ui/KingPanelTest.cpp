// The rulers overview on a small world: the rows of the rulers in play, the figures and the mini-map of the
// ruler pointed at, a ruler who left play, and an empty database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "RealData.h"
#include "data/TimeLoader.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "ui/common/KingScrollItem.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"

namespace {

using ui::Common::KingPanel;
using ui::Common::SmallMapPanel;

class KingPanelTest : public frametest::FrameworkTest {
 protected:
  KingPanelTest() : hub(ui::HubLayout::Build()), panel(*hub.kingPanel) {
    frametest::SmallWorld();
    SetMapSizes({{1000, 800}});
  }

  // The rows on screen, top first: (ruler index, name shown).
  std::vector<std::pair<int, std::string>> Rows() {
    std::vector<std::pair<int, std::string>> out;
    engine::ui::ListView& list = *panel.kingListPanel->scrollViewV;
    for (int i : list.ShownIndexes()) {
      engine::Object* row = list.ShownRow(i);
      auto* item = row->GetBehaviour<ui::ScrollItem::KingScrollItem>();
      out.emplace_back(item->kIdx, row->Find("Name")->GetBehaviour<engine::ui::Text>()->text());
    }
    return out;
  }
  std::vector<std::string> Figures() {
    ui::Common::KingInfoPanel& info = *panel.kingInfoPanel;
    return {info.cityTmp->text(), info.generalTmp->text(), info.populationTmp->text(),
            info.guanTmp->text(), info.soldierTmp->text(), info.moneyTmp->text()};
  }
  std::vector<engine::Color> MarkerColours() {
    std::vector<engine::Color> out;
    for (auto& marker : panel.smallMapPanel->cityImgList) out.push_back(marker->color());
    return out;
  }
  engine::Object* RowOf(int position) {
    engine::ui::ListView& list = *panel.kingListPanel->scrollViewV;
    return list.ShownRow(list.ShownIndexes().at(static_cast<size_t>(position)));
  }

  ui::Misc& hub;
  KingPanel& panel;
};

const engine::Color kGrey = SmallMapPanel::kGrey;
const engine::Color kWhite = engine::Color::White();

TEST_F(KingPanelTest, TheListShowsTheRulersInPlayWithoutTheBandits) {
  panel.OpenPanel();
  EXPECT_TRUE(panel.blankObj->activeSelf());
  EXPECT_EQ(panel.kingList, (std::vector<int>{0, 1}));
  EXPECT_EQ(Rows(), (std::vector<std::pair<int, std::string>>{{0, "甲    王"}, {1, "乙    王"}}));
  // The info panel opens on ruler 0; the map shows every city grey.
  EXPECT_EQ(Figures(), (std::vector<std::string>{"1", "2", "12000", "1", "150", "540"}));
  EXPECT_EQ(MarkerColours(), (std::vector<engine::Color>{kGrey, kGrey, kGrey}));

  // A ruler leaves play: the next opening leaves him out.
  panel.ClosePanel();
  EXPECT_FALSE(panel.blankObj->activeSelf());
  data::Info::Instance().Kings().At(1).Active = 0;
  panel.OpenPanel();
  EXPECT_EQ(Rows(), (std::vector<std::pair<int, std::string>>{{0, "甲    王"}}));
}

TEST_F(KingPanelTest, PointingAtARowShowsThatRulerAndLightsHisCities) {
  panel.OpenPanel();
  app.Step(2);  // the pointer pass knows the rows
  engine::Input::ScriptPointerMove(frametest::CenterOf(*RowOf(1)));
  app.Step(2);
  EXPECT_EQ(Figures(), (std::vector<std::string>{"1", "1", "8000", "0", "55", "300"}));
  EXPECT_EQ(MarkerColours(), (std::vector<engine::Color>{kGrey, kWhite, kGrey}));
  ASSERT_NE(panel.kingInfoPanel->faceLoader.Get(), nullptr);
  const auto* face = panel.kingInfoPanel->faceLoader->GetObject().GetBehaviour<engine::ui::Image>();
  ASSERT_NE(face->sprite(), nullptr);
  EXPECT_EQ(face->sprite()->name(), "乙王");

  engine::Input::ScriptTap(frametest::CenterOf(*RowOf(0)));
  app.Step(3);
  EXPECT_EQ(MarkerColours(), (std::vector<engine::Color>{kWhite, kGrey, kWhite}));
  EXPECT_EQ(Figures()[0], "1");
}

TEST_F(KingPanelTest, TheMiniMapPlacesCitiesAndPassesOnThePanel) {
  panel.OpenPanel();
  SmallMapPanel& map = *panel.smallMapPanel;
  ASSERT_EQ(map.cityImgList.size(), 3u);
  // 500 x 420 panel, 1000 x 800 map; map y grows downward.
  struct Case {
    int city;
    float x, y;
    bool pass;
  };
  for (Case c : {Case{0, -125, 105, false}, Case{1, 125, -105, false}, Case{2, 0, 0, true}}) {
    engine::ui::Image& marker = *map.cityImgList[static_cast<size_t>(c.city)];
    EXPECT_NEAR(marker.GetObject().localPosition().x, c.x, 1e-3) << c.city;
    EXPECT_NEAR(marker.GetObject().localPosition().y, c.y, 1e-3) << c.city;
    EXPECT_EQ(marker.sprite(), c.pass ? map.guanSpriteImg->sprite() : map.citySpriteImg->sprite()) << c.city;
    EXPECT_TRUE(marker.GetObject().activeSelf());
  }
  EXPECT_EQ(map.mapImg->sprite(), map.MapPicture(0, false));
  panel.ClosePanel();
  app.Step(30);
  campaign::Controller::Instance().mapNew = 1;
  panel.OpenPanel();
  EXPECT_EQ(map.mapImg->sprite(), map.MapPicture(0, true));

  // A scenario the setup file gives no map size for: nothing is placed rather than placed at infinity.
  panel.ClosePanel();
  app.Step(30);
  SetMapSizes({});
  panel.OpenPanel();
  for (auto& marker : map.cityImgList) EXPECT_FALSE(marker->GetObject().activeSelf());
}

TEST_F(KingPanelTest, WithNoRulersTheFiguresAreEmpty) {
  data::Info::Reset();
  panel.OpenPanel();
  EXPECT_TRUE(panel.kingList.empty());
  EXPECT_EQ(Figures(), std::vector<std::string>(6, ""));
  const auto* face = panel.kingInfoPanel->faceLoader->GetObject().GetBehaviour<engine::ui::Image>();
  EXPECT_FLOAT_EQ(face->color().a, 0);
  EXPECT_EQ(data::Info::Instance().KingCount(), 0) << "opening the overview loads no scenario";
}

}  // namespace

namespace {

// The overview on the game's own first scenario: one row per ruler in play, the bandits left out.
class KingPanelOnScenarioTest : public testsupport::RealDataTest<frametest::FrameworkTest> {};

TEST_F(KingPanelOnScenarioTest, EveryRulerOfTheFirstScenarioGetsARow) {
  data::Loader::TimeLoader::LoadScenario(0);
  data::Info& info = data::Info::Instance();
  int rulers = info.KingCount();
  ASSERT_GT(rulers, 2);
  ui::Misc& hub = ui::HubLayout::Build();
  KingPanel& panel = *hub.kingPanel;
  panel.OpenPanel();
  app.Step(2);
  std::vector<int> expected;
  for (int k = 0; k < rulers - 1; ++k)  // the last record is the bandits
    if (info.Kings().At(k).Active != 0) expected.push_back(k);
  EXPECT_EQ(panel.kingList, expected);
  engine::ui::ListView& list = *panel.kingListPanel->scrollViewV;
  ASSERT_FALSE(list.ShownIndexes().empty());
  auto* first = list.ShownRow(list.ShownIndexes().front())->GetBehaviour<ui::ScrollItem::KingScrollItem>();
  EXPECT_EQ(first->kIdx, expected.front());
  // The info panel shows the first ruler's own cities.
  int cities = info.Kings().At(expected.front()).Cities.Count();
  EXPECT_FALSE(panel.kingInfoPanel->cityTmp->text().empty());
  EXPECT_LE(std::stoi(panel.kingInfoPanel->cityTmp->text()), cities);
}

}  // namespace
