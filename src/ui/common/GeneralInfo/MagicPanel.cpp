/*
 * Writes a general's skills and stratagems into the slot texts of the two pages. Both SetGeneral
 * methods blank their texts first, then walk slots 1 to 8, ask Unlocked for the slot's number and
 * look that number up in its table. Slots and numbers count from 1 while texts and tables count
 * from 0, hence the k - 1 and n - 1.
 */
#include "ui/common/GeneralInfo/MagicPanel.h"

#include <string>

#include "ui/common/GeneralInfo/DetailText.h"

namespace ui::Common::GeneralInfo {
namespace {

constexpr int kSlots = 8;

void Put(const std::vector<engine::Handle<engine::ui::Text>>& list, int i, const std::string& text) {
  if (i < static_cast<int>(list.size()))
    if (engine::ui::Text* t = list[static_cast<size_t>(i)].Get()) t->SetText(text);
}

void Clear(const std::vector<engine::Handle<engine::ui::Text>>& list) {
  for (const auto& t : list)
    if (t.Get()) t->SetText("");
}

// The slot's number when the slot is set and unlocked at the general's level, else 0.
int Unlocked(const std::vector<int>& slot, int level) {
  // The size test comes first because both elements are read after it. A slot of [5, 12] gives 0
  // at level 4 and 12 at level 5.
  if (slot.size() < 2 || slot[0] == -1 || level < slot[0]) return 0;
  return slot[1];
}

}  // namespace

void MagicPanel::SetGeneral(const data::InfoBean::General& general) {
  Clear(magicTmpList);
  for (int k = 1; k <= kSlots; ++k) {
    const int n = Unlocked(general.SkillSlot(k), general.Level);
    if (const data::InfoBean::Magic* magic = n >= 1 ? MagicAt(n - 1) : nullptr) Put(magicTmpList, k - 1, magic->Name);
  }
}

void WisePanel::SetGeneral(const data::InfoBean::General& general) {
  Clear(wIseTmpList);
  Clear(wIseLevelTmpList);
  for (int k = 1; k <= kSlots; ++k) {
    const int n = Unlocked(general.WiseSkillSlot(k), general.Level);
    const data::InfoBean::Wise* wise = n >= 1 ? WiseAt(n - 1) : nullptr;
    if (!wise) continue;
    Put(wIseTmpList, k - 1, wise->Name);
    Put(wIseLevelTmpList, k - 1, WiseGrade(wise->WiseLevel));
  }
}

}  // namespace ui::Common::GeneralInfo
