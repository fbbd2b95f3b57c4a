// A point of the formation table, in the frame of the left side of the battlefield.
#pragma once

namespace formations {

// x runs along the field and grows towards the enemy (front = larger x); z runs across it (top = larger z).
// The right side uses the same points with x mirrored; a placed unit always stands at height 0.
struct FormationPoint {
  float x = 0;
  float z = 0;
  constexpr bool operator==(const FormationPoint&) const = default;
};

}  // namespace formations
