// The timer service on the virtual clock: one-shots, loops, frame timers, covers, removals during a scan,
// errors, and callbacks of objects that are gone.
#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "ui/hub/TimerManager.h"

namespace {

using ui::Handler;
using ui::TimerManager;

class TimerTest : public frametest::FrameworkTest {
 protected:
  // One frame as the hub drives it: the clocks advance, then one scan.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      app.Step(1);
      Timers().AdvanceTime();
    }
  }
  // The frame at which the clock first reaches the time (frame k ends at k * 1000 / 60 ms).
  static int FrameAt(int ms) { return (ms * 60 + 999) / 1000; }

  std::vector<std::string> calls;
  Handler<> Note(std::string label) {
    return Handler<>([this, label] { calls.push_back(label); });
  }
};

TEST_F(TimerTest, OneShotsInMillisecondsAndFramesRunOnceWhenDue) {
  struct Case {
    bool frames;
    int delay;
    int dueFrame;  // the driven frame in which it runs, registered at time 0
  };
  // Frame k ends at k * 1000 / 60 ms: 500 ms is reached in frame 30, 1800 ms in frame 108.
  const Case cases[] = {{false, 500, 30}, {false, 1, 1}, {false, 1800, 108}, {true, 1, 1}, {true, 7, 7}};
  std::vector<int> ranAt(std::size(cases), 0);
  std::vector<int> runs(std::size(cases), 0);
  int frame = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    Handler<> f([&, i] {
      ++runs[i];
      ranAt[i] = frame;
    });
    if (cases[i].frames)
      Timers().DoFrameOnce(cases[i].delay, f);
    else
      Timers().DoOnce(cases[i].delay, f);
  }
  for (frame = 1; frame <= 120; ++frame) Frame();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ranAt[i], cases[i].dueFrame) << (cases[i].frames ? "frames " : "ms ") << cases[i].delay;
    EXPECT_EQ(runs[i], 1);
  }
  EXPECT_EQ(Timers().handlerCount(), 0);
}

TEST_F(TimerTest, ADelayOfZeroOrLessRunsAtOnceAndRegistersNothing) {
  for (int delay : {0, -5}) {
    calls.clear();
    EXPECT_EQ(Timers().create(false, true, false, delay, Note("loop")), TimerManager::Created::RanAtOnce);
    Timers().DoFrameOnce(delay, Note("once"));
    EXPECT_EQ(calls, (std::vector<std::string>{"loop", "once"}));
    Frame(120);
    EXPECT_EQ(calls.size(), 2u) << "delay " << delay;
    EXPECT_EQ(Timers().handlerCount(), 0);
  }
  EXPECT_EQ(Timers().create(false, false, false, 100, Handler<>()), TimerManager::Created::Nothing);
  EXPECT_EQ(Timers().handlerCount(), 0);
}

TEST_F(TimerTest, ATwiceRegisteredOneShotRunsOnceAndTakesBothRegistrationsAway) {
  Handler<> f = Note("f");
  Timers().DoOnce(500, f, false);
  Timers().DoOnce(500, f, false);
  EXPECT_EQ(Timers().handlerCount(), 2);
  Frame(FrameAt(500));
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(Timers().handlerCount(), 0);
}

TEST_F(TimerTest, CoverReplacesALoopAndMovesItToTheEndWithoutCoverBothRun) {
  // Covered at 600 ms: one handler, next due at 1600 ms, behind the one registered in between.
  Handler<> f = Note("f");
  Handler<> other = Note("other");
  Timers().DoLoop(1000, f, true);
  Timers().DoLoop(5000, other);
  Frame(FrameAt(600));
  Timers().DoLoop(1000, f, true);
  EXPECT_EQ(Timers().handlerCount(), 2);
  Frame(FrameAt(1000) - FrameAt(600));
  EXPECT_TRUE(calls.empty()) << "the first schedule is gone";
  Frame(FrameAt(1600) - FrameAt(1000));
  EXPECT_EQ(calls, (std::vector<std::string>{"f"}));

  // Not covered: two handlers of one callback, two calls per period.
  Timers().RemoveAllHandler();
  calls.clear();
  int64_t start = Timers().currentTime();
  Timers().DoLoop(1000, f, false);
  Timers().DoLoop(1000, f, false);
  EXPECT_EQ(Timers().handlerCount(), 2);
  while (Timers().currentTime() < start + 3000) Frame();
  EXPECT_EQ(calls.size(), 6u);
}

TEST_F(TimerTest, LoopsKeepTheirScheduleAndCatchUpAfterALongFrame) {
  Handler<> f = Note("f");
  int64_t start = Timers().currentTime();
  Timers().DoLoop(1000, f);
  // The hub drives nothing for a while: one scan then sees three periods passed.
  app.Step(FrameAt(3400));
  Timers().AdvanceTime();
  EXPECT_EQ(calls.size(), 3u);
  // The period runs from the scheduled times: the next call is at start + 4000, not 1000 after the catch-up.
  while (Timers().currentTime() < start + 4000) Frame();
  EXPECT_EQ(calls.size(), 4u);
  Frame(FrameAt(1000) - 1);
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(TimerTest, AFrameLoopOfOneRunsInEveryDrivenFrame) {
  Handler<> f = Note("f");
  Timers().DoFrameLoop(1, f);
  Frame(5);
  EXPECT_EQ(calls.size(), 5u);
  // Frames the hub does not drive do not count.
  app.Step(10);
  Frame();
  EXPECT_EQ(calls.size(), 6u);
}

TEST_F(TimerTest, CallbacksCarryTheirArguments) {
  std::vector<std::string> got;
  Handler<int, std::string> two([&](int n, std::string s) { got.push_back(std::to_string(n) + s); });
  Handler<int, int, int> three([&](int a, int b, int c) { got.push_back(std::to_string(a + b + c)); });
  Timers().DoFrameOnce(1, two, false, 7, "甲");
  Timers().DoFrameLoop(2, three, false, 1, 2, 3);
  Frame(4);
  EXPECT_EQ(got, (std::vector<std::string>{"7甲", "6", "6"}));
}

TEST_F(TimerTest, RemovalsDuringAScan) {
  // A loop that removes itself runs once, however many periods were overdue.
  Handler<> self;
  self = Handler<>([&] {
    calls.push_back("self");
    Timers().RemoveHandler(self);
  });
  Timers().DoLoop(100, self);
  app.Step(60);
  Timers().AdvanceTime();
  EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
  EXPECT_EQ(Timers().handlerCount(), 0);

  // A one-shot that removes a handler in front of it: the handlers behind it are still examined this frame.
  calls.clear();
  Handler<> first = Note("first");
  Handler<> last = Note("last");
  Handler<> remover([&] {
    calls.push_back("remover");
    Timers().RemoveHandler(first);
  });
  Timers().DoFrameLoop(10, first);
  Timers().DoFrameOnce(1, remover);
  Timers().DoFrameOnce(1, last);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "last"}));
  EXPECT_EQ(Timers().handlerCount(), 0);

  // A handler removed by an earlier one in the same scan never runs.
  calls.clear();
  Handler<> victim = Note("victim");
  Handler<> killer([&] { Timers().RemoveHandler(victim); });
  Timers().DoFrameOnce(1, killer);
  Timers().DoFrameOnce(1, victim);
  Frame(3);
  EXPECT_TRUE(calls.empty());

  // Removing everything from a callback ends the scan.
  Handler<> wipe([&] {
    calls.push_back("wipe");
    Timers().RemoveAllHandler();
  });
  Timers().DoFrameOnce(1, wipe);
  Timers().DoFrameOnce(1, Note("after"));
  Frame(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"wipe"}));
}

TEST_F(TimerTest, AHandlerAddedDuringAScanFirstRunsALaterFrame) {
  Handler<> late = Note("late");
  Handler<> adder([&] {
    calls.push_back("adder");
    Timers().DoFrameOnce(1, late);
  });
  Timers().DoFrameOnce(1, adder);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late"}));
}

TEST_F(TimerTest, AThrowingCallbackEndsTheScanAndTheOthersRunNextFrame) {
  int loops = 0;
  Handler<> bad([&] {
    ++loops;
    throw std::runtime_error("bad timer");
  });
  Handler<> good = Note("good");
  Timers().DoFrameLoop(2, bad);
  Timers().DoFrameOnce(2, good);
  Frame();
  app.Step(1);
  EXPECT_THROW(Timers().AdvanceTime(), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"good"}));
  EXPECT_EQ(loops, 1) << "the loop that threw had already moved on to its next period";
  app.Step(1);
  EXPECT_THROW(Timers().AdvanceTime(), std::runtime_error);
  EXPECT_EQ(loops, 2);
}

class Ticker : public engine::Behaviour {
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
  void Other() {}
};

TEST_F(TimerTest, BoundMethodsAreOneCallbackAndGoQuietWithTheirObject) {
  engine::Object* o = engine::Object::Create("ticker");
  Ticker* t = o->AddBehaviour<Ticker>();
  Ticker* u = o->AddBehaviour<Ticker>();
  EXPECT_EQ(Handler<>::Bind(t, &Ticker::Tick), Handler<>::Bind(t, &Ticker::Tick));
  EXPECT_FALSE(Handler<>::Bind(t, &Ticker::Tick) == Handler<>::Bind(t, &Ticker::Other));
  EXPECT_FALSE(Handler<>::Bind(t, &Ticker::Tick) == Handler<>::Bind(u, &Ticker::Tick));

  Timers().DoFrameLoop(1, Handler<>::Bind(t, &Ticker::Tick), true);
  Timers().DoFrameLoop(1, Handler<>::Bind(t, &Ticker::Tick), true);
  EXPECT_EQ(Timers().handlerCount(), 1);
  Frame(3);
  EXPECT_EQ(t->ticks, 3);
  Timers().RemoveHandler(Handler<>::Bind(t, &Ticker::Tick));
  EXPECT_EQ(Timers().handlerCount(), 0);

  Timers().DoFrameLoop(1, Handler<>::Bind(u, &Ticker::Tick));
  engine::Object::Destroy(o);
  Frame(3);  // the loop outlives the object and does nothing
  EXPECT_EQ(Timers().handlerCount(), 1);
}

TEST_F(TimerTest, RemovedRecordsAreReusedAfterASecondWhileTheHubRuns) {
  Handler<> f = Note("f");
  Timers().DoOnce(100, f);
  Timers().RemoveHandler(f);
  EXPECT_EQ(Timers().poolCount(), 1);
  Timers().DoOnce(100, f);
  EXPECT_EQ(Timers().poolCount(), 0) << "the pooled record was taken";

  Timers().SetDeferPoolReturns(true);
  Timers().RemoveAllHandler();
  EXPECT_EQ(Timers().poolCount(), 0);
  EXPECT_EQ(Timers().returningCount(), 1);
  Frame(59);
  EXPECT_EQ(Timers().poolCount(), 0);
  Frame(2);
  EXPECT_EQ(Timers().poolCount(), 1);
}

}  // namespace
