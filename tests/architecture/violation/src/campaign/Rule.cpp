// Fixture of the layer check: a rule must not take a class of the battle, even by a qualified name alone.
#include "engine/Vec.h"

namespace campaign {
int Strength(const WarScene::General& general);
}  // namespace campaign
