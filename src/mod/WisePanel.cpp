// The editing container's strategist skill page (built by BuildSlots).
#include "mod/WisePanel.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

void WisePanel::SetGeneral() {
  const General* g = Current();
  if (!g) return;
  for (size_t i = 0; i < wIseTmpList.size() && i < 8; ++i) {
    // Slots are numbered from 1, the label lists from 0. A slot with fewer than two numbers, or
    // with -1 first, counts as empty; otherwise its second number is a stratagem number counted
    // from 1, hence the - 1.
    const std::vector<int>& slot = g->WiseSkillSlot(static_cast<int>(i) + 1);
    const data::InfoBean::Wise* wise = slot.size() >= 2 && slot[0] != -1 ? Detail::WiseAt(slot[1] - 1) : nullptr;
    SetText(wIseTmpList[i], wise ? wise->Name : kNotSet);
    if (i < wIseLevelTmpList.size()) SetText(wIseLevelTmpList[i], wise ? Detail::WiseGrade(wise->WiseLevel) : "");
  }
}

void WisePanel::InitPanel() { BindSlotPicks(*this, wIseTmpList, SelectType::Wise); }

}  // namespace ModScene
