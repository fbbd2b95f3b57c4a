/*
 * Computes one uniform scale and a centring offset from the window size, then maps points both
 * ways and rectangles to drawable pixels. The y axis flips on the way, as the screen counts up and
 * the window down.
 */
#include "engine/ScreenFit.h"

#include <algorithm>

namespace engine {

ScreenFit::ScreenFit(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  if (windowWidth > 0 && windowHeight > 0) {
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
  }
  // Without a drawable size of its own the drawable is the window.
  pixelWidth_ = pixelWidth > 0 && pixelHeight > 0 ? pixelWidth : windowWidth_;
  pixelHeight_ = pixelWidth > 0 && pixelHeight > 0 ? pixelHeight : windowHeight_;
  const float w = static_cast<float>(windowWidth_), h = static_cast<float>(windowHeight_);
  // The smaller ratio keeps the whole canvas visible. A window twice the design width and three
  // times its height H gets scale 2, no side bars and an originY_ of H/2.
  scale_ = std::min(w / static_cast<float>(kDesignWidth), h / static_cast<float>(kDesignHeight));
  originX_ = (w - scale_ * static_cast<float>(kDesignWidth)) * 0.5f;
  originY_ = (h - scale_ * static_cast<float>(kDesignHeight)) * 0.5f;
}

Vec2 ScreenFit::FromWindow(float x, float y) const {
  return {(x - originX_) / scale_, static_cast<float>(kDesignHeight) - (y - originY_) / scale_};
}

Vec2 ScreenFit::ToWindow(Vec2 screen) const {
  return {originX_ + screen.x * scale_, originY_ + (static_cast<float>(kDesignHeight) - screen.y) * scale_};
}

SDL_FRect ScreenFit::ToPixels(float x0, float y0, float x1, float y1) const {
  const float rx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  const float ry = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  // The upper edge y1 becomes the top in pixels; callers pass x0 <= x1 and y0 <= y1, or the size
  // turns negative.
  const Vec2 topLeft = ToWindow({x0, y1});
  return {topLeft.x * rx, topLeft.y * ry, (x1 - x0) * scale_ * rx, (y1 - y0) * scale_ * ry};
}

Vec2 ScreenFit::visibleMin() const { return FromWindow(0, static_cast<float>(windowHeight_)); }

Vec2 ScreenFit::visibleMax() const { return FromWindow(static_cast<float>(windowWidth_), 0); }

}  // namespace engine
