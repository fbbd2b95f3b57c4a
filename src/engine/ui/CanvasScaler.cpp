/*
 * Works out an overlay canvas's size, centre and scale for a window. Both modes go through
 * PlacementIn; Current only chooses which window fit to use.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/DesignSize.h"
#include "engine/ScreenFit.h"

namespace engine::ui {

void CanvasScaler::SetMatchWidthOrHeight(float weight) {
  mode_ = Mode::MatchWidthOrHeight;
  match_ = std::clamp(weight, 0.0f, 1.0f);
}

CanvasScaler::Placement CanvasScaler::PlacementIn(const ScreenFit& fit) const {
  const Vec2 design{static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
  Placement p{design, design * 0.5f, 1};
  if (mode_ == Mode::FitDesign) return p;
  // Window units per canvas unit: the width's and the height's factors blended on a log scale.
  const float w = static_cast<float>(fit.windowWidth()), h = static_cast<float>(fit.windowHeight());
  const float byWidth = std::log2(w / design.x), byHeight = std::log2(h / design.y);
  // A window 2 times the design's width and 8 times its height gives logs 1 and 3; a weight of 0.5
  // blends them to 2, so 4 window units per canvas unit.
  const float windowPerUnit = std::exp2(byWidth + (byHeight - byWidth) * match_);
  p.size = {w / windowPerUnit, h / windowPerUnit};
  // Dividing by the fit's own scale turns window units into screen units.
  p.scale = windowPerUnit / fit.scale();
  const Vec2 low = fit.visibleMin(), high = fit.visibleMax();
  p.centre = (low + high) * 0.5f;
  return p;
}

CanvasScaler::Placement CanvasScaler::Current() const {
  static const ScreenFit kDesign;
  App* app = App::Current();
  return PlacementIn(app ? app->Fit() : kDesign);
}

}  // namespace engine::ui
