// The two lists of the item screen: the ruler's generals with their sort buttons, and the items he holds with
// one more row that takes a general's thing off.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "ui/assets/JewelLoader.h"
#include "ui/base/PanelBase.h"

namespace ui::Common {

class MorvuPanel;

// Rows are ScrollItem::MorvuGeneralScrollItem, bound once to the screen's select handler.
class MorvuGeneralListPanel final : public PanelBase, public engine::ui::ListDataSource {
 public:
  // A button's position is its sort key: 1 level, 2 strength, 3 intellect, 4 weapon, 5 horse, 6 thing (the
  // item-table index, highest first); 0 only redraws.
  std::vector<engine::Handle<engine::ui::Button>> sortBtnList;
  engine::Handle<engine::ui::ListView> scrollViewV;
  engine::Handle<MorvuPanel> morvuPanel;

  // Every general serving the player's ruler, in table order.
  void SetGeneralList();
  void InitPanel() override;
  void RefreshPanel() override;
  void RefreshScrollView() override;
  void RefreshScroll();
  void ScrollToFirst();
  void ProvideData(engine::Object& row, int index) override;
  // Sorts the list by the key of button idx (ties in no particular order) and shows it from the top.
  void OnSortBtn(int idx);

 private:
  int Count() const;
};

// Rows are ScrollItem::MorvuScrollItem: one per item held (by ascending item index), then the take-off row.
class MorvuJewelListPanel final : public PanelBase, public engine::ui::ListDataSource {
 public:
  engine::Handle<engine::ui::ListView> scrollViewV;
  engine::Handle<MorvuPanel> morvuPanel;

  // The items of the player's ruler with a count above 0; nothing while no general is selected.
  void SetJewelList();
  void InitPanel() override;
  void RefreshPanel() override;
  void RefreshScrollView() override;
  // After a change: the list rebuilt and the shown rows refilled where they are.
  void RefreshScroll();
  void ScrollToFirst();
  void ProvideData(engine::Object& row, int index) override;

 private:
  // The item rows and the take-off row; no row at all while no general is selected.
  int RowCount() const;
};

// The item card: the picture, name and description of an item, and what it would change for the selected
// general.
class MorvuJewelInfoPanel final : public PanelBase {
 public:
  engine::Handle<Loader::JewelLoader> jewelLoader;
  engine::Handle<engine::ui::Text> nameTmp;  // the item's name
  engine::Handle<engine::ui::Text> infoTmp;  // its description
  engine::Handle<engine::ui::Text> dataTmp;  // the comparison
  engine::Handle<MorvuPanel> morvuPanel;

  // Fills the card for item sIdx and the selected general; an index outside the item table leaves it as it is.
  void SetInfo(int sIdx);
};

}  // namespace ui::Common
