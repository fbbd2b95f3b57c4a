/*
 * Holds the building blocks of the sounds and the levelling of finished ones. The generators each
 * compute a new mono buffer at kRate, sample by sample, mostly by driving a filter or a phase
 * whose frequency moves and shaping the result with an envelope; MixInto lays such buffers over
 * each other. Normalise then works on a buffer of any channel count: it measures with
 * ActiveLoudness and PeakDb, applies one gain and limits the peaks that remain.
 */
#include "Dsp.h"

#include <algorithm>
#include <deque>

namespace soundgen {

// Adds to what is there and lengthens dst with zeros when src reaches past its end: 50 samples at
// position 80 turn a buffer of 100 into one of 130. A negative position is moved to 0.
void MixInto(Buffer& dst, const Buffer& src, int at, float gain) {
  if (at < 0) at = 0;
  size_t end = static_cast<size_t>(at) + src.size();
  if (dst.size() < end) dst.resize(end, 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[static_cast<size_t>(at) + i] += src[i] * gain;
}

// A buzzing source goes through three resonant filters side by side, whose centres glide from one
// vowel's formants to the other's. Attack, release and both pitches must be above zero, as they
// are divided by or raised to a power.
Buffer Voice(Rng& rng, float seconds, float f0start, float f0end, Vowel from, Vowel to, float breath, float attack,
             float release) {
  const int n = Samples(seconds);
  Buffer out(static_cast<size_t>(n));
  Svf f[3];
  Svf tone;
  float phase = 0;
  const float vibRate = rng.Range(4.5f, 6.5f);
  const float vibDepth = rng.Range(0.01f, 0.025f);
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    float u = t / seconds;
    // The pitch glides by equal ratios, not equal steps: from 190 to 85 Hz it passes about 127 Hz
    // halfway.
    float f0 = f0start * std::pow(f0end / f0start, u) * (1.0f + vibDepth * std::sin(2 * kPi * vibRate * t));
    phase += f0 / kRate;
    // Keeps the phase within 0 to 1, which the saw below needs to stay between -1 and 1.
    phase -= std::floor(phase);
    // A glottal pulse: a saw with its edge softened, and breath noise.
    float pulse = (1.0f - 2.0f * phase) + breath * rng.Noise();
    pulse = tone.Step(pulse, 3500, 0.7f).low;
    float y = 0;
    const float fs[3] = {from.f1 + (to.f1 - from.f1) * u, from.f2 + (to.f2 - from.f2) * u,
                         from.f3 + (to.f3 - from.f3) * u};
    const float gains[3] = {1.0f, 0.6f, 0.25f};
    for (int k = 0; k < 3; ++k) y += gains[k] * f[k].Step(pulse, fs[k], 8.0f).band;
    float env = std::min(1.0f, t / attack) * std::min(1.0f, (seconds - t) / release);
    out[static_cast<size_t>(i)] = y * env;
  }
  return out;
}

Buffer SweptNoise(Rng& rng, float seconds, float f0, float f1, float q, float attack, float decay) {
  const int n = Samples(seconds);
  Buffer out(static_cast<size_t>(n));
  Svf f;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    // Equal ratios again: a sweep from 700 to 3500 Hz stands near 1565 Hz at half time. Both
    // frequencies must be above zero.
    float fc = f0 * std::pow(f1 / f0, t / seconds);
    out[static_cast<size_t>(i)] = f.Step(rng.Noise(), fc, q).band * Env(t, attack, decay);
  }
  return out;
}

Buffer Metal(Rng& rng, float seconds, float base, const std::vector<float>& ratios, float decay) {
  const int n = Samples(seconds);
  Buffer out(static_cast<size_t>(n));
  for (size_t k = 0; k < ratios.size(); ++k) {
    float f = base * ratios[k] * rng.Range(0.99f, 1.01f);
    // Higher partials are weaker and die sooner, as in struck metal: the third has a third of the
    // first's level and its decay divided by 1.7.
    float d = decay / (1.0f + 0.35f * static_cast<float>(k));
    float a = 1.0f / (1.0f + static_cast<float>(k));
    float ph = rng.Unit() * 2 * kPi;
    for (int i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / kRate;
      out[static_cast<size_t>(i)] += a * std::sin(2 * kPi * f * t + ph) * Env(t, 0.001f, d);
    }
  }
  return out;
}

Buffer Thump(float seconds, float fStart, float fEnd, float decay) {
  const int n = Samples(seconds);
  Buffer out(static_cast<size_t>(n));
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    // The pitch drops quickly at first and settles on fEnd. From 90 to 32 Hz with a decay of 0.35
    // s, it is near 53 Hz after 105 ms.
    float f = fEnd + (fStart - fEnd) * std::exp(-t / (decay * 0.3f));
    phase += f / kRate;
    out[static_cast<size_t>(i)] = std::sin(2 * kPi * phase) * Env(t, 0.002f, decay);
  }
  return out;
}

float ActiveLoudness(const Buffer& pcm, int channels, int rate) {
  const size_t window = static_cast<size_t>(rate / 20) * static_cast<size_t>(channels);
  std::vector<double> powers;
  for (size_t at = 0; at < pcm.size(); at += window) {
    size_t end = std::min(pcm.size(), at + window);
    double sum = 0;
    for (size_t i = at; i < end; ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
    // The last window may be shorter, so it is divided by its own length.
    powers.push_back(sum / static_cast<double>(end - at));
  }
  if (powers.empty()) return -120.0f;
  double loudest = *std::max_element(powers.begin(), powers.end());
  if (loudest <= 1e-12) return -120.0f;
  double sum = 0;
  int count = 0;
  for (double p : powers)
    if (p >= loudest * 0.01) {
      sum += p;
      ++count;
    }
  return static_cast<float>(10.0 * std::log10(sum / count));
}

float PeakDb(const Buffer& pcm) {
  float peak = 0;
  for (float s : pcm) peak = std::max(peak, std::fabs(s));
  return peak > 0 ? 20.0f * std::log10(peak) : -120.0f;
}

void Normalise(Buffer& pcm, int channels, int rate, float targetDb, float ceilingDb, float maxLimitDb) {
  float loudness = ActiveLoudness(pcm, channels, rate);
  if (loudness < -100.0f) return;  // silence stays silence
  float gainDb = targetDb - loudness;
  // Past the limiter's reach the whole file comes down, so the limiter never squashes more than it may.
  float peakAfter = PeakDb(pcm) + gainDb;
  // If the gain would put the peak 6 dB over the ceiling and the limiter may take 4, the gain
  // drops by 2 dB and the target loudness is missed by as much.
  if (peakAfter - ceilingDb > maxLimitDb) gainDb -= peakAfter - ceilingDb - maxLimitDb;
  const float gain = Db(gainDb);
  for (float& s : pcm) s *= gain;

  // Look-ahead limiter: the gain needed at each frame is the lowest of the frames ahead within 5 ms; it falls
  // at once and recovers over 80 ms.
  const float ceiling = Db(ceilingDb);
  const size_t frames = pcm.size() / static_cast<size_t>(channels);
  const size_t ahead = static_cast<size_t>(rate / 200);
  std::vector<float> need(frames, 1.0f);
  for (size_t f = 0; f < frames; ++f) {
    float peak = 0;
    for (int c = 0; c < channels; ++c)
      peak = std::max(peak, std::fabs(pcm[f * static_cast<size_t>(channels) + static_cast<size_t>(c)]));
    // One gain for all channels of a frame keeps the balance between them.
    if (peak > ceiling) need[f] = ceiling / peak;
  }
  // The lowest need over the window ahead, by a monotonic queue.
  std::vector<float> lowest(frames, 1.0f);
  std::deque<size_t> q;
  // Runs backwards so the queue holds the frames ahead, the lowest need at its front. Entries out
  // of reach leave at the front; entries no lower than the new one leave at the back, since they
  // can never be the minimum again.
  for (size_t f = frames; f-- > 0;) {
    while (!q.empty() && q.front() > f + ahead) q.pop_front();
    while (!q.empty() && need[q.back()] >= need[f]) q.pop_back();
    q.push_back(f);
    lowest[f] = need[q.front()];
  }
  // With this step the gain makes up about 63% of the missing distance in 80 ms.
  const float release = 1.0f - std::exp(-1.0f / (0.08f * static_cast<float>(rate)));
  float g = 1.0f;
  for (size_t f = 0; f < frames; ++f) {
    if (lowest[f] < g) {
      g = lowest[f];
    } else {
      g += (lowest[f] - g) * release;
    }
    for (int c = 0; c < channels; ++c) {
      float& s = pcm[f * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      s *= g;
      s = std::clamp(s, -ceiling, ceiling);  // what the ramp could not catch
    }
  }
}

}  // namespace soundgen
