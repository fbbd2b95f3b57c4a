// An army icon on an interface image with ten clips: marching, victory and escape in three headings, garrison.
#pragma once

#include <array>

#include "ui/anim/FramePlayer.h"

namespace ui {

// The clips come with the object's template. From its first frame it plays the run clip, looping, at
// (Framerate + the game speed) pictures a second in unpaused real time, so the icon runs faster when the player
// speeds the game up. It draws on the UI image of its object only. Within the frame step: a one-picture clip is
// not shown, stops and reports 5 frames later (while the icon exists); the end of a pass reports first and then
// stops a one-shot; the end event stays set.
class ArmyAnimator final : public FramePlayer {
 public:
  enum class ArmyState { Run, RunUp, RunDown, Garrison, Victory, VictoryUp, VictoryDown, Escape, EscapeUp, EscapeDown };

  ArmyAnimator() : FramePlayer({.framerate = 20, .playing = true, .onRenderer = false}) {}

  // The clip of a state (runFrames, runUpFrames, ..., escapeDownFrames).
  const FrameList& StateFrames(ArmyState state) const { return clips_[static_cast<size_t>(state)]; }
  void SetStateFrames(ArmyState state, FrameList frames) { clips_[static_cast<size_t>(state)] = std::move(frames); }

  void SetRun() { Switch(ArmyState::Run); }
  void SetRunUp() { Switch(ArmyState::RunUp); }
  void SetRunDown() { Switch(ArmyState::RunDown); }
  void SetVictory() { Switch(ArmyState::Victory); }
  void SetVictoryUp() { Switch(ArmyState::VictoryUp); }
  void SetVictoryDown() { Switch(ArmyState::VictoryDown); }
  void SetEscape() { Switch(ArmyState::Escape); }
  void SetEscapeUp() { Switch(ArmyState::EscapeUp); }
  void SetEscapeDown() { Switch(ArmyState::EscapeDown); }
  // 0 run, 1 run up, 2 run down, 3 escape, 4 escape up, 5 escape down, 6 victory, 7 victory up, 8 victory down;
  // another number does nothing.
  void Play(int type);
  using FramePlayer::Play;
  // Stops on one still garrison picture: picture 1 for type 2, picture 2 for type 1, picture 0 for any other
  // type (when the clip has that many; else the image keeps its picture).
  void SetGarrison(int type);

  ArmyState state() const { return state_; }

 protected:
  void Start() override { Switch(ArmyState::Run); }
  void Update() override;

 private:
  friend class FrameStep;
  static constexpr FrameStepRules kStepRules{
      .showSinglePicture = false, .delaySinglePicture = true, .fireBeforeStop = true, .clearAfterOneShot = false};
  void Switch(ArmyState state);
  float BaseRate() const;

  std::array<FrameList, 10> clips_;
  ArmyState state_ = ArmyState::Run;
};

}  // namespace ui
