// Safe picks from the lists of alternative texts: a list that the data left empty, or too short for the
// position asked for, gives a fallback instead of a read outside the list.
#pragma once

#include <vector>

#include "engine/Random.h"

namespace data::InfoBean {

// An element drawn uniformly at random from the game's random source; `fallback` when there is none.
template <class T>
T PickRandom(const std::vector<T>& items, T fallback) {
  if (items.empty()) return fallback;
  return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

// The element at a 0-based position; `fallback` when the list has no such position.
template <class T>
T PickAt(const std::vector<T>& items, int index, T fallback) {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return fallback;
  return items[static_cast<size_t>(index)];
}

}  // namespace data::InfoBean
