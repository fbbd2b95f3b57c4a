// The animator of skill effects and of the burning on a unit hit by fire.
#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "ui/anim/FrameList.h"
#include "ui/anim/FramePlayback.h"
#include "ui/anim/FrameStep.h"
#include "ui/anim/TargetSlot.h"

namespace ui {

// An effect writes its clip (Frames, usually the Wait list of a MagicAnimObject) and starts it with Show and an
// end handler, which runs at the end of every pass, looping or not, and stays set: the effects chain their
// phases through it. 12 pictures a second (raised by SpeedUp), in unpaused real time. Within the frame step: a
// one-picture clip is shown, stops and reports 5 frames later, also when the object was switched off meanwhile
// (but not once it is destroyed); the end of a pass reports first, and then, when the loop flag is off (read
// after the handler ran), stops on the last picture. Switching the object off or on changes nothing else.
// It draws on the UI image of its object, else on its sprite renderer (both looked up when it wakes).
class MagicAnimator final : public engine::Behaviour {
 public:
  using Handler = std::function<void()>;

  // handle becomes the only end handler (none clears it); picture 0, loop flag, playing.
  void Show(Handler handle, bool isLoop);
  // Adds to the rate; calls add up and nothing lowers it.
  void SpeedUp(float add) { framerate_ += add; }
  void Play() { playback_.isPlaying = true; }
  void Pause() { playback_.isPlaying = false; }
  bool isPlaying() const { return playback_.isPlaying; }
  int currentFrameIndex() const { return playback_.currentFrameIndex; }

  const FrameList& Frames() const;
  void SetFrames(FrameList frames) { frames_ = std::make_shared<const FrameList>(std::move(frames)); }
  void SetFrames(ClipRef frames) { frames_ = std::move(frames); }
  float Framerate() const { return framerate_; }
  void SetFramerate(float rate) { framerate_ = rate; }
  bool IgnoreTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool on) { ignoreTimeScale_ = on; }
  bool Loop() const { return playback_.loop; }
  void SetLoop(bool on) { playback_.loop = on; }
  void SetCurve(RateCurve curve) { playback_.curve = std::move(curve); }
  engine::ui::Event<>& FinishEvent() { return finishEvent_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  friend class FrameStep;
  static constexpr FrameStepRules kStepRules{.showSinglePicture = true,
                                             .delaySinglePicture = true,
                                             .fireBeforeStop = true,
                                             .clearAfterOneShot = false};
  FramePlayback& playback() { return playback_; }
  const FrameList* clip() const { return frames_.get(); }
  float BaseRate() const { return framerate_; }
  double Now() const;
  void ShowPicture(const engine::SpriteRef& picture);
  void FireFinish() { finishEvent_.Invoke(); }
  void ClearFinish() {}
  void FinishLater();
  void OnWrap() {}
  static engine::Routine ReportLater(MagicAnimator* self);

  FramePlayback playback_;
  ClipRef frames_;
  float framerate_ = 12;
  bool ignoreTimeScale_ = true;
  TargetSlot<engine::ui::Image> image_;
  TargetSlot<engine::SpriteRenderer> renderer_;
  engine::ui::Event<> finishEvent_;
};

}  // namespace ui
