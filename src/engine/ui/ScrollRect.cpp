/*
 * Keeps one scroll offset and moves the content and the scroll bar to match. Drag, wheel, the
 * bar's listener and normalised positions all end in SetScrollOffset, which clamps, applies the
 * layout, calls OnScrolled and then notifies listeners if the offset changed. Sync does the same
 * with the stored offset, to follow sizes that have changed. The bar is set without notifying, so
 * the update doesn't come back as a new scroll.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

// The drag state, the linked bar and the listener id keep their defaults. A copied id would let
// the copy remove the original's listener from its bar.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour(other),
      DragHandler(other),
      ScrollHandler(other),
      Listed(other),
      onValueChanged(other.onValueChanged),
      viewport_(other.viewport_),
      content_(other.content_),
      scrollbar_(other.scrollbar_),
      sensitivity_(other.sensitivity_),
      offset_(other.offset_) {}

RectTransform* ScrollRect::viewport() const {
  if (Object* o = viewport_.Resolve(GetObject()))
    if (RectTransform* rt = o->GetBehaviour<RectTransform>()) return rt;
  return GetObject().GetBehaviour<RectTransform>();
}

RectTransform* ScrollRect::content() const { return content_.Get<RectTransform>(GetObject()); }

Scrollbar* ScrollRect::verticalScrollbar() const { return scrollbar_.Get<Scrollbar>(GetObject()); }

float ScrollRect::viewportHeight() const {
  const RectTransform* vp = viewport();
  return vp ? vp->height() : 0;
}

float ScrollRect::ContentHeight() const {
  const RectTransform* c = content();
  return c ? c->height() : 0;
}

float ScrollRect::maxScrollOffset() const { return std::max(0.0f, ContentHeight() - viewportHeight()); }

float ScrollRect::verticalNormalizedPosition() const {
  float max = maxScrollOffset();
  // Content that fits has a maximum of 0, and the test avoids dividing by it.
  return max > 0 ? std::clamp(offset_ / max, 0.0f, 1.0f) : 0.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  if (std::isnan(position)) return;
  SetScrollOffset(std::clamp(position, 0.0f, 1.0f) * maxScrollOffset());
}

void ScrollRect::SetScrollOffset(float offset) {
  // A NaN would pass through the clamp and stay in offset_.
  if (std::isnan(offset)) return;
  offset = std::clamp(offset, 0.0f, maxScrollOffset());
  bool changed = offset != offset_;
  offset_ = offset;
  ApplyOffset();
  OnScrolled();
  if (changed) onValueChanged.Invoke(verticalNormalizedPosition());
}

void ScrollRect::ApplyOffset() {
  LinkScrollbar();
  RectTransform* c = content();
  const RectTransform* vp = viewport();
  if (c && vp) {
    c->SetPivot({c->pivot().x, 1});
    Object& co = c->GetObject();
    Vec3 lp = co.localPosition();
    // For a content not stretched in height, the pivot set above makes this y its top edge. With a
    // viewport 400 high, pivot 0.5 and offset 50 it is 200 + 50 = 250, so the first 50 units lie
    // above the viewport.
    lp.y = (1 - vp->pivot().y) * vp->height() + offset_;
    co.SetLocalPosition(lp);
  }
  if (Scrollbar* bar = verticalScrollbar()) {
    float total = ContentHeight();
    float shown = viewportHeight();
    // 400 units shown of 1600 give a handle size of 0.25.
    bar->SetSize(total > shown && total > 0 ? shown / total : 1.0f);
    bar->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

void ScrollRect::Sync() {
  float clamped = std::clamp(offset_, 0.0f, maxScrollOffset());
  bool changed = clamped != offset_;
  offset_ = clamped;
  ApplyOffset();
  OnScrolled();
  if (changed) onValueChanged.Invoke(verticalNormalizedPosition());
}

void ScrollRect::LinkScrollbar() {
  Scrollbar* bar = verticalScrollbar();
  // Both tests are needed: with no bar now, a handle that yields null but is still set counts as a
  // change and gets cleared.
  if (bar == linkedBar_.Get() && (bar != nullptr) == linkedBar_.IsSet()) return;
  if (auto* old = dynamic_cast<Scrollbar*>(linkedBar_.Get())) old->onValueChanged.RemoveListener(barListener_);
  linkedBar_ = Handle<Behaviour>(bar);
  barListener_ = 0;
  if (!bar) return;
  Handle<Behaviour> self(this);
  barListener_ = bar->onValueChanged.AddListener([self](float value) {
    if (auto* r = dynamic_cast<ScrollRect*>(self.Get())) r->SetVerticalNormalizedPosition(value);
  });
}

void ScrollRect::OnBeginDrag(PointerEvent&) {
  dragging_ = true;
  dragStartOffset_ = offset_;
  dragScale_ = 1;
  // Pointer positions are in screen units and the offset in canvas units, so at a scale of 2 a
  // drag of 100 moves the content by 50.
  if (const RectTransform* vp = viewport())
    if (std::optional<UiFrame> f = UiTree::FrameOf(vp->GetObject()); f && f->scale.y != 0) dragScale_ = f->scale.y;
}

void ScrollRect::OnDrag(PointerEvent& e) {
  if (!dragging_) OnBeginDrag(e);
  // The content follows the pointer: moving it up shows what lies further down.
  SetScrollOffset(dragStartOffset_ + (e.position.y - e.pressPosition.y) / dragScale_);
}

void ScrollRect::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEvent& e) { SetScrollOffset(offset_ - e.scroll.y * sensitivity_); }

}  // namespace engine::ui
