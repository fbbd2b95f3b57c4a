/*
 * Sums up an army from its generals, looking each name up in the database on every call.
 */
#include "data/records/Army.h"

#include <climits>
#include <cstdint>

#include "data/Info.h"

namespace data::InfoBean {

int Army::SoldiersNum() const {
  Info& info = Info::Instance();
  int64_t sum = 0;
  for (const std::string& name : Generals) {
    const General& g = info.Generals().At(info.generalIdx.At(name));
    // Widened before adding, so a huge total is clamped below instead of overflowing.
    sum += static_cast<int64_t>(g.SoldierCur) + g.KnightCur;
  }
  return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

int Army::Spirit() const {
  if (Generals.empty()) return 0;
  Info& info = Info::Instance();
  int64_t sum = 0;
  for (const std::string& name : Generals) sum += info.Generals().At(info.generalIdx.At(name)).Spirit;
  // Spirits 70 and 75 give 145 / 2 = 72.
  return static_cast<int>(sum / static_cast<int64_t>(Generals.size()));
}

}  // namespace data::InfoBean
