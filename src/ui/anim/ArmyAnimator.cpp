/*
 * Each marching, victory or escape state copies its clip into the shared player and loops it from
 * picture 0. The garrison skips the player's clip and sets one still picture directly.
 */
#include "ui/anim/ArmyAnimator.h"

#include "campaign/Controller.h"

namespace ui {

void ArmyAnimator::Update() { FrameStep::RunLogged(*this, "an army icon's animation step failed: "); }

void ArmyAnimator::Switch(ArmyState state) {
  SetFrames(clips_[static_cast<size_t>(state)]);
  state_ = state;
  Restart(true);
}

void ArmyAnimator::Play(int type) {
  // The table's order differs from the enum's: type 3 gives Escape, while a plain cast would give
  // Garrison.
  static constexpr ArmyState kByType[] = {ArmyState::Run,     ArmyState::RunUp,     ArmyState::RunDown,
                                          ArmyState::Escape,  ArmyState::EscapeUp,  ArmyState::EscapeDown,
                                          ArmyState::Victory, ArmyState::VictoryUp, ArmyState::VictoryDown};
  if (type < 0 || type >= static_cast<int>(std::size(kByType))) return;
  Switch(kByType[type]);
}

void ArmyAnimator::SetGarrison(int type) {
  Pause();
  state_ = ArmyState::Garrison;
  engine::ui::Image* image = this->image();
  if (!image) return;
  size_t picture = type == 2 ? 1 : type == 1 ? 2 : 0;
  const FrameList& garrison = clips_[static_cast<size_t>(ArmyState::Garrison)];
  if (picture < garrison.size()) image->SetSprite(garrison[picture]);
}

float ArmyAnimator::BaseRate() const {
  // The frame step calls this instead of the base version: framerate 20 at game speed 2 gives 22.
  return framerate_ + static_cast<float>(campaign::Controller::Instance().gameSpeed);
}

}  // namespace ui
