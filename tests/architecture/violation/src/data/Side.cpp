// Fixture of the layer check: libraries of one layer must not know each other.
#include "crowd/Agent.h"
#include "engine/Vec.h"
