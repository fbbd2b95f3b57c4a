/*
 * Applies an item from a ruler's stock to one of his generals and builds the text that previews
 * the change. ApplyItem checks the indexes and the stock, then gives equipment to the Controller
 * and consumables to UseMisc, where the first rule that fits decides the outcome. UseMisc finishes
 * its checks before it calls UseMorvu, so a refusal or a nullopt leaves general and stock as they
 * were. CompareText reads the same item and general records for the preview. Worn items are stored
 * by name, so both paths resolve them through morvuIdx first.
 */
#include "campaign/MorvuRules.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "campaign/Controller.h"
#include "data/Info.h"

namespace campaign {
namespace {

using data::InfoBean::General;
using data::InfoBean::Morvu;

// A record of a lazily loaded table, or null when the table (after its load) has no such index.
template <class Get>
auto TryGet(Get get) -> decltype(&get()) {
  // The getter has to return a reference, because the address of its result is handed out.
  // Exceptions other than out_of_range pass through to the caller.
  try {
    return &get();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

// Negative indexes end here before the table is asked, so callers can pass on the -1 of ItemIndex
// or an Upgrade number less one without checking it first.
const Morvu* ItemAt(int sIdx) {
  if (sIdx < 0) return nullptr;
  data::Info& info = data::Info::Instance();
  // The explicit reference return type is needed: a plain lambda would return a copy, whose
  // address TryGet could not take.
  return TryGet([&]() -> Morvu& { return info.GetMorvuInfo(sIdx); });
}

// The item a general wears under that name, or -1.
int ItemIndex(const std::string& name) {
  if (name.empty()) return -1;
  // The name map alone is not enough: an index counts only when the item table also has a record
  // there.
  const int* index = data::Info::Instance().morvuIdx.Find(name);
  return index && ItemAt(*index) ? *index : -1;
}

// The table position a troop token or formation scroll names: its mask is 2 to the power of the position, and
// a mask with more bits counts by its highest. A mask of 0 or below names nothing (-1).
int TaughtIndex(int mask) { return mask > 0 ? std::bit_width(static_cast<unsigned>(mask)) - 1 : -1; }

// Writes a two-number slot and creates it when the record holds fewer than two numbers. Numbers
// after the second, if present, stay untouched.
void SetSlot(std::vector<int>& slot, int first, int second) {
  if (slot.size() < 2) slot.resize(2, -1);
  slot[0] = first;
  slot[1] = second;
}

// A slot is free when it was never filled or when its first number is -1, the same filler SetSlot
// uses.
bool FreeSlot(const std::vector<int>& slot) { return slot.empty() || slot[0] == -1; }

// Skill numbers count from 1, so number 1 reads record 0. A number outside the table gives an
// empty name instead of an exception.
std::string SkillName(int number) {
  data::Info& info = data::Info::Instance();
  const auto* magic = TryGet([&]() -> data::InfoBean::Magic& { return info.GetMagicInfo(number - 1); });
  return magic ? magic->Name : std::string();
}

std::string WiseName(int number) {
  data::Info& info = data::Info::Instance();
  const auto* wise = TryGet([&]() -> data::InfoBean::Wise& { return info.GetWiseInfo(number - 1); });
  return wise ? wise->Name : std::string();
}

// Builds an outcome with a message. The refusals pass false for refresh, since they leave the
// lists unchanged.
ItemOutcome Said(char letter, std::string text, bool refresh = true) { return {letter, std::move(text), refresh}; }

// Rule 3: the upgrade of the worn horse, weapon or thing. nullopt with `applies` false when the worn item has
// no next item, so the caller goes on with the other rules.
std::optional<ItemOutcome> Upgrade(int gIdx, int sIdx, const Morvu& item, bool& applies) {
  campaign::Controller& controller = campaign::Controller::Instance();
  General& general = data::Info::Instance().Generals().At(gIdx);
  // The member pointer lets one piece of code read and write any of the three slots. UseMisc calls
  // this with classes 1 to 3 only, so the last case means 3.
  std::string General::*slot = item.UpgradeClass == 1   ? &General::Horse
                               : item.UpgradeClass == 2 ? &General::Weapon
                                                        : &General::Thing;
  applies = true;
  // Applies is still true here, so an upgrade for a thing ends the whole use when none is worn. An
  // empty horse or weapon slot instead clears it below and lets the later rules try.
  if (item.UpgradeClass == 3 && general.Thing.empty()) return std::nullopt;
  const int wornIdx = ItemIndex(general.*slot);
  const Morvu* worn = ItemAt(wornIdx);
  // Upgrade holds a number counted from 1: a value of 5 leads to table index 4, and -1 marks an
  // item without a next one.
  const Morvu* next = worn && worn->Upgrade != -1 ? ItemAt(worn->Upgrade - 1) : nullptr;
  if (!next) {
    applies = false;
    return std::nullopt;
  }
  // A general below the next item's level gets nothing, and because this comes before UseMorvu the
  // consumable is not spent.
  if (next->Level > general.Level) return std::nullopt;
  const std::string oldName = worn->Name;
  const std::string newName = next->Name;
  const int nextIdx = worn->Upgrade - 1;
  controller.UseMorvu(sIdx, gIdx);
  // The old item's data is taken off before the slot is renamed and the new item's is added
  // afterwards, so each call runs while the slot names the item it deals with.
  controller.SubEquipmentData(wornIdx, gIdx);
  general.*slot = newName;
  controller.AddEquipmentData(nextIdx, gIdx);
  return Said('E', oldName + "成功升级为" + newName + "!");
}

// Tries the rules in a fixed order and returns at the first that fits, so an item with several
// numbers set acts by one of them only. Only an upgrade without a next item falls through to the
// rules after it.
std::optional<ItemOutcome> UseMisc(int gIdx, int sIdx, const Morvu& item) {
  campaign::Controller& controller = campaign::Controller::Instance();
  data::Info& info = data::Info::Instance();
  General& general = info.Generals().At(gIdx);

  if (item.Force != -1) {
    // A mask of 4 gives position 2, and so does 6, since only the highest bit counts.
    const int at = TaughtIndex(item.Force);
    const auto* force = at < 0 ? nullptr : TryGet([&]() -> data::InfoBean::Force& { return info.GetForceInfo(at); });
    if (!force) return std::nullopt;
    if (campaign::Controller::ListHas(general.Force, force->Warfare))
      return Said('A', general.Name + "已学会此兵种，无需重复使用！", false);
    // The texts are copied before the controller is called, so the message does not depend on the
    // record afterwards.
    const std::string warfare = force->Warfare;
    const std::string name = force->Name;
    controller.UseMorvu(sIdx, gIdx);
    general.Force.push_back(warfare);
    return Said('B', general.Name + "成功使用此兵符，可使用" + name + "了！");
  }

  if (item.Battle != -1) {
    const int at = TaughtIndex(item.Battle);
    const auto* formation =
        at < 0 ? nullptr : TryGet([&]() -> data::InfoBean::Formation& { return info.GetFormationInfo(at); });
    if (!formation) return std::nullopt;
    if (campaign::Controller::ListHas(general.BattleArray, formation->Simple))
      return Said('C', general.Name + "已学会此阵形，无需重复使用！", false);
    const std::string simple = formation->Simple;
    const std::string name = formation->Name;
    controller.UseMorvu(sIdx, gIdx);
    general.BattleArray.push_back(simple);
    return Said('D', general.Name + "成功使用此阵形，可使用" + name + "了！");
  }

  if (item.UpgradeClass >= 1 && item.UpgradeClass <= 3) {
    bool applies = false;
    std::optional<ItemOutcome> upgraded = Upgrade(gIdx, sIdx, item, applies);
    // An upgrade that applies ends the use even when its result is nullopt, for example when the
    // general's level is too low.
    if (applies) return upgraded;
  }

  if (item.Skill != -1) {
    const int s = item.SkillItem;
    // A general has skill slots 1 to 8; another number stops the use before anything is spent.
    if (s < 1 || s > 8) return std::nullopt;
    // The old name has to be read before SetSlot overwrites the slot, and the new one after it.
    const std::string oldName = controller.GetGeneralSkillName(gIdx, s);
    SetSlot(general.SkillSlot(s), item.Level, item.Skill);
    const std::string newName = controller.GetGeneralSkillName(gIdx, s);
    controller.UseMorvu(sIdx, gIdx);
    return Said('F', oldName + "成功更换为" + newName + "!");
  }

  if (item.WiseSkill != -1) {
    const int s = item.WiseItem;
    if (s < 1 || s > 8) return std::nullopt;
    const std::string oldName = controller.GetGeneralWiseSkillName(gIdx, s);
    // The slot takes the item's level first and the stratagem number second; the comparison text
    // reads that second number back.
    SetSlot(general.WiseSkillSlot(s), item.Level, item.WiseSkill);
    const std::string newName = controller.GetGeneralWiseSkillName(gIdx, s);
    controller.UseMorvu(sIdx, gIdx);
    return Said('G', oldName + "成功更换为" + newName + "!");
  }

  const std::vector<int>& hide = item.GetHideProperties;
  // Without hidden-property numbers this is an item of plain values: UseMorvu does all the work
  // and the outcome stays silent.
  if (hide.empty()) {
    controller.UseMorvu(sIdx, gIdx);
    return ItemOutcome{};
  }

  // A property item needs its three numbers and a property the name list holds.
  const std::vector<std::string>& names = info.Message2().ProbabilityName;
  // The second number picks the property and counts from 1, so 1 reads names[0]. Checking it here
  // keeps the name lookup below inside the list.
  if (hide.size() < 3 || hide[1] < 1 || hide[1] > static_cast<int>(names.size())) return std::nullopt;
  // Counting down lets the lowest free slot win: with slots 1 and 3 free, 3 is noted first and
  // then replaced by 1. A result of 0 means all three are taken.
  int freeSlot = 0;
  for (int i = 3; i >= 1; --i)
    if (FreeSlot(general.HidePropertiesSlot(i))) freeSlot = i;
  if (freeSlot == 0) return Said('H', general.Name + "已有三个特技，无法习得新特技", false);
  // The first number only fills a Probability that is still 0; a general who already has one keeps
  // it when he learns another property.
  if (general.Probability == 0) general.Probability = hide[0];
  SetSlot(general.HidePropertiesSlot(freeSlot), hide[1], hide[2]);
  const std::string property = names[static_cast<size_t>(hide[1] - 1)];
  controller.UseMorvu(sIdx, gIdx);
  return Said('I', general.Name + "成功习得【" + property + "】特技!");
}

// ---- The comparison ----

void ValuePiece(std::string& text, const char* label, int64_t before, int64_t after) {
  text += label + std::to_string(before) + " -> " + std::to_string(after) + "   ";
}

void NamePiece(std::string& text, const std::string& before, const std::string& after) {
  text += before + " -> " + after + "   ";
}

// Compares what the two items give, not the general's totals. An empty slot counts as 0, and a
// value that is 0 on both sides is left out, while a loss such as "12 -> 0" is shown.
std::string CompareEquipment(const Morvu& item, const Morvu* worn) {
  struct Value {
    const char* label;
    int Morvu::*field;
  };
  static constexpr Value kValues[] = {{"武力 ", &Morvu::STR},
                                      {"智力 ", &Morvu::INT},
                                      {"体力上限 ", &Morvu::MaxHP},
                                      {"技力上限 ", &Morvu::MaxMP},
                                      {"速度 ", &Morvu::Speed}};
  std::string text;
  for (const Value& v : kValues) {
    const int before = worn ? worn->*v.field : 0;
    const int after = item.*v.field;
    if (before != 0 || after != 0) ValuePiece(text, v.label, before, after);
  }
  return text;
}

// Unlike UseMisc, this does not stop at the first fit: every number that is set adds its own
// piece.
std::string CompareMisc(const Morvu& item, const General& g) {
  std::string text;
  auto piece = [&](const char* label, int amount, int64_t before, int64_t after) {
    // Amounts of 0 or below, including a -1, add no piece.
    if (amount >= 1) ValuePiece(text, label, before, after);
  };
  // The sums are made in 64 bits so that a large value plus a large bonus cannot overflow an int.
  const int64_t hp = g.HP, mp = g.MP;
  piece("武力 ", item.STR, g.STR(), static_cast<int64_t>(g.STR()) + item.STR);
  piece("智力 ", item.INT, g.INT(), static_cast<int64_t>(g.INT()) + item.INT);
  // Current values stop at their maximum: 80 HP with an item of 50 and a maximum of 100 reads "80
  // -> 100".
  piece("体力 ", item.HP, hp, std::min<int64_t>(hp + item.HP, g.HPMax));
  piece("技力 ", item.MP, mp, std::min<int64_t>(mp + item.MP, g.MPMax));
  piece("体力上限 ", item.MaxHP, g.HPMax, static_cast<int64_t>(g.HPMax) + item.MaxHP);
  piece("技力上限 ", item.MaxMP, g.MPMax, static_cast<int64_t>(g.MPMax) + item.MaxMP);
  // The previews stop at 100 whatever the rule constants say.
  piece("忠诚 ", item.Loyal, g.Loyal, std::min<int64_t>(static_cast<int64_t>(g.Loyal) + item.Loyal, 100));
  piece("士气 ", item.Spirit, g.Spirit, std::min<int64_t>(static_cast<int64_t>(g.Spirit) + item.Spirit, 100));
  // Tiredness goes down, so the item's amount is subtracted and the result stops at 0: 20 less 30
  // shows 0.
  piece("疲劳 ", item.Tire, g.Tire, std::max<int64_t>(static_cast<int64_t>(g.Tire) - item.Tire, 0));

  // Gives the name now in a skill or stratagem slot, or the word for none when the slot number is
  // outside 1 to 8 or the slot is empty.
  auto slotName = [](const General& general, int s, bool wise, auto nameOf) -> std::string {
    if (s < 1 || s > 8) return "无";
    const std::vector<int>& slot = wise ? general.WiseSkillSlot(s) : general.SkillSlot(s);
    const int number = slot.size() >= 2 ? slot[1] : -1;
    return number == -1 ? std::string("无") : nameOf(number);
  };
  if (item.Skill != -1) NamePiece(text, slotName(g, item.SkillItem, false, SkillName), SkillName(item.Skill));
  if (item.WiseSkill != -1) NamePiece(text, slotName(g, item.WiseItem, true, WiseName), WiseName(item.WiseSkill));

  const std::string* wornName = item.UpgradeClass == 1   ? &g.Horse
                                : item.UpgradeClass == 2 ? &g.Weapon
                                : item.UpgradeClass == 3 ? &g.Thing
                                                         : nullptr;
  // An upgrade piece needs a worn item that has a next one; otherwise nothing is added.
  if (wornName && !wornName->empty()) {
    const Morvu* worn = ItemAt(ItemIndex(*wornName));
    const Morvu* next = worn && worn->Upgrade != -1 ? ItemAt(worn->Upgrade - 1) : nullptr;
    if (next) NamePiece(text, worn->Name, next->Name);
  }
  return text;
}

}  // namespace

const Morvu* FindItem(int sIdx) { return ItemAt(sIdx); }

int StockOf(const General& general, int sIdx) {
  data::Info& info = data::Info::Instance();
  const int* king = info.kingIdx.Find(general.King);
  // A ruler's name that is unknown or mapped to a bad index counts as holding nothing, which makes
  // ApplyItem refuse.
  if (!king || *king < 0 || *king >= info.KingCount()) return 0;
  const int* count = info.Kings().At(*king).Morvus.Find(sIdx);
  return count ? *count : 0;
}

std::optional<ItemOutcome> ApplyItem(int gIdx, int sIdx) {
  data::Info& info = data::Info::Instance();
  if (gIdx < 0 || gIdx >= info.GeneralCount()) return std::nullopt;
  const Morvu* found = ItemAt(sIdx);
  if (!found) return std::nullopt;
  // Nothing is handed out that the ruler does not hold.
  if (StockOf(info.Generals().At(gIdx), sIdx) <= 0) return std::nullopt;
  // The rules work on a copy, so the item's numbers stay the same while the controller calls run.
  const Morvu item = *found;
  // The item's type decides whether it is equipment: a null slot pointer means it belongs in none
  // of the worn slots.
  if (data::InfoBean::EquipmentSlotOf(item.Type)) {
    campaign::Controller::Instance().ChangeEquipment(gIdx, sIdx);
    return ItemOutcome{};
  }
  if (item.Type != "JEWEL_MISC") return ItemOutcome{};
  return UseMisc(gIdx, sIdx, item);
}

std::optional<ItemOutcome> DischargeThing(int gIdx) {
  data::Info& info = data::Info::Instance();
  if (gIdx < 0 || gIdx >= info.GeneralCount()) return std::nullopt;
  const General& general = info.Generals().At(gIdx);
  if (general.Thing.empty()) return std::nullopt;
  const int thing = ItemIndex(general.Thing);
  const Morvu* item = ItemAt(thing);
  // A thing that is no item goes as a thing would: off, with nothing to give back.
  campaign::Controller::Instance().DischargeEquipment(gIdx, item ? item->Type : std::string("JEWEL_THING"));
  return ItemOutcome{};
}

std::string CompareText(const Morvu& item, const General& general) {
  if (item.Type == "JEWEL_MISC") return CompareMisc(item, general);
  std::string General::*slot = data::InfoBean::EquipmentSlotOf(item.Type);
  // A type that is neither a consumable nor equipment has nothing to compare and gives an empty
  // text.
  if (!slot) return {};
  return CompareEquipment(item, ItemAt(ItemIndex(general.*slot)));
}

}  // namespace campaign
