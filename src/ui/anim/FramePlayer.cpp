/*
 * Holds the clip, clock and drawing target that the frame step works on for its subclasses. Awake
 * must run before pictures can appear, since it looks up the targets.
 */
#include "ui/anim/FramePlayer.h"

#include "engine/Object.h"
#include "engine/Time.h"

namespace ui {
namespace {
// Lets Frames return a valid reference while no clip is set.
const FrameList kNoFrames;
}

FramePlayer::FramePlayer(Setup setup) : framerate_(setup.framerate), onRenderer_(setup.onRenderer) {
  playback_.isPlaying = setup.playing;
}

const FrameList& FramePlayer::Frames() const { return frames_ ? *frames_ : kNoFrames; }

void FramePlayer::SetFrames(FrameList frames) { frames_ = std::make_shared<const FrameList>(std::move(frames)); }
void FramePlayer::SetFrames(ClipRef frames) { frames_ = std::move(frames); }

void FramePlayer::Awake() {
  image_.Set(GetObject().GetBehaviour<engine::ui::Image>());
  if (onRenderer_) renderer_.Set(GetObject().GetBehaviour<engine::SpriteRenderer>());
}

void FramePlayer::Restart(bool loop) {
  playback_.currentFrameIndex = 0;
  playback_.loop = loop;
  playback_.isPlaying = true;
}

double FramePlayer::Now() const {
  // Real time keeps clips moving while scaled game time stands still.
  return ignoreTimeScale_ ? engine::Time::realtimeSinceStartup() : engine::Time::time();
}

void FramePlayer::ShowPicture(const engine::SpriteRef& picture) {
  // The image wins when both exist; without either, the step still advances unseen.
  if (auto* image = image_.Get()) {
    image->SetSprite(picture);
  } else if (auto* renderer = renderer_.Get()) {
    renderer->SetSprite(picture);
  }
}

// Passing the player as owner ties the routine to it, so self is still valid after the wait.
void FramePlayer::FinishLater() { engine::Routines::Start(ReportLater(this), this); }

engine::Routine FramePlayer::ReportLater(FramePlayer* self) {
  co_await engine::WaitFrames(5);
  self->FireFinish();
}

}  // namespace ui
