// Where an area skill aims on one side of the field: the thickest groups of its living soldiers, or around
// its general when there are too few groups.
#pragma once

#include <vector>

#include "battle/KMeans.h"
#include "campaign/RandomSource.h"
#include "engine/Vec.h"

namespace battle {

// k aim points (x, 0, z) for the side whose living soldiers stand at `soldiers` (x, z in pool order) and
// whose general stands at `general`. First the means of the non-empty k-means clusters in cluster order
// (summed in single precision); then, up to k, scattered points: around the general when no mean was found
// (or the first one lies at the origin), otherwise around the first mean at odd indexes and around the
// general at even ones. Each scattered point is offset by dx in -3..2 and then dz in -2..1, drawn from
// `random` in that order. No points for k < 1.
std::vector<engine::Vec3> MagicCenters(const std::vector<PointD>& soldiers, engine::Vec3 general, int k,
                                       campaign::RandomSource& random);

}  // namespace battle
