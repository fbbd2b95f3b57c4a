// Panel slides: a panel comes in from one edge of the screen to where it stands and goes out to an edge.
#pragma once

#include "engine/Behaviour.h"
#include "engine/TweenHandle.h"
#include "engine/Vec.h"

namespace ui {

enum class FadeDirection { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// In: shown at its place; OnIn: sliding in; Out: hidden; OnOut: sliding out.
enum class FadeState { In = 0, OnIn = 1, Out = 2, OnOut = 3 };

// Sits on a panel's object; PanelBase starts its slides. The shown position is taken at the first slide from
// wherever the panel stands then, and the off-screen positions from the design screen size and the panel's
// size and scale. A slide takes 0.4 s (0.45 s on Android) with the tweens' default easing. Opening during a
// slide-out stops it and slides in again from the start edge; closing during a slide-in puts the panel back
// at its place and slides out from there. The slide-out switches the panel off when it ends.
class FadeInOut final : public engine::Behaviour {
 public:
  float panelWidth = -1;  // -1: the panel's own rect size
  float panelHeight = -1;
  FadeDirection xInDirection = FadeDirection::Left;
  FadeDirection xOutDirection = FadeDirection::Right;
  FadeDirection yInDirection = FadeDirection::Top;
  FadeDirection yOutDirection = FadeDirection::Bottom;
  bool isX = true;  // horizontal slides (PanelBase's choice)
  FadeState state = FadeState::Out;
  bool needInFade = true;                          // false: opening is instantaneous
  bool needOutFade = true;                         // false: closing is instantaneous
  engine::Vec3 defaultLocalPos{9999, 9999, 9999};  // 9999: not taken yet
  engine::Vec3 leftPos, rightPos, topPos, bottomPos;
  float duration = 0.55f;  // replaced before every slide
  engine::TweenHandle inTween, outTween;
  engine::Vec3 targetPos;

  void SetXIn() { SlideIn(true); }
  void SetYIn() { SlideIn(false); }
  void SetXOut() { SlideOut(true); }
  void SetYOut() { SlideOut(false); }
  // Takes the shown position and the off-screen positions on first use, and sets the duration.
  void SetDefaultPos();
  // Stops a running slide where it is, without its completion.
  void KillIn();
  void KillOut();

 private:
  void SlideIn(bool horizontal);
  void SlideOut(bool horizontal);
};

}  // namespace ui
