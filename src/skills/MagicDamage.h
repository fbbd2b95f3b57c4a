// The hit dispatch: what an effect's trigger does to the unit that touches it.
#pragma once

#include "campaign/War.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace WarScene {
class WarSceneController;
}

namespace skills {

// The general-hit ban after the call, a flag that is always false, and whether a unit was hit.
struct MagicHit {
  bool generalBan = false;
  bool unused = false;
  bool hit = false;
  bool operator==(const MagicHit&) const = default;
};

// A contact of `other` with an effect of the caster's `side`. Nothing is hurt without a battle, while a panel
// is open, while the battle holds or after its end. The enemy general is hurt by `damage` unless he is dead
// or `generalBan` is set (a hit sets the returned ban); an enemy soldier dies when `isForce` is set. Own units
// and anything else are never hit.
MagicHit MagicDamage(const engine::Handle<WarScene::WarSceneController>& sceneCtrl, campaign::WarSide side,
                     engine::Object& other, bool generalBan, int damage, bool isForce, bool withFire);

}  // namespace skills
