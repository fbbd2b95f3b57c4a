// What the battle's animators (a general's three layers, soldiers, arrows) share: clip, playing state, frame step.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "ui/anim/FrameList.h"
#include "ui/anim/FramePlayback.h"
#include "ui/anim/FrameStep.h"
#include "ui/anim/RateCurve.h"
#include "ui/anim/TargetSlot.h"

namespace ui {

// A general's body, weapon and horse.
inline constexpr FrameStepRules kGeneralLayerRules{
    .showSinglePicture = true, .delaySinglePicture = false, .fireBeforeStop = false, .clearAfterOneShot = true};
// A soldier.
inline constexpr FrameStepRules kSoldierRules{
    .showSinglePicture = true, .delaySinglePicture = true, .fireBeforeStop = false, .clearAfterOneShot = true};
// An arrow.
inline constexpr FrameStepRules kArrowRules{
    .showSinglePicture = true, .delaySinglePicture = true, .fireBeforeStop = false, .clearAfterOneShot = false};

// Set is the frame set, State its enumeration (Begin 0, Wait 1, ...), Rules how the frame step treats it. They
// count scaled game time and draw on a sprite renderer, by default the one on their own object.
//
// Within the frame step all of them show a one-picture clip and stop; a one-shot stops on its last picture and
// then reports; a loop reports at every wrap and keeps its event. The general's layers report a one-picture
// clip at once and empty the end event once a one-shot has reported, also when the handler set a new one (so
// a handler that starts another one-shot on the same layer loses that one's callback). Soldiers and arrows
// report a one-picture clip 5 frames later, when the object still exists; a soldier then empties the event of
// a one-shot, an arrow keeps it. Their step, like a routine, ends on an error with a log line.
//
// Switching the object on puts the layer in Begin (rate 0: nothing moves until a setter runs); switching it off
// shows the first Wait picture, empties the end event, stops, and puts it in Begin at picture 0 with its timer
// at 0, so the first advance after the next setter comes at once.
template <class Set, class State, FrameStepRules Rules>
class FigureAnimator : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  void SetRenderer(engine::SpriteRenderer* renderer) { renderer_.Set(renderer); }
  engine::SpriteRenderer* renderer() const { return renderer_.Get(); }
  const RateCurve& curve() const { return playback_.curve; }
  void SetCurve(RateCurve curve) { playback_.curve = std::move(curve); }

  // Takes the object's renderer when none is set, shows the first Wait picture and makes Wait the clip; it
  // neither starts playing nor changes the state (the general calls SetWait next).
  void Init() {
    if (!renderer_.IsSet()) renderer_.Set(GetObject().template GetBehaviour<engine::SpriteRenderer>());
    ShowFirstWait();
    clip_ = List(&Set::Wait);
    InitExtra();
  }

  // Stop and resume where the clip stands.
  void Play() { playback_.isPlaying = true; }
  void Pause() { playback_.isPlaying = false; }
  // The state is Wait (Walk) and the clip plays: a running loop need not be restarted.
  bool IsWait() const { return state_ == State::Wait && playback_.isPlaying; }
  bool IsWalk() const { return state_ == State::Walk && playback_.isPlaying; }

  void SetWait() { Begin(State::Wait, List(&Set::Wait), true, nullptr); }

  State state() const { return state_; }
  bool isPlaying() const { return playback_.isPlaying; }
  bool loop() const { return playback_.loop; }
  int currentFrameIndex() const { return playback_.currentFrameIndex; }
  // The clip now playing (empty before Init or without a frame set).
  const FrameList& currentAnim() const {
    static const FrameList none;
    return clip_ ? *clip_ : none;
  }
  bool HasFinishEvent() const { return static_cast<bool>(finish_); }

 protected:
  void OnEnable() override { state_ = State::Begin; }
  void OnDisable() override {
    ShowFirstWait();
    finish_ = nullptr;
    playback_.isPlaying = false;
    state_ = State::Begin;
    playback_.currentFrameIndex = 0;
    playback_.timer = 0;
  }
  void Update() override {
    if constexpr (Rules.delaySinglePicture) {
      FrameStep::RunLogged(*this, "an animation step failed: ");
    } else {
      FrameStep::Run(*this);
    }
  }

  // The frame set of this layer (null until the battle set-up hands it over).
  const std::shared_ptr<const Set>& frameSet() const { return set_; }
  void SetFrameSet(std::shared_ptr<const Set> set) { set_ = std::move(set); }

  // Starts a clip: list, end event, picture 0 (not shown yet), loop flag and state, playing.
  void Begin(State state, ClipRef clip, bool loop, Callback over) {
    clip_ = std::move(clip);
    finish_ = std::move(over);
    playback_.currentFrameIndex = 0;
    playback_.loop = loop;
    state_ = state;
    playback_.isPlaying = true;
  }
  // A list of the frame set, shared; none without a frame set.
  ClipRef List(FrameList Set::*member) const {
    if (!set_) return nullptr;
    return ClipRef(set_, &((*set_).*member));
  }
  // `copies` copies of the list's first picture (an empty list gives an empty clip).
  ClipRef CopiesOfFirst(FrameList Set::*member, int copies) const {
    if (!set_) return nullptr;
    const FrameList& list = (*set_).*member;
    if (list.empty()) return std::make_shared<const FrameList>();
    return std::make_shared<const FrameList>(static_cast<size_t>(copies), list.front());
  }
  // A pose held for a while: a one-picture list becomes `copies` copies of its picture (shown at the first
  // advance, ended at the copies-th), a longer list plays as it is.
  ClipRef HeldPose(FrameList Set::*member, int copies) const {
    if (set_ && ((*set_).*member).size() == 1) return CopiesOfFirst(member, copies);
    return List(member);
  }

  // Reports the end 5 frames from now, unless the animator is gone by then.
  void FinishLater() { engine::Routines::Start(ReportLater(this), this); }

  // The layer's rate in pictures per second in its present state.
  virtual float BaseRate() const = 0;
  // Before a looping clip reports the end of a pass.
  virtual void OnWrap() {}
  virtual void InitExtra() {}

 private:
  friend class FrameStep;
  static constexpr FrameStepRules kStepRules = Rules;
  FramePlayback& playback() { return playback_; }
  const FrameList* clip() const { return clip_.get(); }
  double Now() const { return engine::Time::time(); }
  void ShowPicture(const engine::SpriteRef& picture) {
    if (auto* r = renderer_.Get()) r->SetSprite(picture);
  }
  void FireFinish() {
    if (finish_) finish_();
  }
  void ClearFinish() { finish_ = nullptr; }
  static engine::Routine ReportLater(FigureAnimator* self) {
    co_await engine::WaitFrames(5);
    self->FireFinish();
    if (Rules.clearAfterOneShot && !self->playback_.loop) self->ClearFinish();
  }
  void ShowFirstWait() {
    if (set_ && !set_->Wait.empty()) ShowPicture(set_->Wait.front());
  }

  FramePlayback playback_;
  State state_ = State::Begin;
  std::shared_ptr<const Set> set_;
  ClipRef clip_;
  Callback finish_;
  TargetSlot<engine::SpriteRenderer> renderer_;
};

}  // namespace ui
