/*
 * Runs a button's listeners when it can act, and lets only the primary pointer button click it.
 */
#include "engine/ui/Button.h"

#include "engine/Object.h"

namespace engine::ui {

bool Button::Click() {
  if (!object() || !isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEvent& e) {
  if (e.button != PointerButton::Primary) return;
  Click();
}

}  // namespace engine::ui
