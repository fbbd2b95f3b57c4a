// A skill combo: up to four skills cast one after the other.
#pragma once

namespace data::InfoBean {

class MagicCB {
 public:
  int Sequence = 0;  // combo number, 1 for the first
  int Num1 = -1;     // skill numbers in casting order; -1 = none in that place
  int Num2 = -1;
  int Num3 = -1;
  int Num4 = -1;
};

}  // namespace data::InfoBean
