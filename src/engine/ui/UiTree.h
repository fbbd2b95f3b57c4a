// Walking the UI: the canvases in drawing order and, for each object below them, where it is on the screen.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Graphics.h"
#include "engine/Object.h"
#include "engine/Vec.h"

namespace engine::ui {

class Canvas;

// Where a UI object is on the screen.
struct UiFrame {
  Vec2 pivotScreen;  // the pivot's screen position
  Vec2 scale{1, 1};  // screen pixels per local unit on each axis; negative when mirrored
  Vec2 size;         // the rect's size in local units
  Vec2 pivot{0.5f, 0.5f};

  ScreenRect rect() const;
  bool mirroredX() const { return scale.x < 0; }
  bool mirroredY() const { return scale.y < 0; }
  // Local units relative to the pivot, and back.
  Vec2 ScreenToLocal(Vec2 screen) const;
  Vec2 LocalToScreen(Vec2 local) const;
  // The frame of a child object placed in this one.
  UiFrame Child(const Object& child) const;
};

struct UiVisit {
  Object& object;
  const UiFrame& frame;
  // Drawing and hits are limited to this rectangle (rect masks above the object).
  const ScreenRect& clip;
  // An interaction group above (or on) the object lets the pointer through.
  bool raycastsBlocked;
  Canvas& canvas;
};

class UiTree {
 public:
  // Active, enabled canvases in drawing order (the pointer tries them the other way round).
  static std::vector<Canvas*> CanvasesInDrawOrder();
  // The frame of the canvas's own rect; none for a world-space canvas without a camera.
  static std::optional<UiFrame> CanvasFrame(const Canvas& canvas);
  // Visits the canvas's active objects, parents before children, siblings in order; returning false skips the
  // object's children.
  static void Walk(Canvas& canvas, const std::function<bool(const UiVisit&)>& visit);
  // The canvas an object is drawn by (the topmost canvas above it), or nullptr.
  static Canvas* CanvasOf(const Object& object);
  // The object's frame now; none when it is not under a canvas.
  static std::optional<UiFrame> FrameOf(const Object& object);
};

}  // namespace engine::ui
