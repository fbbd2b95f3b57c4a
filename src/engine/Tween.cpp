#include "engine/Tween.h"

#include <algorithm>

namespace engine {
namespace {
// Frame times are floats; a sum that falls short of the duration by rounding alone still counts as the end.
constexpr double kEndTolerance = 1e-6;
}  // namespace

Tween::Tween(Object* target, float duration, Apply apply)
    : target_(target), duration_(duration), apply_(std::move(apply)) {}

Tween::Result Tween::Step(float dt) {
  Object* target = target_.Get();
  if (!TargetLives()) return Result::TargetGone;
  elapsed_ += std::max(dt, 0.0f);
  bool done = duration_ <= 0 || elapsed_ >= static_cast<double>(duration_) - kEndTolerance;
  progress_ = done ? 1.0f : std::min(static_cast<float>(elapsed_ / duration_), 1.0f);
  if (apply_) apply_(*target, done ? 1.0f : Evaluate(ease_, progress_));
  if (!done) return Result::Running;
  completed_ = true;
  return Result::Completed;
}

}  // namespace engine
