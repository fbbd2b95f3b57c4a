/*
 * Colours the button's child texts by selection state, at once, as the instant flag is not used.
 */
#include "ui/base/MyButton.h"

#include "engine/Object.h"

namespace ui {

void MyButton::DoStateTransition(SelectionState state, bool) {
  // An empty list is searched for again at every change; once it is filled, texts added later are
  // not picked up.
  if (tmpList.empty()) {
    engine::Object& self = GetObject();
    for (int i = 0; i < self.childCount(); ++i)
      if (auto* text = self.child(i)->GetBehaviour<engine::ui::Text>()) tmpList.emplace_back(text);
  }
  engine::Color colour;
  switch (state) {
    case SelectionState::Normal:
    case SelectionState::Disabled: colour = {1, 1, 1, 1}; break;
    case SelectionState::Highlighted:
    case SelectionState::Pressed: colour = {1, 0, 0, 1}; break;
    case SelectionState::Selected: colour = {1, 0.92156863f, 0.015686275f, 1}; break;
    // Any other state leaves the colours as they are.
    default: return;
  }
  for (const auto& text : tmpList)
    if (engine::ui::Text* t = text.Get()) t->SetColor(colour);
}

}  // namespace ui
