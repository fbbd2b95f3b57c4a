// Parallel jobs: a parallel-for over an index range, finished when the call returns.
#pragma once

#include <functional>

namespace engine {

class Parallel {
 public:
  // Runs body(begin, end) over sub-ranges of [0, count), each at least grain long, on the worker threads,
  // and returns when every sub-range is done. With workers == 1, or count <= grain, runs on the calling thread.
  static void For(int count, int grain, const std::function<void(int begin, int end)>& body);

  // Caps the number of worker threads used by For (0 = the machine's default). Returns the previous cap.
  static int SetMaxWorkers(int workers);
  static int MaxWorkers();
};

}  // namespace engine
