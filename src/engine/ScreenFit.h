// Where the design canvas lies in the real window: scaled to fit whole, centred, with black bars on the sides
// the window's shape leaves over. The one transform between the window and the screen: drawing goes through it
// to the drawable's pixels, the mouse and touches come through it from the window's coordinates (which differ
// from pixels on high-density displays). The app makes a new one whenever the window's size changes.
#pragma once

#include <SDL.h>

#include "engine/DesignSize.h"
#include "engine/Vec.h"

namespace engine {

class ScreenFit {
 public:
  // The design size in a window of the design size: screen, window and pixels are one.
  ScreenFit() = default;
  // A window of that size in window coordinates, drawn into that many pixels. A size of nothing is taken as
  // the design size.
  ScreenFit(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // Window width over height, in single precision.
  float aspect() const { return static_cast<float>(windowWidth_) / static_cast<float>(windowHeight_); }
  // Window units per design pixel.
  float scale() const { return scale_; }

  // Screen position (design pixels, origin bottom left, y up) of a window position (origin top left, y down),
  // and back. Positions in the bars lie outside the design canvas.
  Vec2 FromWindow(float x, float y) const;
  Vec2 ToWindow(Vec2 screen) const;
  // A screen rectangle (design pixels, y up) in the drawable's pixels (origin top left).
  SDL_FRect ToPixels(float x0, float y0, float x1, float y1) const;
  // The whole window in screen units: the design canvas and the bars around it.
  Vec2 visibleMin() const;
  Vec2 visibleMax() const;

  bool operator==(const ScreenFit&) const = default;

 private:
  int windowWidth_ = kDesignWidth;
  int windowHeight_ = kDesignHeight;
  int pixelWidth_ = kDesignWidth;
  int pixelHeight_ = kDesignHeight;
  float scale_ = 1;
  float originX_ = 0;  // the canvas's top-left corner, window units
  float originY_ = 0;
};

}  // namespace engine
