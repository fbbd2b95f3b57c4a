// Timing of the avoidance step: the classic circle crossing at any size, and one battle-sized crowd.
//
//   crowd_bench [--scenario circle|battle] [--agents N] [--steps S] [--workers W] [--repeat R] [--positions]
//
// circle: N agents (default 250) evenly on a circle of radius 200, each heading for the antipodal point; runs
//   S steps, or by default until every agent is within its radius of its goal.
// battle: two formations of 200 soldiers and their two generals marching into each other with the battle's
//   settings; S steps (default 2000).
// --workers W caps the engine's worker threads and divides each step into W batches (default: the machine).
//   The worker threads start before the first step, so no step pays for their start.
// --repeat R runs the scenario R times from the start (default 1) and prints the median of the runs' median
//   steps; the other figures are those of the first run, the positions those of the last.
// --positions prints the step count and then every agent's final position as "x y"; the timing summary then
//   goes to stderr.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BattleScenario.h"
#include "crowd/CrowdController.h"
#include "crowd/CrowdSimulator.h"
#include "crowd/Simulator.h"
#include "engine/Parallel.h"
#include "engine/Random.h"

// --- heap allocation counting -------------------------------------------------------------------------------
// Every operator new and malloc of the process counts while gCounting is set (the timed steps only).

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
inline void Count() {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
  Count();
  return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  Count();
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}

void* operator new(size_t size) {
  void* p = malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }

namespace {

using Crowd::Layer;
using Crowd::Simulator;
using Crowd::Vector2;
using Clock = std::chrono::steady_clock;

struct Options {
  std::string scenario = "circle";
  int agents = 250;
  long steps = -1;  // -1: the scenario's default
  int workers = 0;
  int repeat = 1;
  bool positions = false;
};

constexpr const char* kUsage =
    "usage: crowd_bench [--scenario circle|battle] [--agents N] [--steps S] [--workers W] [--repeat R] "
    "[--positions]\n";

[[noreturn]] void Usage(const char* problem) {
  std::fprintf(stderr, "crowd_bench: %s\n", problem);
  std::fputs(kUsage, stderr);
  std::exit(2);
}

long ParseNumber(const char* text, const char* option, long minimum) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < minimum) {
    std::fprintf(stderr, "crowd_bench: %s needs a whole number of at least %ld, not \"%s\"\n", option, minimum, text);
    std::exit(2);
  }
  return value;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Usage(("missing value after " + arg).c_str());
      return argv[++i];
    };
    if (arg == "--scenario") {
      o.scenario = value();
      if (o.scenario != "circle" && o.scenario != "battle") Usage("the scenario is circle or battle");
    } else if (arg == "--agents") {
      o.agents = static_cast<int>(ParseNumber(value(), "--agents", 1));
    } else if (arg == "--steps") {
      o.steps = ParseNumber(value(), "--steps", 0);
    } else if (arg == "--workers") {
      o.workers = static_cast<int>(ParseNumber(value(), "--workers", 1));
    } else if (arg == "--repeat") {
      o.repeat = static_cast<int>(ParseNumber(value(), "--repeat", 1));
    } else if (arg == "--positions") {
      o.positions = true;
    } else if (arg == "--help" || arg == "-h") {
      std::printf("crowd_bench: timing of the crowd-avoidance step\n%s", kUsage);
      std::exit(0);
    } else {
      Usage(("unknown option " + arg).c_str());
    }
  }
  return o;
}

// The per-step timings of one run.
struct Timing {
  long steps = 0;  // all steps run
  long timed = 0;  // the steps timed
  double totalSeconds = 0.0;
  double worstSeconds = 0.0;
  double medianSeconds = 0.0;
  long allocations = 0;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(mid), values.end());
  const double upper = values[mid];
  if (values.size() % 2 == 1) return upper;
  return 0.5 * (*std::max_element(values.begin(), values.begin() + static_cast<long>(mid)) + upper);
}

// The first steps are not timed: they bring the caches and the scratch lists up to size.
constexpr long kWarmUpSteps = 20;

// Runs prepare() and a step until `steps` steps have run or, with steps < 0, until done() (at most cap steps).
template <class Prepare, class Done>
Timing RunSteps(Simulator& sim, long steps, long cap, Prepare prepare, Done done) {
  Timing timing;
  std::vector<double> stepSeconds;
  stepSeconds.reserve(static_cast<size_t>(steps >= 0 ? steps : cap));
  long run = 0;
  auto more = [&] { return steps >= 0 ? run < steps : run < cap && !done(); };
  for (; more() && run < kWarmUpSteps; ++run) {
    prepare();
    sim.DoStep();
  }
  gAllocations = 0;
  while (more()) {
    prepare();
    gCounting.store(true, std::memory_order_relaxed);
    const Clock::time_point start = Clock::now();
    sim.DoStep();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    gCounting.store(false, std::memory_order_relaxed);
    timing.totalSeconds += seconds;
    timing.worstSeconds = std::max(timing.worstSeconds, seconds);
    stepSeconds.push_back(seconds);
    ++timing.timed;
    ++run;
  }
  timing.allocations = gAllocations;
  timing.medianSeconds = Median(std::move(stepSeconds));
  timing.steps = run;
  return timing;
}

// --- the circle ---------------------------------------------------------------------------------------------

constexpr long kCircleStepCap = 100000;

Timing RunCircle(Simulator& sim, const Options& o, std::vector<int32_t>& ids) {
  sim.SetTimeStep(0.25f);
  sim.SetAgentDefaults(15.0f, 10, 10.0f, 10.0f, 1.5f, 2.0f);
  std::vector<Vector2> goals;
  for (int i = 0; i < o.agents; ++i) {
    const float angle = static_cast<float>(i) * 2.0f * 3.14159265358979f / static_cast<float>(o.agents);
    const Vector2 p(200.0f * std::cos(angle), 200.0f * std::sin(angle));
    const int32_t id = sim.AddAgent(p);
    sim.SetAgentLayer(id, Layer::DefaultAgent);
    sim.SetAgentAvoidLayer(id, Layer::DefaultAgent);
    ids.push_back(id);
    goals.push_back(-p);
  }
  auto steer = [&] {
    for (size_t i = 0; i < ids.size(); ++i) {
      Vector2 v = goals[i] - sim.GetAgentPosition(ids[i]);
      if (Crowd::RVOMath::AbsSq(v) > 1.0f) v = Crowd::RVOMath::Normalize(v);
      sim.SetAgentPrefVelocity(ids[i], v);
    }
  };
  auto arrived = [&] {
    for (size_t i = 0; i < ids.size(); ++i) {
      const float r = sim.GetAgentRadius(ids[i]);
      if (Crowd::RVOMath::AbsSq(sim.GetAgentPosition(ids[i]) - goals[i]) > r * r) return false;
    }
    return true;
  };

  const Timing timing = RunSteps(sim, o.steps, kCircleStepCap, steer, arrived);
  if (o.steps < 0 && !arrived()) std::fprintf(stderr, "not every agent arrived within %ld steps\n", kCircleStepCap);
  return timing;
}

// --- the battle ---------------------------------------------------------------------------------------------

Timing RunBattle(Simulator& sim, const Options& o, std::vector<int32_t>& ids) {
  crowdbench::BattleScenario battle(sim);
  ids = battle.ids();
  return RunSteps(
      sim, o.steps >= 0 ? o.steps : 2000, 0, [&] { battle.Frame(); }, [] { return false; });
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  if (o.workers > 0) engine::Parallel::SetMaxWorkers(o.workers);
  engine::Parallel::StartWorkers();

  Timing timing;
  std::vector<double> medians;
  std::unique_ptr<Simulator> last;
  std::vector<int32_t> ids;
  for (int r = 0; r < o.repeat; ++r) {
    auto sim = std::make_unique<Simulator>();
    sim->SetNumWorkers(o.workers);
    ids.clear();
    const Timing run = o.scenario == "battle" ? RunBattle(*sim, o, ids) : RunCircle(*sim, o, ids);
    if (r == 0) timing = run;
    medians.push_back(run.medianSeconds);
    last = std::move(sim);
  }
  const Simulator& sim = *last;

  FILE* summary = o.positions ? stderr : stdout;
  const double timed = static_cast<double>(std::max(1L, timing.timed));
  std::fprintf(summary, "scenario %s, %d agents, %d workers\n", o.scenario.c_str(), sim.GetNumAgents(),
               sim.GetNumWorkers());
  std::fprintf(summary, "steps run: %ld (%ld timed, after %ld to warm up)\n", timing.steps, timing.timed,
               timing.steps - timing.timed);
  std::fprintf(summary, "total step time: %.3f ms\n", 1e3 * timing.totalSeconds);
  std::fprintf(summary, "per step: %.4f ms (median %.4f ms, worst %.4f ms)\n", 1e3 * timing.totalSeconds / timed,
               1e3 * timing.medianSeconds, 1e3 * timing.worstSeconds);
  std::fprintf(summary, "steps per second: %.1f\n", timing.totalSeconds > 0.0 ? timed / timing.totalSeconds : 0.0);
  std::fprintf(summary, "heap allocations during timed steps: %ld\n", timing.allocations);
  if (o.repeat > 1) {
    std::fprintf(summary, "median step over %d runs (median of the medians): %.4f ms\n", o.repeat,
                 1e3 * Median(medians));
  }

  if (o.positions) {
    std::printf("%ld\n", timing.steps);
    for (int32_t id : ids) {
      const Vector2 p = sim.GetAgentPosition(id);
      std::printf("%.6f %.6f\n", p.x, p.y);
    }
  }
  return 0;
}
