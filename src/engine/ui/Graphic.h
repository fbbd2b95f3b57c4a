// The base of everything a canvas draws: a colour, a tint set by widget states, and whether it takes the
// pointer.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vec.h"
#include "engine/ui/Listed.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

// The graphics that take the pointer are listed (Listed<Graphic>), so the hover test looks only where they are.
class Graphic : public Behaviour, public Listed<Graphic> {
 public:
  Color color() const { return color_; }
  virtual void SetColor(Color color) { color_ = color; }
  void SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
  }
  // A second colour that widgets set to show their state (pressed, disabled...); multiplies the colour.
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  Color drawColor() const { return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a}; }
  // Whether the pointer stops at it: the topmost such graphic under the pointer gets the pointer's events
  // (through the first handler on it or above it), and nothing below it does. Even a fully transparent one.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) {
    raycastTarget_ = on;
    if (on)
      Join();
    else
      Leave();
  }

  // Draws into its frame (screen units). The canvas pass calls it.
  virtual void Draw(const UiFrame& frame) = 0;
  // Whether a screen point hits it.
  virtual bool HitTest(Vec2 screen, const UiFrame& frame) const { return frame.rect().Contains(screen); }

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
