// The swords and the rocks in a running battle: columns, fire parts, the launch to the end, and the camera of
// an active cast of the launched barrages.
#include <gtest/gtest.h>

#include <vector>

#include "BarrageTestSupport.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using engine::Vec3;
using skills::BarrageMaster;
using skills::Jian;
using skills::LuoShi;
using skills::LuoShiDown;
using testsupport::TweenDoneFrame;

const char* SideName(WarSide side) { return side == WarSide::Left ? "left" : "right"; }

TEST_F(BarrageTest, SwordAndRockColumns) {
  const std::vector<float> swordRows = {4.5f, 3.5f, 2.5f, 1.5f, 0.5f, -0.5f, -1.5f, -2.5f, -3.5f, -4.5f};
  const std::vector<float> rockRows = {5, 3.5f, 2, 0.5f, -1, -2.5f, -4};
  struct Case {
    int script;
    WarSide side;
    std::vector<float> columns;
    std::vector<float> rows;
  };
  const std::vector<Case> cases = {
      {503, WarSide::Right, {34, 33.4f}, swordRows},
      {503, WarSide::Left, {-34, -34.6f}, swordRows},
      {534, WarSide::Right, {34, 33.4f, 32.8f, 32.2f, 31.6f}, swordRows},
      {590, WarSide::Left, {-34, -34.6f, -35.2f, -35.8f, -36.4f}, swordRows},
      {604, WarSide::Right, {34, 32.5f}, rockRows},
      {604, WarSide::Left, {-34, -35.5f}, rockRows},
      {547, WarSide::Right, {34}, {5, 0.5f, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.script) + " " + SideName(c.side));
    BarrageMaster* m = c.script == 604 || c.script == 547
                           ? static_cast<BarrageMaster*>(Cast<LuoShi>(c.script, c.side, true))
                           : Cast<Jian>(c.script, c.side, true);
    ASSERT_NE(m, nullptr);
    const float sign = c.side == WarSide::Left ? -1.0f : 1.0f;
    const size_t n = c.columns.size() * c.rows.size();
    ASSERT_EQ(m->launchers.size(), n);
    ASSERT_EQ(m->upList.size(), n);
    ASSERT_EQ(m->downList.size(), n);
    size_t i = 0;
    for (float x : c.columns)
      for (float z : c.rows) {
        const std::string what = "piece " + std::to_string(i);
        engine::Object& arms = m->launchers[i]->GetObject();
        ExpectAt(arms, {x, 0, z}, what + " launcher");
        // The pieces start 0.2 towards the caster's own end: 33.8 on the right, -33.8 on the left.
        ExpectAt(*m->upList[i], {x - 0.2f * sign, 0.5f, z}, what + " rising");
        ExpectAt(*m->downList[i], {x - 0.2f * sign, 0.5f, z}, what + " falling");
        for (engine::Object* o : {&arms, m->upList[i].Get(), m->downList[i].Get()})
          EXPECT_EQ(o->localScale().x, sign) << what;
        ++i;
      }
  }
}

TEST_F(BarrageTest, FireParts) {
  struct Case {
    const char* name;
    int script;
    int idx;
    bool fire;
  };
  const std::vector<Case> cases = {
      {"swords with fire", 503, kSkill, true},
      {"swords without fire", 545, kSkill, false},
      {"rocks", 547, kSkill, true},
      {"rocks of skill 48", 547, 48, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool rocks = c.script == 547;
    BarrageMaster* m = rocks ? static_cast<BarrageMaster*>(Cast<LuoShi>(c.script, WarSide::Right, true, c.idx))
                             : Cast<Jian>(c.script, WarSide::Right, true, c.idx);
    ASSERT_NE(m, nullptr);
    for (size_t i = 0; i < m->downList.size(); ++i) {
      for (engine::Object* o : {&m->launchers[i]->GetObject(), m->upList[i].Get(), m->downList[i].Get()})
        EXPECT_EQ(o->child(0)->activeSelf(), c.fire) << o->name() << " " << i;
      EXPECT_EQ(m->downList[i]->GetBehaviour<skills::BarragePiece>()->withFire, c.fire);
    }
    if (!rocks) continue;
    // The rocks show their debris on landing, and the fire explosion only with fire.
    auto* rock = m->downList.back()->GetBehaviour<LuoShiDown>();
    ASSERT_GT(RunUntil([rock] { return rock->suiGo->activeSelf(); }), 0);
    EXPECT_EQ(rock->explosionGo->activeSelf(), c.fire);
  }
}

// From the launch to the end, with the Part's timing: all pieces rise when the first launcher's pass ends, peak
// halfway to their aim points at y 5 and land on them; the swords end as the last one lands, the rocks 6 frames
// later.
TEST_F(BarrageTest, SwordsAndRocksFlyToTheirAimPoints) {
  struct Case {
    int script;
    WarSide side;
    float rise, fall;
    int endAfterLanding;
  };
  const std::vector<Case> cases = {
      {503, WarSide::Right, Jian::kRise, Jian::kFall, 0},
      {534, WarSide::Left, Jian::kRise, Jian::kFall, 0},
      {583, WarSide::Right, LuoShi::kRise, LuoShi::kFall, LuoShi::kGoneFrames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.script) + " " + SideName(c.side));
    const bool rocks = c.script == 583;
    BarrageMaster* m =
        rocks ? static_cast<BarrageMaster*>(Cast<LuoShi>(c.script, c.side, true)) : Cast<Jian>(c.script, c.side, true);
    ASSERT_NE(m, nullptr);
    const size_t n = m->upList.size();
    std::vector<Vec3> starts;
    for (const auto& up : m->upList) starts.push_back(up->localPosition());
    const int launch = RunUntil([m] { return m->upList[0]->activeSelf(); });
    ASSERT_GT(launch, 0);
    EXPECT_FALSE(m->launchers[0]->isPlaying()) << "the launch comes at the end of the first launcher's pass";
    const int peak = TweenDoneFrame(launch, c.rise);
    const int land = TweenDoneFrame(peak + 1, c.fall);
    ASSERT_EQ(m->aims.size(), n) << "one aim point a piece";
    EXPECT_EQ(m->count, static_cast<int>(n));
    for (const auto& up : m->upList) EXPECT_TRUE(up->activeSelf()) << "all rise together";
    Run(peak - launch);
    for (size_t i = 0; i < n; ++i) {
      const Vec3 aim = m->aims[i];
      ExpectAt(*m->downList[i], {(starts[i].x + aim.x) * 0.5f, 5, starts[i].z}, "peak " + std::to_string(i));
      EXPECT_FALSE(m->upList[i]->activeSelf());
    }
    Run(land - peak - 1);
    EXPECT_TRUE(m->downList.back()->activeSelf());
    Run(1);
    for (size_t i = 0; i < n; ++i) {
      ExpectAt(*m->downList[i], m->aims[i], "landing " + std::to_string(i));
      EXPECT_EQ(m->downList[i]->activeSelf(), rocks) << "a sword goes at once, a rock stays a moment";
    }
    if (c.endAfterLanding > 0) {
      EXPECT_FALSE(m->isOver);
      Run(c.endAfterLanding - 1);
      EXPECT_FALSE(m->isOver);
      EXPECT_TRUE(m->downList.back()->activeSelf());
      Run(1);
      EXPECT_FALSE(m->downList.back()->activeSelf());
    }
    EXPECT_TRUE(m->isOver);
    EXPECT_FALSE(m->GetObject().activeSelf());
  }
}

// An active cast through the dispatcher: the front camera at the caster's end, then following rising piece 0,
// the first peak moving it to 1 short of the aim point on the caster's side, following falling piece 0, and
// released at the landing; the phase closes with the end. A passive cast moves nothing.
TEST_F(BarrageTest, CameraOfTheLaunchedBarrages) {
  struct Case {
    int script;
    WarSide side;
    bool passive;
  };
  const std::vector<Case> cases = {
      {503, WarSide::Right, false}, {560, WarSide::Left, false}, {547, WarSide::Left, false},
      {560, WarSide::Right, true},  {503, WarSide::Left, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.script) + " " + SideName(c.side) + (c.passive ? " passive" : " active"));
    SetScript(kSkill, c.script);
    placed_.clear();
    const float before = CameraX();
    if (c.passive)
      Skills().SetPassiveSkill(c.side, kSkill);
    else
      Skills().SetSkill(c.side, kSkill);
    ASSERT_GT(RunUntil([this] { return !placed_.empty(); }), -1);
    auto* m = dynamic_cast<BarrageMaster*>(placed_.front().Get());
    ASSERT_NE(m, nullptr);
    const float sign = c.side == WarSide::Left ? -1.0f : 1.0f;
    if (c.passive) {
      for (int f = 0; f < 400 && !m->isOver; ++f) {
        Run(1);
        EXPECT_FALSE(ctrl_->isLockSkill);
        ASSERT_FLOAT_EQ(CameraX(), before) << "frame " << f;
      }
      EXPECT_TRUE(m->isOver);
      continue;
    }
    EXPECT_FLOAT_EQ(CameraX(), 32 * sign) << "the front camera at the caster's end";
    engine::Object* up = m->upList[0].Get();
    engine::Object* down = m->downList[0].Get();
    ASSERT_GT(RunUntil([up] { return up->activeSelf(); }), 0);
    EXPECT_TRUE(ctrl_->isLockSkill);
    EXPECT_EQ(ctrl_->currentSkill.Get(), up);
    const float upX = up->localPosition().x;
    Run(1);
    EXPECT_FLOAT_EQ(CameraX(), upX) << "the camera follows the rising piece";
    ASSERT_GT(RunUntil([down] { return down->activeSelf(); }), 0);
    EXPECT_FLOAT_EQ(CameraX(), m->aims[0].x + sign) << "1 short of the aim point, on the caster's side";
    EXPECT_EQ(ctrl_->currentSkill.Get(), down);
    ASSERT_GT(RunUntil([this] { return !ctrl_->isLockSkill; }), 0);
    ExpectAt(*down, m->aims[0], "released at the landing");
    // The swords end as they land; the others later.
    EXPECT_EQ(ctrl_->isSkill, !m->isOver);
    if (!m->isOver) {
      ASSERT_GT(RunUntil([m] { return m->isOver; }), 0);
    }
    EXPECT_FALSE(ctrl_->isSkill) << "the end closes the phase";
  }
}

}  // namespace
}  // namespace skilltest
