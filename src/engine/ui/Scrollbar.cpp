/*
 * Shows and drives a vertical scroll bar from two fractions, the value and the handle size.
 * UpdateVisuals turns them into the handle's height and position; presses and drags go the other
 * way, from a screen point to a value, with the same geometry. Only SetValue notifies listeners,
 * and only on a real change.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
constexpr float kMinHandle = 20;
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Scrollbar::SetValue(float value) {
  value = Clamp01(value);
  if (value == value_) return;
  value_ = value;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
  value_ = Clamp01(value);
  UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
  size_ = Clamp01(size);
  UpdateVisuals();
}

float Scrollbar::HandleHeight(float trackHeight) const {
  // On a track of 200 a size of 0.05 would give 10 and is raised to 20; on a track of 12 the
  // handle fills all 12.
  return std::min(trackHeight, std::max(size_ * trackHeight, std::min(kMinHandle, trackHeight)));
}

void Scrollbar::UpdateVisuals() {
  const RectTransform* bar = GetObject().GetBehaviour<RectTransform>();
  Object* handleObj = handle_.Resolve(GetObject());
  if (!bar || !handleObj) return;
  RectTransform* handle = handleObj->GetBehaviour<RectTransform>();
  if (!handle) return;
  Vec2 track = bar->resolvedSize();
  float hh = HandleHeight(track.y);
  // A stretched axis ignores the height set next.
  handle->SetStretchY(false);
  handle->SetHeight(hh);
  float top = (1 - bar->pivot().y) * track.y;
  // The handle travels only the track less its own height: with track 200, handle 50, pivot 0.5
  // and value 0.5, its top is at 100 - 75 = 25.
  float handleTop = top - value_ * (track.y - hh);
  Vec3 lp = handleObj->localPosition();
  lp.y = handleTop - (1 - handle->pivot().y) * hh;
  handleObj->SetLocalPosition(lp);
}

float Scrollbar::ValueAt(Vec2 screen, float grabOffset) const {
  const RectTransform* bar = GetObject().GetBehaviour<RectTransform>();
  if (!bar) return value_;
  std::optional<Vec2> local = bar->ScreenToLocal(screen);
  if (!local) return value_;
  Vec2 track = bar->resolvedSize();
  float hh = HandleHeight(track.y);
  float room = track.y - hh;
  // A handle that fills the track can't move, and dividing by room would fail.
  if (room <= 0) return 0;
  float top = (1 - bar->pivot().y) * track.y;
  return Clamp01((top - local->y - grabOffset) / room);
}

void Scrollbar::OnPointerDown(PointerEvent& e) {
  Selectable::OnPointerDown(e);
  // Cleared before the early returns, so a press that is refused can't leave an earlier grab
  // active.
  onHandle_ = false;
  if (e.button != PointerButton::Primary || !IsInteractable()) return;
  const RectTransform* bar = GetObject().GetBehaviour<RectTransform>();
  if (!bar) return;
  std::optional<Vec2> local = bar->ScreenToLocal(e.position);
  if (!local) return;
  Vec2 track = bar->resolvedSize();
  float hh = HandleHeight(track.y);
  float top = (1 - bar->pivot().y) * track.y;
  float handleTop = top - value_ * (track.y - hh);
  if (local->y <= handleTop && local->y >= handleTop - hh) {
    onHandle_ = true;
    // ValueAt subtracts this distance, which keeps the same point of the handle under the pointer
    // during the drag.
    grab_ = handleTop - local->y;
    return;
  }
  // The track: one page towards the press.
  SetValue(value_ + (local->y > handleTop ? -size_ : size_));
}

void Scrollbar::OnDrag(PointerEvent& e) {
  if (!onHandle_ || !IsInteractable()) return;
  SetValue(ValueAt(e.position, grab_));
}

}  // namespace engine::ui
