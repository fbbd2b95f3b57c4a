// The battle clock and the stratagem timers: a tick every 1800 ms only while the battle runs, the loss on
// time at 0, the troop freezes counted in ticks, the clock glyphs, and the regeneration and drain loops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WarSceneTestSupport.h"

namespace battletest {
namespace {

using WarScene::WarSceneController;
using WarScene::WarSceneView;

// Ten has its own glyph, index 10, and no digit 1 comes before it: 15 is {T, 5}, where 25 is {2,
// T, 5}. A round number from 20 up ends in the sign, so 40 is {4, T}, but 10 itself keeps its zero
// and is {T, 0}.
TEST(WarClockGlyphsTest, DigitsWithTheSignForTen) {
  constexpr int T = 10;
  struct Case {
    int time;
    std::vector<int> glyphs;
  };
  const std::vector<Case> cases = {
      {0, {0}},     {9, {9}},        {10, {T, 0}}, {11, {T, 1}},    {15, {T, 5}},
      {20, {2, T}}, {25, {2, T, 5}}, {40, {4, T}}, {99, {9, T, 9}},
  };
  for (const Case& c : cases) EXPECT_EQ(WarSceneView::ClockGlyphs(c.time), c.glyphs) << c.time;
  // Each glyph becomes one sprite tag whose index is the glyph's value, so the sign for ten is
  // sprite 10.
  EXPECT_EQ(WarSceneView::ClockText(15), "<sprite name=\"clock\" index=10><sprite name=\"clock\" index=5>");
}

TEST_F(WarSceneTest, TheClockTicksEvery1800MsOnlyWhileTheBattleRuns) {
  WarSceneController& ctrl = Open();
  EXPECT_EQ(ctrl.warTime, 99);
  EXPECT_EQ(ctrl.sceneView->timeText->text(), WarSceneView::ClockText(99));
  Run(FramesOf(1800) * 3);
  EXPECT_EQ(ctrl.warTime, 99) << "paused: no tick";

  ctrl.SetResume();
  // The extra frame carries the run safely past the first tick. It stays as slack for the next
  // run, which therefore needs no extra frame of its own.
  Run(FramesOf(1800) + 1);
  EXPECT_EQ(ctrl.warTime, 98);
  EXPECT_EQ(ctrl.sceneView->timeText->text(), WarSceneView::ClockText(98));
  Run(FramesOf(1800));
  EXPECT_EQ(ctrl.warTime, 97);

  ctrl.SetPause();
  Run(FramesOf(1800) * 2);
  EXPECT_EQ(ctrl.warTime, 97);
}

TEST_F(WarSceneTest, AtZeroThePlayerLosesOnTimeAndTheClockStops) {
  WarSceneController& ctrl = Open();
  // Two ticks from the end, with the ticks called by hand: 2 to 1 leaves the battle running, 1 to
  // 0 ends it, and the third call must not take the clock to -1.
  ctrl.warTime = 2;
  ctrl.SetResume();
  ctrl.DoTimeUpdate();
  EXPECT_FALSE(ctrl.isOver);
  ctrl.DoTimeUpdate();
  EXPECT_EQ(ctrl.warTime, 0);
  EXPECT_TRUE(ctrl.isOver);
  EXPECT_TRUE(ctrl.isPause);
  ctrl.DoTimeUpdate();
  EXPECT_EQ(ctrl.warTime, 0) << "over: no more ticks";
}

TEST_F(WarSceneTest, AFreezeLastsItsTicksAndOneStartedNearTheEndOutlastsTheBattle) {
  WarSceneController& ctrl = Open();
  ctrl.SetResume();
  ctrl.SetLeftForceLock(8);
  // The lock is checked before each tick and the count after it: 7 is left after the first tick, 0
  // after the eighth, and that last tick also lifts the lock.
  for (int tick = 1; tick <= 8; ++tick) {
    EXPECT_TRUE(ctrl.isLeftForceLock) << tick;
    ctrl.DoTimeUpdate();
    EXPECT_EQ(ctrl.leftWaitLock, 8 - tick);
  }
  EXPECT_FALSE(ctrl.isLeftForceLock);
  EXPECT_FALSE(ctrl.isRightForceLock);

  // Three ticks remain on the clock and the freeze asks for eight. The first three of the five
  // calls count, the third ends the battle, and the last two change nothing, so 8 - 3 = 5 stay on
  // the freeze.
  ctrl.warTime = 3;
  ctrl.SetRightForceLock(8);
  for (int i = 0; i < 5; ++i) ctrl.DoTimeUpdate();
  EXPECT_TRUE(ctrl.isOver);
  EXPECT_TRUE(ctrl.isRightForceLock) << "the battle ended first";
  EXPECT_EQ(ctrl.rightWaitLock, 5);
}

// Single precision, truncated: 1 - 0.99f is a little under 0.01, so speed 99 gives 39 ms.
TEST(WarPolicyPeriodTest, TheSpeedShortensThePeriod) {
  struct Case {
    int speed;
    int period;
  };
  // The periods follow 4000 * (1 - speed / 100) ms, so 75 leaves a quarter, 1000 ms. Nothing is
  // clamped here: 100 gives 0 and 120 gives -800.
  for (Case c : {Case{1, 3960}, Case{50, 2000}, Case{75, 1000}, Case{99, 39}, Case{100, 0}, Case{120, -800}})
    EXPECT_EQ(WarSceneController::PolicyPeriod(c.speed), c.period) << c.speed;
}

TEST_F(WarSceneTest, StratagemTimersRegenerateUpToTheMaximumAndDrainDownToTheFloor) {
  campaign::War& war = War();
  data::InfoBean::General& left = *war.leftGeneral;
  data::InfoBean::General& right = *war.rightGeneral;
  left.HPMax = 100;
  left.HP = 90;
  war.leftGeneralHPRecSpeed = 75;  // every 1000 ms
  war.leftGeneralHPRec = 6;
  // The drain goes 9, 6, and then stops at 5 where a plain subtraction would give 3. The
  // regeneration above goes 90, 96, and then 100 instead of 102.
  right.MP = 9;
  war.rightGeneralMPSubSpeed = 75;
  war.rightGeneralMPSub = 3;
  left.MP = 40;
  war.leftGeneralMPSubSpeed = 0;  // no timer
  war.leftGeneralMPSub = 10;
  WarSceneController& ctrl = Open();

  Run(FramesOf(3000));
  EXPECT_EQ(left.HP, 90) << "paused: nothing";
  ctrl.SetResume();
  // Taken once the battle runs and compared after five periods, so a loop that left an extra
  // handler behind at each period would show.
  const int before = ui::TimerManager::instance().handlerCount();
  Run(FramesOf(1000) + 1);
  EXPECT_EQ(left.HP, 96);
  EXPECT_EQ(right.MP, 6);
  Run(FramesOf(1000));
  EXPECT_EQ(left.HP, 100) << "capped at the maximum";
  EXPECT_EQ(right.MP, 5) << "floored at generalSubMin";
  Run(FramesOf(3000));
  EXPECT_EQ(left.HP, 100);
  EXPECT_EQ(right.MP, 5);
  EXPECT_EQ(left.MP, 40) << "speed 0 starts no timer";
  EXPECT_EQ(ui::TimerManager::instance().handlerCount(), before);

  ctrl.isOver = true;
  // Well below the maximum, so that a regeneration still at work in the two periods that follow
  // would show.
  left.HP = 50;
  Run(FramesOf(2000));
  EXPECT_EQ(left.HP, 50) << "over: nothing";
}

TEST_F(WarSceneTest, TheTimersFallSilentWithTheScene) {
  War().leftGeneralHPRecSpeed = 75;
  War().leftGeneralHPRec = 5;
  War().leftGeneral->HPMax = 100;
  War().leftGeneral->HP = 10;
  Open().SetResume();
  // An empty scene takes the battle's place. The general belongs to the campaign data and can
  // still be read afterwards; three live periods would have brought him from 10 to 25.
  engine::World::Instance().RegisterScene("Empty", [](engine::Scene&) {});
  engine::World::Instance().LoadScene("Empty");
  Run(FramesOf(3000));
  EXPECT_EQ(War().leftGeneral->HP, 10);
}

}  // namespace
}  // namespace battletest
