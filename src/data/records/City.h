// A city or a pass: owner, officers, values, and the generals and free persons in it.
#pragma once

#include <string>

#include "data/OrderedMap.h"
#include "engine/Vec.h"

namespace data::InfoBean {

class City {
 public:
  int Sequence = -1;  // 1-based
  std::string Name;
  std::string King;   // owner, "" unowned
  std::string Major;  // governor
  std::string Wise;   // strategist
  int Type = 1;       // 1 city, 0 pass
  int Population = 0;
  int Defense = 0;
  int Money = 0;
  engine::Vec2 Pos;
  engine::Vec2 FlagPos;
  int Rate = 0;
  int Flags = 0;
  int Reservist = 0;
  int Autonomy = 0;                       // 0 off, 1 to 4 a policy
  OrderedMap<std::string, int> Generals;  // serving generals: name -> general index
  OrderedMap<std::string, int> Persons;   // free persons: name -> general index

  // Reservists a city can hold: one per 2500 people plus 110; a pass holds none.
  int ReservistMax() const;
  // How many generals the city can hold, by its population band: 5 when it has no people, then 7, 9, 12 and
  // 15 from the band limits of 30000, 300000 and 500000 up.
  int GeneralMax() const;
  // Infantry and cavalry of the serving generals (read from the current database).
  int SoldierNum() const;
};

}  // namespace data::InfoBean
