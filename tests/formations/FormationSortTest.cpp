/*
 * Checks the index sort in two ways: against conditions that a correct order of the keys must
 * meet, and against the result of the standard stable sort. The sort yields indexes into a key
 * list and leaves the keys where they are, so each comparison looks a key up through an index. One
 * fixed-seed generator feeds the generated cases in turn, which means that adding or reordering
 * sizes or patterns changes the random keys of later cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "formations/FormationSort.h"

namespace {

using formations::FormationSort;

enum class Pattern { FewDistinct, AllDistinct, Ascending, Descending, AllEqual, OrganPipe };

std::vector<float> MakeKeys(Pattern pattern, int n, engine::Rng& rng) {
  std::vector<float> keys(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    float& k = keys[static_cast<std::size_t>(i)];
    switch (pattern) {
      case Pattern::FewDistinct: k = static_cast<float>(rng.Range(-3, 4)); break;
      case Pattern::AllDistinct: k = static_cast<float>(i); break;
      // Integer division makes runs of three equal keys: 0, 0, 0, 1, 1, 1, 2 for n = 7.
      case Pattern::Ascending: k = static_cast<float>(i / 3); break;
      case Pattern::Descending: k = static_cast<float>(n - i); break;
      case Pattern::AllEqual: k = 7; break;
      // Rises to the middle and falls again: n = 5 gives 0, 1, 2, 1, 0.
      case Pattern::OrganPipe: k = static_cast<float>(std::min(i, n - 1 - i)); break;
    }
  }
  if (pattern == Pattern::AllDistinct) rng.Shuffle(keys);
  return keys;
}

TEST(FormationSort, OrdersAnyKeysSmallestFirstAndKeepsEveryEntryOnce) {
  engine::Rng rng(12);
  const Pattern kPatterns[] = {Pattern::FewDistinct, Pattern::AllDistinct, Pattern::Ascending,
                               Pattern::Descending,  Pattern::AllEqual,    Pattern::OrganPipe};
  for (int n : {0, 1, 2, 3, 15, 16, 17, 18, 33, 200, 1000, 100000}) {
    for (Pattern pattern : kPatterns) {
      SCOPED_TRACE("n " + std::to_string(n) + ", pattern " + std::to_string(static_cast<int>(pattern)));
      std::vector<float> keys = MakeKeys(pattern, n, rng);
      std::vector<int> order = FormationSort::SortedIndexes(keys);
      ASSERT_EQ(order.size(), keys.size());
      // A sorted copy equal to 0..n-1 proves that no index is lost or doubled, and keeps the key
      // lookups below in range.
      std::vector<int> sortedEntries = order;
      std::sort(sortedEntries.begin(), sortedEntries.end());
      std::vector<int> identity(keys.size());
      std::iota(identity.begin(), identity.end(), 0);
      ASSERT_EQ(sortedEntries, identity);
      for (std::size_t k = 1; k < order.size(); ++k) {
        ASSERT_LE(keys[order[k - 1]], keys[order[k]]) << k;
      }
    }
  }
}

// Up to 16 entries are finished by insertion sort alone, which keeps equal keys in the order given; above
// that the partitions reorder them (the formations' reinforcement columns depend on exactly that).
TEST(FormationSort, ShortStretchesKeepEqualKeysInOrderLongerOnesDoNot) {
  // Alternating keys tie half the entries: n = 4 gives 0, 1, 0, 1, whose stable order is 0, 2, 1,
  // 3.
  auto keys = [](int n) {
    std::vector<float> k;
    for (int i = 0; i < n; ++i) k.push_back(static_cast<float>(i % 2));
    return k;
  };
  auto stable = [](const std::vector<float>& k) {
    std::vector<int> order(k.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return k[a] < k[b]; });
    return order;
  };
  for (int n : {2, 9, 16}) EXPECT_EQ(FormationSort::SortedIndexes(keys(n)), stable(keys(n))) << n;
  for (int n : {17, 40}) EXPECT_NE(FormationSort::SortedIndexes(keys(n)), stable(keys(n))) << n;
}

TEST(FormationSort, SortsOnlyTheEntriesItIsGivenInPlace) {
  const std::vector<float> keys = {5, 4, 3, 2, 1, 0};
  std::vector<int> sequence = {0, 2, 4};  // a subset of the indexes, in any order
  // The keys of indexes 0, 2 and 4 are 5, 3 and 1, so the order turns round.
  FormationSort::Sort(sequence, keys);
  EXPECT_EQ(sequence, (std::vector<int>{4, 2, 0}));
}

}  // namespace
