// The item screen built in code, at the design size, with placeholder art.
#pragma once

#include "engine/Object.h"
#include "ui/common/MorvuPanel.h"

namespace ui::Common {

struct MorvuLayout {
  // Builds the screen under parent (the hub's canvas): a switched-off backdrop with the title, the general list
  // with its sort buttons on the left, the item list in the middle and the item card on the right, all closed.
  static MorvuPanel* Build(engine::Object* parent);
};

}  // namespace ui::Common
