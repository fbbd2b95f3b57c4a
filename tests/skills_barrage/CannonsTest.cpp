// The dragon cannons and the cannon volley in a running battle: places, flights, fragments, the volley script
// frame by frame, and their ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "BarrageTestSupport.h"
#include "skills/EffectTemplates.h"

namespace skilltest {
namespace {

using campaign::WarSide;
using engine::Vec3;
using skills::HuPao;
using skills::LongPao;
using skills::LongPaoDown;
using testsupport::TweenDoneFrame;

// Casts the dragon cannons and the cannon volley and checks where their pieces stand, on which
// frame each step falls and what ends the cast. Most tests let Cast have the handler place the
// master, then read its lists and advance with Run or RunUntil; the test of odd counts places the
// master itself and calls Init. Expected frames are chained, each computed from the one before, so
// a shift early in a chain moves everything after it. Dragon cannon pieces are mirrored for the
// left side through their x scale, while the volley's pieces are not.
const char* SideName(WarSide side) { return side == WarSide::Left ? "left" : "right"; }

TEST_F(BarrageTest, DragonCannonLaunchersAndShells) {
  struct Case {
    int script;
    WarSide side;
    std::vector<Vec3> launchers;
  };
  // The left side negates x and keeps z. Script 599 has two rows: three launchers at x 34 and five
  // more at 35.5, behind them as seen from the enemy.
  const std::vector<Case> cases = {
      {560, WarSide::Left, {{-34, 0, 0.5f}, {-34, 0, 4}, {-34, 0, -4}}},
      {560, WarSide::Right, {{34, 0, 0.5f}, {34, 0, 4}, {34, 0, -4}}},
      {578, WarSide::Left, {{-34, 0, 0.5f}, {-34, 0, 3}, {-34, 0, -3}, {-34, 0, 5.5f}, {-34, 0, -5.5f}}},
      {599,
       WarSide::Right,
       {{34, 0, 0.5f},
        {34, 0, 4.5f},
        {34, 0, -4.5f},
        {35.5f, 0, 0.5f},
        {35.5f, 0, 3},
        {35.5f, 0, -3},
        {35.5f, 0, 5.5f},
        {35.5f, 0, -5.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.script) + " " + SideName(c.side));
    LongPao* m = Cast<LongPao>(c.script, c.side, true);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetObject().localScale().x, 1) << "the master itself is not mirrored";
    const float sign = c.side == WarSide::Left ? -1.0f : 1.0f;
    // The four lists run parallel: index i is one launcher, its rising shell, its falling shell
    // and its aim. The sizes are asserted first because the loop indexes all of them.
    ASSERT_EQ(m->launchers.size(), c.launchers.size());
    ASSERT_EQ(m->upList.size(), c.launchers.size());
    ASSERT_EQ(m->downList.size(), c.launchers.size());
    ASSERT_EQ(m->aims.size(), c.launchers.size());
    for (size_t i = 0; i < c.launchers.size(); ++i) {
      const Vec3 l = c.launchers[i];
      // The shells start 0.2 further along x on both sides: at -33.8 on the left, 34.2 on the right.
      const Vec3 shell{l.x + 0.2f, 0.5f, l.z};
      engine::Object& arms = m->launchers[i]->GetObject();
      ExpectAt(arms, l, "launcher " + std::to_string(i));
      ExpectAt(*m->upList[i], shell, "rising shell " + std::to_string(i));
      ExpectAt(*m->downList[i], shell, "falling shell " + std::to_string(i));
      // Both shells wait switched off at the same start point; the launch switches on the rising
      // one.
      EXPECT_FALSE(m->upList[i]->activeSelf());
      EXPECT_FALSE(m->downList[i]->activeSelf());
      // Since the master keeps scale 1, the launcher and the two shells must each carry the side's
      // sign themselves.
      for (engine::Object* o : {&arms, m->upList[i].Get(), m->downList[i].Get()})
        EXPECT_EQ(o->localScale().x, sign) << o->name();
      auto* down = m->downList[i]->GetBehaviour<LongPaoDown>();
      ASSERT_NE(down, nullptr);
      // Fragments and explosions pair up by index: fragment k gives way to explosion k.
      EXPECT_EQ(down->suiList.size(), 4u);
      ASSERT_EQ(down->explosionList.size(), 4u);
      for (const auto& e : down->explosionList) {
        EXPECT_EQ(e->sceneCtrl.Get(), ctrl_.Get()) << "every explosion hits for the battle";
        EXPECT_TRUE(e->withFire);
        EXPECT_EQ(e->side, c.side);
      }
    }
  }
}

// One cast of three cannons with shell 0 aimed at x -10 (or 10 on the left), followed to its end.
TEST_F(BarrageTest, DragonCannonFlightFragmentsAndEnd) {
  for (WarSide side : {WarSide::Right, WarSide::Left}) {
    SCOPED_TRACE(SideName(side));
    const float sign = side == WarSide::Left ? -1.0f : 1.0f;
    LongPao* m = Cast<LongPao>(560, side, true);
    ASSERT_NE(m, nullptr);
    engine::Handle<LongPao> h(m);
    const Vec3 aim{-10 * sign, 0, 1.5f};
    // Replaces the placed aims before a shell has launched, so the landing point is known and
    // shared by all three.
    for (Vec3& a : m->aims) a = aim;
    engine::Object& up = *m->upList[0];
    engine::Object& down = *m->downList[0];
    // Read before the launch, as the rise moves this shell away from its start.
    const float startX = up.localPosition().x;

    ui::MagicAnimator& launcher = *m->launchers[0];
    // The result is the number of frames stepped and serves as the zero point for the frames
    // computed below.
    const int launch = RunUntil([&up] { return up.activeSelf(); });
    ASSERT_GT(launch, 0);
    EXPECT_FALSE(launcher.isPlaying()) << "the shell rises when its launcher's pass ends";
    // The rise starts on the launch frame itself. The fall starts on the frame after the peak and
    // the fragments on the frame after the landing, hence the + 1 in the next two lines.
    const int peak = TweenDoneFrame(launch, LongPao::kRise);
    const int land = TweenDoneFrame(peak + 1, LongPao::kFall);
    const int fragments = TweenDoneFrame(land + 1, LongPao::kFragmentSeconds);

    // The computed frames count from the cast, so each run covers the difference to the frame
    // already reached.
    Run(peak - launch);
    // (34.2 - 10) / 2 = 12.1 on the right; mirrored on the left.
    ExpectAt(down, {(startX + aim.x) * 0.5f, 5, 0.5f}, "peak");
    // The figure 12.1 belongs to the right side only: a left shell starts at -33.8 and peaks at
    // (-33.8 + 10) / 2 = -11.9.
    if (side == WarSide::Right) {
      EXPECT_NEAR((startX + aim.x) * 0.5f, 12.1f, 1e-4);
    }
    EXPECT_FALSE(up.activeSelf());
    EXPECT_TRUE(down.activeSelf());
    Run(land - peak);
    ExpectAt(down, aim, "landing");
    auto* shell = down.GetBehaviour<LongPaoDown>();
    // Landing hides only the shell's image; the object has to stay active because the fragments
    // move as its children.
    EXPECT_FALSE(shell->mainGo->activeSelf());
    EXPECT_TRUE(down.activeSelf()) << "the shell's trigger stays";
    for (const auto& sui : shell->suiList) EXPECT_TRUE(sui->activeSelf());
    // Stops one frame short, so that the single frame after it pins the exact moment at which
    // fragments turn into explosions.
    Run(fragments - land - 1);
    for (const auto& sui : shell->suiList) EXPECT_TRUE(sui->activeSelf()) << "still flying";
    Run(1);
    for (size_t k = 0; k < 4; ++k) {
      const Vec3 tip = LongPao::kFragmentPaths[k].back();
      engine::Object& sui = *shell->suiList[k];
      ExpectAt(sui, tip, "fragment " + std::to_string(k));
      // The tip is local to the shell, whose x scale is the side's sign. A tip at local x 2 would
      // lie at -10 + 2 = -8 for the right and at 10 - 2 = 8 for the left.
      EXPECT_NEAR(sui.position().x, aim.x + sign * tip.x, 1e-4) << "fragment " << k << " mirrored with its shell";
      EXPECT_FALSE(sui.activeSelf());
      EXPECT_TRUE(shell->explosionList[k]->GetObject().activeSelf());
    }
    // Every shell lands together; the end comes with the last shell's fourth explosion, not before.
    engine::Object& last = m->downList.back()->GetBehaviour<LongPaoDown>()->explosionList[3]->GetObject();
    // Also stops on isOver, so an end that came too early would leave the explosion active and
    // fail the next check.
    ASSERT_GT(RunUntil([&last, m] { return !last.activeSelf() || m->isOver; }), 0);
    EXPECT_FALSE(last.activeSelf());
    EXPECT_TRUE(m->isOver);
    EXPECT_FALSE(m->GetObject().activeSelf());
  }
}

TEST_F(BarrageTest, OnlyTheLastShellEndsTheCannons) {
  LongPao* m = Cast<LongPao>(578, WarSide::Right, true);
  ASSERT_NE(m, nullptr);
  // Launchers switched off never launch: the landings below are the only ones.
  for (auto& l : m->launchers) l->GetObject().SetActive(false);
  // Leaves out the last shell: of the five, the first four land here with the flag false.
  for (size_t i = 0; i + 1 < m->downList.size(); ++i) {
    m->downList[i]->SetActive(true);
    m->OnDownOver(*m->downList[i]->GetBehaviour<LongPaoDown>(), false);
  }
  // As many frames as the last shell is given below, so the wait is long enough to expose a wrong
  // end.
  Run(120);
  EXPECT_FALSE(m->isOver);
  m->downList.back()->SetActive(true);
  // The flag marks the last shell; the master ends through this landing, not by counting the
  // shells that are down.
  m->OnDownOver(*m->downList.back()->GetBehaviour<LongPaoDown>(), true);
  EXPECT_GT(RunUntil([m] { return m->isOver; }, 120), 0);
}

TEST_F(BarrageTest, CountsOutsideTheTablesEndTheCast) {
  struct Case {
    const char* name;
    int script;
    std::function<void(skills::SkillItem&)> init;
    int endFrames;  // frames until the end (0: at once)
  };
  // The frame on which the volley's main image is fully grown. With 22 cannons the image still
  // appears and grows, so the end comes kEndFrames after this frame rather than at once.
  const int grown = 15 + testsupport::TweenSteps(HuPao::kGrowSeconds) - 1;
  // Each static_cast holds only because the script beside it places that type of master; change
  // the two together.
  const std::vector<Case> cases = {
      {"4 dragon cannons", 560, [](skills::SkillItem& m) { static_cast<LongPao&>(m).Init(4, true); }, 0},
      {"9 swords", 503, [](skills::SkillItem& m) { static_cast<skills::Jian&>(m).Init(9, true); }, 0},
      {"no rock", 547, [](skills::SkillItem& m) { static_cast<skills::LuoShi&>(m).Init(0, true); }, 0},
      {"no rising sword", 561, [](skills::SkillItem& m) { static_cast<skills::ShenJian&>(m).Init({}, 0); }, 0},
      {"22 cannons", 508, [](skills::SkillItem& m) { static_cast<HuPao&>(m).Init({}, 22, true); },
       grown + HuPao::kEndFrames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScript(kSkill, c.script);
    // Placed without Cast, because the handler would call Init with its own valid count.
    engine::Object* go = Skills().InstantiateMagic(*Skills().GetPrefab(kSkill), WarSide::Right, false, kSkill);
    skills::SkillItem* m = Skills().Place(*go, WarSide::Right);
    ASSERT_NE(m, nullptr);
    // Opens the phase by hand; otherwise the closing check at the end would pass without a report.
    // It must precede Init, which in most of these cases ends the cast before it returns.
    ctrl_->isSkill = true;
    c.init(*m);
    if (c.endFrames > 0) {
      // Checks one frame before the end and then the end itself, so being late or early by a frame
      // fails.
      Run(c.endFrames - 1);
      EXPECT_FALSE(m->isOver);
      Run(1);
    }
    EXPECT_TRUE(m->isOver);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(ctrl_->isSkill) << "its report closes the phase";
  }
}

TEST_F(BarrageTest, CannonVolleyPlaces) {
  struct Case {
    int script;
    WarSide side;
    int num;
    float spread;
  };
  const std::vector<Case> cases = {{508, WarSide::Right, 21, 3},
                                   {508, WarSide::Left, 21, 3},
                                   {519, WarSide::Right, 34, 3.5f},
                                   {531, WarSide::Right, 50, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.num) + " " + SideName(c.side));
    const Vec3 general = Skills().GetMinePos(c.side);
    HuPao* m = Cast<HuPao>(c.script, c.side, true);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->fireList.size(), static_cast<size_t>(c.num));
    ASSERT_EQ(m->explosionList.size(), static_cast<size_t>(c.num));
    ExpectAt(*m->mainSprite, {general.x, -1, general.z}, "main image");
    float widest = 0;
    for (int i = 0; i < c.num; ++i) {
      engine::Object& cannon = m->fireList[static_cast<size_t>(i)]->GetObject();
      const Vec3 p = cannon.localPosition();
      // Both offsets must reach 1.5, so the cannons stand in four squares diagonal to the general
      // and the strips straight along x and z stay free. With spread 3, offsets of -2.2 and 1.7
      // pass, while 2.2 and 0.4 fail.
      for (float d : {p.x - general.x, p.z - general.z}) {
        EXPECT_GE(std::abs(d), 1.5f - 1e-4) << "cannon " << i;
        EXPECT_LE(std::abs(d), c.spread + 1e-4) << "cannon " << i;
        widest = std::max(widest, std::abs(d));
      }
      EXPECT_FLOAT_EQ(p.y, -0.5f);
      EXPECT_EQ(cannon.localScale().x, 1) << "nothing of the volley is mirrored";
      EXPECT_FALSE(cannon.activeSelf());
      ExpectAt(m->explosionList[static_cast<size_t>(i)]->GetObject(), p, "explosion " + std::to_string(i));
    }
    // The upper bound of 4 would also hold for the 3.5 spread of 34 cannons; of the 100 offsets
    // here at least one must lie beyond it.
    if (c.num == 50) {
      EXPECT_GT(widest, 3.5f) << "the widest spread is used";
    }
  }
}

TEST_F(BarrageTest, CannonVolleyScript) {
  struct Case {
    int script;
    std::vector<std::pair<int, int>> groups;
  };
  // Inclusive index ranges, each group one cannon smaller than the one before: 8 + 7 + 6 = 21, 10
  // + 9 + 8 + 7 = 34 and 12 + 11 + 10 + 9 + 8 = 50.
  const std::vector<Case> cases = {
      {508, {{0, 7}, {8, 14}, {15, 20}}},
      {519, {{0, 9}, {10, 18}, {19, 26}, {27, 33}}},
      {531, {{0, 11}, {12, 22}, {23, 32}, {33, 41}, {42, 49}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    HuPao* m = Cast<HuPao>(c.script, WarSide::Right, true);
    ASSERT_NE(m, nullptr);
    const size_t n = m->fireList.size();
    ASSERT_EQ(static_cast<int>(n), c.groups.back().second + 1);
    // Holds the first frame on which each event was seen, or -1 for not yet; `exploded` counts
    // plays instead.
    std::vector<int> shown(n, -1), fired(n, -1), exploded(n, 0);
    std::vector<bool> explosionWasOn(n, false);
    int mainOn = -1, mainOff = -1, end = -1;
    for (int f = 1; f <= 400 && end < 0; ++f) {
      Run(1);
      if (mainOn < 0 && m->mainSprite->activeSelf()) mainOn = f;
      if (mainOn > 0 && mainOff < 0 && !m->mainSprite->activeSelf()) {
        mainOff = f;
        // The scale is read on the frame the image vanishes, which shows that it had grown fully
        // by then.
        EXPECT_NEAR(m->mainSprite->localScale().x, HuPao::kGrowScale, 1e-4);
      }
      for (size_t i = 0; i < n; ++i) {
        ui::MagicAnimator& cannon = *m->fireList[i];
        if (shown[i] < 0 && cannon.GetObject().activeSelf()) shown[i] = f;
        // A waiting cannon loops its animation and firing turns the loop off. The test on `shown`
        // keeps a cannon that has not appeared from counting as fired.
        if (fired[i] < 0 && shown[i] > 0 && !cannon.Loop()) fired[i] = f;
        const bool on = m->explosionList[i]->GetObject().activeSelf();
        // Counts changes from off to on, so an explosion that stays on for many frames counts once
        // and a replay would give 2.
        if (on && !explosionWasOn[i]) ++exploded[i];
        explosionWasOn[i] = on;
      }
      if (m->isOver) end = f;
    }
    EXPECT_EQ(mainOn, HuPao::kShowDelayFrames);
    EXPECT_EQ(mainOff, TweenDoneFrame(mainOn + HuPao::kGrowDelayFrames, HuPao::kGrowSeconds));
    int expectFirst = mainOff;
    // For script 508 with the image gone at frame F, cannons 0 to 7 appear at F to F + 7 and all
    // fire at F + 8; cannon 8 appears kGroupGapFrames after that.
    for (const auto& [first, last] : c.groups) {
      SCOPED_TRACE("group " + std::to_string(first) + "-" + std::to_string(last));
      for (int i = first; i <= last; ++i) {
        EXPECT_EQ(shown[static_cast<size_t>(i)], expectFirst + (i - first)) << "one cannon a frame, cannon " << i;
        EXPECT_EQ(fired[static_cast<size_t>(i)], expectFirst + (last - first) + 1) << "the group fires together";
      }
      expectFirst = fired[static_cast<size_t>(last)] + HuPao::kGroupGapFrames;
    }
    const int lastFire = fired[n - 1];
    // The end is timed from the last group's shot alone, whatever is still playing.
    EXPECT_EQ(end, lastFire + HuPao::kEndFrames);
    EXPECT_FALSE(m->GetObject().activeSelf());
    // The last group's cannons had not finished their pass: the end does not wait for them.
    const auto& [lastFirst, lastLast] = c.groups.back();
    int stillPlaying = 0;
    for (int i = lastFirst; i <= lastLast; ++i)
      stillPlaying += m->fireList[static_cast<size_t>(i)]->GetObject().activeSelf() ? 1 : 0;
    // All of the last group must still be active, for script 508 the six cannons 15 to 20.
    EXPECT_EQ(stillPlaying, lastLast - lastFirst + 1);
    // Each explosion plays at most once; those of the first group have played by then.
    for (size_t i = 0; i < n; ++i) EXPECT_LE(exploded[i], 1) << "explosion " << i;
    for (int i = c.groups[0].first; i <= c.groups[0].second; ++i)
      EXPECT_EQ(exploded[static_cast<size_t>(i)], 1) << "explosion " << i;
  }
}

}  // namespace
}  // namespace skilltest
