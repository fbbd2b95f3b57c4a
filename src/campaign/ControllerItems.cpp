// Items and equipment: a ruler's stock, what a general wears and uses up, who may use what, and the skill and
// stratagem lookups of a general's slots.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "campaign/Clamp.h"
#include "campaign/Controller.h"
#include "engine/Log.h"

namespace campaign {
namespace {

// A record of a lazily loaded table, or null when the table (after its load) has no such index.
template <class Get>
auto TryGet(Get get) -> decltype(&get()) {
  // The pointer refers to the record inside the table, so it holds only while that record stays in
  // place. Only std::out_of_range turns into null; other exceptions go on to the caller.
  try {
    return &get();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

// The troop type or formation an item teaches: its mask holds one bit, 2 to the power of the table index.
int TaughtIndex(int mask) { return static_cast<int>(std::log2(static_cast<double>(mask))); }

// A slot as [unlock level, number]; a slot that is not a pair counts as empty.
int SlotLevel(const std::vector<int>& slot) { return slot.size() >= 2 ? slot[0] : -1; }
// Numbers in slots count from 1 while the tables count from 0, hence the - 1 in the lookups.
int SlotNumber(const std::vector<int>& slot) { return slot.size() >= 2 ? slot[1] : -1; }

// A number outside the table gives an empty name, which FilledSlots uses to leave the slot out.
std::string SkillName(int number) {
  data::Info& info = data::Info::Instance();
  const InfoBean::Magic* magic = TryGet([&]() -> InfoBean::Magic& { return info.GetMagicInfo(number - 1); });
  return magic ? magic->Name : std::string();
}

std::string WiseName(int number) {
  data::Info& info = data::Info::Instance();
  const InfoBean::Wise* wise = TryGet([&]() -> InfoBean::Wise& { return info.GetWiseInfo(number - 1); });
  return wise ? wise->Name : std::string();
}

// The filled slots in order: unlock levels and names. A slot whose number names nothing is left out, so
// nothing is ever announced without a name.
template <class SlotOf, class NameOf>
std::pair<std::vector<int>, std::vector<std::string>> FilledSlots(const InfoBean::General& general, SlotOf slotOf,
                                                                  NameOf nameOf) {
  std::pair<std::vector<int>, std::vector<std::string>> result;
  // The level is not compared with the general's own, so slots still locked are listed too.
  for (int i = 1; i <= 8; ++i) {
    const std::vector<int>& slot = slotOf(general, i);
    if (SlotLevel(slot) == -1) continue;
    std::string name = nameOf(SlotNumber(slot));
    if (name.empty()) continue;
    // Both lists grow together: the level and the name at one position belong to the same slot.
    result.first.push_back(SlotLevel(slot));
    result.second.push_back(std::move(name));
  }
  return result;
}

// The codes are greater, less, at least, at most and equal. With value and limit both 80, codes 0
// and 1 fail while 2, 3 and 4 pass. An unknown code sets no condition and passes.
bool Compare(int value, int limit, int code) {
  switch (code) {
    case 0: return value > limit;
    case 1: return value < limit;
    case 2: return value >= limit;
    case 3: return value <= limit;
    case 4: return value == limit;
    default: return true;
  }
}

}  // namespace

int Controller::ItemIndex(const std::string& name) {
  if (name.empty()) return -1;
  const int* index = data::Info::Instance().morvuIdx.Find(name);
  // The index comes as the map holds it; -1 stands for an empty or unknown name.
  return index ? *index : -1;
}

// Null means the general's King names no ruler in the table. Otherwise the pointer refers to the
// table's own record, so changes to its stock are lasting.
InfoBean::King* Controller::RulerOf(const InfoBean::General& general) const {
  data::Info& info = data::Info::Instance();
  const int* index = info.kingIdx.Find(general.King);
  if (!index || *index < 0 || *index >= info.KingCount()) return nullptr;
  return &info.Kings().At(*index);
}

// ---- Stock ----

void Controller::AddKingMorvu(InfoBean::King& king, int sIdx) {
  // Only an entry that already exists is counted up, unlike in SearchMorvu, which creates one.
  // Saturate keeps a full count from wrapping round.
  if (int* count = king.Morvus.Find(sIdx)) *count = Saturate(static_cast<int64_t>(*count) + 1);
}

void Controller::SubKingMorvu(InfoBean::King& king, int sIdx) {
  // The count stops at 0 and the entry stays, so a later return of the item still finds it.
  if (int* count = king.Morvus.Find(sIdx)) *count = std::max(*count - 1, 0);
}

// ---- Equipment values ----

void Controller::ApplyItemStats(const InfoBean::Morvu& item, InfoBean::General& general, int sign) const {
  // The sign puts an item's values on (+1) or takes them off (-1). All products are made in 64
  // bits so that extreme values can't overflow before they are limited.
  const int hmLimit = data::Setup::Instance().hmLimit;
  general.AddSTR = Saturate(static_cast<int64_t>(general.AddSTR) + static_cast<int64_t>(sign) * item.STR);
  general.AddINT = Saturate(static_cast<int64_t>(general.AddINT) + static_cast<int64_t>(sign) * item.INT);
  // The maxima must change before HP and MP, which are held to them. An item with 20 MaxHP and 20
  // HP takes 100 of 100 to 120 of 120; in the other order HP would stay at 100.
  AddClamped(general.HPMax, static_cast<int64_t>(sign) * item.MaxHP, 0, hmLimit);
  AddClamped(general.MPMax, static_cast<int64_t>(sign) * item.MaxMP, 0, hmLimit);
  AddClamped(general.HP, static_cast<int64_t>(sign) * item.HP, 0, general.HPMax);
  AddClamped(general.MP, static_cast<int64_t>(sign) * item.MP, 0, general.MPMax);
}

void Controller::AddEquipmentData(int sIdx, int gIdx) {
  data::Info& info = data::Info::Instance();
  ApplyItemStats(info.GetMorvuInfo(sIdx), info.Generals().At(gIdx), +1);
}

void Controller::SubEquipmentData(int sIdx, int gIdx) {
  data::Info& info = data::Info::Instance();
  ApplyItemStats(info.GetMorvuInfo(sIdx), info.Generals().At(gIdx), -1);
}

// ---- Equipping ----

void Controller::ChangeEquipment(int gIdx, int sIdx) {
  data::Info& info = data::Info::Instance();
  InfoBean::General& general = info.Generals().At(gIdx);
  const InfoBean::Morvu& item = info.GetMorvuInfo(sIdx);
  // The member pointer picks the field for the item's type, so one routine serves every slot. A
  // type without a slot leaves everything as it was.
  std::string InfoBean::General::*slot = InfoBean::EquipmentSlotOf(item.Type);
  if (!slot) return;
  // The ruler is looked up before anything changes, so giving up here leaves the general and the
  // stock untouched.
  InfoBean::King* king = RulerOf(general);
  if (!king) {
    engine::Log::Warning("ChangeEquipment: " + general.Name + " serves no ruler, so there is no stock to equip from");
    return;
  }
  // A reference to the general's own field: the assignment further down is what puts the new item
  // on.
  std::string& worn = general.*slot;
  if (!worn.empty()) {
    int old = ItemIndex(worn);
    if (old >= 0) {
      // The old item's values come off before the new ones go on, and the item returns to stock. A
      // name that is no item has no values to take off, so it is only logged and overwritten.
      SubEquipmentData(old, gIdx);
      AddKingMorvu(*king, old);
    } else {
      engine::Log::Warning("ChangeEquipment: " + general.Name + " wore \"" + worn + "\", which is no item");
    }
  }
  worn = item.Name;
  AddEquipmentData(sIdx, gIdx);
  // Putting on the same item again evens out: the stock went up by one above and goes down by one
  // here.
  SubKingMorvu(*king, sIdx);
}

void Controller::DischargeEquipment(int gIdx, const std::string& type) {
  // Only the thing slot can be emptied this way; weapons and horses are replaced through
  // ChangeEquipment.
  if (InfoBean::EquipmentSlotOf(type) != &InfoBean::General::Thing) return;
  InfoBean::General& general = data::Info::Instance().Generals().At(gIdx);
  if (general.Thing.empty()) return;
  InfoBean::King* king = RulerOf(general);
  if (!king) {
    engine::Log::Warning("DischargeEquipment: " + general.Name + " serves no ruler, so there is no stock to return to");
    return;
  }
  // The index has to be read before the name is cleared, since the name is the only link to the
  // item. If the name is unknown the slot is still cleared, but nothing goes to the stock.
  int old = ItemIndex(general.Thing);
  if (old >= 0) SubEquipmentData(old, gIdx);
  general.Thing.clear();
  if (old >= 0) AddKingMorvu(*king, old);
}

// ---- Consuming and upgrading ----

void Controller::UseMorvu(int sIdx, int gIdx) { UseMorvuOn(sIdx, data::Info::Instance().Generals().At(gIdx)); }

// Applies every effect of the item to the general for good and takes one from the ruler's stock.
// Upgrade also uses it to spend its material.
void Controller::UseMorvuOn(int sIdx, InfoBean::General& general) {
  const data::Setup& setup = data::Setup::Instance();
  const InfoBean::Morvu& item = data::Info::Instance().GetMorvuInfo(sIdx);
  ApplyItemStats(item, general, +1);
  AddClamped(general.Spirit, item.Spirit, 0, setup.spiritLimit);
  AddClamped(general.Loyal, item.Loyal, 0, setup.loyalLimit);
  // A positive value on the item lowers Tire, so it is negated, after widening so that the
  // smallest int can be negated too.
  AddClamped(general.Tire, -static_cast<int64_t>(item.Tire), 0, setup.tireLimit);
  AddClamped(general.EXP, item.BaseEXP, 0, setup.expLimit);
  // Must follow the EXP change, so that levels the item has paid for are granted at once.
  GeneralLevelUp(general);
  // Win and loss counts never go below 0.
  AddClamped(general.Win, item.Winning, 0, INT32_MAX);
  AddClamped(general.Lose, -static_cast<int64_t>(item.Defeat), 0, INT32_MAX);
  // A general without a ruler still gets the effects; there is just no stock to take from.
  if (InfoBean::King* king = RulerOf(general)) SubKingMorvu(*king, sIdx);
}

std::string Controller::Upgrade(InfoBean::General& general, const InfoBean::Morvu& material,
                                std::string InfoBean::General::*slot) {
  data::Info& info = data::Info::Instance();
  // All refusals come before the first change, so an empty result means that neither the general
  // nor the stock was touched.
  int oldIdx = ItemIndex(general.*slot);
  if (oldIdx < 0) return {};
  const InfoBean::Morvu& old = info.GetMorvuInfo(oldIdx);
  if (old.Upgrade == -1 || old.Upgrade < 1 || old.Upgrade > info.MorvuCount()) return {};
  const InfoBean::Morvu& next = info.GetMorvuInfo(old.Upgrade - 1);
  // Tested before the material is used: EXP from the material can't help the general reach the
  // required level.
  if (general.Level < next.Level) return {};
  int materialIdx = material.Sequence - 1;
  if (materialIdx < 0 || materialIdx >= info.MorvuCount()) return {};

  // The material is consumed first, then the old item's values are exchanged for the new one's.
  // The old item turns into the new one, so it doesn't go back to stock.
  UseMorvuOn(materialIdx, general);
  ApplyItemStats(old, general, -1);
  general.*slot = next.Name;
  ApplyItemStats(next, general, +1);
  return old.Name + "成功升级为" + next.Name + "!";
}

std::string Controller::UpgradeWeapon(InfoBean::General& general, const InfoBean::Morvu& material) {
  return Upgrade(general, material, &InfoBean::General::Weapon);
}

std::string Controller::UpgradeHorse(InfoBean::General& general, const InfoBean::Morvu& material) {
  return Upgrade(general, material, &InfoBean::General::Horse);
}

std::string Controller::UpgradeThing(InfoBean::General& general, const InfoBean::Morvu& material) {
  return Upgrade(general, material, &InfoBean::General::Thing);
}

// ---- Permission ----

bool Controller::CanUse(const InfoBean::General& general, const InfoBean::Morvu& item) {
  data::Info& info = data::Info::Instance();
  // An empty list leaves the item open to every general.
  if (!item.GeneralsExclusive.empty() && !ListHas(item.GeneralsExclusive, general.Sequence)) return false;
  if (general.Level < item.Level) return false;
  // These two tests only part classes 0 and 1 from each other; any other class value on either
  // side passes.
  if (item.Class == 1 && general.Class == 0) return false;
  if (item.Class == 0 && general.Class == 1) return false;

  if (item.HasExtraCondition) {
    // A missing entry reads as -1, which IsTrue accepts, so with IsAnd a single listed condition
    // decides alone.
    auto type = [&](size_t i) { return i < item.twoConditionType.size() ? item.twoConditionType[i] : -1; };
    bool c0 = IsTrue(type(0), general, item);
    bool c1 = IsTrue(type(1), general, item);
    // IsOr is looked at before IsAnd; with neither set only the first condition counts.
    bool pass = item.IsOr ? (c0 || c1) : item.IsAnd ? (c0 && c1) : c0;
    if (!pass) return false;
  }

  // An item that teaches what the general already knows is refused; so is one that teaches a troop type
  // or formation the tables do not hold. A mask of 0 or below teaches nothing.
  if (item.Force != -1 && item.Force > 0) {
    // A mask of 8 is 2 to the power of 3 and so points at index 3.
    int index = TaughtIndex(item.Force);
    const InfoBean::Force* force = TryGet([&]() -> InfoBean::Force& { return info.GetForceInfo(index); });
    if (!force || ListHas(general.Force, force->Warfare)) return false;
  }
  if (item.Battle != -1 && item.Battle > 0) {
    int index = TaughtIndex(item.Battle);
    const InfoBean::Formation* formation =
        TryGet([&]() -> InfoBean::Formation& { return info.GetFormationInfo(index); });
    if (!formation || ListHas(general.BattleArray, formation->Simple)) return false;
  }

  // Class 1 works on the horse, 2 on the weapon and 3 on the thing. The worn item must be known,
  // must have a successor, and the general must have the successor's level, much as Upgrade
  // demands when it is carried out.
  if (item.UpgradeClass >= 1 && item.UpgradeClass <= 3) {
    const std::string& worn = item.UpgradeClass == 1   ? general.Horse
                              : item.UpgradeClass == 2 ? general.Weapon
                                                       : general.Thing;
    int wornIdx = ItemIndex(worn);
    if (wornIdx < 0) return false;
    const InfoBean::Morvu& current = info.GetMorvuInfo(wornIdx);
    if (current.Upgrade == -1) return false;
    const InfoBean::Morvu* target =
        TryGet([&]() -> InfoBean::Morvu& { return info.GetMorvuInfo(current.Upgrade - 1); });
    if (!target || general.Level < target->Level) return false;
  }

  if (!item.GetHideProperties.empty()) {
    bool freeSlot = false;
    for (int i = 1; i <= 3; ++i) {
      const std::vector<int>& slot = general.HidePropertiesSlot(i);
      // One free slot out of three is enough; a slot is free when it is empty or starts with -1.
      if (slot.empty() || slot[0] == -1) freeSlot = true;
    }
    if (!freeSlot) return false;
  }
  return true;
}

bool Controller::IsTrue(int conditionType, const InfoBean::General& general, const InfoBean::Morvu& item) const {
  switch (conditionType) {
    case 0: return Compare(general.STR(), item.StrLimit, item.StrType);
    case 1: return Compare(general.INT(), item.IntLimit, item.IntType);
    case 2: return Compare(general.HP, item.HpLimit, item.HpType);
    case 3: return Compare(general.MP, item.MpLimit, item.MpType);
    case 4: return Compare(general.Win, item.WinLimit, item.WinType);
    case 5: return Compare(general.Lose, item.LoseLimit, item.LoseType);
    case 6: {
      // A general counts as a ruler when a ruler of the same name exists. KingType 1 asks for a
      // ruler, 0 for anyone else, and other values accept both.
      bool isRuler = data::Info::Instance().kingIdx.Contains(general.Name);
      if (item.KingType == 1) return isRuler;
      if (item.KingType == 0) return !isRuler;
      return true;
    }
    default: return true;
  }
}

// ---- Skill and stratagem lookups ----

std::string Controller::GetGeneralSkillName(int gIdx, int item) {
  if (item < 1 || item > 8) return {};
  const std::vector<int>& slot = data::Info::Instance().Generals().At(gIdx).SkillSlot(item);
  if (SlotLevel(slot) == -1) return {};
  return SkillName(SlotNumber(slot));
}

std::string Controller::GetGeneralWiseSkillName(int gIdx, int item) {
  if (item < 1 || item > 8) return {};
  const std::vector<int>& slot = data::Info::Instance().Generals().At(gIdx).WiseSkillSlot(item);
  // Here the number decides whether the slot is filled, while GetGeneralSkillName goes by the
  // level.
  if (SlotNumber(slot) == -1) return {};
  return WiseName(SlotNumber(slot));
}

std::pair<int, std::vector<int>> Controller::GetGeneralWise(int gIdx) const {
  const InfoBean::General& general = data::Info::Instance().Generals().At(gIdx);
  // Slots above the general's level are left out and numbers become table indices: at level 10,
  // slots [5, 3] and [12, 7] give just index 2. The first part of the returned pair is always 1.
  std::vector<int> unlocked;
  for (int i = 1; i <= 8; ++i) {
    const std::vector<int>& slot = general.WiseSkillSlot(i);
    int level = SlotLevel(slot);
    // A slot with a level but no stratagem number offers nothing to draw.
    if (level != -1 && level <= general.Level && SlotNumber(slot) >= 1) unlocked.push_back(SlotNumber(slot) - 1);
  }
  return {1, unlocked};
}

std::pair<std::vector<int>, std::vector<std::string>> Controller::GetGeneralSkill1(const InfoBean::General& general) {
  return FilledSlots(
      general, [](const InfoBean::General& g, int i) -> const std::vector<int>& { return g.SkillSlot(i); }, SkillName);
}

std::pair<std::vector<int>, std::vector<std::string>> Controller::GetGeneralWise1(const InfoBean::General& general) {
  return FilledSlots(
      general, [](const InfoBean::General& g, int i) -> const std::vector<int>& { return g.WiseSkillSlot(i); },
      WiseName);
}

std::string Controller::GetGeneralFormation(int gIdx) const {
  data::Info& info = data::Info::Instance();
  const InfoBean::General& general = info.Generals().At(gIdx);
  // The formation table loads on first use.
  if (!info.Formations().Loaded()) TryGet([&]() -> InfoBean::Formation& { return info.GetFormationInfo(0); });
  // Must come after the load above, or a table not yet loaded would offer nothing to compare. The
  // general stores the short form, which is matched to find the full name; no match gives an empty
  // string.
  for (const InfoBean::Formation& formation : info.Formations())
    if (formation.Simple == general.UseBattleArray) return formation.Name;
  return {};
}

}  // namespace campaign
