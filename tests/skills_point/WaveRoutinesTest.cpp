// The wave placements on a running battle: when each piece lands, where it lands relative to its wave's aim
// point, the camera moves, the listing before any placement, a passive cast, and the end of the battle between
// two waves.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "PointTestSupport.h"
#include "skills/WaveRoutines.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using namespace skills;

class WaveRoutinesTest : public PointBattleTest {
 public:
  static constexpr float kSentinel = 1000;  // a camera x no move can give (moves are clamped to the field)

  void SetUp() override {
    PointBattleTest::SetUp();
    Skills().leftSkillItem.clear();
    Skills().rightSkillItem.clear();
  }
  static float CameraXFor(float x) {
    const campaign::War& war = campaign::War::Instance();
    return std::clamp(x, war.cameraXMax.x, war.cameraXMax.y);
  }
  static bool IsFinal(SkillItem& item) {
    if (auto* p = dynamic_cast<PointStrike*>(&item)) return p->isFinal;
    if (auto* p = dynamic_cast<LeiGuang*>(&item)) return p->isFinal;
    return false;
  }
};

struct WaveCase {
  int script;
  std::vector<int> waves;   // pieces per wave
  std::vector<int> frames;  // the frame of each piece, from the handler's call
};

// Every wave Script: the frames, the first piece of each wave on a new aim point (the camera follows it), one
// final piece, the last, and every piece listed and mirrored from the start; passive casts land the same
// pieces at the same frames and never move the camera.
TEST_F(WaveRoutinesTest, PiecesLandWaveByWave) {
  auto repeat = [](std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    for (auto [frame, n] : runs) out.insert(out.end(), static_cast<size_t>(n), frame);
    return out;
  };
  auto perFrame = [](int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(i);
    return out;
  };
  const std::vector<WaveCase> cases = {
      {504, {1, 1}, {0, 22}},
      {516, {3, 2}, repeat({{0, 3}, {22, 2}})},
      {532, {4, 3, 3}, repeat({{0, 4}, {22, 3}, {44, 3}})},
      {511, {6}, perFrame(6)},
      {522, {10}, perFrame(10)},
      {538, {18}, perFrame(18)},
      {553, {8}, repeat({{0, 8}})},
      {581, {8, 8, 8}, repeat({{0, 8}, {30, 8}, {60, 8}})},
      {557, {3}, repeat({{0, 3}})},
      {573, {3, 3}, repeat({{0, 3}, {35, 3}})},
      {562, {1, 1}, {0, 2}},
      {582, {2, 2}, {0, 2, 26, 28}},
      {603, {2, 2, 2}, {0, 2, 26, 28, 52, 54}},
      {551, {1, 1}, {0, 2}},
      {579, {3, 3}, {0, 2, 4, 28, 30, 32}},
      {601, {3, 3, 3}, {0, 2, 4, 28, 30, 32, 56, 58, 60}},
  };
  for (const WaveCase& c : cases)
    for (WarSide side : {WarSide::Right, WarSide::Left})
      for (bool passive : {false, true}) {
        SCOPED_TRACE("script " + std::to_string(c.script) + (side == WarSide::Left ? " left" : " right") +
                     (passive ? " passive" : " active"));
        std::vector<engine::Handle<SkillItem>>& list = Skills().SideList(side);
        list.clear();
        // A wave of one piece after the first one is the same aim point: no camera move (504, 562, 551).
        const bool oneAim = c.waves.size() == 2 && c.waves[0] == 1;
        std::map<int, int> waveAt;  // the frame of each wave's first piece -> its wave
        for (size_t w = 0, k = 0; w < c.waves.size(); k += static_cast<size_t>(c.waves[w]), ++w)
          waveAt.emplace(c.frames[k], static_cast<int>(w));
        PutCamera(kSentinel);
        Cast(c.script, side, passive);
        ASSERT_EQ(list.size(), c.frames.size()) << "every piece listed in the handler's call";
        for (auto& h : list) EXPECT_EQ(h->GetObject().localScale().x, side == WarSide::Left ? -1.0f : 1.0f);
        std::vector<float> cameraAt;  // camera x just after each wave landed (the sentinel: no move)
        cameraAt.push_back(CameraPos().x);
        PutCamera(kSentinel);
        const int last = c.frames.back();
        while (frame_ < last + 1) {
          Step(1);
          if (waveAt.count(frame_)) {
            cameraAt.push_back(CameraPos().x);
            PutCamera(kSentinel);
          }
        }
        ASSERT_EQ(placed_.size(), c.frames.size());
        int finals = 0;
        size_t k = 0;
        for (size_t w = 0; w < c.waves.size(); ++w) {
          const Placed& first = placed_[k];
          const bool moved = !passive && !(oneAim && w == 1);
          EXPECT_EQ(cameraAt.at(w), moved ? CameraXFor(first.pos.x) : kSentinel) << "wave " << w;
          for (int i = 0; i < c.waves[w]; ++i, ++k) {
            const Placed& p = placed_[k];
            EXPECT_EQ(p.frame, c.frames[k]) << "piece " << k;
            EXPECT_EQ(p.item.Get(), list[k].Get()) << "placed in list order";
            if (IsFinal(*p.item)) {
              ++finals;
              EXPECT_EQ(k, c.frames.size() - 1) << "the last piece is the final one";
            }
          }
        }
        EXPECT_EQ(finals, 1);
        Step(200);  // to their ends before the next cast
      }
}

// Where the pieces of a wave stand around its first one, by routine.
TEST_F(WaveRoutinesTest, SpreadsAroundTheAimPoint) {
  struct Case {
    int script;
    int perWave;
    float x, zLo, zHi;  // the range of a piece around the wave's first one (or the one before, when chained)
    bool chained;
  };
  for (Case c : {Case{532, 0, 3, -2, 2, false}, Case{538, 18, 4, -5, 3, false}, Case{511, 6, 2.5f, -3.5f, 1.5f, false},
                 Case{522, 10, 3, -4, 2, false}, Case{581, 8, 3, -3, 3, false}, Case{601, 3, 3, -3, 3, true},
                 Case{504, 2, 3, -2, 2, false}}) {
    for (WarSide side : {WarSide::Right, WarSide::Left}) {
      SCOPED_TRACE("script " + std::to_string(c.script) + (side == WarSide::Left ? " left" : " right"));
      Cast(c.script, side);
      Step(90);
      ASSERT_FALSE(placed_.empty());
      size_t waveStart = 0;
      float maxX = 0;
      for (size_t k = 0; k < placed_.size(); ++k) {
        // DiQuan's waves of 10 are 4, 3, 3; the others are even.
        bool starts = c.perWave ? k % static_cast<size_t>(c.perWave) == 0 : (k == 0 || k == 4 || k == 7);
        if (starts) {
          waveStart = k;
          continue;
        }
        engine::Vec3 from = placed_[c.chained ? k - 1 : waveStart].pos;
        engine::Vec3 p = placed_[k].pos;
        EXPECT_LE(std::abs(p.x - from.x), c.x) << k;
        EXPECT_GE(p.z - from.z, c.zLo) << k;
        EXPECT_LE(p.z - from.z, c.zHi) << k;
        EXPECT_EQ(p.y, from.y) << k;
        maxX = std::max(maxX, std::abs(p.x - from.x));
      }
      if (placed_.size() >= 6) {
        EXPECT_GT(maxX, c.x / 4) << "the spread is used";
      }
      Step(200);
    }
  }
}

// TaiJi's whirls: the second 3.5 deeper into the enemy's half, the third 3.5 towards the caster's; DiMao's
// spikes one 3 to a side of the other.
TEST_F(WaveRoutinesTest, TaiJiAndDiMaoStandBesideTheirFirstPiece) {
  for (WarSide side : {WarSide::Right, WarSide::Left}) {
    SCOPED_TRACE(side == WarSide::Left ? "left" : "right");
    const float s = side == WarSide::Left ? 1.0f : -1.0f;
    Cast(573, side);
    Step(40);
    ASSERT_EQ(placed_.size(), 6u);
    for (size_t w = 0; w < 2; ++w) {
      engine::Vec3 c = placed_[3 * w].pos;
      EXPECT_FLOAT_EQ(placed_[3 * w + 1].pos.x, c.x + 3.5f * s);
      EXPECT_FLOAT_EQ(placed_[3 * w + 2].pos.x, c.x - 3.5f * s);
      for (size_t i : {1u, 2u}) EXPECT_LE(std::abs(placed_[3 * w + i].pos.z - c.z), 2.0f);
    }
    Step(200);
    for (int script : {582, 562}) {
      Cast(script, side);
      Step(60);
      for (size_t k = 1; k < placed_.size(); k += 2) {
        EXPECT_NEAR(std::abs(placed_[k].pos.x - placed_[k - 1].pos.x), 3.0f, 1e-5) << script << " piece " << k;
        EXPECT_LE(std::abs(placed_[k].pos.z - placed_[k - 1].pos.z), 2.0f) << script << " piece " << k;
      }
      Step(200);
    }
  }
}

// The skill phase holds between two waves although every piece placed so far has ended, and ends with the last.
TEST_F(WaveRoutinesTest, PhaseHoldsBetweenWaves) {
  ctrl_->isSkill = true;
  ctrl_->skillSide = WarSide::Right;
  Cast(573);
  const int end = testsupport::TweenDoneFrame(20, 0.1) + 5;
  Step(end);
  ASSERT_EQ(placed_.size(), 3u);
  for (const Placed& p : placed_) EXPECT_TRUE(p.item->isOver);
  Step(34 - end);
  EXPECT_TRUE(ctrl_->isSkill) << "the second wave is still to come";
  Step(1 + end);
  EXPECT_FALSE(ctrl_->isSkill);
}

// The battle's end between two waves: the pieces not placed stay inactive in the list and never report.
TEST_F(WaveRoutinesTest, TheBattlesEndLeavesTheRestUnplaced) {
  ctrl_->isSkill = true;
  ctrl_->skillSide = WarSide::Right;
  Cast(601);
  Step(10);
  ASSERT_EQ(placed_.size(), 3u);
  Skills().CancelWaits();
  Step(150);
  EXPECT_EQ(placed_.size(), 3u);
  ASSERT_EQ(Skills().rightSkillItem.size(), 9u);
  for (size_t k = 3; k < 9; ++k) {
    SkillItem* item = Skills().rightSkillItem[k].Get();
    EXPECT_FALSE(item->GetObject().activeSelf()) << k;
    EXPECT_FALSE(item->isOver) << k;
  }
  EXPECT_TRUE(ctrl_->isSkill) << "the unplaced pieces hold the phase";
}

// The frame the other families build on: counts by the Script's place, pieces unmirrored when asked, nothing
// without a template, and a routine that ends with its dispatcher.
TEST_F(WaveRoutinesTest, TheFrameCreatesAndListsPieces) {
  for (bool mirror : {true, false}) {
    Skills().leftSkillItem.clear();
    WaveCast cast(Skills(), WarSide::Left, SkillOf(582), true, 582, {562, 582, 603}, {2, 4, 6}, mirror);
    ASSERT_EQ(cast.Count(), 4);
    EXPECT_EQ(cast.enemy, WarSide::Right);
    EXPECT_EQ(cast.Sign(), 1.0f);
    EXPECT_EQ(Skills().leftSkillItem.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      EXPECT_FALSE(cast.Piece(k)->GetObject().activeSelf());
      EXPECT_FALSE(cast.Piece(k)->isOver);
      EXPECT_EQ(cast.Piece(k)->GetObject().localScale().x, mirror ? -1.0f : 1.0f);
      EXPECT_EQ(cast.IsFinal(k), k == 3);
    }
    EXPECT_EQ(cast.Piece(4), nullptr);
    int before = Skills().placedCount();
    EXPECT_NE(cast.Activate<DiMao>(1), nullptr);
    EXPECT_EQ(cast.Activate<TaiJi>(2), nullptr) << "not that class";
    EXPECT_FALSE(cast.Piece(2)->GetObject().activeSelf());
    EXPECT_EQ(Skills().placedCount(), before + 1);
  }
  SetScript(3, 700);
  WaveCast none(Skills(), WarSide::Right, 3, false, 700, {700}, {5});
  EXPECT_EQ(none.Count(), 0);
  WaveCast other(Skills(), WarSide::Right, SkillOf(603), false, 999, {562, 582, 603}, {2, 4, 6});
  EXPECT_EQ(other.Count(), 2) << "a Script not listed takes the first count";

  // A routine on the frame waits on the battle's token and ends with the dispatcher.
  auto waves = [](WaveCast, int* resumed) -> engine::Routine {
    for (;;) {
      ++*resumed;
      co_await engine::WaitFrames(1);
    }
  };
  int resumed = 0;
  StartWaves(Skills(), waves(WaveCast(Skills(), WarSide::Right, SkillOf(603), false, 603, {603}, {1}), &resumed));
  EXPECT_EQ(resumed, 1) << "runs inside the call up to its first wait";
  Run(3);
  EXPECT_EQ(resumed, 4);
  Skills().CancelWaits();
  Run(3);
  EXPECT_EQ(resumed, 4);
}

}  // namespace
}  // namespace skilltest
