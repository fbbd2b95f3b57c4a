// Equality and a hash of the short texts the rules compare again and again (names, item kinds), without a
// library call for every pair: a general's name is a handful of bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace data {

inline bool SameShortText(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n > 16) return std::memcmp(p, q, n) == 0;
  if (n >= 8) {
    // The first and the last eight bytes (overlapping below 16) cover the text.
    uint64_t p0, q0, p1, q1;
    std::memcpy(&p0, p, 8);
    std::memcpy(&q0, q, 8);
    std::memcpy(&p1, p + n - 8, 8);
    std::memcpy(&q1, q + n - 8, 8);
    return ((p0 ^ q0) | (p1 ^ q1)) == 0;
  }
  if (n >= 4) {
    uint32_t p0, q0, p1, q1;
    std::memcpy(&p0, p, 4);
    std::memcpy(&q0, q, 4);
    std::memcpy(&p1, p + n - 4, 4);
    std::memcpy(&q1, q + n - 4, 4);
    return ((p0 ^ q0) | (p1 ^ q1)) == 0;
  }
  for (size_t i = 0; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

// A hash of the length and of the first and last eight bytes (of a shorter text: its first and last four,
// or its first, middle and last byte); texts that differ elsewhere only collide, which a lookup settles with
// SameShortText.
inline uint64_t ShortTextHash(std::string_view s) {
  const size_t n = s.size();
  const char* p = s.data();
  uint64_t head = 0, tail = 0;
  if (n >= 8) {
    std::memcpy(&head, p, 8);
    std::memcpy(&tail, p + n - 8, 8);
  } else if (n >= 4) {
    // Fixed-size loads only: a copy of a varying number of bytes would be a library call.
    uint32_t first, last;
    std::memcpy(&first, p, 4);
    std::memcpy(&last, p + n - 4, 4);
    head = first | static_cast<uint64_t>(last) << 32;
  } else if (n > 0) {
    head = static_cast<uint8_t>(p[0]) | static_cast<uint64_t>(static_cast<uint8_t>(p[n / 2])) << 8 |
           static_cast<uint64_t>(static_cast<uint8_t>(p[n - 1])) << 16;
  }
  uint64_t h = (static_cast<uint64_t>(n) * 0x9E3779B97F4A7C15ull) ^ head;
  h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
  h ^= tail;
  h = (h ^ (h >> 29)) * 0x94D049BB133111EBull;
  return h ^ (h >> 32);
}

// A set of short names asked about far more often than it is built: open addressing over the hash above,
// so that a lookup is one hash and nearly always one comparison.
class ShortNameSet {
 public:
  ShortNameSet() = default;
  template <class It>
  ShortNameSet(It first, It last) {
    for (; first != last; ++first) Insert(*first);
  }

  bool empty() const { return names_.empty(); }
  size_t size() const { return names_.size(); }
  size_t count(std::string_view name) const {
    if (names_.empty()) return 0;
    for (size_t at = ShortTextHash(name) & mask_; slots_[at] >= 0; at = (at + 1) & mask_)
      if (SameShortText(names_[static_cast<size_t>(slots_[at])], name)) return 1;
    return 0;
  }
  void Insert(std::string_view name) {
    if (count(name)) return;
    names_.emplace_back(name);
    if (2 * names_.size() > slots_.size()) {
      Rehash(slots_.empty() ? 16 : 2 * slots_.size());
    } else {
      Place(names_.size() - 1);
    }
  }

 private:
  void Rehash(size_t size) {
    slots_.assign(size, -1);
    mask_ = size - 1;
    for (size_t k = 0; k < names_.size(); ++k) Place(k);
  }
  void Place(size_t k) {
    size_t at = ShortTextHash(names_[k]) & mask_;
    while (slots_[at] >= 0) at = (at + 1) & mask_;
    slots_[at] = static_cast<int>(k);
  }

  std::vector<std::string> names_;
  std::vector<int> slots_;  // index into names_, -1 for a free slot
  size_t mask_ = 0;
};

}  // namespace data
