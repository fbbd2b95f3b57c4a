/*
 * Shifts a graphic's alpha a little each frame and reverses direction whenever the timer reaches
 * its limit.
 */
#include "ui/base/TweenImageColor.h"

#include "engine/Object.h"
#include "engine/Time.h"

namespace ui {

void TweenImageColor::Start() { img = GetObject().GetBehaviour<engine::ui::Graphic>(); }

void TweenImageColor::Update() {
  engine::ui::Graphic* image = img.Get();
  if (!image) return;
  float dt = engine::Time::deltaTime();
  timer += dt;
  float alpha = image->color().a + (isAddAlpha ? dt : -dt) * blinkSpeed;
  if (timer >= timeval) {
    // Set outright, whatever the steps reached: with blinkSpeed 1 and timeval 0.5 a rise from 0
    // gets to about half, then jumps to 1.
    alpha = isAddAlpha ? 1.0f : 0.0f;
    isAddAlpha = !isAddAlpha;
    timer = 0;
  }
  image->SetAlpha(alpha);
}

}  // namespace ui
