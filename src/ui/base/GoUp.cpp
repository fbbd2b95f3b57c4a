/*
 * Adds kStep to the object's local y at every update, without an upper limit.
 */
#include "ui/base/GoUp.h"

#include "engine/Object.h"

namespace ui {

void GoUp::Update() {
  engine::Vec3 p = GetObject().localPosition();
  p.y += kStep;
  GetObject().SetLocalPosition(p);
}

}  // namespace ui
