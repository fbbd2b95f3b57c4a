// Point strikes: pillars, blades, whirls, lightning and fire, laid down in waves.
#include "skills/SkillTable.h"

namespace skills {

void RegisterPointStrikes(SkillTable& table) { (void)table; }

}  // namespace skills
