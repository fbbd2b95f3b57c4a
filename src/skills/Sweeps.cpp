// Sweeps across the field: oxen, chariots, stones, wheels and dragons.
#include "skills/SkillTable.h"

namespace skills {

void RegisterSweeps(SkillTable& table) { (void)table; }

}  // namespace skills
