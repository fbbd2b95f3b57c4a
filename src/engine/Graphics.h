// 2D drawing on the app's renderer in design pixels, and the render service that draws the world's sprites.
//
// The screen is the design canvas (kDesignWidth x kDesignHeight) whatever the window's size: the app's window transform
// (App::Fit) scales it into the window, letterboxed. Screen positions have their origin at the bottom left with y
// up, as Input reports them; positions outside the canvas lie in the bars, where only an overlay canvas that
// follows the window's width (CanvasScaler) draws.
//
// Each frame the render service draws, in the Render phase: every camera (by depth) with the sprite renderers
// it sees, sorted by sorting layer, then sorting order, then back to front by depth, then in hierarchy order;
// after that the UI canvases (engine/ui). Render services of other code run by their own order.
#pragma once

#include <functional>

#include <SDL.h>

#include "engine/DesignSize.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Vec.h"

namespace engine {

class Object;

// A screen rectangle in design pixels, y up, with x0 <= x1 and y0 <= y1.
struct ScreenRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  constexpr bool operator==(const ScreenRect&) const = default;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  Vec2 center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
  bool Empty() const { return !(x1 > x0) || !(y1 > y0); }
  // Edges included on the left and bottom, excluded on the right and top, so neighbours never share a point.
  bool Contains(Vec2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
  static ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);
  // The rectangle spanned by two corners in any order.
  static ScreenRect FromCorners(Vec2 a, Vec2 b);
};

struct DrawOptions {
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  // Counter-clockwise degrees about the pivot, a fraction of the destination from its bottom-left corner.
  float angle = 0;
  Vec2 pivot{0.5f, 0.5f};
};

class Graphics {
 public:
  // Registers the render service with the running app; safe to call again. Cameras, sprite renderers and
  // canvases call it when they wake.
  static void Install();
  // The renderer of the running app, or nullptr.
  static SDL_Renderer* Renderer();
  // The design size, kDesignWidth x kDesignHeight.
  static int ScreenWidth();
  static int ScreenHeight();

  // Draws the source pixels of a texture (from its top-left) into a screen rectangle, tinted and faded by the
  // colour. Does nothing without a renderer.
  static void DrawTexture(Texture& texture, const PixelRect& source, const ScreenRect& target,
                          const DrawOptions& options = {});
  static void DrawSprite(const Sprite& sprite, const ScreenRect& target, const DrawOptions& options = {});
  static void FillRect(const ScreenRect& target, Color color);
  // Limits drawing to a rectangle (it may reach into the bars); nullptr limits it to the design canvas again.
  static void SetClip(const ScreenRect* clip);

  // On by default: drawing takes the quicker ways to the same pixels (stretched parts copied from copies made
  // once, opaque fills without blending). Off, every call goes to the renderer as it is; only a test that
  // compares the two pictures turns it off.
  static void SetShortcuts(bool on);

  // Draws the world's sprites through every camera (the render service does it each frame).
  static void RenderWorld();

  // A frame's fingerprint: `draw` runs with every drawing call hashing what it would draw (the picture, the
  // places, colours, turns and clips, in order) instead of drawing. Two frames that would put the same calls
  // on the screen have the same fingerprint.
  static uint64_t Fingerprint(const std::function<void()>& draw);

  // Visits the active objects of the loaded scenes (kept ones first), depth first, parents before children;
  // returning false from the visitor skips the object's children.
  static void VisitActiveObjects(const std::function<bool(Object&)>& visit);
};

}  // namespace engine
