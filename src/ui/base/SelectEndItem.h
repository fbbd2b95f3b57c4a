// An item that jumps away from the pointer: to the mirrored height on the other side of its parent's centre.
#pragma once

#include "engine/ui/PointerEvents.h"
#include "ui/base/PanelItem.h"

namespace ui {

class SelectEndItem : public PanelItem, public engine::ui::PointerEnterHandler, public engine::ui::PointerExitHandler {
 public:
  void OnPointerEnter(engine::ui::PointerEvent& e) override;
  void OnPointerExit(engine::ui::PointerEvent&) override {}

 protected:
  // Shown again, it stands above the centre line.
  void OnEnable() override;
};

}  // namespace ui
