// A button that shows its state by recolouring its texts instead of tinting its picture.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ui {

// The texts are the text components of the button's direct children, collected once, at the first state
// change that finds any: white normally and when disabled, red while highlighted or pressed, yellow while
// selected.
class MyButton : public engine::ui::Button {
 public:
  std::vector<engine::Handle<engine::ui::Text>> tmpList;

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;
};

}  // namespace ui
