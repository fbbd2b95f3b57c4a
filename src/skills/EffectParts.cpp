/*
 * Looks up a named child's animator and gives an animator its Wait frames, doing nothing when the
 * animator is missing.
 */
#include "skills/EffectParts.h"

#include "ui/assets/Bundle.h"

namespace skills {

ui::MagicAnimator* AnimAt(const engine::Object& root, std::string_view name) {
  engine::Object* o = root.Find(name);
  return o ? o->GetBehaviour<ui::MagicAnimator>() : nullptr;
}

void AssignFrames(ui::MagicAnimator* anim, const std::string& id) {
  if (anim) anim->SetFrames(ui::Bundle::LoadMagicAnim(id)->Wait);
}

}  // namespace skills
