// Small pieces the effect families share: an animator child found by name, the object behind a handle, an
// object shown or hidden when there is one, a player given the Wait list of a frame set, and the trigger of a
// piece that falls from the sky.
#pragma once

#include <string>
#include <string_view>

#include "engine/ContactShape.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "ui/anim/MagicAnimator.h"

namespace skills {

// The animator on the child `name` of root, or nullptr.
ui::MagicAnimator* AnimAt(const engine::Object& root, std::string_view name);

template <class T>
engine::Object* ObjectOf(const engine::Handle<T>& h) {
  T* t = h.Get();
  return t ? &t->GetObject() : nullptr;
}

inline void SetShown(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

// Gives a player the Wait list of a frame set.
void AssignFrames(ui::MagicAnimator* anim, const std::string& id);

// How far above the ground the trigger of a falling piece reaches once it has landed.
inline constexpr float kLandedReach = 0.3f;
// The trigger of a piece that falls onto the field and lands at world height `landingY`: a circle of the radius
// whose height band runs from the piece's own point up to kLandedReach above the ground at the landing. On its
// way down it meets a unit only once its lowest point has come below the top of his body.
inline void SetFallingTrigger(engine::ContactShape& shape, float radius, float landingY) {
  shape.SetCircle(radius);
  shape.SetHeight(0, kLandedReach - landingY);
}

}  // namespace skills
