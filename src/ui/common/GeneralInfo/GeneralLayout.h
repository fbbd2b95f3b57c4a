// The general detail screen built in code, at the design size, with placeholder art.
#pragma once

#include "engine/Object.h"
#include "ui/common/GeneralInfo/GeneralPanel.h"

namespace ui::Common::GeneralInfo {

struct GeneralLayout {
  // Builds the screen under parent (the hub's canvas): a switched-off backdrop, the six pages side by side and
  // the three pop-ups over them, all closed.
  static GeneralPanel* Build(engine::Object* parent);
};

}  // namespace ui::Common::GeneralInfo
