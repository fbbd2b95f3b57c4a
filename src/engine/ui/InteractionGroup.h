// A switch over a whole subtree of UI: whether its widgets react, and whether it takes the pointer at all.
#pragma once

#include "engine/Behaviour.h"

namespace engine {
class Object;
}

namespace engine::ui {

// With interactable off, every widget on this object and below shows and behaves as disabled (it still stops
// the pointer). With blocksRaycasts off, the pointer passes through the subtree as if it were not there.
class InteractionGroup final : public Behaviour {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // Whether every enabled group on the object and its ancestors is interactable.
  static bool AllowsInteraction(const Object& object);

 private:
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine::ui
