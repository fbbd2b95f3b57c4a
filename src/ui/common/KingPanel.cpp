/*
 * Opens, closes and updates the parts of the rulers overview together. Opening shows the backdrop,
 * then the list, the figures and the map; a row's hover or click arrives through SetKingInfo or
 * OnSelectKing and sends one ruler index to figures and map alike. Parts that are not set are
 * skipped.
 */
#include "ui/common/KingPanel.h"

#include "ui/hub/Misc.h"

namespace ui::Common {

void KingPanel::SetBackground() {
  Misc* misc = Misc::Instance();
  if (!misc) return;
  for (const auto& image : bgImage)
    if (engine::ui::Image* i = image.Get()) misc->SetUiBg(*i);
}

// Works on the parts alone and does not call the base OpenPanel, so the container's own object is
// not switched here.
void KingPanel::OpenPanel() {
  SetBackground();
  if (engine::Object* blank = blankObj.Get()) blank->SetActive(true);
  if (KingListPanel* list = kingListPanel.Get()) list->OpenPanel();
  if (KingInfoPanel* info = kingInfoPanel.Get()) info->OpenPanel();
  if (SmallMapPanel* map = smallMapPanel.Get()) map->OpenPanel();
}

bool KingPanel::ClosePanel() {
  if (engine::Object* blank = blankObj.Get()) blank->SetActive(false);
  if (KingListPanel* list = kingListPanel.Get()) list->ClosePanel();
  if (KingInfoPanel* info = kingInfoPanel.Get()) info->ClosePanel();
  if (SmallMapPanel* map = smallMapPanel.Get()) map->ClosePanel();
  return true;
}

void KingPanel::SetKingInfo(int idx) {
  if (KingInfoPanel* info = kingInfoPanel.Get()) info->SetKing(idx);
  if (SmallMapPanel* map = smallMapPanel.Get()) map->SetKing(idx);
}

void KingPanel::OnSelectKing(int idx) { SetKingInfo(idx); }

}  // namespace ui::Common
