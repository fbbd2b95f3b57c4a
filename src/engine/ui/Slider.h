// A horizontal slider: a value between a minimum and a maximum, set by pressing or dragging along it.
#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/PartRef.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Parts (direct children): the fill ("Fill"), whose rect is widened from the slider's left edge to the value,
// and the handle ("Handle"), placed at the value. Both are optional.
class Slider : public Selectable, public DragHandler {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // A range given backwards is swapped; the value is clamped into it.
  void SetRange(float min, float max);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  // Clamped (and rounded with whole numbers); onValueChanged runs when it changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value's place in the range, 0 to 1.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void SetFillPath(std::string path) { fill_ = PartRef::To(std::move(path)); }
  void SetHandlePath(std::string path) { handle_ = PartRef::To(std::move(path)); }

  Event<float> onValueChanged;

  void OnPointerDown(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(Vec2 screen);

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool whole_ = false;
  PartRef fill_ = PartRef::To("Fill");
  PartRef handle_ = PartRef::To("Handle");
};

}  // namespace engine::ui
