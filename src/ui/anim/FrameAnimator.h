// The general-purpose flip-book animator: the strategy map's army markers and ruler flags.
#pragma once

#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "ui/anim/FrameList.h"
#include "ui/anim/FramePlayback.h"
#include "ui/anim/FrameStep.h"
#include "ui/anim/TargetSlot.h"

namespace ui {

// Plays from creation: a clip preset by the object's template starts at once, otherwise the first Frames
// written. 12 pictures a second, in unpaused real time, looping, unless the template says otherwise. It draws
// on the UI image of its object, else on its sprite renderer (both looked up when it wakes).
//
// Rules of its own within the frame step: a one-picture clip is not shown (the picture stays as it is), stops
// and reports at once; the end of a pass reports first and then, for a one-shot, stops; after a one-shot has
// reported, every handler is removed.
class FrameAnimator final : public engine::Behaviour {
 public:
  FrameAnimator();

  const FrameList& Frames() const;
  // Changes the clip only: index, timer and playing flag stay.
  void SetFrames(FrameList frames);
  void SetFrames(ClipRef frames);
  float Framerate() const { return framerate_; }
  void SetFramerate(float rate) { framerate_ = rate; }
  bool IgnoreTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool on) { ignoreTimeScale_ = on; }
  bool Loop() const { return playback_.loop; }
  void SetLoop(bool on) { playback_.loop = on; }
  const RateCurve& curve() const { return playback_.curve; }
  void SetCurve(RateCurve curve) { playback_.curve = std::move(curve); }

  // Resume and stop where the clip stands; neither touches the index or the timer.
  void Play() { playback_.isPlaying = true; }
  void Pause() { playback_.isPlaying = false; }
  bool isPlaying() const { return playback_.isPlaying; }
  int currentFrameIndex() const { return playback_.currentFrameIndex; }

  // Runs at the end of every pass (see above).
  engine::ui::Event<>& FinishEvent() { return finishEvent_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  friend class FrameStep;
  static constexpr FrameStepRules kStepRules{.showSinglePicture = false,
                                             .delaySinglePicture = false,
                                             .fireBeforeStop = true,
                                             .clearAfterOneShot = true};
  FramePlayback& playback() { return playback_; }
  const FrameList* clip() const { return frames_.get(); }
  float BaseRate() const { return framerate_; }
  double Now() const;
  void ShowPicture(const engine::SpriteRef& picture);
  void FireFinish() { finishEvent_.Invoke(); }
  void ClearFinish() { finishEvent_.RemoveAllListeners(); }
  void FinishLater() {}
  void OnWrap() {}

  FramePlayback playback_;
  ClipRef frames_;
  float framerate_ = 12;
  bool ignoreTimeScale_ = true;
  TargetSlot<engine::ui::Image> image_;
  TargetSlot<engine::SpriteRenderer> renderer_;
  engine::ui::Event<> finishEvent_;
};

}  // namespace ui
