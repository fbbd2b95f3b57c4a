// Easing curves: how a tween's progress in time maps to its progress in value.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
};

// The easing every tween uses unless it names another: fast start, gentle stop.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of t; t is clamped to [0, 1] first, and every curve maps 0 to 0 and 1 to 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
