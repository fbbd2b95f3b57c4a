// Falling barrages: cannons, swords, rocks, rising swords and dragons.
#include "skills/SkillTable.h"

namespace skills {

void RegisterBarrages(SkillTable& table) { (void)table; }

}  // namespace skills
