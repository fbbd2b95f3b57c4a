// One running tween: it turns elapsed time into an eased value in [0, 1] and applies it to its target object.
#pragma once

#include <functional>

#include "engine/Ease.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace engine {

// Made by the functions of Tweens and advanced by their per-frame pass; reach it through a TweenHandle.
// The target is held by handle: once it is destroyed, or waits to be destroyed at the end of the frame, the
// tween ends without completing.
class Tween : public Tracked {
 public:
  // How the tween moves its target: called with the eased progress, 0 at the start and exactly 1 at the end.
  using Apply = std::function<void(Object& target, float eased)>;

  enum class Result { Running, Completed, TargetGone };

  Tween(Object* target, float duration, Apply apply);

  // Adds dt seconds and applies the eased value of elapsed / duration (clamped to [0, 1]). Completed once the
  // end has been applied; a duration of 0 or less completes at the first step.
  Result Step(float dt);

  Object* target() const { return target_.Get(); }
  float duration() const { return duration_; }
  double elapsed() const { return elapsed_; }
  // Progress in time, before easing: elapsed / duration clamped to [0, 1], exactly 1 at the end.
  float progress() const { return progress_; }

  Ease ease() const { return ease_; }
  void SetEase(Ease ease) { ease_ = ease; }

  const std::function<void()>& onComplete() const { return onComplete_; }
  void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

  // Active: neither completed nor killed, and its target still lives. Playing: active and not paused.
  bool IsActive() const { return !completed_ && !killed_ && TargetLives(); }
  bool IsPlaying() const { return IsActive() && !paused_; }
  bool paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  bool killed() const { return killed_; }
  bool completed() const { return completed_; }
  void Kill() { killed_ = true; }

 private:
  bool TargetLives() const {
    const Object* o = target_.Get();
    return o && !o->IsPendingDestroy() && !o->IsDestroying();
  }

  Handle<Object> target_;
  float duration_;
  double elapsed_ = 0;
  float progress_ = 0;
  Ease ease_ = kDefaultEase;
  Apply apply_;
  std::function<void()> onComplete_;
  bool paused_ = false;
  bool killed_ = false;
  bool completed_ = false;
};

}  // namespace engine
