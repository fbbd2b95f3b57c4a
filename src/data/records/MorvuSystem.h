// The header of the item file, with the titles of the scenarios.
#pragma once

#include <string>
#include <vector>

namespace data::InfoBean {

class MorvuSystem {
 public:
  int TotalTimes = 10;
  int TotalGeneralType = 3;
  int TotalThings = 500;
  std::vector<std::string> Times;  // "n,title"; the screens show the title after the first comma
  std::string FontDirectory = "FONTS";
  int DefaultFont = 1;
  int TotalForce = 11;
};

}  // namespace data::InfoBean
