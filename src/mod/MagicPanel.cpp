// The editing container's skill page (built by BuildSlots).
#include "mod/ModGeneralPanel.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

void MagicPanel::OpenPanel() {
  SetGeneral();
  PanelBase::OpenPanel();
}

void MagicPanel::SetGeneral() {
  const General* g = Current();
  if (!g) return;
  for (size_t i = 0; i < magicTmpList.size() && i < 8; ++i) {
    const std::vector<int>& slot = g->SkillSlot(static_cast<int>(i) + 1);
    const data::InfoBean::Magic* magic = slot.size() >= 2 && slot[0] != -1 ? Detail::MagicAt(slot[1] - 1) : nullptr;
    SetText(magicTmpList[i], magic ? magic->Name : kNotSet);
  }
}

void MagicPanel::InitPanel() {
  engine::Handle<MagicPanel> self(this);
  for (size_t i = 0; i < magicTmpList.size(); ++i)
    if (Button* b = LabelButton(magicTmpList[i].Get())) {
      const int slot = static_cast<int>(i);
      b->onClick.AddListener([self, slot] {
        MagicPanel* p = self.Get();
        if (!p || Inert(p->generalPanel)) return;
        Click();
        p->generalPanel->OpenSelect(SelectType::Magic, slot);
      });
    }
}

}  // namespace ModScene
