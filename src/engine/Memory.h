// The process's own memory: how much of it is resident, the caches that can drop what nobody uses, and
// handing freed memory back to the system.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Resident memory of this process in MiB (0 where the system does not tell).
double ResidentMegabytes();

// Gives the memory the allocator holds free back to the system, so that what was released shows in the
// resident figure. Cheap enough for a scene switch, too slow for every frame.
void ReleaseUnusedMemory();

// A cache registers how it drops the entries that only it still holds (returning how many it dropped). The
// caches hold pictures by shared pointer, so an entry some object still shows stays.
void AddCachePrune(std::function<size_t()> prune);
// Runs every cache's prune until none drops anything more (a picture held only by another cache's entry goes
// once that entry has gone), then gives the freed memory back. A scene switch calls it once the old scene is
// gone. Returns the entries dropped.
size_t PruneCaches();

// Drops the entries of a map of shared pointers that nobody else holds (empty entries, which remember a
// missing file, stay).
template <class Map>
size_t PruneUnshared(Map& map) {
  size_t dropped = 0;
  for (auto it = map.begin(); it != map.end();) {
    if (it->second && it->second.use_count() == 1) {
      it = map.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

}  // namespace engine
