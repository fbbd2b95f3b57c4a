/*
 * Plays effect clips, each Show replacing the end handler.
 */
#include "ui/anim/MagicAnimator.h"

namespace ui {

MagicAnimator::MagicAnimator() : FramePlayer({.framerate = 12, .playing = false}) {}

void MagicAnimator::Show(Handler handle, bool isLoop) {
  FinishEvent().RemoveAllListeners();
  // An empty std::function throws when called, so it is not added.
  if (handle) FinishEvent().AddListener(std::move(handle));
  Restart(isLoop);
}

void MagicAnimator::Update() { FrameStep::RunLogged(*this, "a skill effect's animation step failed: "); }

}  // namespace ui
