#include "ui/anim/ArmyAnimator.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "campaign/Controller.h"

namespace ui {

const FrameList& ArmyAnimator::Frames() const {
  static const FrameList none;
  return frames_ ? *frames_ : none;
}

void ArmyAnimator::Awake() {
  image_.Set(GetObject().GetBehaviour<engine::ui::Image>());
}

void ArmyAnimator::Update() {
  try {
    FrameStep::Run(*this);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("an army icon's animation step failed: ") + e.what());
  }
}

void ArmyAnimator::Switch(ArmyState state) {
  frames_ = std::make_shared<const FrameList>(clips_[static_cast<size_t>(state)]);
  state_ = state;
  playback_.currentFrameIndex = 0;
  playback_.loop = true;
  playback_.isPlaying = true;
}

void ArmyAnimator::Play(int type) {
  static constexpr ArmyState kByType[] = {ArmyState::Run,     ArmyState::RunUp,     ArmyState::RunDown,
                                          ArmyState::Escape,  ArmyState::EscapeUp,  ArmyState::EscapeDown,
                                          ArmyState::Victory, ArmyState::VictoryUp, ArmyState::VictoryDown};
  if (type < 0 || type >= static_cast<int>(std::size(kByType))) return;
  Switch(kByType[type]);
}

void ArmyAnimator::SetGarrison(int type) {
  playback_.isPlaying = false;
  state_ = ArmyState::Garrison;
  engine::ui::Image* image = image_.Get();
  if (!image) return;
  size_t picture = type == 2 ? 1 : type == 1 ? 2 : 0;
  const FrameList& garrison = clips_[static_cast<size_t>(ArmyState::Garrison)];
  if (picture < garrison.size()) image->SetSprite(garrison[picture]);
}

float ArmyAnimator::BaseRate() const { return framerate_ + static_cast<float>(campaign::Controller::Instance().gameSpeed); }

double ArmyAnimator::Now() const {
  return ignoreTimeScale_ ? engine::Time::realtimeSinceStartup() : engine::Time::time();
}

void ArmyAnimator::ShowPicture(const engine::SpriteRef& picture) {
  if (auto* image = image_.Get()) image->SetSprite(picture);
}

void ArmyAnimator::FinishLater() { engine::Routines::Start(ReportLater(this), this); }

engine::Routine ArmyAnimator::ReportLater(ArmyAnimator* self) {
  co_await engine::WaitFrames(5);
  self->FireFinish();
}

}  // namespace ui
