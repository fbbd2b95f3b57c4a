// Lasting areas and auras: lamps, fire rings, gathering fire, the gate and barricades.
#include "skills/SkillTable.h"

namespace skills {

void RegisterLastingAreas(SkillTable& table) { (void)table; }

}  // namespace skills
