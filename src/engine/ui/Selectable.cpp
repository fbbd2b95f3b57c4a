/*
 * Tracks whether a control is usable, hovered, pressed and selected, and shows the result as a
 * tint on a graphic. The pointer and selection callbacks set their flag and call RefreshState,
 * which lets Evaluate pick one state and calls DoStateTransition only if it differs from the one
 * shown. EventSystem holds the actual selection, and selected_ follows it through OnSelect and
 * OnDeselect.
 */
#include "engine/ui/Selectable.h"

#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InteractionGroup.h"

namespace engine::ui {

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  if (!on && IsSelected()) EventSystem::SetSelected(nullptr);
  RefreshState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && object() && InteractionGroup::AllowsInteraction(GetObject());
}

// The flag and EventSystem must agree, so a flag left over after the selection moved on doesn't
// count.
bool Selectable::IsSelected() const { return selected_ && EventSystem::selected() == object(); }

void Selectable::Select() {
  if (object()) EventSystem::SetSelected(&GetObject());
}

void Selectable::SetTargetGraphic(const Graphic* graphic) {
  if (!graphic) {
    target_.Clear();
    return;
  }
  target_.Set(GetObject(), &graphic->GetObject());
}

Graphic* Selectable::targetGraphic() const {
  if (!object()) return nullptr;
  // The object's own graphic stands in only while no target is set.
  if (target_.IsSet()) return target_.Get<Graphic>(GetObject());
  return GetObject().GetBehaviour<Graphic>();
}

// The order of the tests is the priority: a press also selects the control, yet it shows Pressed
// until the release.
Selectable::SelectionState Selectable::Evaluate() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (IsSelected()) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState() {
  if (!object()) return;
  SelectionState now = Evaluate();
  if (everShown_ && now == shown_) return;
  bool instant = !everShown_;
  everShown_ = true;
  // Stored before the transition, so an override that reaches RefreshState again finds the state
  // already shown and doesn't recurse.
  shown_ = now;
  DoStateTransition(now, instant);
}

void Selectable::ResetPointerState() {
  pointerInside_ = false;
  pointerDown_ = false;
  RefreshState();
}

void Selectable::DoStateTransition(SelectionState state, bool) {
  Graphic* g = targetGraphic();
  if (!g) return;
  switch (state) {
    case SelectionState::Normal: g->SetTint(tints_.normal); break;
    case SelectionState::Highlighted: g->SetTint(tints_.highlighted); break;
    case SelectionState::Pressed: g->SetTint(tints_.pressed); break;
    case SelectionState::Selected: g->SetTint(tints_.selected); break;
    case SelectionState::Disabled: g->SetTint(tints_.disabled); break;
  }
}

void Selectable::OnPointerEnter(PointerEvent&) {
  pointerInside_ = true;
  RefreshState();
  onPointerEnter.Invoke();
}

void Selectable::OnPointerExit(PointerEvent&) {
  pointerInside_ = false;
  RefreshState();
  onPointerExit.Invoke();
}

void Selectable::OnPointerDown(PointerEvent& e) {
  if (e.button != PointerButton::Primary || !IsInteractable()) return;
  pointerDown_ = true;
  Select();
  RefreshState();
}

void Selectable::OnPointerUp(PointerEvent& e) {
  // Interactability isn't asked here, so a control disabled during a press still drops its pressed
  // flag.
  if (e.button != PointerButton::Primary) return;
  pointerDown_ = false;
  RefreshState();
}

void Selectable::OnSelect() {
  selected_ = true;
  RefreshState();
}

void Selectable::OnDeselect() {
  selected_ = false;
  RefreshState();
}

}  // namespace engine::ui
