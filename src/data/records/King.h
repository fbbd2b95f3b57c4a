// A ruler: his flag and music, his behaviour class, and the cities and items he owns.
#pragma once

#include <string>

#include "data/OrderedMap.h"

namespace data::InfoBean {

class King {
 public:
  int Sequence = -1;                    // 1-based
  std::string Name;                     // the ruler is also a general of this name
  int FlagNum = 0;                      // flag picture; 0 draws the bandit flag
  int Select = 0;                       // music track when the player takes him; 0 = the player cannot take him
  int Type = 0;                         // behaviour class of a computer ruler (higher sends fewer expeditions)
  int Active = 1;                       // 1 while in play, 0 after his fall
  OrderedMap<int, int> Morvus;          // item index -> count owned
  OrderedMap<std::string, int> Cities;  // city name -> city index, in the order gained

  // The sums below walk the current database on every read.
  int CityNum() const;        // owned cities proper
  int GuanNum() const;        // owned passes
  int GeneralNum() const;     // generals of the whole table who serve him
  int SoldierNum() const;     // their infantry and cavalry
  int PopulationNum() const;  // over his cities
  int MoneyNum() const;
  int ReservistNum() const;
  int ReservistMaxNum() const;  // passes add 0
};

}  // namespace data::InfoBean
