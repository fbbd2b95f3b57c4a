// The in-place, unstable quicksort that orders a formation's slots by a number per slot.
#pragma once

#include <span>
#include <vector>

namespace formations {

// Several fill orders and every reinforcement order are exactly what this procedure leaves behind, slots with
// equal keys included, so it must not be swapped for a library sort: those are stable or split differently
// and give other orders. Median-of-three pivot parked at hi - 1, insertion sort for stretches of at most
// 16 entries.
class FormationSort {
 public:
  static constexpr int kInsertionLimit = 16;

  // Sorts `sequence` in place by keys[entry], smallest first. Every entry must be a valid index into `keys`.
  static void Sort(std::span<int> sequence, std::span<const float> keys);

  // The indexes 0 .. keys.size() - 1, starting in that order, sorted by their keys.
  static std::vector<int> SortedIndexes(std::span<const float> keys);
};

}  // namespace formations
