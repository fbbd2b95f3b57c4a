/*
 * Sorts the keys by time once, so that Evaluate can take the first key at or after the time and
 * interpolate from the one before it.
 */
#include "ui/anim/RateCurve.h"

#include <algorithm>

namespace ui {

RateCurve::RateCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  if (keys_.empty()) keys_ = {{0, 1}, {1, 1}};
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float RateCurve::Evaluate(float time) const {
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  for (size_t i = 1; i < keys_.size(); ++i) {
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    if (time > b.time) continue;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Keys (0, 1) and (1, 3) at time 0.25 give 1 + 2 * 0.25 = 1.5.
    return a.value + (b.value - a.value) * ((time - a.time) / span);
  }
  return keys_.back().value;
}

}  // namespace ui
