/*
 * Turns clamped progress into eased progress with one closed formula per curve, keeping no state
 * between calls.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // Two parabolas that meet at 0.5: t = 0.25 gives 0.125, t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    // The float cosine of a quarter turn need not be exactly 0, so the end is returned as 1.
    case Ease::InSine: return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return t >= 1.0f ? 1.0f : std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return t >= 1.0f ? 1.0f : 0.5f * (1.0f - std::cos(t * kPi));
  }
  return t;
}

}  // namespace engine
