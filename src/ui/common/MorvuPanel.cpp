#include "ui/common/MorvuPanel.h"

#include <algorithm>

#include "campaign/MorvuRules.h"
#include "data/Info.h"
#include "ui/assets/Sound.h"
#include "ui/common/MorvuListPanels.h"
#include "ui/hub/Misc.h"

namespace ui::Common {

void MorvuPanel::SetBackground() {
  Misc* misc = Misc::Instance();
  if (!misc) return;
  for (const auto& image : bgImage)
    if (engine::ui::Image* i = image.Get()) misc->SetUiBg(*i);
}

bool MorvuPanel::IsScreenOpen() const {
  const engine::Object* blank = blankObj.Get();
  return IsOpen() && blank && blank->activeSelf();
}

void MorvuPanel::OpenPanel() {
  if (object()) GetObject().SetActive(true);
  SetBackground();
  MorvuGeneralListPanel* generals = morvuGeneralListPanel.Get();
  if (generals) generals->SetGeneralList();
  currentSelect = generalList.empty() ? -1 : generalList.front();
  infoIdx = 0;
  if (engine::Object* blank = blankObj.Get()) blank->SetActive(true);
  if (MorvuJewelListPanel* jewels = morvuJewelListPanel.Get()) jewels->OpenPanel();
  if (generals) generals->OpenPanel();
  // The card keeps what it showed last until an item is pointed at.
  if (MorvuJewelInfoPanel* card = morvuJewelInfoPanel.Get()) card->OpenPanel();
}

bool MorvuPanel::ClosePanel() {
  if (engine::Object* blank = blankObj.Get()) blank->SetActive(false);
  if (MorvuJewelListPanel* jewels = morvuJewelListPanel.Get()) jewels->ClosePanel();
  if (MorvuGeneralListPanel* generals = morvuGeneralListPanel.Get()) generals->ClosePanel();
  if (MorvuJewelInfoPanel* card = morvuJewelInfoPanel.Get()) card->ClosePanel();
  if (object()) GetObject().SetActive(false);
  return true;
}

void MorvuPanel::Speak(const std::string& text) {
  Misc* misc = Misc::Instance();
  if (!misc) return;
  DialoguePanel* dialogue = misc->dialoguePanel.Get();
  if (!dialogue) return;
  engine::Handle<DialoguePanel> panel(dialogue);
  dialogue->SetDialogue(true, data::Info::Instance().PlayerKing, text, [panel] {
    if (DialoguePanel* p = panel.Get()) p->ClosePanel();
  });
}

void MorvuPanel::OnSelectJewel(int idx, bool disCharge) {
  Sound::Instance().SetMouseSound();
  data::Info& info = data::Info::Instance();
  if (currentSelect < 0 || currentSelect >= info.GeneralCount()) return;
  if (disCharge) {
    if (campaign::DischargeThing(currentSelect)) OnUseAfter();
    return;
  }
  if (!campaign::FindItem(idx)) return;
  // A row left over from before a change may name an item that is used up: nothing is handed out for free.
  if (campaign::StockOf(info.Generals().At(currentSelect), idx) <= 0) return;
  // The card shows the values before the change and is not rebuilt after it.
  if (MorvuJewelInfoPanel* card = morvuJewelInfoPanel.Get()) card->SetInfo(idx);
  std::optional<campaign::ItemOutcome> outcome = campaign::ApplyItem(currentSelect, idx);
  if (!outcome) return;
  if (outcome->letter != 0) Speak(outcome->text);
  if (outcome->refresh) OnUseAfter();
}

void MorvuPanel::OnSetInfo(int idx) {
  if (MorvuJewelInfoPanel* card = morvuJewelInfoPanel.Get()) card->SetInfo(idx);
}

void MorvuPanel::OnUseAfter() {
  if (MorvuJewelListPanel* jewels = morvuJewelListPanel.Get()) jewels->RefreshScroll();
  if (MorvuGeneralListPanel* generals = morvuGeneralListPanel.Get()) generals->RefreshScroll();
}

void MorvuPanel::OnSelectGeneral(int idx) {
  Sound::Instance().SetMouseSound();
  if (idx < 0 || idx >= data::Info::Instance().GeneralCount()) return;
  if (idx == currentSelect) {
    Misc* misc = Misc::Instance();
    GeneralScreen* details = misc ? misc->generalPanel.Get() : nullptr;
    if (!details) return;
    details->OpenTexPanel(currentSelect);
    engine::Handle<MorvuPanel> self(this);
    details->SetButton(
        [self] {
          if (MorvuPanel* p = self.Get()) p->OnLast();
        },
        [self] {
          if (MorvuPanel* p = self.Get()) p->OnNext();
        });
    return;
  }
  currentSelect = idx;
  auto at = std::find(generalList.begin(), generalList.end(), idx);
  infoIdx = at == generalList.end() ? 0 : static_cast<int>(at - generalList.begin());
  if (MorvuJewelListPanel* jewels = morvuJewelListPanel.Get()) jewels->RefreshScroll();
  if (MorvuGeneralListPanel* generals = morvuGeneralListPanel.Get()) generals->RefreshScroll();
}

void MorvuPanel::OnLast() {
  if (infoIdx <= 0 || infoIdx > static_cast<int>(generalList.size())) return;
  --infoIdx;
  if (Misc* misc = Misc::Instance())
    if (GeneralScreen* details = misc->generalPanel.Get())
      details->RefreshPanel(generalList[static_cast<size_t>(infoIdx)]);
}

void MorvuPanel::OnNext() {
  if (infoIdx < 0 || infoIdx + 1 >= static_cast<int>(generalList.size())) return;
  ++infoIdx;
  if (Misc* misc = Misc::Instance())
    if (GeneralScreen* details = misc->generalPanel.Get())
      details->RefreshPanel(generalList[static_cast<size_t>(infoIdx)]);
}

}  // namespace ui::Common
