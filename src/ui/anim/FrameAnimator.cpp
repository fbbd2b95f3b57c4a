#include "ui/anim/FrameAnimator.h"

#include "engine/Object.h"
#include "engine/Time.h"

namespace ui {
namespace {
const FrameList kNoFrames;
}

FrameAnimator::FrameAnimator() { playback_.isPlaying = true; }

const FrameList& FrameAnimator::Frames() const { return frames_ ? *frames_ : kNoFrames; }

void FrameAnimator::SetFrames(FrameList frames) { frames_ = std::make_shared<const FrameList>(std::move(frames)); }
void FrameAnimator::SetFrames(ClipRef frames) { frames_ = std::move(frames); }

void FrameAnimator::Awake() {
  image_.Set(GetObject().GetBehaviour<engine::ui::Image>());
  renderer_.Set(GetObject().GetBehaviour<engine::SpriteRenderer>());
}

void FrameAnimator::Update() { FrameStep::Run(*this); }

double FrameAnimator::Now() const {
  return ignoreTimeScale_ ? engine::Time::realtimeSinceStartup() : engine::Time::time();
}

void FrameAnimator::ShowPicture(const engine::SpriteRef& picture) {
  if (auto* image = image_.Get()) {
    image->SetSprite(picture);
  } else if (auto* renderer = renderer_.Get()) {
    renderer->SetSprite(picture);
  }
}

}  // namespace ui
