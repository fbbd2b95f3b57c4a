// The editing container's skill page (built by BuildSlots).
#include "mod/MagicPanel.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

void MagicPanel::SetGeneral() {
  const General* g = Current();
  if (!g) return;
  for (size_t i = 0; i < magicTmpList.size() && i < 8; ++i) {
    // Slots count from 1, and so does the skill number in the second value: {0, 3} shows the skill
    // at index 2. A first value of -1 marks an empty slot.
    const std::vector<int>& slot = g->SkillSlot(static_cast<int>(i) + 1);
    const data::InfoBean::Magic* magic = slot.size() >= 2 && slot[0] != -1 ? Detail::MagicAt(slot[1] - 1) : nullptr;
    SetText(magicTmpList[i], magic ? magic->Name : kNotSet);
  }
}

void MagicPanel::InitPanel() { BindSlotPicks(*this, magicTmpList, SelectType::Magic); }

}  // namespace ModScene
