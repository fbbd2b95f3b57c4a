#include "ui/anim/MagicAnimator.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace ui {

const FrameList& MagicAnimator::Frames() const {
  static const FrameList none;
  return frames_ ? *frames_ : none;
}

void MagicAnimator::Show(Handler handle, bool isLoop) {
  finishEvent_.RemoveAllListeners();
  if (handle) finishEvent_.AddListener(std::move(handle));
  playback_.loop = isLoop;
  playback_.currentFrameIndex = 0;
  playback_.isPlaying = true;
}

void MagicAnimator::Awake() {
  image_.Set(GetObject().GetBehaviour<engine::ui::Image>());
  renderer_.Set(GetObject().GetBehaviour<engine::SpriteRenderer>());
}

void MagicAnimator::Update() {
  try {
    FrameStep::Run(*this);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("a skill effect's animation step failed: ") + e.what());
  }
}

double MagicAnimator::Now() const {
  return ignoreTimeScale_ ? engine::Time::realtimeSinceStartup() : engine::Time::time();
}

void MagicAnimator::ShowPicture(const engine::SpriteRef& picture) {
  if (auto* image = image_.Get()) {
    image->SetSprite(picture);
  } else if (auto* renderer = renderer_.Get()) {
    renderer->SetSprite(picture);
  }
}

void MagicAnimator::FinishLater() { engine::Routines::Start(ReportLater(this), this); }

engine::Routine MagicAnimator::ReportLater(MagicAnimator* self) {
  co_await engine::WaitFrames(5);
  self->FireFinish();
}

}  // namespace ui
