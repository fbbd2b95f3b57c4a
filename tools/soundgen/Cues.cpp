/*
 * Turns a cue name into a finished mono sound. SynthesiseCue passes the name to Synthesise, which
 * seeds a random generator from the name's hash and picks a recipe by whole name, by prefix or,
 * for skill cues, through FamilyOf and Skill. The recipes layer noise, metal, thumps and voices
 * with MixInto, and FinishCue then trims the tail. One generator is handed through the whole
 * recipe, so adding, removing or reordering a draw changes everything drawn after it in that cue,
 * but leaves the other cues alone.
 */
#include "Cues.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace soundgen {
namespace {

// Mixes each byte in by XOR and then multiplies, letting the unsigned product wrap. The bytes are
// read as unsigned char so that values above 127 are not sign-extended. Changing this function
// reseeds, and so alters, the cues that draw random numbers.
uint64_t Hash(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

Buffer Silence(float seconds) { return Buffer(static_cast<size_t>(Samples(seconds)), 0.0f); }

// Noise low-passed at a falling cutoff: the body of bursts and booms.
Buffer Rumble(Rng& rng, float seconds, float cutoffStart, float cutoffEnd, float attack, float decay) {
  // The low fixed resonance of 0.6 keeps the band wide, so the result is heard as a body of noise
  // and not as a pitch.
  return SweptNoise(rng, seconds, cutoffStart, cutoffEnd, 0.6f, attack, decay);
}

// Short clicks scattered over a span, as of embers, ice or sparks.
Buffer Crackle(Rng& rng, float seconds, int count, float fLow, float fHigh, float level) {
  Buffer out = Silence(seconds);
  for (int i = 0; i < count; ++i) {
    // Start and end cutoffs are drawn separately, so one click may sweep upward and the next
    // downward.
    Buffer c = SweptNoise(rng, 0.02f, rng.Range(fLow, fHigh), rng.Range(fLow, fHigh), 2.0f, 0.0005f, 0.004f);
    // A click lasts 20 ms and starts at least 30 ms before the end, so it always fits in the
    // buffer. The span must be longer than 0.03 s, or the range for the start turns negative.
    MixInto(out, c, Samples(rng.Range(0.0f, seconds - 0.03f)), level * rng.Range(0.4f, 1.0f));
  }
  return out;
}

Buffer Click(Rng& rng) {
  Buffer out = Silence(0.05f);
  for (int i = 0; i < Samples(0.05f); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The frequency term is itself multiplied by t, so the pitch heard falls twice as fast as the
    // formula suggests: from 1500 Hz at the start to 1000 Hz after 50 ms.
    out[static_cast<size_t>(i)] = std::sin(2 * kPi * (1500 - 5000 * t) * t) * Env(t, 0.001f, 0.012f);
  }
  MixInto(out, SweptNoise(rng, 0.02f, 4000, 2500, 1.5f, 0.0005f, 0.003f), 0, 0.6f);
  return out;
}

// The variant sets pitch, ring length and whether a swing is heard. Variant 3 gives a base of 520
// + 390 = 910 Hz, give or take 20, and a decay of 0.12 + 0.09 = 0.21 s. Variant 5 is the heavy
// blow, with a longer ring and a stronger thump.
Buffer Strike(Rng& rng, int variant) {
  const float base = 520.0f + 130.0f * static_cast<float>(variant % 5) + rng.Range(-20, 20);
  const float decay = variant == 5 ? 0.35f : 0.12f + 0.03f * static_cast<float>(variant % 4);
  Buffer out = Silence(0.12f);
  if (variant % 2 == 0) out = SweptNoise(rng, 0.12f, 700, 3500, 1.5f, 0.08f, 0.03f);  // the swing before
  // Silence and swing are both 0.12 s long, so the blow lands at 0.11 s for odd and even variants
  // alike. Changing one length without the other would shift the impact between variants.
  const int at = static_cast<int>(out.size()) - Samples(0.01f);
  MixInto(out, Metal(rng, decay * 2.5f, base, {1.0f, 2.76f, 5.40f, 8.93f, 13.3f}, decay), at, 0.7f);
  MixInto(out, SweptNoise(rng, 0.06f, 5000, 2000, 0.8f, 0.0005f, 0.012f), at, 1.2f);
  MixInto(out, Thump(0.15f, 220, 90, 0.04f), at, variant == 5 ? 0.9f : 0.4f);
  return out;
}

// The flight noise runs for 0.3 s and the impact starts at 0.26 s, before the flight has ended.
// MixInto lengthens the buffer to hold the thump, to 0.38 s in all.
Buffer Arrow(Rng& rng) {
  Buffer out = SweptNoise(rng, 0.3f, 3500, 900, 3.0f, 0.01f, 0.12f);
  MixInto(out, Thump(0.12f, 300, 120, 0.03f), Samples(0.26f), 0.8f);
  MixInto(out, SweptNoise(rng, 0.05f, 2500, 1200, 1.2f, 0.0005f, 0.01f), Samples(0.26f), 0.7f);
  return out;
}

// The terrains' sounds, each under the 3.3 s between two plays.
Buffer Ambient(Rng& rng, int terrain) {
  const float len = 2.8f;
  const int n = Samples(len);
  Buffer out = Silence(len);
  // The filter carries its state from sample to sample, so it must live outside the loop.
  Svf f;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    // The smallest of the three terms wins: a rise over the first 0.6 s, full level, then a fall
    // over the last 0.8 s. At 0.3 s and again at 2.4 s the factor is 0.5.
    float fade = std::min({1.0f, t / 0.6f, (len - t) / 0.8f});
    float x = rng.Noise();
    float y = 0;
    switch (terrain) {
      case 3:  // wind over grassland
        // The centre of the band drifts between 150 and 850 Hz while the loudness swings at
        // another rate, from 0.2 to 1, so the gusts do not repeat in step.
        y = f.Step(x, 500 + 350 * std::sin(2 * kPi * 0.4f * t), 1.2f).band * (0.6f + 0.4f * std::sin(2 * kPi * 0.7f * t));
        break;
      case 4:  // a stream
        y = f.Step(x, 1400 + 500 * std::sin(2 * kPi * 3.1f * t) * std::sin(2 * kPi * 0.9f * t), 1.5f).band * 0.6f;
        break;
      case 7:  // forest: leaves in a breeze
        y = f.Step(x, 2500, 0.8f).band * 0.25f * (0.7f + 0.3f * std::sin(2 * kPi * 0.5f * t));
        break;
      case 8:  // a hollow desert wind
        // The high resonance of 9 narrows the band until the noise almost sings, between 220 and
        // 540 Hz.
        y = f.Step(x, 380 + 160 * std::sin(2 * kPi * 0.35f * t), 9.0f).band * 0.8f;
        break;
      default:  // night in the marshes
        y = f.Step(x, 800, 0.7f).low * 0.2f;
        break;
    }
    out[static_cast<size_t>(i)] = y * fade;
  }
  if (terrain == 4)  // bubbles
    for (int b = 0; b < 14; ++b) {
      Buffer bubble = Silence(0.03f);
      float f0 = rng.Range(500, 1100);
      for (size_t i = 0; i < bubble.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The rising factor makes the pitch climb as the bubble dies: the frequency heard is f0 *
        // (1 + 40 t), a little over twice f0 at 30 ms.
        bubble[i] = std::sin(2 * kPi * f0 * (1 + 20 * t) * t) * Env(t, 0.002f, 0.008f);
      }
      MixInto(out, bubble, Samples(rng.Range(0.3f, len - 0.5f)), 0.25f);
    }
  if (terrain == 7)  // birdsong
    for (int b = 0; b < 6; ++b) {
      float f0 = rng.Range(2600, 3800), len2 = rng.Range(0.08f, 0.16f);
      Buffer chirp = Silence(len2);
      float ph = 0;
      for (size_t i = 0; i < chirp.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The phase is summed sample by sample, so the pitch swings by exactly 900 Hz either way
        // around f0. Computing it as frequency times t would make the swing grow with time.
        ph += (f0 + 900 * std::sin(2 * kPi * 18 * t)) / kRate;
        chirp[i] = std::sin(2 * kPi * ph) * std::sin(kPi * t / len2);
      }
      MixInto(out, chirp, Samples(rng.Range(0.3f, len - 0.6f)), 0.35f);
    }
  if (terrain == 9)  // crickets
    for (float t0 = 0.2f; t0 < len - 0.4f; t0 += rng.Range(0.25f, 0.45f)) {
      Buffer chirp = Silence(0.06f);
      for (size_t i = 0; i < chirp.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The 60 Hz square gate chops the 4600 Hz tone into four short pulses within the 60 ms,
        // and the half sine swells and fades them as one chirp.
        chirp[i] = std::sin(2 * kPi * 4600 * t) * (std::sin(2 * kPi * 60 * t) > 0 ? 1.0f : 0.0f) * std::sin(kPi * t / 0.06f);
      }
      MixInto(out, chirp, Samples(t0), 0.3f);
    }
  return out;
}

// Each horse repeats a stride of three beats every gap seconds. Beats near the end may run past
// the given length, and MixInto then extends the buffer. For a single stride, gap must exceed the
// span: 0.42 s with a gap of 0.5 starts one at 0.01 s, and the next, at 0.51 s, is already too
// late.
Buffer Hooves(Rng& rng, float seconds, float gap, int horses) {
  Buffer out = Silence(seconds);
  for (int h = 0; h < horses; ++h)
    for (float t = horses == 1 ? 0.01f : rng.Range(0.0f, gap); t < seconds - 0.1f; t += gap) {
      for (float offset : {0.0f, 0.07f, 0.16f}) {  // the gallop's three beats
        int at = Samples(t + offset + rng.Range(-0.01f, 0.01f));
        MixInto(out, Thump(0.06f, rng.Range(260, 340), 140, 0.015f), at, 0.8f);
        MixInto(out, SweptNoise(rng, 0.03f, 1400, 900, 1.5f, 0.0005f, 0.006f), at, 0.6f);
      }
    }
  return out;
}

// Each voice is 0.2 s shorter than the whole and starts up to 0.2 s late, so the crowd is ragged
// but still ends in time. The span must therefore be longer than 0.2 s.
Buffer Shout(Rng& rng, int voices, float seconds) {
  Buffer out;
  for (int v = 0; v < voices; ++v) {
    float f0 = rng.Range(120, 240);
    Buffer one = Voice(rng, seconds - 0.2f, f0, f0 * rng.Range(1.05f, 1.2f), kVowelA, kVowelO, 0.35f, 0.08f, 0.3f);
    // Unrelated voices add in power, so dividing by the square root of their number keeps the
    // crowd's level about the same for any size: ten voices get a gain of 0.32 each.
    MixInto(out, one, Samples(rng.Range(0.0f, 0.2f)), 1.0f / std::sqrt(static_cast<float>(voices)));
  }
  MixInto(out, Rumble(rng, seconds, 1800, 600, 0.1f, 0.5f), 0, 0.3f);
  return out;
}

// ----- the skills' cues, by family -----

enum class Family {
  // Skills of one family share a recipe and differ by the seed from their cue name, and in some
  // families by variant or skill number. A new value here needs a case in Skill.
  Chime, MagicArrow, Blades, Ghost, Explosion, Thunder, Electric, Fire, Burning, Wind, Tornado, Quake, Pillar,
  Swords, Slash, Water, Ice, Roar, Chains, Poison, Meteor, Stampede
};

// The family of each skill's sounds, by its number (M000 ... M041).
Family FamilyOf(int magic) {
  // Built once, on the first call. The numbers 6, 14, 24 and 30 have no entry, just as CueNames
  // lists no cue for them.
  static const std::map<int, Family> kFamilies = {
      {0, Family::Chime},     {1, Family::Chime},     {2, Family::Chime},     {3, Family::MagicArrow},
      {4, Family::Blades},    {5, Family::Explosion}, {7, Family::Thunder},   {8, Family::Explosion},
      {9, Family::Fire},      {10, Family::Wind},     {11, Family::Tornado},  {12, Family::Quake},
      {13, Family::Slash},    {15, Family::Water},    {16, Family::Ice},      {17, Family::Fire},
      {18, Family::Roar},     {19, Family::Swords},   {20, Family::Ghost},    {21, Family::Quake},
      {22, Family::Meteor},   {23, Family::Thunder},  {25, Family::Quake},    {26, Family::Pillar},
      {27, Family::Wind},     {28, Family::Stampede}, {29, Family::Electric}, {31, Family::Burning},
      {32, Family::Chains},   {33, Family::Electric}, {34, Family::Explosion}, {35, Family::Pillar},
      {36, Family::Ghost},    {37, Family::Poison},   {38, Family::Water},    {39, Family::Wind},
      {40, Family::Meteor},   {41, Family::Roar},
  };
  auto it = kFamilies.find(magic);
  // A skill added to CueNames but not to the table stops here with its number in the message,
  // instead of getting some other family's sound.
  if (it == kFamilies.end()) throw std::runtime_error("no family for skill sound " + std::to_string(magic));
  return it->second;
}

// The size stretches the lengths and decays but not the pitches or the number of crackles, so a
// larger blast lasts longer with its sparks spread thinner. Size 1 lasts 1.3 s.
Buffer Explosion(Rng& rng, float size) {
  Buffer out = Rumble(rng, 1.3f * size, 5000, 150, 0.003f, 0.25f * size);
  MixInto(out, Thump(1.0f * size, 90, 32, 0.35f * size), 0, 1.2f);
  MixInto(out, Crackle(rng, 0.9f * size, 25, 1500, 5000, 0.5f), Samples(0.05f), 1.0f);
  return out;
}

Buffer Thunder(Rng& rng, float length) {
  Buffer out = SweptNoise(rng, 0.08f, 6000, 2500, 0.7f, 0.0005f, 0.02f);
  Buffer roll = Silence(length);
  Svf f;
  float amp = 0;
  for (size_t i = 0; i < roll.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The roll's level jumps to a new random value every 2205 samples, which gives the uneven
    // rumbling. Sample 0 also meets the condition, so the level is set before its first use.
    if (i % 2205 == 0) amp = rng.Range(0.4f, 1.0f);
    roll[i] = f.Step(rng.Noise(), 260, 0.7f).low * amp * Env(t, 0.05f, length * 0.35f);
  }
  MixInto(out, roll, Samples(0.02f), 2.5f);
  MixInto(out, Thump(0.8f, 70, 30, 0.3f), 0, 0.8f);
  return out;
}

Buffer Wind(Rng& rng, float length, float whistle) {
  Buffer out = Silence(length);
  Svf f;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float u = t / length;
    // The band opens from 350 Hz to about 1250 Hz at mid-length and closes again. The whistle adds
    // wobble and resonance: at 1.0 the wobble is 250 Hz either way with a resonance of 8, at 0.3
    // it is 75 Hz with 3.8.
    float fc = 350 + 900 * std::sin(kPi * u) + whistle * 250 * std::sin(2 * kPi * 2.3f * t);
    out[i] = f.Step(rng.Noise(), fc, 2.0f + whistle * 6) .band * std::sin(kPi * u);
  }
  return out;
}

// The variant is the number after SND in the cue name. It changes lengths or pitches only in the
// arrow, explosion, thunder, electric, wind and roar families; elsewhere variants differ just by
// their random draws.
Buffer Skill(Rng& rng, int magic, int variant) {
  const float v = static_cast<float>(variant);
  switch (FamilyOf(magic)) {
    case Family::Chime: {
      Buffer out;
      static const float kNotes[] = {523.3f, 587.3f, 659.3f, 784.0f, 880.0f, 1046.5f};
      // Skill 1 plays the same run of notes an octave lower, its first at about 262 Hz instead of
      // 523.
      const float lift = magic == 1 ? 0.5f : 1.0f;
      for (int i = 0; i < 6; ++i)
        MixInto(out, Metal(rng, 1.2f, kNotes[i] * lift, {1.0f, 2.0f, 3.01f}, 0.35f), Samples(0.07f * static_cast<float>(i)),
                0.5f);
      MixInto(out, SweptNoise(rng, 1.0f, 3000, 8000, 4.0f, 0.3f, 0.3f), 0, 0.3f);
      return out;
    }
    case Family::MagicArrow: {
      // Later variants start higher, 2000 Hz for the first and 3000 Hz for the third, so their
      // sweep up to 6000 Hz is shorter.
      Buffer out = SweptNoise(rng, 0.45f, 1500 + 500 * v, 6000, 4.0f, 0.05f, 0.15f);
      Buffer tone = Silence(0.45f);
      for (size_t i = 0; i < tone.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        tone[i] = std::sin(2 * kPi * (1400 - 1200 * t) * t) * Env(t, 0.02f, 0.15f);
      }
      MixInto(out, tone, 0, 0.4f);
      // The hit comes at 0.4 s, just before flight noise and tone stop at 0.45 s, and carries the
      // cue on to 0.7 s.
      MixInto(out, Thump(0.3f, 200, 60, 0.08f), Samples(0.4f), 1.0f);
      return out;
    }
    case Family::Blades: {
      Buffer out;
      for (int i = 0; i < 3; ++i) {
        int at = Samples(0.11f * static_cast<float>(i));
        MixInto(out, SweptNoise(rng, 0.15f, 900, 5000, 2.5f, 0.05f, 0.04f), at, 0.8f);
        // Each ring begins 0.12 s into its own 0.15 s swing, and every blade rings 200 Hz above
        // the one before.
        MixInto(out, Metal(rng, 0.3f, 1800 + 200 * static_cast<float>(i), {1.0f, 2.7f, 5.2f}, 0.06f), at + Samples(0.12f), 0.4f);
      }
      return out;
    }
    case Family::Ghost: {
      Buffer out = Silence(1.3f);
      for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Since f is multiplied by t below, the 3 Hz wobble deepens as the sound goes on and the
        // pitch drops faster than 120 Hz per second, so the wail grows more unsteady.
        float f = 330 + 40 * std::sin(2 * kPi * 3 * t) - 120 * t;
        out[i] = (std::sin(2 * kPi * f * t) + 0.5f * std::sin(2 * kPi * f * 1.498f * t)) * std::sin(kPi * t / 1.3f) * 0.5f;
      }
      MixInto(out, SweptNoise(rng, 1.2f, 4000, 500, 3.0f, 0.3f, 0.4f), 0, 0.6f);
      return out;
    }
    // Variant 1 gives a size of 0.95 and variant 5 gives 1.55.
    case Family::Explosion: return Explosion(rng, 0.8f + 0.15f * v);
    case Family::Thunder: return Thunder(rng, 1.2f + 0.3f * v);
    case Family::Electric: {
      Buffer out = Silence(0.7f + 0.1f * v);
      Svf f;
      for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The fractional part of the running phase, stretched to the range -1 to 1, makes a saw
        // wave. The 7 Hz term never turns the factor negative, so fmod stays within 0 to 1.
        float saw = 2.0f * std::fmod(110.0f * (1 + 0.3f * std::sin(2 * kPi * 7 * t)) * t, 1.0f) - 1.0f;
        out[i] = f.Step(saw, 1800, 1.5f).band * Env(t, 0.01f, 0.25f);
      }
      MixInto(out, Crackle(rng, 0.7f, 40, 3000, 9000, 0.9f), 0, 1.0f);
      return out;
    }
    case Family::Fire: {
      Buffer out = SweptNoise(rng, 1.1f, 250, 2200, 1.0f, 0.15f, 0.4f);
      MixInto(out, Crackle(rng, 1.1f, 30, 1200, 4500, 0.6f), 0, 1.0f);
      MixInto(out, Thump(0.5f, 100, 50, 0.15f), 0, 0.5f);
      return out;
    }
    case Family::Burning: {
      Buffer out = Rumble(rng, 2.0f, 700, 400, 0.3f, 1.0f);
      MixInto(out, Crackle(rng, 2.0f, 60, 1500, 5000, 0.7f), 0, 1.0f);
      return out;
    }
    case Family::Wind: return Wind(rng, 1.4f + 0.2f * v, 0.3f);
    case Family::Tornado: return Wind(rng, 1.8f, 1.0f);
    case Family::Quake: {
      Buffer out = Rumble(rng, 1.8f, 200, 80, 0.1f, 0.8f);
      for (int i = 0; i < 5; ++i)
        MixInto(out, Thump(0.4f, rng.Range(50, 70), 30, 0.15f), Samples(0.25f * static_cast<float>(i) + rng.Range(0, 0.1f)), 0.7f);
      MixInto(out, Crackle(rng, 1.6f, 20, 400, 1500, 0.4f), Samples(0.1f), 1.0f);
      return out;
    }
    case Family::Pillar: {
      Buffer out = Thump(0.6f, 120, 40, 0.2f);
      MixInto(out, SweptNoise(rng, 0.9f, 200, 3000, 1.5f, 0.05f, 0.3f), 0, 1.0f);
      MixInto(out, Rumble(rng, 1.0f, 300, 100, 0.05f, 0.4f), Samples(0.1f), 0.8f);
      return out;
    }
    case Family::Swords: {
      Buffer out;
      for (int i = 0; i < 5; ++i)
        MixInto(out, Metal(rng, 0.6f, rng.Range(1400, 2400), {1.0f, 2.76f, 5.4f}, 0.15f), Samples(0.09f * static_cast<float>(i)), 0.5f);
      MixInto(out, SweptNoise(rng, 0.5f, 1000, 6000, 2.0f, 0.05f, 0.2f), 0, 0.6f);
      return out;
    }
    case Family::Slash: {
      Buffer out = SweptNoise(rng, 0.25f, 500, 4500, 2.0f, 0.15f, 0.05f);
      // The swing noise peaks at 0.15 s and the steel and the thump answer at 0.2 s, while its
      // tail is still sounding.
      MixInto(out, Metal(rng, 0.6f, 700, {1.0f, 2.76f, 5.4f, 8.9f}, 0.15f), Samples(0.2f), 0.6f);
      MixInto(out, Thump(0.2f, 180, 70, 0.06f), Samples(0.2f), 0.8f);
      return out;
    }
    case Family::Water: {
      Buffer out = SweptNoise(rng, 1.0f, 2500, 600, 1.2f, 0.01f, 0.25f);
      for (int b = 0; b < 18; ++b) {
        Buffer bubble = Silence(0.04f);
        float f0 = rng.Range(300, 900);
        for (size_t i = 0; i < bubble.size(); ++i) {
          float t = static_cast<float>(i) / kRate;
          bubble[i] = std::sin(2 * kPi * f0 * (1 + 15 * t) * t) * Env(t, 0.002f, 0.012f);
        }
        // The latest bubble starts at 0.9 s and lasts 40 ms, so it ends within the splash's one
        // second.
        MixInto(out, bubble, Samples(rng.Range(0.05f, 0.9f)), 0.4f);
      }
      return out;
    }
    case Family::Ice: {
      Buffer out = SweptNoise(rng, 0.1f, 5000, 3000, 1.0f, 0.0005f, 0.03f);
      for (int i = 0; i < 6; ++i)
        MixInto(out, Metal(rng, 0.5f, rng.Range(2500, 4500), {1.0f, 2.3f, 3.9f}, 0.12f), Samples(rng.Range(0.0f, 0.35f)), 0.4f);
      return out;
    }
    case Family::Roar: {
      // The dragon: a huge throat, its growl shaken at 28 Hz, over a rumble of the earth.
      Buffer out = Voice(rng, 1.6f, 95 + 10 * v, 60, kVowelO, kVowelA, 0.8f, 0.15f, 0.5f);
      // The shaking is applied before the rumble and the thump are mixed in, so only the voice
      // trembles, between 0.4 and full level.
      for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        out[i] *= 0.7f + 0.3f * std::sin(2 * kPi * 28 * t);
      }
      MixInto(out, Rumble(rng, 1.6f, 400, 120, 0.2f, 0.6f), 0, 0.8f);
      MixInto(out, Thump(1.2f, 60, 35, 0.5f), 0, 0.6f);
      return out;
    }
    case Family::Chains: {
      Buffer out;
      for (int i = 0; i < 8; ++i)
        MixInto(out, Metal(rng, 0.2f, rng.Range(1800, 3500), {1.0f, 2.4f, 4.1f}, 0.04f),
                Samples(0.08f * static_cast<float>(i) + rng.Range(0, 0.03f)), 0.5f);
      MixInto(out, SweptNoise(rng, 0.8f, 3000, 2000, 1.0f, 0.05f, 0.3f), 0, 0.2f);
      return out;
    }
    case Family::Poison: {
      Buffer out = SweptNoise(rng, 1.4f, 5000, 3000, 0.8f, 0.2f, 0.6f);
      for (int b = 0; b < 16; ++b) {
        Buffer bubble = Silence(0.08f);
        float f0 = rng.Range(120, 350);
        for (size_t i = 0; i < bubble.size(); ++i) {
          float t = static_cast<float>(i) / kRate;
          bubble[i] = std::sin(2 * kPi * f0 * (1 + 6 * t) * t) * Env(t, 0.005f, 0.025f);
        }
        MixInto(out, bubble, Samples(rng.Range(0.05f, 1.25f)), 0.9f);
      }
      return out;
    }
    case Family::Meteor: {
      Buffer out = Silence(0.8f);
      for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The level rises with t, from nothing to 0.4, while the whistle falls, as of something
        // coming nearer. It does not fade at its end; the explosion mixed in from 0.75 s covers
        // the stop.
        out[i] = std::sin(2 * kPi * (2200 - 1200 * t) * t) * t * 0.5f;
      }
      MixInto(out, SweptNoise(rng, 0.8f, 3000, 600, 2.0f, 0.6f, 0.2f), 0, 0.8f);
      MixInto(out, Explosion(rng, 1.0f), Samples(0.75f), 1.0f);
      return out;
    }
    case Family::Stampede: {
      Buffer out = Hooves(rng, 1.4f, 0.3f, 4);
      MixInto(out, Rumble(rng, 1.4f, 300, 150, 0.2f, 0.6f), 0, 0.6f);
      return out;
    }
  }
  // Every family has a case that returns, so this is reached only by a value added to the enum
  // without one.
  return Silence(0.5f);
}

}  // namespace

const std::vector<std::string>& CueNames() {
  // SUCCESS, FAILURE2 and VICTORY are in the list but have no recipe in Synthesise, which throws
  // for them. A caller that walks the list must send those three elsewhere.
  static const std::vector<std::string> names = {
      "ACCEPT",    "ARROW",     "ATT01",     "ATT02",     "ATT03",     "ATT04",     "ATT05",     "ATT06",
      "ATT07",     "ATT08",     "BG03A",     "BG04A",     "BG07A",     "BG08A",     "BG09A",     "DEATH",
      "DEATH3",    "DEFENSE",   "DEFENSE2",  "FAILURE2",  "FLAYSWORD", "HIT01",     "HIT02",     "HORSE01",
      "HORSE02",   "RUSH01",    "SILENCE",   "SUCCESS",   "VICTORY",   "YELL01",    "YELL02",    "YELL03",
      "YELL04",    "M000SND01", "M001SND01", "M002SND01", "M002SND03", "M003SND01", "M003SND02", "M003SND03",
      "M004SND01", "M005SND01", "M005SND02", "M005SND03", "M005SND04", "M005SND05", "M007SND01", "M007SND02",
      "M007SND03", "M008SND01", "M009SND01", "M010SND01", "M011SND01", "M012SND01", "M013SND01", "M015SND01",
      "M015SND02", "M015SND03", "M016SND01", "M017SND01", "M017SND02", "M018SND01", "M018SND02", "M018SND03",
      "M019SND01", "M020SND01", "M020SND02", "M021SND01", "M022SND01", "M023SND01", "M023SND02", "M025SND01",
      "M026SND01", "M027SND01", "M027SND02", "M028SND01", "M028SND02", "M029SND01", "M029SND02", "M029SND03",
      "M031SND01", "M031SND02", "M031SND03", "M032SND01", "M032SND02", "M033SND01", "M033SND02", "M034SND01",
      "M035SND01", "M036SND01", "M036SND02", "M037SND01", "M038SND01", "M038SND02", "M039SND01", "M039SND02",
      "M040SND01", "M041SND01", "M041SND02"};
  return names;
}

static Buffer Synthesise(const std::string& name) {
  // The seed depends on the name alone, so a cue does not depend on which others were made before
  // it.
  Rng rng(Hash(name));
  if (name == "ACCEPT") return Click(rng);
  if (name == "ARROW") return Arrow(rng);
  // stoi reads decimal, so the leading zero is harmless: ATT08 gives variant 8.
  if (name.rfind("ATT", 0) == 0) return Strike(rng, std::stoi(name.substr(3)));
  // Takes just the two digits, so BG03A gives terrain 3 and the closing letter is ignored.
  if (name.rfind("BG", 0) == 0) return Ambient(rng, std::stoi(name.substr(2, 2)));
  if (name == "DEATH") return Voice(rng, 0.75f, 190, 85, kVowelA, kVowelO, 0.35f, 0.02f, 0.3f);
  if (name == "DEATH3") return Voice(rng, 0.9f, 230, 95, kVowelE, kVowelU, 0.4f, 0.02f, 0.4f);
  if (name == "DEFENSE") {
    Buffer out = Metal(rng, 0.6f, 900, {1.0f, 2.76f, 5.4f, 8.93f}, 0.15f);
    // The second plate is higher and starts 12 ms later, close enough to be heard as one clash of
    // two blades.
    MixInto(out, Metal(rng, 0.6f, 1130, {1.0f, 2.76f, 5.4f}, 0.12f), Samples(0.012f), 0.7f);
    MixInto(out, SweptNoise(rng, 0.05f, 6000, 2500, 0.8f, 0.0005f, 0.01f), 0, 1.2f);
    return out;
  }
  if (name == "DEFENSE2") {
    Buffer out = Thump(0.25f, 240, 110, 0.05f);
    MixInto(out, SweptNoise(rng, 0.08f, 900, 600, 1.5f, 0.0005f, 0.02f), 0, 1.2f);
    return out;
  }
  if (name == "FLAYSWORD") {
    Buffer out = SweptNoise(rng, 0.3f, 600, 4500, 2.5f, 0.18f, 0.05f);
    MixInto(out, Metal(rng, 0.4f, 2600, {1.0f, 2.76f}, 0.1f), Samples(0.22f), 0.15f);
    return out;
  }
  if (name == "HIT01") {
    Buffer out = Thump(0.3f, 130, 50, 0.08f);
    MixInto(out, Rumble(rng, 0.12f, 3000, 500, 0.0005f, 0.03f), 0, 1.0f);
    return out;
  }
  if (name == "HIT02") return Voice(rng, 0.32f, 170, 120, kVowelE, kVowelU, 0.5f, 0.01f, 0.15f);
  if (name == "HORSE01") return Hooves(rng, 0.42f, 0.5f, 1);  // one stride: the walk sounds it at every wrap
  if (name == "HORSE02") {
    Buffer out = Voice(rng, 1.1f, 750, 380, kVowelE, kVowelA, 0.5f, 0.05f, 0.35f);
    for (size_t i = 0; i < out.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      out[i] *= 0.65f + 0.35f * std::sin(2 * kPi * 9 * t);  // the whinny's shake
    }
    return out;
  }
  if (name == "RUSH01") return Shout(rng, 10, 1.4f);
  if (name == "SILENCE") {
    // A muffled fall into quiet, the sound of a voice sealed.
    Buffer out = Rumble(rng, 0.8f, 1200, 150, 0.05f, 0.25f);
    MixInto(out, Thump(0.8f, 220, 110, 0.3f), 0, 0.5f);
    return out;
  }
  if (name.rfind("YELL", 0) == 0) {
    // Numbers count from 1, since n - 1 indexes the vowels. Odd yells rise and even ones fall:
    // YELL01 goes from 200 to 250 Hz, YELL02 from 230 to 207 Hz.
    int n = std::stoi(name.substr(4));
    static const Vowel kVowels[] = {kVowelA, kVowelO, kVowelE, kVowelA};
    float f0 = 170.0f + 30.0f * static_cast<float>(n);
    return Voice(rng, 0.85f, f0, f0 * (n % 2 ? 1.25f : 0.9f), kVowels[(n - 1) % 4], kVowelO, 0.3f, 0.04f, 0.3f);
  }
  // The test on length and the fixed places keeps the digits where they are cut out: M005SND03
  // gives skill 5, variant 3.
  if (name.size() == 9 && name[0] == 'M' && name.substr(4, 3) == "SND")
    return Skill(rng, std::stoi(name.substr(1, 3)), std::stoi(name.substr(7)));
  throw std::runtime_error("no sound for the cue " + name);
}


// Throws std::runtime_error for a name without a recipe, the three stingers included.
Buffer SynthesiseCue(const std::string& name) {
  Buffer out = Synthesise(name);
  FinishCue(out, kRate);
  return out;
}

void FinishCue(Buffer& pcm, int rate) {
  float peak = 0;
  for (float x : pcm) peak = std::max(peak, std::fabs(x));
  // An empty or fully silent buffer is left as it is; with a peak of 0 no sample could fall below
  // the limit.
  if (peak <= 0) return;
  // Cut the tail where it has fallen 54 dB under the peak, and fade the last 15 ms into it.
  size_t end = pcm.size();
  while (end > 0 && std::fabs(pcm[end - 1]) < peak * 0.002f) --end;
  // The fade is never longer than what is left, so a very short cue fades over its whole length.
  // At a rate of 44100 it spans 661 samples, and the last one is multiplied by exactly 0.
  const size_t fade = std::min(end, static_cast<size_t>(rate * 15 / 1000));
  for (size_t i = 0; i < fade; ++i) pcm[end - fade + i] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(fade);
  pcm.resize(end);
}

}  // namespace soundgen
