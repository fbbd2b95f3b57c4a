// A caller's grip on a running tween: ask whether it runs, pause, kill, or set its easing and completion.
#pragma once

#include <functional>

#include "engine/Ease.h"
#include "engine/Handle.h"
#include "engine/Tween.h"

namespace engine {

// Weak: once the tween has completed, been killed or lost its target, the handle answers false and every
// command on it does nothing. A default handle refers to no tween.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(Tween* tween) : tween_(tween) {}

  bool IsActive() const;
  bool IsPlaying() const;
  // Stops the tween where it is. Its completion never runs.
  void Kill();
  void Pause();
  void Play();

  // Settings, best given right after the tween was made (before its first step).
  TweenHandle& OnComplete(std::function<void()> callback);
  TweenHandle& SetEase(Ease ease);

  Tween* Get() const { return tween_.Get(); }

 private:
  Handle<Tween> tween_;
};

}  // namespace engine
