// The map's input rules without a screen: the back chain row by row, the wheel zoom, the drag threshold,
// and the small drawing rules of the markers (city image bands, name spacing, flag letters and places).
#include <gtest/gtest.h>

#include <string>

#include "campaign/Controller.h"
#include "data/records/King.h"
#include "map/MapArt.h"
#include "map/MapControls.h"
#include "map/MapView.h"
#include "map/Markers.h"

namespace {

using MapScene::BackAction;
using MapScene::BackChain;
using MapScene::OpenPanels;

// Each row names a panel by pointer to member and is tried three ways: open alone, open with every
// later panel, and open but blocked. Together the stacked cases fix the whole order, since any two
// rows swapped in the chain would make one of them fail.
TEST(BackChainTest, TheFirstOpenPanelOfTheChainDecides) {
  struct Row {
    bool OpenPanels::*panel;
    BackAction action;
  };
  // In the order of the chain.
  const Row rows[] = {
      {&OpenPanels::generalDetail, BackAction::CloseGeneralDetail},
      {&OpenPanels::items, BackAction::CloseItems},
      {&OpenPanels::rulers, BackAction::CloseRulers},
      {&OpenPanels::save, BackAction::CloseSave},
      {&OpenPanels::load, BackAction::CloseLoad},
      {&OpenPanels::expedition, BackAction::CloseExpedition},
      {&OpenPanels::conscription, BackAction::CloseConscription},
      {&OpenPanels::governorPicker, BackAction::CloseGovernorPicker},
      {&OpenPanels::cityStrategistPicker, BackAction::CloseCityStrategistPicker},
      {&OpenPanels::cityGenerals, BackAction::CloseCityGenerals},
      {&OpenPanels::autonomy, BackAction::CloseAutonomy},
      {&OpenPanels::store, BackAction::CloseStore},
      {&OpenPanels::city, BackAction::CloseCity},
      {&OpenPanels::destinationPicker, BackAction::CloseDestinationPicker},
      {&OpenPanels::armyCommanderPicker, BackAction::CloseArmyCommanderPicker},
      {&OpenPanels::armyStrategistPicker, BackAction::CloseArmyStrategistPicker},
      {&OpenPanels::armyGenerals, BackAction::CloseArmyGenerals},
      {&OpenPanels::enterCity, BackAction::CloseEnterCity},
      {&OpenPanels::army, BackAction::CloseArmy},
      {&OpenPanels::targetList, BackAction::CloseTargetList},
      {&OpenPanels::find, BackAction::CloseFind},
      {&OpenPanels::settings, BackAction::CloseSettings},
      {&OpenPanels::menu, BackAction::CloseMenu},
  };
  // The count guards the table: a row dropped by accident would otherwise go unnoticed, because
  // the loop only tests the rows it finds.
  ASSERT_EQ(std::size(rows), 23u);
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    OpenPanels alone;
    alone.*rows[i].panel = true;
    EXPECT_EQ(BackChain(alone), rows[i].action);
    // With every later panel open as well, this row still acts first.
    OpenPanels stacked;
    // Starting at j = i leaves the earlier panels closed. For the first row all 23 are open, for
    // the last only the menu.
    for (size_t j = i; j < std::size(rows); ++j) stacked.*rows[j].panel = true;
    EXPECT_EQ(BackChain(stacked), rows[i].action);
    stacked.blocked = true;
    EXPECT_EQ(BackChain(stacked), BackAction::None) << "a dialogue or the input lock stops the chain";
  }
  EXPECT_EQ(BackChain(OpenPanels{}), BackAction::OpenMenu) << "row 24: nothing open opens the menu";
  OpenPanels blocked;
  blocked.blocked = true;
  EXPECT_EQ(BackChain(blocked), BackAction::None);
}

// Only the sign of the wheel counts: a notch of 3 from 250 gives 240, the same as a notch of 1. A
// positive wheel lowers the size, which brings the camera closer, and the result is held between
// 200 and 350.
TEST(ZoomStepTest, TenPerNotchWithinTheBounds) {
  struct Case {
    float size, wheel, expected;
  };
  const Case cases[] = {
      {200, 1, 200},                                                                // in at the minimum stays
      {345, -1, 350},                                                               // out near the maximum stops at it
      {350, -1, 350}, {250, 1, 240}, {250, -1, 260}, {250, 0, 250}, {250, 3, 240},  // one step whatever the amount
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " wheel " + std::to_string(c.wheel));
    EXPECT_EQ(MapScene::ZoomStep(c.size, c.wheel, 200, 350), c.expected);
  }
}

// Step takes whether the touch began in this frame, whether it is held, and where it is, and
// returns how far the camera should move.
TEST(DragStateTest, FivePixelsMoveNothingAndTheDragStartsWithoutAJump) {
  MapScene::DragState drag;
  const engine::Vec2 down{400, 300};
  EXPECT_EQ(drag.Step(true, true, down), (engine::Vec2{}));
  // The threshold is measured on each axis by itself: 5 across and 5 down is about 7 pixels in a
  // straight line, yet it does not start a drag.
  EXPECT_EQ(drag.Step(false, true, {405, 295}), (engine::Vec2{}));
  EXPECT_FALSE(drag.IsDragging()) << "5 pixels on each axis are not a drag";
  EXPECT_EQ(drag.Step(false, true, {394, 300}), (engine::Vec2{}));
  EXPECT_TRUE(drag.IsDragging()) << "6 pixels start it";
  EXPECT_EQ(drag.Anchor(), (engine::Vec2{394, 300})) << "the anchor moves to the finger: no jump";
  // The movement is the anchor minus the finger: 394 - 384 = 10 and 300 - 310 = -10, so the map
  // seems to follow the finger. The anchor moves along, which is why the same point again gives
  // zero.
  EXPECT_EQ(drag.Step(false, true, {384, 310}), (engine::Vec2{10, -10})) << "then one to one";
  EXPECT_EQ(drag.Step(false, true, {384, 310}), (engine::Vec2{}));
  EXPECT_EQ(drag.Step(false, false, {300, 300}), (engine::Vec2{})) << "a released finger moves nothing";
  EXPECT_TRUE(drag.IsDragging()) << "until the next touch begins";
  drag.Step(true, true, {100, 100});
  EXPECT_FALSE(drag.IsDragging());
}

TEST(MarkerRulesTest, CityImagesGoByPopulationBand) {
  campaign::Controller::Reset();
  const std::array<int, 5>& bands = campaign::Controller::Instance().cityLevel();
  // The cases below sit on both sides of these edges, so the edges are checked first. A lower edge
  // belongs to its own band: 29999 shows image 1 and 30000 image 2. Population 0 has image 0 to
  // itself.
  ASSERT_EQ(bands[0], 0);
  ASSERT_EQ(bands[1], 30000);
  ASSERT_EQ(bands[2], 300000);
  struct Case {
    int population, image;
  };
  for (const Case& c :
       {Case{0, 0}, Case{1, 1}, Case{29999, 1}, Case{30000, 2}, Case{299999, 2}, Case{300000, 3}, Case{2000000, 3}}) {
    EXPECT_EQ(MapScene::Map2D::CityImageIndex(c.population), c.image) << c.population;
  }
}

// Length is counted in characters, not bytes: 洛阳 takes six bytes in UTF-8 and AB takes two, and
// both get the blank, while 邺 with three bytes does not.
TEST(MarkerRulesTest, OnlyATwoCharacterNameGetsOneBlank) {
  struct Case {
    const char* name;
    const char* shown;
  };
  for (const Case& c : {Case{"洛阳", "洛 阳"}, Case{"邺", "邺"}, Case{"长安城", "长安城"}, Case{"江夏郡守", "江夏郡守"},
                        Case{"", ""}, Case{"AB", "A B"}}) {
    EXPECT_EQ(MapScene::Map2D::AddTextLength(c.name), c.shown) << c.name;
  }
  EXPECT_EQ(campaign::Controller::AddTextLength("洛阳"), "洛    阳") << "the rows' four blanks stay apart";
}

TEST(MarkerRulesTest, TheFlagLetterIsTheFirstCharacterUpToFlagNumber9999) {
  struct Case {
    const char* name;
    int flag;
    const char* letter;
  };
  // The limit is inclusive, so 9999 still gives a letter and 10000 gives none. An empty name gives
  // an empty letter instead of reading past its end.
  for (const Case& c : {Case{"曹操", 9999, "曹"}, Case{"曹操", 10000, ""}, Case{"曹操", 0, "曹"}, Case{"", 5, ""}}) {
    data::InfoBean::King king;
    king.Name = c.name;
    king.FlagNum = c.flag;
    EXPECT_EQ(MapScene::FlagLetter(king), c.letter) << c.name << " " << c.flag;
  }
}

// The frame set is (state - 1) * 3 plus 0 for up, 1 for sideways and 2 for down, so state 3
// heading down is 6 + 2 = 8. The heading codes themselves run in another order, with sideways as
// 0.
TEST(MarkerRulesTest, ArmyFramesAndFlagPlacesByStateAndHeading) {
  struct Case {
    int state, direction;
    engine::Vec2 flag;
    int set;
  };
  // Direction 1 up, 0 sideways, 2 down; sets count pose by pose (run, win, lose), each up, sideways, down.
  const Case cases[] = {
      {1, 1, {0.015f, 0.34f}, 0}, {1, 0, {0.03f, 0.32f}, 1},  {1, 2, {0.075f, 0.35f}, 2},
      {2, 1, {0.035f, 0.34f}, 3}, {2, 0, {0.025f, 0.34f}, 4}, {2, 2, {0.067f, 0.34f}, 5},
      {3, 1, {-0.015f, 0.3f}, 6}, {3, 0, {0.03f, 0.3f}, 7},   {3, 2, {0.09f, 0.3f}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.direction));
    engine::Vec2 flag;
    int set = -1;
    ASSERT_TRUE(MapScene::ArmyItem::Placement(c.state, c.direction, flag, set));
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(set, c.set);
  }
  // Values that no placement yields, so a write to the set by the refused call would show.
  engine::Vec2 flag{7, 7};
  int set = 42;
  EXPECT_FALSE(MapScene::ArmyItem::Placement(0, 0, flag, set)) << "a garrisoned army changes neither";
  EXPECT_EQ(set, 42);
}

TEST(MapArtTest, GeneratedPicturesAreNotFlat) {
  for (int i = 0; i < MapScene::MapArt::kCityImages; ++i) {
    engine::Image city = MapScene::MapArt::GeneratedCity(i);
    // Compares a pixel near the bottom centre, where the city is drawn, with the top-left corner;
    // a picture filled with a single colour would have them equal.
    EXPECT_NE(city.GetRgba(city.Width() / 2, city.Height() - 3), city.GetRgba(0, 0)) << i;
  }
  EXPECT_LT(MapScene::MapArt::GeneratedCity(0).Width(), MapScene::MapArt::GeneratedCity(3).Width())
      << "bigger cities draw bigger";
  EXPECT_NE(MapScene::MapArt::GeneratedFlag("Troop/FLAG101", 0).Pixels(),
            MapScene::MapArt::GeneratedFlag("Troop/FLAG101", 1).Pixels())
      << "the flag waves";
  EXPECT_NE(MapScene::MapArt::GeneratedFlag("Troop/FLAG101", 0).GetRgba(12, 10),
            MapScene::MapArt::GeneratedFlag("Troop/FLAG201", 0).GetRgba(12, 10))
      << "rulers' flags differ";
}

}  // namespace
