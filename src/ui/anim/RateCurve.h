// A rate multiplier over the position in a clip (0 at its first picture, 1 at its end).
#pragma once

#include <vector>

namespace ui {

// Keys are joined by straight lines; before the first key and after the last the curve holds their values.
// A new curve is the constant 1 (keys (0, 1) and (1, 1)), which is what every animator of the game uses unless
// an object's template gives it another.
class RateCurve {
 public:
  struct Key {
    float time = 0;
    float value = 1;
  };

  RateCurve() : keys_{{0, 1}, {1, 1}} {}
  // Keys in any order; an empty list is the constant 1.
  explicit RateCurve(std::vector<Key> keys);

  float Evaluate(float time) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace ui
