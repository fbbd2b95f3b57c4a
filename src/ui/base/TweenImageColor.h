// Makes an image blink: its alpha falls and rises by turns.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Graphic.h"

namespace ui {

// The alpha changes by blinkSpeed per second (scaled frame time) and, every timeval seconds, is set to 1 or 0
// as it was rising or falling, and turns.
class TweenImageColor final : public engine::Behaviour {
 public:
  float blinkSpeed = 1;
  bool isAddAlpha = false;  // the alpha is rising
  float timer = 0;
  float timeval = 1;                        // seconds per half cycle
  engine::Handle<engine::ui::Graphic> img;  // the image on the same object, taken when it starts

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace ui
