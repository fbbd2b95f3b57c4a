// The soldiers before a battle: the two pools of soldier objects, their placement on the formation slots, and
// the base attack sum of a side's soldiers. The battle preparation calls these; so do the tools and tests.
#pragma once

#include <memory>

#include "campaign/War.h"
#include "data/records/General.h"
#include "formations/FormationPoint.h"
#include "formations/WarPos.h"
#include "ui/anim/ForceAnimObject.h"

namespace battle {

// Soldier objects per side: as many as a formation has slots.
inline constexpr int kForcePoolSize = 200;

// Creates, once per run, the soldier objects of both sides under the hub's soldier roots (switched off), and
// the two sides' arrow templates. Needs the hub.
void EnsureForcePools();

// Places the soldiers of `general` for `side`: the side's soldier list emptied, a new slot list, the troop
// type and formation written to the battle context, then the knights and after them the foot soldiers, unit k
// on the slot the formation's fill order gives for k. Units beyond the pool or the slots stay unplaced (they
// are still counted) and one line is logged.
void SetModel(data::InfoBean::General& general, campaign::WarSide side);
// One unit: pool entry `id` switched on, named, dressed and placed (mirrored for the right side).
void SetForceItem(formations::FormationPoint pos, campaign::WarSide side, int id,
                  std::shared_ptr<const ui::ForceAnimObject> go, int type, bool isKnight, formations::WarPos warPos,
                  formations::WarZPos warZPos);

// The terms of the base soldier attack sum of a side.
struct ForceAttackTerms {
  int counter = 0;    // the own troop type against the enemy's
  int terrain = 0;    // the own troop type on the battlefield
  int formation = 0;  // the own formation against the enemy's
  int spirit = 0;
  int defence = 0;
  int total = 0;  // the base attack plus all terms
};
// The spirit term: 46 to 54 give 0, every 5 points beyond 50 one more (or less).
int SpiritTerm(int spirit);
ForceAttackTerms GetForceAttack(const data::InfoBean::General& general, const data::InfoBean::General& enemy,
                                campaign::WarSide side);
// Adds the sum to the side's ForceAttack and writes the counter to its ForceData.
void SetForceAttack(const data::InfoBean::General& general, const data::InfoBean::General& enemy,
                    campaign::WarSide side);

}  // namespace battle
