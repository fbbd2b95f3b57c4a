// Walking the UI: the canvases in drawing order and, for each object below them, where it is on the screen.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Graphics.h"
#include "engine/Object.h"
#include "engine/Vec.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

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
  // How far a limited walk goes into an object.
  enum class Enter {
    No,     // not visited, nor anything below it; its frame is not worked out
    Alone,  // visited, but not its children
    All,    // visited, and its children asked in turn
  };
  // The same walk, limited by enters(const Object&) -> Enter, asked for the canvas's object and for each
  // child before it is visited.
  template <class Enters, class Visit>
  static void WalkWhere(Canvas& canvas, const Enters& enters, Visit&& visit);
  // The canvas an object is drawn by (the topmost canvas above it), or nullptr.
  static Canvas* CanvasOf(const Object& object);
  // The object's frame now; none when it is not under a canvas.
  static std::optional<UiFrame> FrameOf(const Object& object);

 private:
  struct Start {
    UiFrame frame;
    ScreenRect clip;
  };
  // Where a walk of the canvas begins; none for a world-space canvas without a camera.
  static std::optional<Start> WalkStart(const Canvas& canvas);
  // Whether an enabled interaction group on the object lets the pointer through.
  static bool PassesPointer(const Object& object);
  // Whether an enabled rect mask on the object clips what is below it.
  static bool Masks(const Object& object);
  template <class Enters, class Visit>
  static void WalkObject(Object& o, Enter enter, const UiFrame& frame, const ScreenRect& clip, bool blocked,
                         Canvas& canvas, const Enters& enters, Visit& visit);
};

template <class Enters, class Visit>
void UiTree::WalkWhere(Canvas& canvas, const Enters& enters, Visit&& visit) {
  Enter enter = enters(static_cast<const Object&>(canvas.GetObject()));
  if (enter == Enter::No) return;
  std::optional<Start> start = WalkStart(canvas);
  if (!start) return;
  WalkObject(canvas.GetObject(), enter, start->frame, start->clip, false, canvas, enters, visit);
}

template <class Enters, class Visit>
void UiTree::WalkObject(Object& o, Enter enter, const UiFrame& frame, const ScreenRect& clip, bool blocked,
                        Canvas& canvas, const Enters& enters, Visit& visit) {
  if (!o.activeInHierarchy() || o.IsDestroying()) return;
  if (!blocked && PassesPointer(o)) blocked = true;
  if (!visit(UiVisit{o, frame, clip, blocked, canvas}) || enter != Enter::All) return;
  ScreenRect inner = Masks(o) ? ScreenRect::Intersect(clip, frame.rect()) : clip;
  for (int i = 0; i < o.childCount(); ++i) {
    Object* c = o.child(i);
    if (!c) break;
    Enter e = enters(static_cast<const Object&>(*c));
    if (e == Enter::No) continue;
    WalkObject(*c, e, frame.Child(*c), inner, blocked, canvas, enters, visit);
  }
}

}  // namespace engine::ui
