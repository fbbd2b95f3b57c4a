/*
 * Runs the detail screen as a whole: Open and RefreshPanel take a general by index, and Fill
 * copies his record and hands it to the six pages. Opening also sets the backdrop, the backgrounds
 * and the browse buttons, which a refresh leaves alone. The pop-ups are not filled here; they open
 * from the pages' buttons, and ClosePanel takes them away before the screen itself.
 */
#include "ui/common/GeneralInfo/GeneralPanel.h"

#include "data/Info.h"
#include "ui/hub/Misc.h"

namespace ui::Common::GeneralInfo {
namespace {

// A panel that is gone counts as closed.
template <class T>
bool Shown(const engine::Handle<T>& panel) {
  const T* p = panel.Get();
  return p && p->IsOpen();
}

}  // namespace

std::vector<PanelBase*> GeneralPanel::Pages() const {
  return {infoPanel.Get(),  equipmentPanel.Get(), armsPanel.Get(),
          magicPanel.Get(), wisePanel.Get(),      formationPanel.Get()};
}

void GeneralPanel::Fill(int idx) {
  gIdx = idx;
  general = data::Info::Instance().GetGeneralInfo(idx);
  if (InfoPanel* info = infoPanel.Get()) info->SetGeneral(gIdx, general);
  if (EquipmentPanel* equipment = equipmentPanel.Get()) equipment->SetGeneral(general);
  if (ArmsPanel* arms = armsPanel.Get()) arms->SetGeneral(general);
  if (MagicPanel* magic = magicPanel.Get()) magic->SetGeneral(general);
  if (WisePanel* wise = wisePanel.Get()) wise->SetGeneral(general);
  if (FormationPanel* formation = formationPanel.Get()) formation->SetGeneral(general);
}

void GeneralPanel::Open(int idx, bool isTex) {
  // The record first: an index the database does not hold throws before the screen changes.
  data::Info::Instance().GetGeneralInfo(idx);
  if (engine::Object* blank = blankObj.Get()) blank->SetActive(true);
  if (InfoPanel* info = infoPanel.Get()) {
    // Browse actions of an earlier opening must not stay usable, so a caller that wants them calls
    // SetButton after opening, not before.
    if (engine::ui::Button* last = info->lastBtn.Get()) last->GetObject().SetActive(false);
    if (engine::ui::Button* next = info->nextBtn.Get()) next->GetObject().SetActive(false);
  }
  Fill(idx);
  SetBackground(isTex);
  // The qualified call runs the base version even where a page has its own OpenPanel.
  for (PanelBase* page : Pages())
    if (page) page->PanelBase::OpenPanel();
}

void GeneralPanel::OpenPanel(int idx) { Open(idx, false); }
void GeneralPanel::OpenTexPanel(int idx) { Open(idx, true); }
void GeneralPanel::RefreshPanel(int idx) { Fill(idx); }

void GeneralPanel::SetButton(ScrollItemBase::Delegate last, ScrollItemBase::Delegate next) {
  if (InfoPanel* info = infoPanel.Get()) info->SetButton(std::move(last), std::move(next));
}

bool GeneralPanel::IsInfoOpen() const { return Shown(infoPanel); }

bool GeneralPanel::HasPopupOpen() const { return Shown(jewelPanel) || Shown(specialPanel) || Shown(biographyPanel); }

// One call closes one layer: with the biography open, the first call returns false and the second
// closes the screen and returns true.
bool GeneralPanel::ClosePanel() {
  if (Shown(specialPanel)) {
    specialPanel->ClosePanel();
    return false;
  }
  if (Shown(biographyPanel)) {
    biographyPanel->ClosePanel();
    return false;
  }
  if (Shown(jewelPanel)) {
    jewelPanel->ClosePanel();
    return false;
  }
  if (engine::Object* blank = blankObj.Get()) blank->SetActive(false);
  for (PanelBase* page : Pages())
    if (page) page->PanelBase::ClosePanel();
  return true;
}

void GeneralPanel::SetBackground(bool isTex) {
  Misc* misc = Misc::Instance();
  // Without a hub the images keep the background they have.
  if (!misc) return;
  for (const auto& image : bgImage)
    if (engine::ui::Image* i = image.Get()) {
      if (isTex) {
        misc->SetUiTexBg(*i);
      } else {
        misc->SetUiBg(*i);
      }
    }
}

}  // namespace ui::Common::GeneralInfo
