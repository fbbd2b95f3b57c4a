// Fixture of the layer check: the engine must not know the presentation library.
#pragma once
#include "engine/Vec.h"
#include "ui/hub/Misc.h"
