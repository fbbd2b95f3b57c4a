/*
 * Each call looks the tween up through the weak handle first, so a missing tween answers false or
 * ignores the command.
 */
#include "engine/TweenHandle.h"

namespace engine {

bool TweenHandle::IsActive() const {
  Tween* t = tween_.Get();
  return t && t->IsActive();
}

bool TweenHandle::IsPlaying() const {
  Tween* t = tween_.Get();
  return t && t->IsPlaying();
}

void TweenHandle::Kill() {
  if (Tween* t = tween_.Get()) t->Kill();
}

void TweenHandle::Pause() {
  if (Tween* t = tween_.Get()) t->SetPaused(true);
}

void TweenHandle::Play() {
  if (Tween* t = tween_.Get()) t->SetPaused(false);
}

// A completed tween can stay in the runner's list until the pass ends, so IsActive is asked as
// well.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (Tween* t = tween_.Get(); t && t->IsActive()) t->SetOnComplete(std::move(callback));
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (Tween* t = tween_.Get(); t && t->IsActive()) t->SetEase(ease);
  return *this;
}

}  // namespace engine
