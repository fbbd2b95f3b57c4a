#include "formations/FormationSort.h"

#include <numeric>
#include <utility>

namespace formations {

namespace {

void InsertionSort(std::span<int> seq, std::span<const float> keys, int lo, int hi) {
  for (int i = lo + 1; i <= hi; ++i) {
    int entry = seq[i];
    float key = keys[entry];
    int j = i;
    while (j > lo && keys[seq[j - 1]] > key) {
      seq[j] = seq[j - 1];
      --j;
    }
    seq[j] = entry;
  }
}

// Splits the stretch lo..hi (more than kInsertionLimit entries) around a median-of-three pivot and returns
// the position where the pivot's entry comes to rest.
int Partition(std::span<int> seq, std::span<const float> keys, int lo, int hi) {
  auto key = [&](int pos) { return keys[seq[pos]]; };
  int mid = lo + (hi - lo) / 2;
  if (key(lo) > key(mid)) std::swap(seq[lo], seq[mid]);
  if (key(lo) > key(hi)) std::swap(seq[lo], seq[hi]);
  if (key(mid) > key(hi)) std::swap(seq[mid], seq[hi]);
  float pivot = key(mid);
  std::swap(seq[mid], seq[hi - 1]);

  // The pivot at hi - 1 stops the left scan and the entry at lo (never above the pivot) the right scan.
  int left = lo;
  int right = hi - 1;
  for (;;) {
    do ++left;
    while (key(left) < pivot);
    do --right;
    while (pivot < key(right));
    if (left >= right) break;
    std::swap(seq[left], seq[right]);
  }
  std::swap(seq[left], seq[hi - 1]);
  return left;
}

}  // namespace

void FormationSort::Sort(std::span<int> sequence, std::span<const float> keys) {
  int lo = 0;
  int hi = static_cast<int>(sequence.size()) - 1;
  // The two stretches left by a partition do not overlap, so the order in which they are finished does not
  // change the result; recursing into the shorter one keeps the stack shallow whatever the input.
  while (hi > lo) {
    if (hi - lo + 1 <= kInsertionLimit) {
      InsertionSort(sequence, keys, lo, hi);
      return;
    }
    int p = Partition(sequence, keys, lo, hi);
    if (p - lo < hi - p) {
      Sort(sequence.subspan(lo, p - lo), keys);
      lo = p + 1;
    } else {
      Sort(sequence.subspan(p + 1, hi - p), keys);
      hi = p - 1;
    }
  }
}

std::vector<int> FormationSort::SortedIndexes(std::span<const float> keys) {
  std::vector<int> sequence(keys.size());
  std::iota(sequence.begin(), sequence.end(), 0);
  Sort(sequence, keys);
  return sequence;
}

}  // namespace formations
