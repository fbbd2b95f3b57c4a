// How an overlay canvas follows the window's size.
//
// By default a canvas is the design canvas (kDesignWidth x kDesignHeight) fitted whole into the window and
// centred, letterboxed like the world. Matching the width or the height instead, the canvas is scaled by the
// window's width, its height, or a blend of the two (the weight: 0 the width alone, 1 the height alone, in
// between a geometric mean), and takes the window's whole size in its own units: scaled by the width on a
// window squarer than the design, it keeps the design width and reaches the window's top and bottom edges, so
// what is anchored there sits on the window's edges instead of the bars'.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vec.h"

namespace engine {
class ScreenFit;
}

namespace engine::ui {

class CanvasScaler final : public Behaviour {
 public:
  enum class Mode { FitDesign, MatchWidthOrHeight };

  Mode mode() const { return mode_; }
  float matchWidthOrHeight() const { return match_; }
  // Scales by the width (0), the height (1) or a blend; kept to [0, 1].
  void SetMatchWidthOrHeight(float weight);
  // Back to the design canvas fitted whole.
  void SetFitDesign() { mode_ = Mode::FitDesign; }

  // Where the canvas lies for a window: its size in its own units, its centre in screen units and screen units
  // per canvas unit.
  struct Placement {
    Vec2 size;
    Vec2 centre;
    float scale = 1;
  };
  Placement PlacementIn(const ScreenFit& fit) const;
  // The same for the running app's window (the design canvas without an app).
  Placement Current() const;

 private:
  Mode mode_ = Mode::FitDesign;
  float match_ = 0;
};

}  // namespace engine::ui
