/*
 * Flips the item's local y each time the pointer enters and, when enabled, turns a negative y
 * positive: -40 becomes 40.
 */
#include "ui/base/SelectEndItem.h"

#include <cmath>

#include "engine/Object.h"

namespace ui {

void SelectEndItem::OnEnable() {
  engine::Vec3 p = GetObject().localPosition();
  if (p.y < 0) {
    p.y = std::fabs(p.y);
    GetObject().SetLocalPosition(p);
  }
}

void SelectEndItem::OnPointerEnter(engine::ui::PointerEvent&) {
  engine::Vec3 p = GetObject().localPosition();
  p.y = -p.y;
  GetObject().SetLocalPosition(p);
}

}  // namespace ui
