// A road between two cities, with its polyline on the strategy map.
#pragma once

#include <string>
#include <vector>

#include "engine/Vec.h"

namespace data::InfoBean {

class Path {
 public:
  int Sequence = -1;  // 1-based among the roads
  std::string Start;  // city names of the two ends
  std::string End;
  int Length = 0;
  std::vector<engine::Vec2> Point;  // from Start to End
};

}  // namespace data::InfoBean
