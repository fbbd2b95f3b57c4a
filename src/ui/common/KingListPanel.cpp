/*
 * Keeps the list of rulers in the owning KingPanel and feeds it to the list view. OpenPanel
 * rebuilds kingList from the ruler table, Count gives its length to the view, and ProvideData
 * turns a row position into the ruler index stored there. Clicks and hovers on a row go back to
 * the owner.
 */
#include "ui/common/KingListPanel.h"

#include "data/Info.h"
#include "ui/common/KingPanel.h"

namespace ui::Common {

int KingListPanel::Count() const {
  const KingPanel* owner = kingPanel.Get();
  return owner ? static_cast<int>(owner->kingList.size()) : 0;
}

void KingListPanel::OpenPanel() {
  if (KingPanel* owner = kingPanel.Get()) {
    // Rebuilt before the base opens the panel, so a count taken from then on matches the new list.
    // With an empty ruler table the loop bound is -1 and nothing is added.
    owner->kingList.clear();
    data::Info& info = data::Info::Instance();
    // The last ruler record is the bandits, never listed.
    for (int i = 0; i < info.KingCount() - 1; ++i)
      if (info.Kings().At(i).Active == 1) owner->kingList.push_back(i);
  }
  PanelBase::OpenPanel();
}

void KingListPanel::InitPanel() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->Init(this, Count());
}

void KingListPanel::RefreshPanel() {
  RefreshScrollView();
  if (engine::ui::ListView* list = scrollViewV.Get()) list->ScrollTo(0);
}

void KingListPanel::RefreshScrollView() {
  // A new count fills every shown row again.
  if (engine::ui::ListView* list = scrollViewV.Get()) list->SetCount(Count());
}

void KingListPanel::ProvideData(engine::Object& row, int index) {
  KingPanel* owner = kingPanel.Get();
  if (!owner) return;
  // The row keeps its handlers after this call returns, so they hold a handle and look the panel
  // up anew at each click or hover instead of keeping the raw pointer.
  engine::Handle<KingPanel> panel(owner);
  ProvideRow(
      row, index, Count(),
      [panel](ScrollItemBase& item) {
        item.Init11(
            [panel](int idx) {
              if (KingPanel* p = panel.Get()) p->OnSelectKing(idx);
            },
            [panel](int idx) {
              if (KingPanel* p = panel.Get()) p->SetKingInfo(idx);
            });
      },
      [owner, index](ScrollItemBase& item) { item.SetItem1(owner->kingList[static_cast<size_t>(index)]); });
}

}  // namespace ui::Common
