/*
 * Reaches a general's numbered slots and battle values through tables of member pointers, so one
 * lookup or loop serves many fields. The slot accessors share one range check, and copying and
 * restoring walk the same list, which keeps the two in step. The item keys read the database's
 * item index, so it must be filled before generals are sorted by them.
 */
#include "data/records/General.h"

#include <stdexcept>
#include <string>

#include "data/Info.h"

namespace data::InfoBean {
namespace {

using Slot = std::vector<int> General::*;

constexpr Slot kSkillSlots[] = {&General::Skill1, &General::Skill2, &General::Skill3, &General::Skill4,
                                &General::Skill5, &General::Skill6, &General::Skill7, &General::Skill8};
constexpr Slot kWiseSlots[] = {&General::WiseSkill1, &General::WiseSkill2, &General::WiseSkill3, &General::WiseSkill4,
                               &General::WiseSkill5, &General::WiseSkill6, &General::WiseSkill7, &General::WiseSkill8};
constexpr Slot kHideSlots[] = {&General::HideProperties1, &General::HideProperties2, &General::HideProperties3};

// N is deduced from the table, so the range check follows its length: slot 8 reads entry 7 of
// eight, while 0 or 9 throws.
template <size_t N>
Slot Pick(const Slot (&slots)[N], int i, const char* what) {
  if (i < 1 || i > static_cast<int>(N)) throw std::out_of_range(std::string(what) + " slot " + std::to_string(i));
  return slots[i - 1];
}

// The values the stratagems of a battle change, which a battle backs up and puts back.
constexpr int General::*kBattleValues[] = {&General::BaseSTR,    &General::BaseINT,  &General::AddSTR,
                                           &General::AddINT,     &General::HPMax,    &General::MPMax,
                                           &General::SoldierMax, &General::KnightMax};

}  // namespace

std::vector<int>& General::SkillSlot(int i) { return this->*Pick(kSkillSlots, i, "skill"); }
const std::vector<int>& General::SkillSlot(int i) const { return this->*Pick(kSkillSlots, i, "skill"); }
std::vector<int>& General::WiseSkillSlot(int i) { return this->*Pick(kWiseSlots, i, "stratagem"); }
const std::vector<int>& General::WiseSkillSlot(int i) const { return this->*Pick(kWiseSlots, i, "stratagem"); }
std::vector<int>& General::HidePropertiesSlot(int i) { return this->*Pick(kHideSlots, i, "hidden-property"); }
const std::vector<int>& General::HidePropertiesSlot(int i) const {
  return this->*Pick(kHideSlots, i, "hidden-property");
}

General General::CopyData() const {
  General copy;
  for (int General::*value : kBattleValues) copy.*value = this->*value;
  return copy;
}

// Expects a backup made by CopyData; a freshly made General would set the abilities to 0.
void General::RestoreData(const General& backup) {
  for (int General::*value : kBattleValues) this->*value = backup.*value;
}

// Sequence 5 against 3 gives -1; comparing instead of subtracting cannot overflow.
int General::CompareTo(const General& other) const {
  return other.Sequence < Sequence ? -1 : (other.Sequence > Sequence ? 1 : 0);
}

int General::WeaponKey::Key(const General& g) { return Info::Instance().morvuIdx.At(g.Weapon); }
int General::HorseKey::Key(const General& g) { return Info::Instance().morvuIdx.At(g.Horse); }
// The empty name is answered before the lookup, and -1 lies below the table positions, so generals
// without such an item sort last.
int General::ThingKey::Key(const General& g) { return g.Thing.empty() ? -1 : Info::Instance().morvuIdx.At(g.Thing); }

}  // namespace data::InfoBean
