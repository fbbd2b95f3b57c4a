// Small pieces the effect families share: an animator child found by name, the object behind a handle, an
// object shown or hidden when there is one, and a player given the Wait list of a frame set.
#pragma once

#include <string>
#include <string_view>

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

}  // namespace skills
