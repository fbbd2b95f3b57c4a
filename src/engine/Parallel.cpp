#include "engine/Parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// An idle worker keeps looking for the next job this long, first spinning and then yielding its core, before it
// sleeps: steps that follow one another (a frame's crowd step and its tree, a benchmark's loop) find the workers
// awake, and a game that does nothing parallel for a while costs no core.
constexpr auto kSpinTime = std::chrono::microseconds(50);
constexpr auto kYieldTime = std::chrono::microseconds(250);

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Set on the pool's threads, and on a caller while it runs a job: a For from inside a job runs inline.
thread_local bool tInsideJob = false;

// A fixed set of worker threads that take the jobs of For together with the calling thread.
//
// A job is a range [0, count) cut into chunks. The chunk counter `next_` carries the job's number in its high
// half, so a worker that comes late to a job (or to one that is already over) claims nothing of another; the
// caller waits until every index is done, not until every worker has seen the job, so workers that are asleep
// never hold a short job up. The job's fields are written only while no job is open.
class Pool {
 public:
  explicit Pool(int workers) {
    const int threads = std::max(0, workers - 1);  // the caller is a worker too
    threads_.reserve(static_cast<size_t>(threads));
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { WorkerLoop(); });
  }

  ~Pool() {
    stop_.store(true, std::memory_order_seq_cst);
    epoch_.fetch_add(1, std::memory_order_seq_cst);
    WakeSleepers();
    for (std::thread& t : threads_) t.join();
  }

  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  int Threads() const { return static_cast<int>(threads_.size()); }
  int Workers() const { return Threads() + 1; }

  // Waits until every worker thread runs (at most a short while).
  void WaitStarted() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(100);
    while (started_.load(std::memory_order_acquire) < Threads() && Clock::now() < deadline) {
      std::this_thread::yield();
    }
  }

  // Runs body over [0, count), on the workers and here; returns when all are done. Each claim takes 1 / share
  // of what is left, at least grain: large pieces first, and small ones at the end, which an idle worker
  // takes over from a busy one. False when another thread's job is running: the caller then runs the body
  // itself.
  bool Run(int count, int grain, int share, const std::function<void(int, int)>& body) {
    std::unique_lock lock(runMutex_, std::try_to_lock);
    if (!lock.owns_lock()) return false;

    const uint32_t job = epoch_.load(std::memory_order_relaxed) + 1;
    body_.store(&body, std::memory_order_relaxed);
    count_.store(count, std::memory_order_relaxed);
    grain_.store(grain, std::memory_order_relaxed);
    share_.store(share, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    error_ = nullptr;
    next_.store(static_cast<uint64_t>(job) << 32, std::memory_order_release);
    epoch_.store(job, std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) > 0) WakeSleepers();

    tInsideJob = true;
    Work(job);
    tInsideJob = false;

    // Every claimed chunk is finished by whoever claimed it; wait for the others' last chunks.
    for (int spins = 0; done_.load(std::memory_order_acquire) < count; ++spins) {
      if (spins < 4096) {
        CpuRelax();
      } else {
        std::this_thread::yield();
      }
    }
    // Close the job before its fields change: a late claim fails from here on.
    next_.exchange(0, std::memory_order_acq_rel);
    if (error_) std::rethrow_exception(error_);
    return true;
  }

 private:
  void WorkerLoop() {
    tInsideJob = true;
    started_.fetch_add(1, std::memory_order_release);
    uint32_t seen = epoch_.load(std::memory_order_acquire);
    for (;;) {
      seen = WaitForJob(seen);
      if (stop_.load(std::memory_order_acquire)) return;
      Work(seen);
    }
  }

  // Returns the number of a job newer than seen, or any number once the pool stops (a thread that starts after
  // the stop has never seen a job).
  uint32_t WaitForJob(uint32_t seen) {
    const auto start = Clock::now();
    for (int spins = 0;; ++spins) {
      const uint32_t now = epoch_.load(std::memory_order_acquire);
      if (now != seen || stop_.load(std::memory_order_acquire)) return now;
      if ((spins & 63) != 63) {
        CpuRelax();
        continue;
      }
      const auto idle = Clock::now() - start;
      if (idle < kSpinTime) continue;
      if (idle < kYieldTime) {
        std::this_thread::yield();
        continue;
      }
      // Asleep until a job comes: the count is raised before the last look at the job number, and the caller
      // looks at the count after it has set the number, so one of the two always sees the other.
      std::unique_lock lock(sleepMutex_);
      sleepers_.fetch_add(1, std::memory_order_seq_cst);
      while (epoch_.load(std::memory_order_seq_cst) == seen && !stop_.load(std::memory_order_seq_cst)) {
        wakeUp_.wait(lock);
      }
      sleepers_.fetch_sub(1, std::memory_order_seq_cst);
      return epoch_.load(std::memory_order_acquire);
    }
  }

  void WakeSleepers() {
    { std::lock_guard lock(sleepMutex_); }
    wakeUp_.notify_all();
  }

  // Claims and runs chunks of job number `job` until none is left.
  void Work(uint32_t job) {
    const std::function<void(int, int)>* body = body_.load(std::memory_order_relaxed);
    const int count = count_.load(std::memory_order_relaxed);
    const int grain = grain_.load(std::memory_order_relaxed);
    const int share = share_.load(std::memory_order_relaxed);
    uint64_t claim = next_.load(std::memory_order_acquire);
    for (;;) {
      if (static_cast<uint32_t>(claim >> 32) != job) return;  // over, or another job's
      const int begin = static_cast<int>(claim & 0xffffffffu);
      if (begin >= count) return;
      const int end = std::min(count, begin + std::max(grain, (count - begin) / share));
      if (!next_.compare_exchange_weak(claim, (claim & ~uint64_t{0xffffffffu}) | static_cast<uint32_t>(end),
                                       std::memory_order_acq_rel, std::memory_order_acquire)) {
        continue;  // claim now holds the current value
      }
      try {
        (*body)(begin, end);
      } catch (...) {
        std::lock_guard errorLock(errorMutex_);
        if (!error_) error_ = std::current_exception();
      }
      done_.fetch_add(end - begin, std::memory_order_release);
      claim = next_.load(std::memory_order_acquire);
    }
  }

  std::vector<std::thread> threads_;
  std::mutex runMutex_;
  std::atomic<const std::function<void(int, int)>*> body_{nullptr};
  std::atomic<int> count_{0};
  std::atomic<int> grain_{1};
  std::atomic<int> share_{1};
  std::exception_ptr error_;
  std::mutex errorMutex_;
  std::atomic<int> started_{0};
  std::atomic<bool> stop_{false};
  std::mutex sleepMutex_;
  std::condition_variable wakeUp_;
  // Each on its own cache line: the workers poll the job number, claim from the counter, count what they have
  // done and, before they sleep, themselves.
  alignas(64) std::atomic<uint32_t> epoch_{0};
  alignas(64) std::atomic<uint64_t> next_{0};
  alignas(64) std::atomic<int> done_{0};
  alignas(64) std::atomic<int> sleepers_{0};
};

struct ParallelState {
  std::mutex mutex;
  int maxWorkers = 0;
  std::shared_ptr<Pool> pool;
};

ParallelState& State() {
  static ParallelState state;
  return state;
}

// The cap in force (the state's mutex held): the one set, or the machine's thread count.
int WorkerCap(const ParallelState& s) {
  return s.maxWorkers > 0 ? s.maxWorkers : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The pool for the current cap, started on first use; none for a single worker. Shared, so that a cap change
// while a job runs lets the old pool finish that job.
std::shared_ptr<Pool> CurrentPool() {
  ParallelState& s = State();
  std::lock_guard lock(s.mutex);
  const int workers = WorkerCap(s);
  if (workers > 1 && !s.pool) s.pool = std::make_shared<Pool>(workers);
  return s.pool;
}

}  // namespace

void Parallel::For(int count, int grain, const std::function<void(int, int)>& body) {
  if (count <= 0) return;
  grain = std::max(1, grain);
  if (count <= grain || tInsideJob) {
    body(0, count);
    return;
  }
  const std::shared_ptr<Pool> pool = CurrentPool();
  if (!pool || !pool->Run(count, grain, 2 * pool->Workers(), body)) body(0, count);
}

void Parallel::StartWorkers() {
  const std::shared_ptr<Pool> pool = CurrentPool();
  if (pool) pool->WaitStarted();
}

int Parallel::SetMaxWorkers(int workers) {
  std::shared_ptr<Pool> old;
  int previous = 0;
  {
    ParallelState& s = State();
    std::lock_guard lock(s.mutex);
    previous = s.maxWorkers;
    s.maxWorkers = std::max(0, workers);
    old = std::move(s.pool);
  }
  return previous;  // the old threads stop as the last holder lets go of their pool
}

int Parallel::MaxWorkers() {
  ParallelState& s = State();
  std::lock_guard lock(s.mutex);
  return WorkerCap(s);
}

}  // namespace engine
