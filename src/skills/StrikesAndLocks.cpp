// Strikes and locks on the enemy general and his troops.
#include "skills/SkillTable.h"

namespace skills {

void RegisterStrikesAndLocks(SkillTable& table) { (void)table; }

}  // namespace skills
