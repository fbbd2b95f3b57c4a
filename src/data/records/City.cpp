/*
 * Derives a city's capacities from its population and counts its troops through the general
 * indexes it stores.
 */
#include "data/records/City.h"

#include <climits>
#include <cstdint>

#include "data/Info.h"
#include "data/Setup.h"

namespace data::InfoBean {

// 100000 people give 40 + 110 = 150.
int City::ReservistMax() const { return Type != 0 ? Population / 2500 + 110 : 0; }

int City::GeneralMax() const {
  const auto& level = Setup::Instance().controller.cityLevel;
  // Only an exact match gives 5; the later limits are exclusive, so a population equal to level[1]
  // already gets 9.
  if (Population == level[0]) return 5;
  if (Population < level[1]) return 7;
  if (Population < level[2]) return 9;
  if (Population < level[3]) return 12;
  return 15;
}

int City::SoldierNum() const {
  const Table<General>& generals = Info::Instance().Generals();
  int64_t sum = 0;
  for (const auto& [name, index] : Generals) {
    const General& g = generals.At(index);
    sum += static_cast<int64_t>(g.SoldierCur) + g.KnightCur;
  }
  return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

}  // namespace data::InfoBean
