// A roaming boss band on the strategy map. Its marker, while the map shows one, is the map's to know.
#pragma once

#include <string>
#include <vector>

#include "engine/Vec.h"

namespace data {

// Bands are told apart by identity (the database's list owns each one), never by their values.
class Boss {
 public:
  std::string King;   // the leader's name, the side under which the band fights
  std::string Major;  // the commander (the leader)
  std::string Wise;   // the strategist
  int Type = 3;       // band type 3 to 6
  int Month = 12;     // months left on the map
  engine::Vec2 Pos;
  std::vector<std::string> Generals;       // the members, the leader first

  // Infantry and cavalry of the members; a name missing from the general map throws.
  int SoldiersNum() const;
};

}  // namespace data
