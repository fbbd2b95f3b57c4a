/*
 * Works out which canvases are drawn and in what order, and where each object lies on the screen.
 * CanvasFrame gives the frame of a canvas, and UiFrame::Child steps down from it one object at a
 * time. FrameOf and the walks both use that step, so a single lookup and a full walk agree.
 * WalkStart adds the first clip rectangle, and PassesPointer and Masks answer the walk's questions
 * at each object. Frames are worked out anew on every call, so they follow the current positions.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InteractionGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The pivot splits the rect: with size 100, pivot 0.25, scale 2 and the pivot at screen x 200, the
// edges are at 150 and 350. A negative scale puts the two corners on opposite sides.
ScreenRect UiFrame::rect() const {
  Vec2 a{pivotScreen.x - scale.x * pivot.x * size.x, pivotScreen.y - scale.y * pivot.y * size.y};
  Vec2 b{pivotScreen.x + scale.x * (1 - pivot.x) * size.x, pivotScreen.y + scale.y * (1 - pivot.y) * size.y};
  return ScreenRect::FromCorners(a, b);
}

Vec2 UiFrame::ScreenToLocal(Vec2 screen) const {
  // An axis scaled to zero has no inverse, so it gives 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(screen.x - pivotScreen.x, scale.x), div(screen.y - pivotScreen.y, scale.y)};
}

Vec2 UiFrame::LocalToScreen(Vec2 local) const {
  return {pivotScreen.x + scale.x * local.x, pivotScreen.y + scale.y * local.y};
}

UiFrame UiFrame::Child(const Object& child) const {
  UiFrame f;
  Vec3 lp = child.localPosition();
  Vec3 ls = child.localScale();
  Vec2 offset{lp.x, lp.y};
  // A child without a RectTransform keeps the default size and pivot and sits at its plain local
  // position.
  if (const RectTransform* rt = child.GetBehaviour<RectTransform>()) {
    f.size = rt->SizeIn(size);
    f.pivot = rt->pivot();
    offset = rt->PivotOffsetIn(size, pivot, {lp.x, lp.y});
  }
  f.pivotScreen = LocalToScreen(offset);
  // Scales multiply on the way down: a child at 0.5 in a frame of scale 2 gets 1 screen pixel per
  // unit.
  f.scale = {scale.x * ls.x, scale.y * ls.y};
  return f;
}

std::vector<Canvas*> UiTree::CanvasesInDrawOrder() {
  // The canvases a walk of the active objects meets first: an enabled canvas on an object that is reached (the
  // object and all above it active and not being destroyed, under a root of the kept or the active scene)
  // with no enabled canvas above it. They go in the order of that walk, the kept scene first, then by the
  // sibling places from the root down.
  World& world = World::Instance();
  // The order of this array is the order of the scenes in the result: index 0 or 1 becomes the
  // first number of a canvas's place.
  const Scene* const scenes[2] = {&world.KeptScene(), &world.ActiveScene()};
  std::vector<std::pair<std::vector<int>, Canvas*>> found;
  for (Canvas* c : Canvas::EnabledCanvases()) {
    if (!c->isActiveAndEnabled()) continue;
    const Object& o = c->GetObject();
    if (o.GetBehaviour<Canvas>() != c) continue;  // the walk asks an object for its first canvas only
    std::vector<int> place;
    const Object* top = nullptr;
    // Climbs from the canvas to its root. A break leaves top null, and the canvas is then dropped
    // below.
    for (const Object* a = &o; a && !top; a = a->parent()) {
      if (!a->activeInHierarchy() || a->IsDestroying()) break;
      if (a != &o)
        if (const Canvas* above = a->GetBehaviour<Canvas>(); above && above->isActiveAndEnabled()) break;
      place.push_back(a->siblingIndex());
      if (!a->parent()) top = a;
    }
    if (!top) continue;
    const Scene* scene = top->scene();
    if (scene == scenes[0])
      place.push_back(0);
    else if (scene == scenes[1])
      place.push_back(1);
    else
      continue;
    // Collected from the canvas upward, so it is turned round to read scene, root, then each level
    // down. Vectors compare number by number, so {0, 2, 1} comes before {0, 3} and both come
    // before {1, 0}.
    std::reverse(place.begin(), place.end());
    found.emplace_back(std::move(place), c);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> canvases;
  canvases.reserve(found.size());
  for (const auto& f : found) canvases.push_back(f.second);
  // World-space canvases come first whatever their sorting order: one with order 5 is still drawn
  // before an overlay with order 0. The sort must be stable, because canvases that tie keep the
  // walk order made above.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    bool aw = a->renderMode() == Canvas::RenderMode::WorldSpace;
    bool bw = b->renderMode() == Canvas::RenderMode::WorldSpace;
    if (aw != bw) return aw;
    return a->sortingOrder() < b->sortingOrder();
  });
  return canvases;
}

std::optional<UiFrame> UiTree::CanvasFrame(const Canvas& canvas) {
  UiFrame f;
  const Object& o = canvas.GetObject();
  const RectTransform* rt = o.GetBehaviour<RectTransform>();
  if (canvas.renderMode() == Canvas::RenderMode::Overlay) {
    if (const CanvasScaler* scaler = o.GetBehaviour<CanvasScaler>()) {
      CanvasScaler::Placement p = scaler->Current();
      // The frame keeps its default centred pivot here, which is why the centre of the placement
      // serves as the pivot's screen position.
      f.pivotScreen = p.centre;
      f.size = p.size;
      f.scale = {p.scale, p.scale};
      return f;
    }
    float w = static_cast<float>(Graphics::ScreenWidth()), h = static_cast<float>(Graphics::ScreenHeight());
    f.pivotScreen = {w * 0.5f, h * 0.5f};
    f.size = {w, h};
    return f;
  }
  Camera* camera = canvas.worldCamera();
  if (!camera) return std::nullopt;
  Vec3 at = camera->WorldToScreen(o.position());
  Vec3 s = o.lossyScale();
  float k = camera->pixelsPerUnit();
  f.pivotScreen = {at.x, at.y};
  // World scale times pixels per unit: a canvas scaled to 0.01 under a camera with 100 pixels per
  // unit gets 1 screen pixel per local unit.
  f.scale = {s.x * k, s.y * k};
  if (rt) {
    f.size = rt->size();
    f.pivot = rt->pivot();
  } else {
    f.size = {};
  }
  return f;
}

std::optional<UiTree::Start> UiTree::WalkStart(const Canvas& canvas) {
  std::optional<UiFrame> frame = CanvasFrame(canvas);
  if (!frame) return std::nullopt;
  float w = static_cast<float>(Graphics::ScreenWidth()), h = static_cast<float>(Graphics::ScreenHeight());
  ScreenRect screen{0, 0, w, h};
  // An overlay canvas that follows the window reaches into the bars as far as it goes.
  if (canvas.renderMode() == Canvas::RenderMode::Overlay && canvas.GetObject().GetBehaviour<CanvasScaler>())
    screen = frame->rect();
  return Start{*frame, screen};
}

// A true result sets raycastsBlocked for the object and everything below it; a group further down
// cannot undo it.
bool UiTree::PassesPointer(const Object& object) {
  const InteractionGroup* g = object.GetBehaviour<InteractionGroup>();
  return g && g->isActiveAndEnabled() && !g->blocksRaycasts();
}

// The mask limits the object's children, not the object itself, and masks inside each other narrow
// the clip to their overlap.
bool UiTree::Masks(const Object& object) {
  const RectMask* m = object.GetBehaviour<RectMask>();
  return m && m->isActiveAndEnabled();
}

void UiTree::Walk(Canvas& canvas, const std::function<bool(const UiVisit&)>& visit) {
  WalkWhere(canvas, [](const Object&) { return Enter::All; }, visit);
}

Canvas* UiTree::CanvasOf(const Object& object) {
  Canvas* found = nullptr;
  for (const Object* o = &object; o; o = o->parent())
    if (Canvas* c = o->GetBehaviour<Canvas>()) found = c;
  return found;
}

std::optional<UiFrame> UiTree::FrameOf(const Object& object) {
  Canvas* canvas = CanvasOf(object);
  if (!canvas) return std::nullopt;
  std::optional<UiFrame> frame = CanvasFrame(*canvas);
  if (!frame) return std::nullopt;
  std::vector<const Object*> chain;
  // Sure to end, because CanvasOf found the canvas on this same line of parents. For the canvas's
  // own object the chain is empty and the canvas frame is the answer.
  for (const Object* o = &object; o != &canvas->GetObject(); o = o->parent()) chain.push_back(o);
  UiFrame f = *frame;
  // Runs backwards, from just below the canvas down to the object, since each frame is worked out
  // from its parent's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = f.Child(**it);
  return f;
}

}  // namespace engine::ui
