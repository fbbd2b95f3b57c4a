// The terrain pictures the build draws choose the battlefield of a place of the map as the map shows it:
// a pass gives the pass, a ferry the ships, a hill the mountains, a northern road snow in winter.
#include <gtest/gtest.h>

#include <string>

#include "RealData.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "map/MapCampaignHost.h"

namespace {

using Places = testsupport::RealDataTest<>;

// A city's map position (origin at the map's centre, y up).
engine::Vec3 CityAt(const std::string& name) {
  data::Info& info = data::Info::Instance();
  const int* idx = info.cityIdx.Find(name);
  EXPECT_NE(idx, nullptr) << name;
  if (!idx) return {};
  engine::Vec2 size = campaign::Controller::Instance().MapSizeOf(0);
  engine::Vec2 pos = info.GetCityInfo(*idx).Pos;
  return {pos.x - size.x / 2, size.y / 2 - pos.y, 0};
}

TEST_F(Places, TheFirstMapGivesEachPlaceItsBattlefield) {
  if (!OnRealData()) return;
  if (!GAME_ART_GENERATED) GTEST_SKIP() << "the build drew no pictures (no Python with cairo and Pillow)";
  testsupport::LoadScenarioTables(0);
  campaign::Controller::Reset();
  MapScene::MapCampaignHost host;
  campaign::Controller& ctrl = campaign::Controller::Instance();
  ctrl.LoadSetup();
  ctrl.SetHost(&host);
  struct Case {
    const char* place;
    engine::Vec3 at;
    int month;
    int type;
  };
  const Case cases[] = {
      {"a pass (寒鸦关)", CityAt("寒鸦关"), 5, 10},
      {"a pass on the northern frontier (天堑关)", CityAt("天堑关"), 5, 11},
      {"a ferry town (清笳渡)", CityAt("清笳渡"), 5, 3},
      {"a ruler's seat (芦洲)", CityAt("芦洲"), 5, 2},
      {"a town (霜林)", CityAt("霜林"), 5, 1},
      {"hills west of the centre", {-445, -13, 0}, 5, 4},
      {"a wood east of the centre", {183, 103, 0}, 5, 7},
      {"a northern road in summer", {-349, 327, 0}, 5, 5},
      {"the same road in winter", {-349, 327, 0}, 11, 8},
      {"open land in the north-west in autumn", {-637, 359, 0}, 8, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    data::Info::Instance().system.Month = c.month;
    EXPECT_EQ(ctrl.CheckWarScene(c.at), c.type);
    EXPECT_EQ(ctrl.WarScene, c.type);
  }
  ctrl.SetHost(nullptr);
  campaign::Controller::Reset();
}

}  // namespace
