// Makes an object rise: a small step up every rendered frame while it is active.
#pragma once

#include "engine/Behaviour.h"

namespace ui {

// Effects whose templates carry it (smoke, souls) rise from the moment they are shown. The step is per frame,
// not per second, so the speed follows the frame rate.
class GoUp final : public engine::Behaviour {
 public:
  static constexpr float kStep = 0.008f;

 protected:
  void Update() override;
};

}  // namespace ui
