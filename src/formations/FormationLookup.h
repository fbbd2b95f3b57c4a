// The three questions the battle asks of the formation table: a formation's lists, and where a slot lies.
#pragma once

#include <span>

#include "formations/FormationPoint.h"
#include "formations/WarPos.h"

namespace formations {

// The lists of one formation, in the order the battle reads them. For a formation index in range they view
// the table's own lists (the same ones on every call); otherwise all three are empty.
struct FormationLists {
  std::span<const int> fillOrder;           // fill position -> slot index
  std::span<const int> reinforcementOrder;  // reinforcement position -> slot index
  std::span<const FormationPoint> slots;    // slot index -> point, left side's frame
};

// Placement, reinforcement and the battle scene call these (the campaign's Controller forwards to them). The
// points they take are slots exactly as the table holds them: left side's frame, not shifted, not mirrored.
class FormationLookup {
 public:
  // Never fails: an index outside 0 to 10 gives three empty lists.
  static FormationLists GetFormation(int formationId);

  // Front when pos lies strictly ahead of the formation's general position (z plays no part), else Back;
  // a not-a-number x counts as Back. Throws std::out_of_range for an index outside 0 to 10.
  static WarPos GetWarPos(int formationId, FormationPoint pos);

  // Up when pos.z is at least 0.5, else Down (not-a-number included). The same for every formation.
  static WarZPos GetWarZPos(FormationPoint pos);

  FormationLookup() = delete;
};

}  // namespace formations
