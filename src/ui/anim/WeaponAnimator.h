// The weapon's layer of a general on the battlefield: it follows the body's poses without reporting their end.
#pragma once

#include "ui/anim/GeneralLayer.h"
#include "ui/anim/WeaponAnimObject.h"

namespace ui {

enum class WeaponState {
  Begin,
  Wait,
  Walk,
  Attack,
  Attack2,
  Attack3,
  Attack4,
  Attack5,
  Attack6,
  Attack7,
  Attack8,
  Spell1,
  Spell2,
  Shot1,
  Shot2,
  Shot3,
  Defense,
  Pain,
  Death,
};

// Rates as the body's; it speeds up with it. A one-picture Defense list is held for 2 advances. The parry
// (SetDefense) and the pain (SetPain) sound their cues. See GeneralLayer and FigureAnimator for the shared rules.
class WeaponAnimator final
    : public FollowerLayer<WeaponAnimObject, WeaponState, /*kSpeedsUp=*/true, /*kDefenseHold=*/2> {
 public:
  using WeaponState = ui::WeaponState;

  const std::shared_ptr<const WeaponAnimObject>& weaponAnim() const { return frameSet(); }
  void SetWeaponAnim(std::shared_ptr<const WeaponAnimObject> set) { SetFrameSet(std::move(set)); }

 protected:
  void Cue(WeaponState state) override;
};

}  // namespace ui
