/*
 * Adds up the troops of a band's generals in 64 bits and caps the total at INT_MAX, so large bands
 * cannot overflow.
 */
#include "data/Boss.h"

#include <climits>
#include <cstdint>

#include "data/Info.h"

namespace data {

int Boss::SoldiersNum() const {
  Info& info = Info::Instance();
  int64_t sum = 0;
  for (const std::string& name : Generals) {
    const InfoBean::General& g = info.Generals().At(info.generalIdx.At(name));
    sum += static_cast<int64_t>(g.SoldierCur) + g.KnightCur;
  }
  return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

}  // namespace data
