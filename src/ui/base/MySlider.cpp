/*
 * Keeps a value within its maximum and shows it as a fill fraction: 250 of 1000 fills 0.25.
 */
#include "ui/base/MySlider.h"

namespace ui {

void MySlider::SetValue(float v) {
  currentValue = v;
  Redraw();
}

void MySlider::Redraw() {
  // The negated test also stops a NaN maximum before the division.
  if (!(maxValue > 0)) return;
  if (currentValue < 0) currentValue = 0;
  float fill = 0;
  if (currentValue != 0) {
    if (currentValue > maxValue) currentValue = maxValue;
    fill = currentValue / maxValue;
  }
  if (engine::ui::Image* image = fillSprite.Get()) image->SetFillAmount(fill);
}

void MySlider::OnDisable() {
  currentValue = 1000;
  maxValue = 1000;
  minValue = 0;
  if (engine::ui::Image* image = fillSprite.Get()) image->SetFillAmount(1);
}

}  // namespace ui
