// An army on the strategy map: its side, officers, money and route. Its marker, while the map shows one, is
// the map's to know.
#pragma once

#include <string>
#include <vector>

#include "engine/Vec.h"

namespace data::InfoBean {

// Armies are told apart by identity (the list in the database owns each one), never by their values:
// two armies of one ruler without a commander look alike.
class Army {
 public:
  std::string King;                        // owning ruler
  std::string Major;                       // commander
  std::string Wise;                        // strategist
  int Money = 0;                           // carried; goes to the city the army enters
  std::string Start;                       // city it set out from
  std::string End;                         // destination
  int State = 0;                           // 0 garrisoned, 1 marching, 2 victory pose, 3 escaping
  int Hide = 0;                            // 1 once the player ordered it to march hidden
  float TimeTick = 0;                      // seconds accumulated by the marker's timed poses
  std::vector<int> Paths;                  // the route: indexes into the map's road table
  int CurrentPath = 0;                     // position in Paths of the road being walked
  std::vector<engine::Vec2> CurrentPoint;  // points of that road
  int NextPointId = 0;
  engine::Vec2 Pos;
  int Direction = 0;  // 0 level, 1 up, 2 down
  bool IsFlipped = false;
  std::vector<std::string> Generals;       // the commander first

  // Infantry and cavalry of its generals; a name missing from the general map throws.
  int SoldiersNum() const;
  // Mean spirit of its generals, truncated; 0 without generals.
  int Spirit() const;
};

}  // namespace data::InfoBean
