// The consistency of a world: its rulers, cities, armies, bands and generals against one another and against
// the rule limits. It reads the records and their name maps only, so the scenario loader checks a world with
// it before anybody plays it, and the campaign after every step of a running game.
#pragma once

#include <string>
#include <vector>

#include "data/Info.h"
#include "data/Setup.h"
#include "data/WorldLimits.h"

namespace data {

// Every broken rule of the world's consistency, one readable line each, in a fixed order (rulers, cities,
// armies, bands, generals); empty when the world is sound.
//
// Ownership: a city's ruler is a ruler in play who lists it; a ruler lists only cities he holds, and no city
// is listed by two rulers; a city without a ruler has no generals; an army belongs to a ruler in play and
// has at least one general. A ruler in play who is a serving general himself serves nobody but himself, so
// he stands in a city he holds or in an army of his own.
// Places: a general stands in at most one city, army or boss band; one in a city or army carries its city
// and ruler, is alive and not a prisoner; a serving general ("登", alive, not a prisoner) stands somewhere.
// Limits: every value lies within what a world may hold (data/WorldLimits.h), judged against the tables
// the database has loaded.
std::vector<std::string> CheckWorld(const Info& info, const Setup& setup);
// The same against the tables given.
std::vector<std::string> CheckWorld(const Info& info, const Setup& setup, const WorldTables& tables);
// The same on the current database and rule constants.
std::vector<std::string> CheckWorld();

// The same check of one database again and again (a campaign after every month), with the lookup tables
// of the limits built once, from the tables (items, skills, formations, troop types) the database holds
// when it is made; they must stay as they are while it is used, as a campaign keeps what its new game
// loaded. The database and the rule constants must outlive it.
class WorldCheck {
 public:
  WorldCheck(const Info& info, const Setup& setup);
  std::vector<std::string> Run() const;

 private:
  const Info& info_;
  WorldLimits limits_;
};

}  // namespace data
