// An item: a weapon, horse, worn thing or consumable, with its bonuses and who may use it.
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/General.h"
#include "data/records/Pick.h"

namespace data::InfoBean {

class Morvu {
 public:
  int Sequence = 1;  // item number; item n lies at table position n - 1
  std::string Name;
  std::vector<int> GeneralsExclusive;  // numbers of the only generals who may use it; empty = anyone
  int Level = 1;                       // least level of a user
  std::string Attrib;                  // "ONLYONE" for a one-of-a-kind item
  std::string Type = "JEWEL_WEAPON";   // JEWEL_WEAPON, JEWEL_HORSE, JEWEL_THING or JEWEL_MISC (used up)
  int Upgrade = -1;                    // number of the item it turns into when upgraded
  int Class = 2;                       // wearer class required
  int Drop = 1;
  std::vector<int> DropRate{0, 0, 0};  // weight as battle spoils, per difficulty
  std::string Sprite = "Jewel/Weapon001";
  int WeaponType = 0;
  int WeaponObject = 700;  // frame set of the weapon (of a horse item: of the horse)
  int SearchType = 1;
  int Rate = 0;  // weight in the treasure search; below 1 never found
  int Sort = 1;
  int STR = 1;
  int INT = 0;
  int MaxHP = 0;
  int MaxMP = 0;
  int HP = 0;  // restored when used
  int MP = 0;
  int Speed = 0;
  int Spirit = 0;
  int Loyal = 0;
  int Tire = 0;  // fatigue removed when used
  int BaseEXP = 0;
  int Winning = 0;
  int Defeat = 0;
  int Force = -1;   // troop type taught as a one-bit mask (2^k: position k); -1 none
  int Battle = -1;  // formation taught, likewise
  int Skill = -1;
  int SkillItem = -1;  // skill slot 1 to 8 the taught skill goes into
  int WiseSkill = -1;
  int WiseItem = -1;
  std::vector<int> GetHideProperties;  // hidden property taught: [chance, number, value]
  int UpgradeClass = -1;               // 1 upgrades the worn horse, 2 the weapon, 3 the thing; -1 not an upgrade item
  std::vector<int> HideProperties;     // its own hidden property
  std::string Description = "普通的剑，武+1。";
  int Price = 0;
  // The extra condition on its user.
  bool HasExtraCondition = false;
  std::vector<int> twoConditionType{-1, -1};  // 0 strength .. 5 losses, 6 the ruler clause; -1 none
  int KingType = -1;                          // 1 the user must be a ruler, 0 must not be
  int StrLimit = 0;
  int IntLimit = 0;
  int HpLimit = 0;
  int MpLimit = 0;
  int WinLimit = 0;
  int LoseLimit = 0;
  bool IsOr = false;
  bool IsAnd = false;
  // Comparison of the user's value with the limit: 0 greater, 1 less, 2 at least, 3 at most, 4 equal.
  int StrType = -1;
  int IntType = -1;
  int HpType = -1;
  int MpType = -1;
  int WinType = -1;
  int LoseType = -1;

  // The spoils weight of a difficulty; 0 when the data gave fewer than three weights.
  int DropRateFor(int difficulty) const { return PickAt(DropRate, difficulty, 0); }
};

// The equipment slots of a general in their fixed order, weapon, horse and thing, each with the item type
// worn in it. JEWEL_MISC items are used up, never worn.
struct EquipmentSlot {
  std::string_view type;
  std::string General::*worn;
};
inline constexpr EquipmentSlot kEquipmentSlots[] = {
    {"JEWEL_WEAPON", &General::Weapon},
    {"JEWEL_HORSE", &General::Horse},
    {"JEWEL_THING", &General::Thing},
};

// The place in kEquipmentSlots of the slot an item type is worn in; -1 for a type that is not worn.
inline int EquipmentSlotIndex(std::string_view type) {
  for (int i = 0; i < static_cast<int>(std::size(kEquipmentSlots)); ++i)
    if (kEquipmentSlots[i].type == type) return i;
  return -1;
}

// The general's field an item type is worn in, or null for a type that is not worn.
inline std::string General::*EquipmentSlotOf(std::string_view type) {
  int i = EquipmentSlotIndex(type);
  return i < 0 ? nullptr : kEquipmentSlots[i].worn;
}

}  // namespace data::InfoBean
