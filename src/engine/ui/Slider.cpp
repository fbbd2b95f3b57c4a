/*
 * Turns a requested value or a pointer position into a value inside the range, then sizes the fill
 * and places the handle to match. Presses and drags become a place in the range and go through
 * SetNormalizedValue into SetValue, the one place that tells the listeners. Whichever way a value
 * comes in, Clamp has the last word on it before it is stored.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::Clamp(float v) const {
  if (std::isnan(v)) v = min_;
  v = std::clamp(v, min_, max_);
  // Rounding can leave the range, so the result is clamped again to the whole numbers inside it:
  // with 0 to 2.6, a value of 2.6 rounds to 3 and comes back as 2.
  if (whole_) v = std::clamp(std::round(v), std::ceil(min_), std::floor(max_));
  return v;
}

void Slider::SetRange(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) return;
  if (min > max) std::swap(min, max);
  min_ = min;
  max_ = max;
  // Fits the old value to the new range, so narrowing the range can run onValueChanged.
  SetValue(value_);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  SetValue(value_);
}

void Slider::SetValue(float value) {
  float v = Clamp(value);
  bool changed = v != value_;
  // Stored and shown before the listeners run, so one that reads value() gets the new value.
  value_ = v;
  UpdateVisuals();
  if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamp(value);
  UpdateVisuals();
}

// A range of no length gives 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_));
}

void Slider::UpdateVisuals() {
  if (!object()) return;
  const RectTransform* rt = GetObject().GetBehaviour<RectTransform>();
  if (!rt) return;
  float w = rt->width();
  // Local x counts from the pivot: with width 200 and pivot 0.5 the left edge is at -100.
  float left = -rt->pivot().x * w;
  float t = normalizedValue();
  if (Object* fill = fill_.Resolve(GetObject()); fill && fill != &GetObject()) {
    if (RectTransform* f = fill->GetBehaviour<RectTransform>()) {
      f->SetStretchX(false);
      f->SetWidth(w * t);
      Vec3 lp = fill->localPosition();
      // Allows for the fill's own pivot so that its left edge stays put. At width 200 and a
      // quarter of the range, a centred fill is 50 wide with x = -100 + 25 = -75.
      lp.x = left + f->pivot().x * w * t;
      fill->SetLocalPosition(lp);
    }
  }
  if (Object* handle = handle_.Resolve(GetObject()); handle && handle != &GetObject()) {
    Vec3 lp = handle->localPosition();
    lp.x = left + w * t;
    handle->SetLocalPosition(lp);
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  const RectTransform* rt = GetObject().GetBehaviour<RectTransform>();
  if (!rt) return;
  std::optional<Vec2> local = rt->ScreenToLocal(screen);
  float w = rt->width();
  // Without a local point or a width there is no place to work out, so the value stays as it was.
  if (!local || w <= 0) return;
  float left = -rt->pivot().x * w;
  SetNormalizedValue((local->x - left) / w);
}

void Slider::OnPointerDown(PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (e.button == PointerButton::Primary && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEvent& e) {
  if (e.button == PointerButton::Primary && IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
