/*
 * Produces repeatable pseudo-random numbers from a 64-bit state and a fixed increment. The
 * integer, float and circle draws take their bits from NextU32, which moves that state on, so the
 * order of calls decides what later calls return. Random::Source is one such generator, shared by
 * the process.
 */
#include "engine/Random.h"

namespace engine {

Rng::Rng(uint64_t seed, uint64_t stream) { Seed(seed, stream); }

void Rng::Seed(uint64_t seed, uint64_t stream) {
  state_ = 0;
  // The increment must be odd for the state to run through all 2^64 values.
  inc_ = (stream << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Rng::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // When rot is 0 the mask turns a shift by 32, undefined for 32 bits, into 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Rng::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Rejection sampling keeps the draw unbiased.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  do {
    // With a span of 10 the limit is 4294967290, so the top six values are drawn again.
    draw = NextU32();
  } while (draw >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(draw % span));
}

float Rng::Value() {
  // 24 random bits over [0, 2^24], so both ends can occur.
  uint32_t bits = NextU32() >> 7;  // 0 .. 2^25-1
  uint32_t v = bits % ((1u << 24) + 1);
  return static_cast<float>(v) / static_cast<float>(1u << 24);
}

float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

Vec2 Rng::InsideUnitCircle() {
  for (;;) {
    float x = Range(-1.0f, 1.0f);
    float y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

Rng& Random::Source() {
  static Rng source;
  return source;
}

}  // namespace engine
