// Page buttons for a vertical recycling list: up and down by a share of the scroll bar's handle.
#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Scrollbar.h"
#include "ui/base/PanelItem.h"

namespace ui {

// Sits on the list's scroll bar object, a child of the list view. Each time it is switched on it finds the
// list view on its parent and rebinds both buttons: one press moves the list by the handle's size divided by
// the rows per page.
class ScrollBarItem : public PanelItem {
 public:
  engine::Handle<engine::ui::Button> upBtn;
  engine::Handle<engine::ui::Button> downBtn;
  engine::Handle<engine::ui::ListView> scrollView;
  engine::Handle<engine::ui::Scrollbar> _scrollbar;

  // (list height + height of the list's first child + gap) / (row height + gap), rounded half to even; at
  // least 1, and 1 when the rows have no height.
  static int RowsPerPage(float listHeight, float firstChildHeight, float rowHeight, float gap);

 protected:
  void OnEnable() override;

 private:
  void Page(float direction);
};

}  // namespace ui
