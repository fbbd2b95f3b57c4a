// A fill bar: an image whose fill amount shows a value between 0 and a maximum.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vec.h"
#include "engine/ui/Image.h"

namespace ui {

// Set maxValue and minValue, then the value. A value above the maximum is lowered to it, a negative one
// becomes 0. With a maximum of 0 or less nothing is drawn or clamped. Switched off, the bar resets to a full
// bar of 1000 (how it shows the next time).
class MySlider : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Image> fillSprite;
  float maxValue = 1000;
  float minValue = 0;
  float currentValue = 0;
  float minWidth = 0;
  float maxWidth = 16;
  engine::Vec2 defaultSize;

  float value() const { return currentValue; }
  void SetValue(float v);

 protected:
  void OnDisable() override;

 private:
  void Redraw();
};

}  // namespace ui
