/*
 * Lets a group switch off the widgets below it: a change refreshes their look at once, while
 * AllowsInteraction answers by walking up the parents.
 */
#include "engine/ui/InteractionGroup.h"

#include "engine/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

void InteractionGroup::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (object())
    for (Selectable* s : GetObject().GetBehavioursInChildren<Selectable>(true)) s->RefreshState();
}

bool InteractionGroup::AllowsInteraction(const Object& object) {
  for (const Object* o = &object; o; o = o->parent()) {
    if (!o->GetBehaviour<InteractionGroup>()) continue;  // the common case, without listing them
    // Disabled groups have no say, and an inner group cannot override a refusing outer one.
    for (const InteractionGroup* g : o->GetBehaviours<InteractionGroup>())
      if (g->enabled() && !g->interactable()) return false;
  }
  return true;
}

}  // namespace engine::ui
