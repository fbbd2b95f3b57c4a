// Parallel jobs: a parallel-for over an index range, finished when the call returns.
#pragma once

#include <functional>

namespace engine {

class Parallel {
 public:
  // Runs body(begin, end) over sub-ranges of [0, count), each at least grain long, on the worker threads,
  // and returns when every sub-range is done. With workers == 1, or count <= grain, runs on the calling thread.
  static void For(int count, int grain, const std::function<void(int begin, int end)>& body);

  // Creates the worker threads now rather than at the first For, and waits until each has started, so that a
  // later For does not pay for starting them. Costs a few milliseconds at most; For works without it.
  static void StartWorkers();

  // Caps the number of worker threads used by For (0 = the machine's default). Returns the previous cap. The
  // threads of the old cap stop; the next For or StartWorkers starts threads for the new one.
  static int SetMaxWorkers(int workers);
  static int MaxWorkers();
};

}  // namespace engine
