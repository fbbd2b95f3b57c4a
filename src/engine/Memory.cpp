/*
 * Measures the process's resident memory and shrinks it on request: caches register prune
 * callbacks, and PruneCaches runs them in repeated passes before giving freed memory back.
 */
#include "engine/Memory.h"

#include <unistd.h>

#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

std::mutex gPruneMutex;

std::vector<std::function<size_t()>>& Prunes() {
  static std::vector<std::function<size_t()>> prunes;
  return prunes;
}

}  // namespace

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  // The first two fields count pages: 25600 resident pages of 4096 bytes make 100 MiB.
  if (!(statm >> pages >> resident)) return 0;
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  return static_cast<double>(resident) * static_cast<double>(pageSize > 0 ? pageSize : 4096) / (1024.0 * 1024.0);
}

void ReleaseUnusedMemory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

void AddCachePrune(std::function<size_t()> prune) {
  std::lock_guard lock(gPruneMutex);
  Prunes().push_back(std::move(prune));
}

size_t PruneCaches() {
  std::vector<std::function<size_t()>> prunes;
  {
    // Prunes run on a copy, outside the lock, so one may itself register a cache.
    std::lock_guard lock(gPruneMutex);
    prunes = Prunes();
  }
  size_t total = 0;
  // Each pass can free what the previous one let go of; a handful of passes covers every chain of caches.
  for (int pass = 0; pass < 8; ++pass) {
    size_t dropped = 0;
    for (const auto& prune : prunes) dropped += prune();
    total += dropped;
    // If only the second cache holds a picture of the first, passes drop 1, 1 and 0: the total is
    // 2.
    if (dropped == 0) break;
  }
  ReleaseUnusedMemory();
  return total;
}

}  // namespace engine
