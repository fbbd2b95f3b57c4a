#include "engine/Parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>

namespace engine {
namespace {

struct ParallelState {
  std::mutex mutex;
  int maxWorkers = 0;
  std::unique_ptr<tbb::task_arena> arena;
};

ParallelState& State() {
  static ParallelState state;
  return state;
}

tbb::task_arena& Arena() {
  ParallelState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.arena) {
    int workers = s.maxWorkers > 0 ? s.maxWorkers : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    s.arena = std::make_unique<tbb::task_arena>(workers);
  }
  return *s.arena;
}

}  // namespace

void Parallel::For(int count, int grain, const std::function<void(int, int)>& body) {
  if (count <= 0) return;
  grain = std::max(1, grain);
  if (count <= grain || MaxWorkers() == 1) {
    body(0, count);
    return;
  }
  Arena().execute([&] {
    tbb::parallel_for(tbb::blocked_range<int>(0, count, static_cast<size_t>(grain)),
                      [&](const tbb::blocked_range<int>& r) { body(r.begin(), r.end()); });
  });
}

void Parallel::StartWorkers() {
  const int workers = MaxWorkers();
  if (workers <= 1) return;
  tbb::task_arena& arena = Arena();
  arena.initialize();
  // One task per thread, each held until all have arrived (or a short while has passed, should the library
  // grant fewer threads), so that every worker thread has been created and has joined the arena.
  std::atomic<int> arrived{0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  arena.execute([&] {
    tbb::parallel_for(
        0, workers, 1,
        [&](int) {
          arrived.fetch_add(1, std::memory_order_relaxed);
          while (arrived.load(std::memory_order_relaxed) < workers && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
          }
        },
        tbb::simple_partitioner());
  });
}

int Parallel::SetMaxWorkers(int workers) {
  ParallelState& s = State();
  std::lock_guard lock(s.mutex);
  int old = s.maxWorkers;
  s.maxWorkers = std::max(0, workers);
  s.arena.reset();
  return old;
}

int Parallel::MaxWorkers() {
  ParallelState& s = State();
  std::lock_guard lock(s.mutex);
  return s.maxWorkers > 0 ? s.maxWorkers : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace engine
