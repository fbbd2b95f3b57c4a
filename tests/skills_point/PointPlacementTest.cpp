// The handlers that place the scattered point strikes at once: the fire charges, LeiJi, the flames and the walls.
#include <gtest/gtest.h>

#include <algorithm>

#include "PointTestSupport.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using namespace skills;

class PointPlacementTest : public PointBattleTest {
 public:
  static constexpr float kSentinel = 1000;

  static float Clamped(float v, engine::Vec2 range) { return std::clamp(v, range.x, range.y); }
};

// HuoLei and FuYan: the first on the enemy centre, the others within the spread of their count; mirrored, one
// final (the last), the camera at the first point unless passive.
TEST_F(PointPlacementTest, ChargesAndFlamesAroundTheCentre) {
  struct Case {
    int script;
    size_t count;
    float spread, narrower;  // the spread of the count, and the next smaller one (0: none)
  };
  const campaign::War& war = campaign::War::Instance();
  for (Case c : {Case{505, 3, 1.5f, 0}, Case{517, 6, 3, 1.5f}, Case{530, 9, 4.5f, 3}, Case{507, 4, 2, 0},
                 Case{521, 7, 3, 2}, Case{529, 11, 4, 3}})
    for (WarSide side : {WarSide::Right, WarSide::Left})
      for (bool passive : {false, true}) {
        SCOPED_TRACE("script " + std::to_string(c.script) + (side == WarSide::Left ? " left" : " right") +
                     (passive ? " passive" : ""));
        PutCamera(kSentinel);
        Cast(c.script, side, passive);
        ASSERT_EQ(placed_.size(), c.count);
        const engine::Vec3 first = placed_[0].pos;
        EXPECT_EQ(CameraPos().x, passive ? kSentinel : Clamped(first.x, war.cameraXMax));
        float widest = 0;
        for (size_t k = 0; k < placed_.size(); ++k) {
          auto* e = dynamic_cast<PointStrike*>(placed_[k].item.Get());
          ASSERT_NE(e, nullptr);
          EXPECT_EQ(e->isFinal, k + 1 == c.count) << k;
          EXPECT_EQ(placed_[k].scale.x, side == WarSide::Left ? -1.0f : 1.0f);
          engine::Vec3 p = placed_[k].pos;
          EXPECT_LE(std::abs(p.x - first.x), c.spread);
          EXPECT_LE(std::abs(p.z - first.z), c.spread);
          EXPECT_EQ(p.y, first.y);
          widest = std::max({widest, std::abs(p.x - first.x), std::abs(p.z - first.z)});
        }
        if (c.narrower > 0) {
          EXPECT_GT(widest, c.narrower) << "wider than the smaller count's spread";
        }
        Step(150);
      }
}

// The flames are all created and listed before the first one is placed.
TEST_F(PointPlacementTest, FlamesAreListedBeforeAnyIsPlaced) {
  Skills().rightSkillItem.clear();
  std::vector<size_t> listed;
  Skills().onPlaced = [&](SkillItem&) { listed.push_back(Skills().rightSkillItem.size()); };
  Skills().SetMagicGo(WarSide::Right, SkillOf(521), false);
  EXPECT_EQ(listed, std::vector<size_t>(7, 7));
}

// LeiJi: one master, unmirrored, activated before the camera moves to the centre and listed after it.
TEST_F(PointPlacementTest, LeiJiAimsBeforeItIsListed) {
  for (auto [script, num] : {std::pair{510, 6}, std::pair{525, 12}})
    for (WarSide side : {WarSide::Left, WarSide::Right}) {
      SCOPED_TRACE("script " + std::to_string(script));
      Skills().SideList(side).clear();
      PutCamera(kSentinel);
      float cameraAtPlacement = 0;
      size_t listedAtPlacement = 99;
      Skills().onPlaced = [&](SkillItem&) {
        cameraAtPlacement = CameraPos().x;
        listedAtPlacement = Skills().SideList(side).size();
      };
      Skills().SetMagicGo(side, SkillOf(script), false);
      EXPECT_EQ(cameraAtPlacement, kSentinel);
      EXPECT_EQ(listedAtPlacement, 0u);
      ASSERT_EQ(Skills().SideList(side).size(), 1u);
      auto* master = dynamic_cast<LeiJi*>(Skills().SideList(side)[0].Get());
      ASSERT_NE(master, nullptr);
      EXPECT_EQ(master->GetObject().localScale().x, 1.0f);
      EXPECT_NE(CameraPos().x, kSentinel);
      int over = 0;
      while (!master->isOver && over < 100) {
        Run(1);
        ++over;
      }
      EXPECT_EQ(over, 2 * (num - 1) + 18);
    }
}

// The walls of 608: 6 apart in x at one depth, the one nearer the caster first; the camera at the back depth.
TEST_F(PointPlacementTest, TwoWallsSixApartNearerOneFirst) {
  const campaign::War& war = campaign::War::Instance();
  for (WarSide side : {WarSide::Left, WarSide::Right}) {
    SCOPED_TRACE(side == WarSide::Left ? "left" : "right");
    PutCamera(kSentinel);
    Cast(608, side);
    ASSERT_EQ(placed_.size(), 2u);
    engine::Vec3 a = placed_[0].pos, b = placed_[1].pos;
    EXPECT_FLOAT_EQ(std::abs(a.x - b.x), 6);
    EXPECT_EQ(a.z, b.z);
    // The caster's half: negative x for the left side.
    EXPECT_EQ(a.x < b.x, side == WarSide::Left);
    EXPECT_FALSE(dynamic_cast<YanQiang*>(placed_[0].item.Get())->isFinal);
    EXPECT_TRUE(dynamic_cast<YanQiang*>(placed_[1].item.Get())->isFinal);
    EXPECT_NEAR(CameraPos().x, Clamped((a.x + b.x) / 2, war.cameraXMax), 1e-4);
    EXPECT_EQ(CameraPos().z, Clamped(WarScene::WarSceneController::kBackCameraZ, war.cameraZMax));
    Step(100);
  }
  PutCamera(kSentinel);
  Cast(600, WarSide::Right, true);
  ASSERT_EQ(placed_.size(), 1u);
  EXPECT_TRUE(dynamic_cast<YanQiang*>(placed_[0].item.Get())->isFinal);
  EXPECT_EQ(CameraPos().x, kSentinel) << "a passive cast moves no camera";
}

}  // namespace
}  // namespace skilltest
