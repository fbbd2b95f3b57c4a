// Screen adaptation: a UI root follows the window's width on squarish windows; the rewarded-video buttons, on
// windows narrower than about 16:9, move to a marked place and shrink, and they grow and shrink slowly for as
// long as they show.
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

// On a UI root with a scaler: on a window squarer than 5:3 the root is scaled by the window's width alone, so
// it keeps the whole design width and reaches the window's top and bottom; on any other window the root keeps
// the scaler's own setting. A desktop window changes shape while the root lives, so the root follows each
// change of the window, not only its first shape.
class IpadAdaptive final : public engine::Behaviour {
 public:
  static constexpr float kSquarishAspect = 1.6666666f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Adapt(float aspect);

  bool started_ = false;
  float aspect_ = 0;  // the window's shape last adapted to
  // The scaler's own setting, given back when the window is no longer squarish.
  bool ownFit_ = true;
  float ownMatch_ = 0;
};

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
