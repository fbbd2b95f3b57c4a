// Where a soldier's slot lies: ahead of or behind his general, above or below the centre line of the field.
#pragma once

#include <cstdint>

namespace formations {

enum class WarPos : std::int32_t {
  Front = 0,  // ahead of the formation's general position
  Back = 1,   // level with it or behind it
};

enum class WarZPos : std::int32_t {
  Up = 0,    // upper half of the field: z at least 0.5
  Down = 1,  // lower half, the general's own row among it
};

}  // namespace formations
