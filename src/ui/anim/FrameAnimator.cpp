/*
 * Runs the shared frame step under this class's own rules.
 */
#include "ui/anim/FrameAnimator.h"

namespace ui {

FrameAnimator::FrameAnimator() : FramePlayer({.framerate = 12, .playing = true}) {}

void FrameAnimator::Update() { FrameStep::Run(*this); }

}  // namespace ui
