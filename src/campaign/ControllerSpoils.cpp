// Bout settlement and spoils: what one bout does to its two generals, and what the winner's side gains.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/Clamp.h"
#include "campaign/Controller.h"
#include "campaign/War.h"
#include "data/ShortText.h"

namespace campaign {
namespace {

// The category of a spoils candidate: weapons, horses, things (the equipment slots in their order), then
// for the other types upgrade materials, items teaching a troop type, a formation, a skill, a stratagem, a
// hidden property, and everything else. An item belongs to the first category it matches.
constexpr int kCategories = 10;

int CategoryOf(const InfoBean::Morvu& item) {
  // The equipment types in the slots' order (see kEquipmentSlots), compared without a library call.
  const std::string_view type = item.Type;
  for (int slot = 0; slot < static_cast<int>(std::size(InfoBean::kEquipmentSlots)); ++slot)
    if (data::SameShortText(InfoBean::kEquipmentSlots[slot].type, type)) return slot;
  if (item.UpgradeClass != -1) return 3;
  if (item.Force != -1) return 4;
  if (item.Battle != -1) return 5;
  if (item.Skill != -1) return 6;
  if (item.WiseSkill != -1) return 7;
  if (!item.GetHideProperties.empty()) return 8;
  return 9;
}

bool IsOneOnly(const InfoBean::Morvu& item) { return data::SameShortText(item.Attrib, "ONLYONE"); }

// Some ruler keeps at least one of the item in stock.
bool InSomeStock(const data::Info& info, const InfoBean::Morvu& item) {
  const int key = item.Sequence - 1;
  for (const InfoBean::King& king : info.Kings()) {
    // A new game lists every item in table order, so the entry is nearly always found at its own place.
    const data::OrderedMap<int, int>& stock = king.Morvus;
    if (key >= 0 && key < stock.Count()) {
      if (const auto& [at, count] = stock.EntryAt(key); at == key) {
        if (count > 0) return true;
        continue;
      }
    }
    if (const int* count = stock.Find(key); count && *count > 0) return true;
  }
  return false;
}

// Which of some one-only items a general wears, found in one walk over the generals: a spoils draw asks
// about every such item while nothing is worn or taken off. The names asked are hashed into a small table,
// so each worn slot costs one probe rather than a comparison with every name.
std::vector<bool> WornAmong(const data::Info& info, const std::vector<const std::string*>& names) {
  std::vector<bool> worn(names.size(), false);
  if (names.empty()) return worn;
  size_t size = 8;
  while (size < 2 * names.size()) size *= 2;
  const size_t mask = size - 1;
  std::vector<int> table(size, -1);
  for (size_t k = 0; k < names.size(); ++k) {
    size_t at = data::ShortTextHash(*names[k]) & mask;
    while (table[at] >= 0) at = (at + 1) & mask;
    table[at] = static_cast<int>(k);
  }
  size_t left = names.size();
  for (const InfoBean::General& general : info.Generals()) {
    if (left == 0) break;
    for (const std::string* slot : {&general.Weapon, &general.Horse, &general.Thing}) {
      if (slot->empty()) continue;
      // An asked name equal to the slot lies in the probe run of the slot's hash.
      for (size_t at = data::ShortTextHash(*slot) & mask; table[at] >= 0; at = (at + 1) & mask) {
        const size_t k = static_cast<size_t>(table[at]);
        if (!worn[k] && data::SameShortText(*slot, *names[k])) {
          worn[k] = true;
          --left;
        }
      }
    }
  }
  return worn;
}

// The drop list that the beaten general's spoils class selects, or null.
const std::vector<int>* DropList(int dropClass) {
  const data::Setup& setup = data::Setup::Instance();
  switch (dropClass) {
    case 2000: return &setup.drop2000;
    case 2001: return &setup.drop2001;
    case 2002: return &setup.drop2002;
    case 2003: return &setup.drop2003;
    case 2004: return &setup.drop2004;
    default: return nullptr;
  }
}

}  // namespace

bool Controller::IsBossWar() const {
  // Wars on the map are settled there at once and never against a band; the battle context still holds
  // the kind of the last war the player fought.
  return War::Instance().type == 3 && !MapIsCurrent();
}

void Controller::OneWin(InfoBean::General& winner, InfoBean::General& loser) {
  const data::Setup& setup = data::Setup::Instance();
  auto tire = [&](InfoBean::General& general) {
    AddClamped(general.Tire, 16 + (Random().Range(0, 100) >= 50 ? 1 : 0), 0, setup.tireLimit);
  };
  tire(winner);
  AddClamped(winner.EXP, static_cast<int64_t>(winner.Level) * 72, 0, setup.expLimit);
  tire(loser);
  AddClamped(loser.EXP, static_cast<int64_t>(loser.Level) * 20, 0, setup.expLimit);
  AddClamped(loser.Loyal, -Random().Range(6, 9), 0, setup.loyalLimit);
  AddClamped(loser.Spirit, -Random().Range(3, 6), 0, setup.spiritLimit);
  winner.Win = Saturate(static_cast<int64_t>(winner.Win) + 1);
  loser.Lose = Saturate(static_cast<int64_t>(loser.Lose) + 1);
}

std::string Controller::Drop(InfoBean::King& king, InfoBean::General& general, InfoBean::General& enemy,
                             InfoBean::City* mineCity, InfoBean::Army* mineArmy) {
  const data::Setup& setup = data::Setup::Instance();
  data::Info& info = data::Info::Instance();
  const size_t d = static_cast<size_t>(DifficultyIndex());
  if (king.Name != PlayerKingName() && !setup.aiDrop) return {};
  if (!setup.playerDrop) return {};

  const bool boss = IsBossWar();
  const int path = Random().Range(0, 100);
  if (!boss && path > 80) {
    // Money.
    if (Random().Range(0, 120) > setup.moneyChance[d]) return {};
    int64_t amount = static_cast<int64_t>(Random().Range(100, 1500)) * setup.moneyBase;
    const int money = ClampValue(amount, setup.dropMoneyMin, setup.dropMoneyMax);
    if (mineCity) {
      AddClamped(mineCity->Money, money, 0, setup.moneyLimit);
    } else if (mineArmy) {
      AddClamped(mineArmy->Money, money, 0, setup.moneyLimit);
    }
    return "获得战利品" + std::to_string(money) + "俩【金钱】！！";
  }

  // An item.
  if (std::llabs(static_cast<int64_t>(general.Level) - enemy.Level) > setup.levelSub) return {};
  const int chance = boss ? 120 : setup.dropChance[d];
  if (Random().Range(0, 120) >= chance) return {};

  // The beaten general's own drop list, drawn now; it wins over the general pick below.
  int tableItem = -1;
  if (const std::vector<int>* list = DropList(enemy.Drop)) {
    std::vector<int> items;
    for (int v : *list)
      if (v >= 1 && v - 1 < info.MorvuCount()) items.push_back(v - 1);
    if (!items.empty()) tableItem = items[static_cast<size_t>(Random().Range(0, static_cast<int>(items.size())))];
  }

  // The candidates in table order; a one-only item that someone holds is left out (as HasOnlyOne, with
  // one walk over the generals for every one-only item that no ruler keeps).
  struct Candidate {
    int item;
    int rate;
    int category;
    int askedAt;  // its place among the names asked about, -1 when not asked
  };
  std::vector<Candidate> candidates;
  candidates.reserve(static_cast<size_t>(info.MorvuCount()));
  std::vector<const std::string*> asked;
  const data::Table<InfoBean::Morvu>& table = info.Morvus();
  const int64_t levelBound = static_cast<int64_t>(general.Level) + setup.morvuSub;
  for (int i = 0; i < table.Count(); ++i) {
    const InfoBean::Morvu& item = table.At(i);
    const int rate = item.DropRateFor(static_cast<int>(d));
    if (rate < 1) continue;
    if (static_cast<int64_t>(item.Level) >= levelBound) continue;
    int askedAt = -1;
    if (IsOneOnly(item)) {
      if (InSomeStock(info, item)) continue;
      if (!item.Name.empty()) {
        askedAt = static_cast<int>(asked.size());
        asked.push_back(&item.Name);
      }
    }
    candidates.push_back({i, rate, CategoryOf(item), askedAt});
  }
  const std::vector<bool> worn = WornAmong(info, asked);
  std::array<int, kCategories> inCategory{};
  for (Candidate& c : candidates) {
    if (c.askedAt >= 0 && worn[static_cast<size_t>(c.askedAt)]) {
      c.category = -1;
      continue;
    }
    ++inCategory[static_cast<size_t>(c.category)];
  }
  std::vector<size_t> present;
  for (size_t c = 0; c < inCategory.size(); ++c)
    if (inCategory[c] > 0) present.push_back(c);
  if (present.empty()) return {};
  const size_t category = present[static_cast<size_t>(Random().Range(0, static_cast<int>(present.size())))];
  // The drawn category's items and weights, in table order.
  std::vector<int> items, weights;
  items.reserve(static_cast<size_t>(inCategory[category]));
  weights.reserve(static_cast<size_t>(inCategory[category]));
  for (const Candidate& c : candidates) {
    if (c.category != static_cast<int>(category)) continue;
    items.push_back(c.item);
    weights.push_back(c.rate);
  }
  int drawn = GetRandomItemByWeight(items, weights);
  if (drawn < 0) return {};
  if (tableItem >= 0) drawn = tableItem;

  const int count = Random().Range(setup.dropMorvuNumMin, setup.dropMorvuNumMax + 1);
  int& stock = king.Morvus[drawn];
  stock = ClampValue(static_cast<int64_t>(stock) + count, 0, INT32_MAX);
  return "获得" + std::to_string(count) + "件战利品【" + info.Morvus().At(drawn).Name + "】！！";
}

bool Controller::HasOnlyOne(const InfoBean::Morvu& item) const {
  data::Info& info = data::Info::Instance();
  if (InSomeStock(info, item)) return true;
  if (item.Name.empty()) return false;
  for (const InfoBean::General& general : info.Generals())
    if (general.Weapon == item.Name || general.Horse == item.Name || general.Thing == item.Name) return true;
  return false;
}

bool Controller::IsSolo(const InfoBean::General& mine, const InfoBean::General& enemy) {
  const data::Setup& setup = data::Setup::Instance();
  const int lead = mine.STR() - enemy.STR();
  if (lead > setup.soloData) return false;
  int chance = 0;
  if (lead > 0)
    chance = lead > 50 ? 0 : std::min(setup.soloMaxChance[static_cast<size_t>(DifficultyIndex())], 50 - lead);
  else
    chance = enemy.HP > mine.HP ? 100 : 70;
  return Random().Range(0, 100) < chance;
}

}  // namespace campaign
