// A hash map that enumerates its entries in the order they were first added.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace data {

// Lookups by key are hashed; iteration walks the entries oldest first. Removing an entry keeps the order of
// the others, and a key added again after its removal goes to the end.
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  bool Contains(const K& key) const { return index_.count(key) != 0; }

  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  // The value of a key that must be there; a missing key is a broken invariant and throws.
  V& At(const K& key) {
    if (V* v = Find(key)) return *v;
    throw std::out_of_range("no entry " + Describe(key));
  }
  const V& At(const K& key) const {
    if (const V* v = Find(key)) return *v;
    throw std::out_of_range("no entry " + Describe(key));
  }

  // Adds a new key; a key that is already there throws, since each name may be entered once.
  void Add(const K& key, V value) {
    if (!TryAdd(key, std::move(value))) throw std::invalid_argument("entry " + Describe(key) + " entered twice");
  }
  // Adds a new key and returns true; leaves an existing one alone and returns false.
  bool TryAdd(const K& key, V value) {
    if (Contains(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  // Inserts or overwrites.
  void Set(const K& key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
    } else {
      TryAdd(key, std::move(value));
    }
  }
  // The value of a key, added with a default value when missing.
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    TryAdd(key, V{});
    return entries_.back().second;
  }

  bool Erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    for (auto& [k, i] : index_)
      if (i > pos) --i;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  // Entries are pairs of key and value; change values through them, never keys.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const Entry& EntryAt(int position) const { return entries_.at(static_cast<size_t>(position)); }

 private:
  static std::string Describe(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string>) {
      return "\"" + std::string(key) + "\"";
    } else {
      return std::to_string(key);
    }
  }

  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace data
