// Growth and economy: experience and levels, searches, development of cities, income and reservists.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "campaign/Clamp.h"
#include "campaign/Controller.h"

namespace campaign {
namespace {

using Table3 = std::array<int, 3>;

// Per difficulty, for the player's cities and for the computer rulers' cities.
struct SideTables {
  Table3 seasonPercent;
  Table3 yearPercent;
  Table3 reservistPrice;  // money per purchase
  Table3 reservistBatch;  // reservists per purchase
};
// Each column is one difficulty, picked by DifficultyIndex. Along the columns the player's income
// shrinks and reservists get dearer, while the computer's side moves the other way.
constexpr SideTables kPlayer{{100, 80, 60}, {100, 80, 60}, {120, 140, 180}, {3, 2, 1}};
constexpr SideTables kComputer{{120, 150, 180}, {130, 160, 190}, {60, 40, 20}, {4, 5, 6}};

const SideTables& TablesFor(const InfoBean::City& city, const std::string& playerName) {
  // With no player name every city gets the computer's table; the empty test keeps a city without
  // a ruler from matching an empty player name.
  return !playerName.empty() && city.King == playerName ? kPlayer : kComputer;
}

}  // namespace

// ---- Experience and levels ----

int Controller::GetNextExp(int level) const {
  const int limit = data::Setup::Instance().expLimit;
  // Far beyond any level limit the curve passes every int: the cap answers without overflowing.
  if (level > 1000000 || level < -1000000) return limit;
  int64_t l = level;
  int64_t sum = l >= 1 ? l * (l + 1) / 2 : 0;
  // The bracket comes to l * (l - 1) / 2. Level 1 needs 0 * 137 + 120 = 120, level 10 needs 45 *
  // 137 + 1200 = 7365, before the cap is applied.
  int64_t exp = (l * l - sum) * 137 + l * 120;
  return static_cast<int>(std::min<int64_t>(exp, limit));
}

// Raises the level by one without looking at EXP or spending it; GeneralLevelUp decides whether a
// level is due. The pair returned is the HP and MP gain as worked out, even where the limits let
// less of it through. At the level limit nothing changes and both are 0.
std::pair<int, int> Controller::OneLevelUp(InfoBean::General& general) {
  const data::Setup& setup = data::Setup::Instance();
  if (general.Level >= setup.lvLimit) return {0, 0};
  general.Level += 1;

  // The gains are worked out in double precision and truncated.
  int str = general.STR();
  int intellect = general.INT();
  // STR 160 gives 3.2, cut to 3, and the gain is never below 2. MP takes 2 percent of INT when INT
  // is at least STR, otherwise 1 percent of the two together: STR 160 and INT 100 give 2.6, cut to
  // 2.
  int hpAdd = std::max(2, static_cast<int>(str * 0.02));
  int mpAdd = intellect >= str ? std::max(2, static_cast<int>(intellect * 0.02))
                               : std::max(2, static_cast<int>((static_cast<double>(str) + intellect) * 0.01));
  AddClamped(general.HP, hpAdd, 0, setup.hmLimit);
  AddClamped(general.HPMax, hpAdd, 0, setup.hmLimit);
  AddClamped(general.MP, mpAdd, 0, setup.hmLimit);
  AddClamped(general.MPMax, mpAdd, 0, setup.hmLimit);

  // The level tested is the new one, so reaching 20 still trains soldiers and 21 is the first to
  // train knights. A full soldier value up to level 20 does not pass its points on to knights.
  if (general.Level <= 20) {
    if (general.SoldierCur < 100) {
      general.SoldierCur += 5;
      general.SoldierMax += 5;
    }
  } else if (general.KnightCur < 100) {
    general.KnightCur += 5;
    general.KnightMax += 5;
  }
  // The maxima are cut first because the current values are then held to them: 98 of 98 becomes
  // 103 of 103 and ends as 100 of 100.
  general.SoldierMax = std::min(general.SoldierMax, 100);
  general.KnightMax = std::min(general.KnightMax, 100);
  general.SoldierCur = std::min(general.SoldierCur, general.SoldierMax);
  general.KnightCur = std::min(general.KnightCur, general.KnightMax);
  return {hpAdd, mpAdd};
}

void Controller::GeneralLevelUp(int gIdx) { GeneralLevelUp(data::Info::Instance().Generals().At(gIdx)); }

void Controller::GeneralLevelUp(InfoBean::General& general) {
  const data::Setup& setup = data::Setup::Instance();
  if (general.Level >= setup.lvLimit) return;
  // The thresholds from GetNextExp stop at expLimit too, so a general with EXP at that limit
  // always meets the next one and climbs until the level limit ends the loop.
  if (general.EXP > setup.expLimit) general.EXP = setup.expLimit;
  int next = GetNextExp(general.Level);
  // EXP is a running total that levels don't use up. With 500 EXP at level 1 the thresholds 120
  // and 377 are met and 771 is not, so the general stops at level 3, limits permitting.
  while (next <= general.EXP && general.Level < setup.lvLimit) {
    OneLevelUp(general);
    next = GetNextExp(general.Level);
  }
}

void Controller::CheckAllGeneralLevel() {
  for (InfoBean::General& general : data::Info::Instance().Generals()) GeneralLevelUp(general);
}

int Controller::GetMaxExp() const {
  // The floor of 1 is also the answer when no general is active.
  int best = 1;
  for (const InfoBean::General& general : data::Info::Instance().Generals())
    if (general.Active != 0) best = std::max(best, general.EXP);
  return best;
}

int Controller::GetGeneralMaxLevel(const InfoBean::King& king) const {
  int best = 1;
  for (const InfoBean::General& general : data::Info::Instance().Generals())
    if (general.King == king.Name) best = std::max(best, general.Level);
  return best;
}

void Controller::AutoLevelUp() {
  const data::Setup& setup = data::Setup::Instance();
  // The target is taken once, before any grant, so the result doesn't depend on the order of the
  // generals.
  const int target = GetMaxExp();
  const std::string player = PlayerKingName();
  auto grant = [&](InfoBean::General& general, int divisor) {
    // A grant closes part of the gap and can't pass the target: 600 against 1000 with divisor 4
    // gains 100. A gap smaller than the divisor gives 0.
    int64_t gain = (static_cast<int64_t>(target) - general.EXP) / divisor;
    AddClamped(general.EXP, gain, 0, setup.expLimit);
    GeneralLevelUp(general);
  };
  for (InfoBean::General& general : data::Info::Instance().Generals()) {
    if (general.Status != "登" || general.Active == 0 || general.EXP >= target) continue;
    // Without the empty test, generals with no ruler would count as the player's whenever there is
    // no player name.
    bool playerSide = !player.empty() && general.King == player;
    switch (autoLevel) {
      case 0:
        if (playerSide) grant(general, 5);
        break;
      case 1:
        if (!playerSide && !general.King.empty()) grant(general, 4);
        break;
      // This mode reaches the player's generals, the rulers' generals and those with no ruler
      // alike.
      case 2: grant(general, 5); break;
      default: break;
    }
  }
  // The special generals waiting out of play keep pace whatever the mode.
  for (InfoBean::General& general : data::Info::Instance().Generals())
    if (general.Boss > 1 && general.Status == "未" && general.PosTime == 99999 && general.EXP < target)
      grant(general, 5);
}

// ---- Searches ----

int Controller::GetRandomItemByWeight(const std::vector<int>& source, const std::vector<int>& weight) const {
  // The two lists are parallel. A length mismatch, an empty list or a total of 0 or less gives -1,
  // which callers must test before using the result as an index.
  if (source.size() != weight.size() || source.empty()) return -1;
  int64_t total = 0;
  for (int w : weight) total += w;
  if (total <= 0) return -1;
  int r = Random().Range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
  int64_t running = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    running += weight[i];
    // The first running sum above the roll wins. For weights 2 and 3 the rolls 0 and 1 pick the
    // first entry, 2 to 4 the second. An entry of weight 0 can't be picked.
    if (running > r) return source[i];
  }
  return -1;
}

int Controller::SearchMorvu(InfoBean::King& king) {
  data::Info& info = data::Info::Instance();
  // The measure is the highest level on the player's side, whichever ruler is searching; it stays
  // 1 when there is no valid player.
  int basis = 1;
  if (info.PlayerKing >= 0 && info.PlayerKing < info.KingCount())
    basis = GetGeneralMaxLevel(info.Kings().At(info.PlayerKing));
  std::vector<int> items;
  std::vector<int> weights;
  for (const InfoBean::Morvu& item : info.Morvus()) {
    if (item.Rate < 1) continue;
    int index = item.Sequence - 1;
    items.push_back(index);
    weights.push_back(item.Rate);
    bool twice = false;
    switch (item.SearchType) {
      case 2: twice = item.Level <= basis; break;
      case 1: twice = std::abs(static_cast<int64_t>(item.Level) - basis) <= 5; break;
      case 0: twice = true; break;
      default: break;
    }
    // Listing an item a second time doubles its weight: a rate of 10 counts as 20. Type 2 doubles
    // items up to the basis level, type 1 those within 5 levels of it, type 0 always, and other
    // types stay single.
    if (twice) {
      items.push_back(index);
      weights.push_back(item.Rate);
    }
  }
  int found = GetRandomItemByWeight(items, weights);
  // A find always reaches the stock, even an item the stock has no entry for yet.
  if (found >= 0) king.Morvus[found] += 1;
  return found;
}

int Controller::SearchPerson(const InfoBean::City& city) const {
  const data::Table<InfoBean::General>& generals = data::Info::Instance().Generals();
  auto free = [](const InfoBean::General& g) { return g.Status == "野" && g.King.empty(); };
  std::vector<int> candidates;
  // A city with its own list of persons is searched in that list alone; if nobody there is free
  // the search fails and doesn't turn to the whole table. Only an empty list opens the table.
  if (!city.Persons.Empty()) {
    for (const auto& [name, index] : city.Persons)
      if (index >= 0 && index < generals.Count() && free(generals.At(index))) candidates.push_back(index);
  } else {
    int index = 0;
    for (const InfoBean::General& general : generals) {
      if (free(general)) candidates.push_back(index);
      ++index;
    }
  }
  if (candidates.empty()) return -1;
  return candidates[static_cast<size_t>(Random().Range(0, static_cast<int>(candidates.size())))];
}

int Controller::SearchMoney(const InfoBean::General& general, InfoBean::City& city) {
  int64_t gain = static_cast<int64_t>(general.INT()) * Random().Range(1, 8);
  AddClamped(city.Money, gain, 0, data::Setup::Instance().moneyLimit);
  // The gain as rolled is returned, even when the money limit kept part of it out of the city.
  return Saturate(gain);
}

int Controller::SearchReservist(const InfoBean::General& general, InfoBean::City& city) {
  int64_t gain = general.STR() / 2 + static_cast<int64_t>(Random().Range(5, 30));
  AddClamped(city.Reservist, gain, 0, city.ReservistMax());
  return Saturate(gain);
}

// ---- Development ----

std::pair<int, int> Controller::DoCityAffair(const InfoBean::General& general, InfoBean::City& city) {
  const data::Setup& setup = data::Setup::Instance();
  int64_t p = static_cast<int64_t>(general.INT()) * Random().Range(105, 165);
  int64_t d = general.STR() / 2 + static_cast<int64_t>(Random().Range(-5, 10));
  // A full city reports 0, and one visit adds at most 30000. With INT 90 and a roll of 110 the
  // gain is 9900.
  int population = city.Population < setup.populationLimit && p > 0 ? static_cast<int>(std::min<int64_t>(p, 30000)) : 0;
  AddClamped(city.Population, population, 0, setup.populationLimit);
  // The roll can outweigh a weak general: STR 7 gives 3, and a roll of -5 makes -2, which counts
  // as 0 so the work never lowers the defense.
  int defense = city.Defense < setup.defenseLimit && d > 0 ? static_cast<int>(std::min<int64_t>(d, 100)) : 0;
  AddClamped(city.Defense, defense, 0, setup.defenseLimit);
  return {population, defense};
}

// The same defense step as in DoCityAffair, with the population left alone.
int Controller::DoGuanAffair(const InfoBean::General& general, InfoBean::City& city) {
  const data::Setup& setup = data::Setup::Instance();
  int64_t d = general.STR() / 2 + static_cast<int64_t>(Random().Range(-5, 10));
  int defense = city.Defense < setup.defenseLimit && d > 0 ? static_cast<int>(std::min<int64_t>(d, 100)) : 0;
  AddClamped(city.Defense, defense, 0, setup.defenseLimit);
  return defense;
}

// ---- Income and reservists ----

int Controller::Income(const InfoBean::City& city, bool yearly) const {
  const SideTables& side = TablesFor(city, PlayerKingName());
  int pct = (yearly ? side.yearPercent : side.seasonPercent)[static_cast<size_t>(DifficultyIndex())];
  int64_t population = city.Population;
  // Multiplying before dividing keeps the fraction small. A population of 200000 yields 1500 +
  // 2250 = 3750 a year or 200 + 350 = 550 a season, before the percentage.
  int64_t base = yearly ? population * 75 / 10000 + 2250 : population * 20 / 20000 + 350;
  float gain = static_cast<float>(pct) / 100.0f * static_cast<float>(base);
  return static_cast<int>(gain);
}

void Controller::SeasonMoney() {
  int limit = data::Setup::Instance().moneyLimit;
  for (InfoBean::City& city : data::Info::Instance().Cities())
    if (!city.King.empty()) AddClamped(city.Money, Income(city, false), 0, limit);
}

void Controller::YearMoney() {
  int limit = data::Setup::Instance().moneyLimit;
  for (InfoBean::City& city : data::Info::Instance().Cities())
    if (!city.King.empty()) AddClamped(city.Money, Income(city, true), 0, limit);
}

void Controller::AddReservist(InfoBean::City& city) {
  int max = city.ReservistMax();
  // A city of type 0 never buys, and a full one has nothing to buy. Together with the money test
  // below this makes the first pass of the do loop valid.
  if (city.Type == 0 || city.Reservist >= max) return;
  const SideTables& side = TablesFor(city, PlayerKingName());
  int price = side.reservistPrice[static_cast<size_t>(DifficultyIndex())];
  int batch = side.reservistBatch[static_cast<size_t>(DifficultyIndex())];
  if (city.Money <= price) return;
  int limit = data::Setup::Instance().moneyLimit;
  do {
    // On the player's first difficulty 400 money buys three batches of 3 at 120 each and leaves
    // 40. The test is strict, so a purchase never takes the last coin. The last batch may be cut
    // at the maximum but costs the full price.
    AddClamped(city.Reservist, batch, 0, max);
    AddClamped(city.Money, -static_cast<int64_t>(price), 0, limit);
  } while (city.Money > price && city.Reservist < max);
}

}  // namespace campaign
