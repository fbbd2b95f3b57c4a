/*
 * Answers questions about the static formation table: the list lookup checks the index itself and
 * returns empty views, while the front-or-back test leaves a bad index to at(), which throws.
 */
#include "formations/FormationLookup.h"

#include "formations/Formation.h"

namespace formations {

FormationLists FormationLookup::GetFormation(int formationId) {
  if (formationId < 0 || formationId >= Formation::kCount) return {};
  return {Formation::ForId(formationId), Formation::ForAdd(formationId), Formation::Slots(formationId)};
}

WarPos FormationLookup::GetWarPos(int formationId, FormationPoint pos) {
  const FormationPoint& general = Formation::GeneralPos().at(static_cast<std::size_t>(formationId));
  // At index 0 the general's x is -27, so -26 is Front and -27 itself Back.
  return pos.x > general.x ? WarPos::Front : WarPos::Back;
}

WarZPos FormationLookup::GetWarZPos(FormationPoint pos) { return pos.z >= 0.5f ? WarZPos::Up : WarZPos::Down; }

}  // namespace formations
