// A stratagem, rolled on the pre-battle screen.
#pragma once

#include <string>

namespace data::InfoBean {

class Wise {
 public:
  int Sequence = 0;   // stratagem number, 1 for the first stratagem section
  int Execute = 4;    // effect code
  int WiseLevel = 1;  // strength tier of the effect
  std::string Name = "鼓舞士气";
  int Attrib = 0;  // class by which two opposing stratagems cancel or override each other
  int Rate = 120;
  int Active = 1;
};

}  // namespace data::InfoBean
