// Parallel jobs with the worker threads started ahead: every index is still covered once, within the call.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Parallel.h"

namespace {

using engine::Parallel;

TEST(Parallel, StartedWorkersCoverEveryIndexOnceWithinTheCall) {
  struct Case {
    int workers;
    int count;
    int grain;
  };
  for (const Case c : {Case{1, 1000, 16}, Case{4, 1000, 1}, Case{8, 37, 1}, Case{15, 5000, 64}}) {
    SCOPED_TRACE(c.workers);
    const int old = Parallel::SetMaxWorkers(c.workers);
    Parallel::StartWorkers();
    Parallel::StartWorkers();  // a second start changes nothing
    for (int round = 0; round < 3; ++round) {
      std::vector<std::atomic<int>> hits(static_cast<size_t>(c.count));
      Parallel::For(c.count, c.grain, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) hits[static_cast<size_t>(i)].fetch_add(1);
      });
      int wrong = 0;
      for (const std::atomic<int>& h : hits) wrong += h.load() != 1;
      EXPECT_EQ(wrong, 0);
    }
    Parallel::SetMaxWorkers(old);
  }
}

// Jobs between which the workers fall asleep, jobs from inside a job, two threads with jobs at once, and a body
// that throws: each still covers every index once and is done when For returns.
TEST(Parallel, JobsAfterSleepNestedJobsConcurrentCallersAndErrors) {
  const int old = Parallel::SetMaxWorkers(6);
  auto expectEachOnce = [](std::vector<std::atomic<int>>& hits) {
    int wrong = 0;
    for (std::atomic<int>& h : hits) wrong += h.exchange(0) != 1;
    EXPECT_EQ(wrong, 0);
  };
  std::vector<std::atomic<int>> hits(3000);
  auto mark = [&](int begin, int end) {
    for (int i = begin; i < end; ++i) hits[static_cast<size_t>(i)].fetch_add(1);
  };

  for (int round = 0; round < 3; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // long enough for idle workers to sleep
    Parallel::For(3000, 1, mark);
    expectEachOnce(hits);
  }

  Parallel::For(30, 1, [&](int begin, int end) {
    for (int outer = begin; outer < end; ++outer) {
      Parallel::For(100, 1, [&](int b, int e) { mark(outer * 100 + b, outer * 100 + e); });
    }
  });
  expectEachOnce(hits);

  std::vector<std::atomic<int>> others(3000);
  std::thread second([&] {
    for (int round = 0; round < 50; ++round) {
      Parallel::For(3000, 7, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) others[static_cast<size_t>(i)].fetch_add(1);
      });
    }
  });
  for (int round = 0; round < 50; ++round) Parallel::For(3000, 7, mark);
  second.join();
  int wrong = 0;
  for (size_t i = 0; i < hits.size(); ++i) wrong += hits[i].exchange(0) != 50 || others[i].load() != 50;
  EXPECT_EQ(wrong, 0);

  std::atomic<int> ran{0};
  EXPECT_THROW(Parallel::For(1000, 1,
                             [&](int begin, int end) {
                               ran.fetch_add(end - begin);
                               if (begin <= 500 && 500 < end) throw std::runtime_error("index 500");
                             }),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 1000);  // the other chunks still ran, and were done before For returned
  Parallel::For(3000, 1, mark);  // and the workers take the next job as usual
  expectEachOnce(hits);
  Parallel::SetMaxWorkers(old);
}

}  // namespace
