/*
 * Works out how large a UI object's rect is and where its pivot lies, from its own settings and
 * its parent's size. A size request on a stretched axis climbs from parent to parent until it
 * meets a fixed size, an overlay canvas or the screen. No result is kept, so a changed setting
 * shows at the next call. Screen questions go to the frame that UiTree gives for the object.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

namespace {

bool IsOverlayCanvas(const Object& o) {
  const Canvas* c = o.GetBehaviour<Canvas>();
  return c && c->renderMode() == Canvas::RenderMode::Overlay;
}

Vec2 OverlaySize(const Object& o) { return o.GetBehaviour<Canvas>()->overlaySize(); }

Vec2 ParentSize(const Object& o) {
  const Object* p = o.parent();
  if (!p) return {static_cast<float>(Graphics::ScreenWidth()), static_cast<float>(Graphics::ScreenHeight())};
  if (IsOverlayCanvas(*p)) return OverlaySize(*p);
  if (const RectTransform* rt = p->GetBehaviour<RectTransform>()) return rt->resolvedSize();
  return {};
}

}  // namespace

Vec2 RectTransform::resolvedSize() const {
  const Object& o = GetObject();
  if (IsOverlayCanvas(o)) return OverlaySize(o);
  if (!stretchX_ && !stretchY_) return size_;
  return SizeIn(ParentSize(o));
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
  if (IsOverlayCanvas(GetObject())) return OverlaySize(GetObject());
  Vec2 s = size_;
  if (stretchX_) s.x = parentSize.x - insets_[0] - insets_[2];
  // There is no lower bound: insets that add up to more than the parent's height give a negative
  // size.
  if (stretchY_) s.y = parentSize.y - insets_[1] - insets_[3];
  return s;
}

Vec2 RectTransform::PivotOffsetIn(Vec2 parentSize, Vec2 parentPivot, Vec2 localPosition) const {
  Vec2 s = SizeIn(parentSize);
  Vec2 p = localPosition;
  // Example: in a parent 200 wide with both pivots at 0.5 and insets 10 and 30, s.x is 160 and p.x
  // is -100 + 10 + 80 = -10, plus the local x.
  if (stretchX_) p.x = -parentPivot.x * parentSize.x + insets_[0] + pivot_.x * s.x + localPosition.x;
  if (stretchY_) p.y = -parentPivot.y * parentSize.y + insets_[1] + pivot_.y * s.y + localPosition.y;
  return p;
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
  SetStretchX(true, left, right);
  SetStretchY(true, bottom, top);
}

void RectTransform::SetStretchX(bool on, float left, float right) {
  stretchX_ = on;
  insets_[0] = on ? left : 0;
  insets_[2] = on ? right : 0;
}

void RectTransform::SetStretchY(bool on, float bottom, float top) {
  stretchY_ = on;
  insets_[1] = on ? bottom : 0;
  insets_[3] = on ? top : 0;
}

std::optional<ScreenRect> RectTransform::screenRect() const {
  std::optional<UiFrame> f = UiTree::FrameOf(GetObject());
  if (!f) return std::nullopt;
  return f->rect();
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screen) const {
  std::optional<UiFrame> f = UiTree::FrameOf(GetObject());
  if (!f) return std::nullopt;
  return f->ScreenToLocal(screen);
}

}  // namespace engine::ui
