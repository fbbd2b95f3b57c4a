// Clamping of campaign values to their limits, with sums taken in 64 bits so that no change can overflow.
#pragma once

#include <cstdint>

namespace campaign {

// value clamped to [lo, hi]; a limit below lo (a broken setting) gives lo.
constexpr int ClampValue(int64_t value, int lo, int hi) {
  if (value > hi) value = hi;
  if (value < lo) value = lo;
  return static_cast<int>(value);
}

// field += delta, then clamped to [lo, hi].
constexpr void AddClamped(int& field, int64_t delta, int lo, int hi) {
  field = ClampValue(static_cast<int64_t>(field) + delta, lo, hi);
}

// A 64-bit result narrowed to int, saturating at the ends of the range.
constexpr int Saturate(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

}  // namespace campaign
