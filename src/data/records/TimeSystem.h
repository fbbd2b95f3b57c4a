// The scenario header, which also carries the running calendar of the campaign.
#pragma once

#include <string>

namespace data::InfoBean {

class TimeSystem {
 public:
  std::string Time = "黄巾起义";  // era title
  int Year = 184;
  int Month = 1;  // 1 to 12
  int Day = 1;
  int TotalKing = 15;  // most ruler sections the scenario file holds
  int TotalGeneral = 1180;
  int TotalCity = 127;
};

}  // namespace data::InfoBean
