// A vertical scroll bar: a handle on a track, its value 0 at the top and 1 at the bottom.
#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/PartRef.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// The handle ("Handle", a direct child) spans `size` of the track (shown at least 20 units tall so that it can
// be grabbed) and moves down as the value grows. Dragging the handle moves it; pressing the track beside it
// pages by one handle size towards the press.
class Scrollbar : public Selectable, public DragHandler {
 public:
  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The share of the track the handle covers, 0 to 1.
  float size() const { return size_; }
  void SetSize(float size);
  void SetHandlePath(std::string path) { handle_ = PartRef::To(std::move(path)); }

  Event<float> onValueChanged;

  void OnPointerDown(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;

 private:
  void UpdateVisuals();
  // The handle's shown height and the track's height, in the bar's units.
  float HandleHeight(float trackHeight) const;
  float ValueAt(Vec2 screen, float grabOffset) const;

  float value_ = 0;
  float size_ = 0.2f;
  float grab_ = 0;  // where the handle was taken, from its top, in the bar's units
  bool onHandle_ = false;
  PartRef handle_ = PartRef::To("Handle");
};

}  // namespace engine::ui
