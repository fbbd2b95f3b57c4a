// Parallel jobs with the worker threads started ahead: every index is still covered once, within the call.
#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
