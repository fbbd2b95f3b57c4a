// What the flip-book animators off the battlefield (FrameAnimator, MagicAnimator, ArmyAnimator) share: the clip
// and where it stands, its rate and time base, the end event, and the pictures they draw on.
#pragma once

#include <utility>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "ui/anim/FrameList.h"
#include "ui/anim/FramePlayback.h"
#include "ui/anim/FrameStep.h"
#include "ui/anim/RateCurve.h"
#include "ui/anim/TargetSlot.h"

namespace ui {

// The clip plays at Framerate pictures a second, in unpaused real time unless IgnoreTimeScale is turned off,
// and draws on the UI image of the player's object, else (where the subclass allows it) on its sprite renderer;
// both are looked up when it wakes. The end event runs at the end of every pass. A subclass befriends
// FrameStep, gives it its rules (kStepRules) and runs it in Update; where the rules delay the report of a
// one-picture clip, it comes 5 frames later while the player exists, and the event stays set.
class FramePlayer : public engine::Behaviour {
 public:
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

  engine::ui::Event<>& FinishEvent() { return finishEvent_; }

 protected:
  struct Setup {
    float framerate = 12;
    bool playing = false;    // plays from creation
    bool onRenderer = true;  // draws on the sprite renderer when the object has no UI image
  };
  explicit FramePlayer(Setup setup);

  void Awake() override;
  // Picture 0 (not shown yet), the loop flag, playing.
  void Restart(bool loop);
  engine::ui::Image* image() const { return image_.Get(); }

  float framerate_;  // pictures a second (the army icon adds the game speed to it)

 private:
  friend class FrameStep;
  FramePlayback& playback() { return playback_; }
  const FrameList* clip() const { return frames_.get(); }
  float BaseRate() const { return framerate_; }
  double Now() const;
  void ShowPicture(const engine::SpriteRef& picture);
  void FireFinish() { finishEvent_.Invoke(); }
  void ClearFinish() { finishEvent_.RemoveAllListeners(); }
  void FinishLater();
  void OnWrap() {}
  static engine::Routine ReportLater(FramePlayer* self);

  FramePlayback playback_;
  ClipRef frames_;
  bool ignoreTimeScale_ = true;
  bool onRenderer_;
  TargetSlot<engine::ui::Image> image_;
  TargetSlot<engine::SpriteRenderer> renderer_;
  engine::ui::Event<> finishEvent_;
};

}  // namespace ui
