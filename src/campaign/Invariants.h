// Consistency checks of the campaign world, for tests and for long runs without screens.
#pragma once

#include <string>
#include <vector>

#include "data/Info.h"
#include "data/Setup.h"

namespace campaign {

// Every broken rule of the world's consistency, one readable line each; empty when the world is sound.
//
// Ownership: a city's ruler is a ruler in play who lists it, and a ruler lists only cities he holds; a city
// without a ruler has no generals; an army belongs to a ruler in play and has at least one general.
// Places: a general stands in at most one city, army or boss band; one in a city or army carries its
// city and ruler, is alive and not a prisoner; a serving general ("登", alive, not a prisoner) stands
// somewhere.
// Limits: the values the rules clamp lie within [0, their limit] (HP and MP within their maxima).
std::vector<std::string> CheckInvariants(const data::Info& info, const data::Setup& setup);
// The same on the current database and rule constants.
std::vector<std::string> CheckInvariants();

}  // namespace campaign
