// Homing strikes: bolts, arrows and projectiles that fly at the enemy general.
#include "skills/SkillTable.h"

namespace skills {

void RegisterHomingStrikes(SkillTable& table) { (void)table; }

}  // namespace skills
