// Uniform random numbers: one seedable process-wide source plus independent generators.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Vec.h"

namespace engine {

// A small PCG32 generator. Same seed, same sequence, on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t stream = 0xda3e39cb94b95bdbULL);

  void Seed(uint64_t seed, uint64_t stream = 0xda3e39cb94b95bdbULL);
  uint32_t NextU32();

  // A uniform integer in [lo, hi). A range with hi <= lo gives lo.
  int Range(int lo, int hi);
  // A uniform float in [lo, hi], both ends included.
  float Range(float lo, float hi);
  // A uniform float in [0, 1].
  float Value();
  // A uniform integer in [0, n); 0 when n <= 0.
  int Below(int n) { return Range(0, n); }
  // A point uniformly inside the unit circle.
  Vec2 InsideUnitCircle();

  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
      int j = Range(0, i + 1);
      std::swap(items[i], items[j]);
    }
  }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

// The process-wide source that every rule of the game draws from.
class Random {
 public:
  static Rng& Source();
  static void Seed(uint64_t seed) { Source().Seed(seed); }
  static int Range(int lo, int hi) { return Source().Range(lo, hi); }
  static float Range(float lo, float hi) { return Source().Range(lo, hi); }
  static float Value() { return Source().Value(); }
  static Vec2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
  template <class T>
  static void Shuffle(std::vector<T>& items) {
    Source().Shuffle(items);
  }
};

}  // namespace engine
