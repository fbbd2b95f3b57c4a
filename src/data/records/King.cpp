/*
 * Works out a ruler's totals on demand and stores none of them. City figures go through
 * SumOverCities, which follows the indexes held in the ruler's own list, while general and soldier
 * figures scan the whole table of generals for those whose King equals his Name.
 */
#include "data/records/King.h"

#include <climits>
#include <cstdint>

#include "data/Info.h"

namespace data::InfoBean {
namespace {

// Two cities holding 1500000000 each sum to 3000000000, which comes back as 2147483647 instead of
// wrapping negative.
int Clamp(int64_t sum) { return sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum)); }

// Adds up one value over the ruler's cities and passes.
template <class F>
int SumOverCities(const King& king, F value) {
  const Table<City>& cities = Info::Instance().Cities();
  int64_t sum = 0;
  // Cities are found by stored index, not by name, so the indexes must match the current table.
  for (const auto& [name, index] : king.Cities) sum += value(cities.At(index));
  return Clamp(sum);
}

}  // namespace

int King::CityNum() const {
  return SumOverCities(*this, [](const City& c) { return c.Type == 1 ? 1 : 0; });
}

int King::GuanNum() const {
  return SumOverCities(*this, [](const City& c) { return c.Type == 0 ? 1 : 0; });
}

int King::GeneralNum() const {
  int count = 0;
  for (const General& g : Info::Instance().Generals())
    if (g.King == Name) ++count;
  return count;
}

int King::SoldierNum() const {
  int64_t sum = 0;
  // Widening the first operand makes the addition itself 64-bit.
  for (const General& g : Info::Instance().Generals())
    if (g.King == Name) sum += static_cast<int64_t>(g.SoldierCur) + g.KnightCur;
  return Clamp(sum);
}

int King::PopulationNum() const {
  return SumOverCities(*this, [](const City& c) { return c.Population; });
}

int King::MoneyNum() const {
  return SumOverCities(*this, [](const City& c) { return c.Money; });
}

int King::ReservistNum() const {
  return SumOverCities(*this, [](const City& c) { return c.Reservist; });
}

int King::ReservistMaxNum() const {
  return SumOverCities(*this, [](const City& c) { return c.ReservistMax(); });
}

}  // namespace data::InfoBean
