// A button: click listeners, run by a primary click or tap while it is interactable, or from code.
#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;

  // Clicks it from code: runs the listeners as a primary click would, only while the button is active in the
  // hierarchy and interactable. Returns whether it ran. (The return button clicks a dialogue's exit button this
  // way; a disabled exit button must not run its continuation again.)
  bool Click();

  void OnPointerClick(PointerEvent& e) override;
};

}  // namespace engine::ui
