// Further texts: duel challenges, boss-band and special-general lines, hidden-property names.
#pragma once

#include <string>
#include <vector>

#include "data/records/Lines.h"

namespace data::InfoBean {

class Message2 {
 public:
  std::vector<InfoBean::Lines> Lines;        // duel-challenge exchanges
  std::vector<std::string> LinesBoss;        // boss-band lines on the map, by fixed position
  std::vector<std::string> LinesBossZC;      // boss generals' lines in battle
  std::vector<std::string> LinesBossTwo;     // special generals' lines, by 1-based number
  std::vector<std::string> LinesMS;          // instant-kill lines
  std::vector<std::string> ProbabilityName;  // hidden property n at position n - 1
  std::vector<std::string> ProbabilityMS;
  std::vector<std::string> ProbabilityType;
};

}  // namespace data::InfoBean
