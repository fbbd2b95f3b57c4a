// The rewarded-video buttons' screen adaptation and their breathing: on screens narrower than about 16:9 the
// button moves to a marked place and shrinks; it grows and shrinks slowly for as long as it shows. Our
// renderer always shows the whole design canvas letterboxed, so the UI root itself needs no adaptation.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vec.h"

namespace engine {
class Object;
}

namespace ui {

// Width over height of the window in pixels, in single precision.
float WindowAspect();

class ADButtonAni final : public engine::Behaviour {
 public:
  float breathDuration = 1;
  float breathScale = 1.2f;
  bool isBreathing = false;
  engine::Vec3 originalScale{1, 1, 1};

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  uint64_t breath_ = 0;  // counts breaths, so one cut off by a deactivation stops writing
};

class AdBtnIpadAdaptive final : public engine::Behaviour {
 public:
  static constexpr float kNarrowAspect = 1.7755555f;
  float ipadScale = 0.85f;
  // Marks where the button goes on narrow screens: only its position is used.
  engine::Handle<engine::Object> ipadPosition;

 protected:
  void Start() override;
};

// pingpong(t, d) of the breath: d - |r - d| with r = t - 2d floor(t / 2d), r kept to [0, 2d].
float PingPong(float t, float length);

}  // namespace ui
