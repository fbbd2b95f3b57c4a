// The small signal kit the cues are built from: a seeded noise source, envelopes, filters, oscillators, a
// voice of formants, and the loudness tools every file goes through before it is encoded.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

// Cues are made at kRate; the music is rendered at kMusicRate, which is plenty for a hall of soft instruments
// and keeps the tracks small and quick to render.
constexpr int kRate = 44100;
constexpr int kMusicRate = 32000;
constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

// xorshift64*: the one random source of the generator, seeded per file so every file comes out the same.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) { Next(); }
  uint64_t Next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 0x2545F4914F6CDD1Dull;
  }
  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hiExclusive) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiExclusive - lo)); }
  float Noise() { return Unit() * 2.0f - 1.0f; }
  bool Chance(float p) { return Unit() < p; }

 private:
  uint64_t s_;
};

inline int Samples(float seconds) { return static_cast<int>(seconds * kRate); }
inline float Db(float db) { return std::pow(10.0f, db / 20.0f); }

// A linear rise over `attack` seconds, then an exponential fall with time constant `decay`.
inline float Env(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A state-variable filter (topology-preserving form), its cutoff free to change every sample.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Step(float x, float cutoff, float q) {
    float g = std::tan(kPi * std::fmin(cutoff, 0.45f * kRate) / kRate);
    float k = 1.0f / q;
    float a1 = 1.0f / (1.0f + g * (g + k));
    float v3 = x - ic2_;
    float v1 = a1 * ic1_ + g * a1 * v3;
    float v2 = ic2_ + g * v1;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
  }

 private:
  float ic1_ = 0, ic2_ = 0;
};

// Adds `src` into `dst` from sample `at`, scaled, growing `dst` as needed.
void MixInto(Buffer& dst, const Buffer& src, int at, float gain = 1.0f);

// A vowel sung or shouted: a glottal pulse from `f0start` gliding to `f0end` through three formants.
struct Vowel {
  float f1, f2, f3;
};
constexpr Vowel kVowelA{800, 1150, 2900};
constexpr Vowel kVowelO{500, 850, 2800};
constexpr Vowel kVowelE{450, 1900, 2600};
constexpr Vowel kVowelU{350, 700, 2500};
Buffer Voice(Rng& rng, float seconds, float f0start, float f0end, Vowel from, Vowel to, float breath,
             float attack, float release);

// Noise through a band-pass whose centre moves from `f0` to `f1` (exponentially), shaped by an envelope.
Buffer SweptNoise(Rng& rng, float seconds, float f0, float f1, float q, float attack, float decay);

// Inharmonic partials ringing off, as of struck metal: `base` Hz times each ratio, each decaying on its own.
Buffer Metal(Rng& rng, float seconds, float base, const std::vector<float>& ratios, float decay);

// A low sine falling in pitch, the body of thumps, booms and drums.
Buffer Thump(float seconds, float fStart, float fEnd, float decay);

// Loudness: the mean power of the 50 ms windows within 20 dB of the loudest, in dBFS (a gate that keeps the
// tails and silences of short cues out of the measure). `channels` interleaved.
float ActiveLoudness(const Buffer& pcm, int channels, int rate);
float PeakDb(const Buffer& pcm);

// Brings a file to `targetDb` of active loudness, then holds every peak under `ceilingDb` with a look-ahead
// limiter (at most `maxLimitDb` of gain reduction; past that the whole file is turned down instead).
void Normalise(Buffer& pcm, int channels, int rate, float targetDb, float ceilingDb, float maxLimitDb);

}  // namespace soundgen
