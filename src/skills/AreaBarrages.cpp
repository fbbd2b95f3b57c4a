// Area barrages: the trigram array, quaking earth and sword wheels.
#include "skills/SkillTable.h"

namespace skills {

void RegisterAreaBarrages(SkillTable& table) { (void)table; }

}  // namespace skills
