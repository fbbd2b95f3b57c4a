/*
 * Feeds the two lists and the card of the item screen from the game data. The working lists,
 * generalList and jewelList, and the selected general live in the owning MorvuPanel; the panels
 * here fill or sort those lists, report row counts to their list views and fill a row when the
 * view asks for it. Clicks and hovers go back to the screen's handlers. A list must be rebuilt
 * before its count is passed on, since rows index straight into it.
 */
#include "ui/common/MorvuListPanels.h"

#include <algorithm>

#include "campaign/Controller.h"
#include "campaign/MorvuRules.h"
#include "data/Info.h"
#include "ui/common/MorvuPanel.h"
#include "ui/common/MorvuScrollItems.h"

namespace ui::Common {

// ---- The general list ----

int MorvuGeneralListPanel::Count() const {
  const MorvuPanel* owner = morvuPanel.Get();
  return owner ? static_cast<int>(owner->generalList.size()) : 0;
}

void MorvuGeneralListPanel::SetGeneralList() {
  MorvuPanel* owner = morvuPanel.Get();
  if (!owner) return;
  // Cleared ahead of the ruler check, so without a valid player ruler the list ends up empty
  // rather than stale. Service is decided by name: a general belongs when his King equals the
  // ruler's Name.
  owner->generalList.clear();
  data::Info& info = data::Info::Instance();
  if (info.PlayerKing < 0 || info.PlayerKing >= info.KingCount()) return;
  const std::string& ruler = info.PlayerInfo().Name;
  for (int i = 0; i < info.GeneralCount(); ++i)
    if (info.Generals().At(i).King == ruler) owner->generalList.push_back(i);
}

void MorvuGeneralListPanel::InitPanel() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->Init(this, Count());
  // Each call adds one more listener to each button, so this must run once per panel. The handler
  // holds a handle, tested at each click, and its own copy of i, which is the sort key.
  engine::Handle<MorvuGeneralListPanel> self(this);
  for (size_t i = 0; i < sortBtnList.size(); ++i)
    if (engine::ui::Button* button = sortBtnList[i].Get())
      button->onClick.AddListener([self, i] {
        if (MorvuGeneralListPanel* p = self.Get()) p->OnSortBtn(static_cast<int>(i));
      });
}

void MorvuGeneralListPanel::RefreshPanel() {
  // The general list is not rebuilt here, so the last sort order survives; SetGeneralList has to
  // run first when service has changed. The item list differs, as its RefreshPanel rebuilds.
  RefreshScrollView();
  ScrollToFirst();
}

void MorvuGeneralListPanel::RefreshScrollView() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->SetCount(Count());
}

void MorvuGeneralListPanel::RefreshScroll() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->RefreshShown();
}

void MorvuGeneralListPanel::ScrollToFirst() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->ScrollTo(0);
}

void MorvuGeneralListPanel::ProvideData(engine::Object& row, int index) {
  MorvuPanel* owner = morvuPanel.Get();
  if (!owner) return;
  engine::Handle<MorvuPanel> panel(owner);
  ProvideRow(
      row, index, Count(),
      [panel](ScrollItemBase& item) {
        // ProvideRow passes the base type, so the cast is needed to reach the row's own morvuPanel
        // handle.
        if (auto* general = dynamic_cast<ScrollItem::MorvuGeneralScrollItem*>(&item)) general->morvuPanel = panel;
        item.Init1([panel](int idx) {
          if (MorvuPanel* p = panel.Get()) p->OnSelectGeneral(idx);
        });
      },
      [owner, index](ScrollItemBase& item) { item.SetItem1(owner->generalList[static_cast<size_t>(index)]); });
}

void MorvuGeneralListPanel::OnSortBtn(int idx) {
  MorvuPanel* owner = morvuPanel.Get();
  if (!owner) return;
  using Controller = campaign::Controller;
  // Stays null for key 0 and for unknown keys, which skips the sort and leaves the order as it
  // was.
  Controller::GeneralList& (*comparer)(Controller::GeneralList&) = nullptr;
  switch (idx) {
    case 1: comparer = Controller::GeneralLevelComparer; break;
    case 2: comparer = Controller::GeneralSTRComparer; break;
    case 3: comparer = Controller::GeneralINTComparer; break;
    case 4: comparer = Controller::GeneralWeaponComparer; break;
    case 5: comparer = Controller::GeneralHorseComparer; break;
    case 6: comparer = Controller::GeneralThingComparer; break;
    default: break;
  }
  if (comparer) {
    data::Info& info = data::Info::Instance();
    // The comparers work on record pointers, so the indexes are turned into pointers, sorted in
    // place and turned back. Sequence counts from 1: a general with Sequence 12 returns as index
    // 11.
    Controller::GeneralList list;
    for (int g : owner->generalList)
      if (g >= 0 && g < info.GeneralCount()) list.push_back(&info.Generals().At(g));
    comparer(list);
    owner->generalList.clear();
    for (const data::InfoBean::General* g : list) owner->generalList.push_back(g->Sequence - 1);
  }
  RefreshScrollView();
  ScrollToFirst();
}

// ---- The item list ----

int MorvuJewelListPanel::RowCount() const {
  const MorvuPanel* owner = morvuPanel.Get();
  if (!owner || owner->currentSelect < 0) return 0;
  // Three items give 4 rows. An empty store still gives 1, so a thing can be taken off even when
  // no item is held.
  return static_cast<int>(owner->jewelList.size()) + 1;
}

void MorvuJewelListPanel::SetJewelList() {
  MorvuPanel* owner = morvuPanel.Get();
  if (!owner) return;
  owner->jewelList.clear();
  data::Info& info = data::Info::Instance();
  if (owner->currentSelect < 0 || info.PlayerKing < 0 || info.PlayerKing >= info.KingCount()) return;
  for (const auto& [index, count] : info.PlayerInfo().Morvus)
    if (count > 0) owner->jewelList.emplace_back(index, count);
  // A new game enters every item in table order; a store that grew as items came (or read back from a save)
  // is shown in that order too.
  std::sort(owner->jewelList.begin(), owner->jewelList.end(),
            [](const JewelNum& a, const JewelNum& b) { return a.JewelIdx < b.JewelIdx; });
}

void MorvuJewelListPanel::InitPanel() {
  // Built first, because Init needs the row count of the current store.
  SetJewelList();
  if (engine::ui::ListView* list = scrollViewV.Get()) list->Init(this, RowCount());
}

void MorvuJewelListPanel::RefreshPanel() {
  SetJewelList();
  RefreshScrollView();
  ScrollToFirst();
}

void MorvuJewelListPanel::RefreshScrollView() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->SetCount(RowCount());
}

void MorvuJewelListPanel::RefreshScroll() {
  SetJewelList();
  RefreshScrollView();
}

void MorvuJewelListPanel::ScrollToFirst() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->ScrollTo(0);
}

void MorvuJewelListPanel::ProvideData(engine::Object& row, int index) {
  MorvuPanel* owner = morvuPanel.Get();
  if (!owner) return;
  engine::Handle<MorvuPanel> panel(owner);
  ProvideRow(
      row, index, RowCount(),
      [panel](ScrollItemBase& item) {
        if (auto* jewel = dynamic_cast<ScrollItem::MorvuScrollItem*>(&item)) jewel->morvuPanel = panel;
        item.Init1Bool1(
            [panel](int idx, bool disCharge) {
              if (MorvuPanel* p = panel.Get()) p->OnSelectJewel(idx, disCharge);
            },
            [panel](int idx) {
              if (MorvuPanel* p = panel.Get()) p->OnSetInfo(idx);
            });
      },
      [owner, index](ScrollItemBase& item) {
        // With three items, positions 0 to 2 are items and position 3 falls past the end, so it
        // becomes the take-off row: item and count are -1 and the flag is true.
        const auto at = static_cast<size_t>(index);
        if (at < owner->jewelList.size()) {
          item.SetItem2Bool(owner->jewelList[at].JewelIdx, owner->jewelList[at].Num, false);
        } else {
          item.SetItem2Bool(-1, -1, true);
        }
      });
}

// ---- The item card ----

void MorvuJewelInfoPanel::SetInfo(int sIdx) {
  const data::InfoBean::Morvu* item = campaign::FindItem(sIdx);
  if (!item) return;
  if (Loader::JewelLoader* picture = jewelLoader.Get()) picture->SetJewel(sIdx);
  if (engine::ui::Text* name = nameTmp.Get()) name->SetText(item->Name);
  if (engine::ui::Text* info = infoTmp.Get()) info->SetText(item->Description);
  const MorvuPanel* owner = morvuPanel.Get();
  data::Info& world = data::Info::Instance();
  // Stays empty when no valid general is selected, so the text set below also wipes a comparison
  // left from the previous item.
  std::string comparison;
  if (owner && owner->currentSelect >= 0 && owner->currentSelect < world.GeneralCount())
    comparison = campaign::CompareText(*item, world.Generals().At(owner->currentSelect));
  if (engine::ui::Text* data = dataTmp.Get()) data->SetText(comparison);
}

}  // namespace ui::Common
