// One record table of the database: either not loaded, or a list of records with stable addresses.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

namespace data {

// A table that is "not loaded" until its first append (or until it is created empty). Appending never
// moves the records already in it, so a reference to a record stays good while the table lives.
template <class T>
class Table {
 public:
  explicit Table(const char* what) : what_(what) {}

  bool Loaded() const { return loaded_; }
  // The number of records; 0 while not loaded.
  int Count() const { return static_cast<int>(rows_.size()); }

  // A record by 0-based index; an index outside the table is a programming error and throws.
  T& At(int index) {
    Check(index);
    return rows_[static_cast<size_t>(index)];
  }
  const T& At(int index) const {
    Check(index);
    return rows_[static_cast<size_t>(index)];
  }
  T& Back() { return At(Count() - 1); }

  // Creates the table when it is not loaded, then appends.
  T& Append(T record) {
    loaded_ = true;
    rows_.push_back(std::move(record));
    return rows_.back();
  }
  // Creates an empty table when it is not loaded.
  void MakeLoaded() { loaded_ = true; }
  void RemoveLast() {
    if (!rows_.empty()) rows_.pop_back();
  }
  // Back to not loaded.
  void Drop() {
    rows_.clear();
    loaded_ = false;
  }

  auto begin() { return rows_.begin(); }
  auto end() { return rows_.end(); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  // The test stays inline in every lookup; the message is put together out of the way.
  void Check(int index) const {
    if (index < 0 || index >= Count()) [[unlikely]]
      OutOfRange(index);
  }
  [[noreturn, gnu::cold, gnu::noinline]] void OutOfRange(int index) const {
    throw std::out_of_range(std::string(what_) + " index " + std::to_string(index) + " outside a table of " +
                            std::to_string(Count()) + (loaded_ ? "" : " (not loaded)"));
  }

  const char* what_;
  bool loaded_ = false;
  std::deque<T> rows_;
};

}  // namespace data
