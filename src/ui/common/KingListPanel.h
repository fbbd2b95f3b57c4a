// The list of the rulers overview: one row per ruler still in play, the bandits never among them.
#pragma once

#include "engine/Handle.h"
#include "engine/ui/ListView.h"
#include "ui/base/PanelBase.h"

namespace ui::Common {

class KingPanel;

class KingListPanel final : public PanelBase, public engine::ui::ListDataSource {
 public:
  engine::Handle<engine::ui::ListView> scrollViewV;
  engine::Handle<KingPanel> kingPanel;

  // Rebuilds the owner's list from the ruler table, then opens.
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void RefreshPanel() override;
  void RefreshScrollView() override;
  // Rows are ScrollItem::KingScrollItem: bound once to the owner's select and hover handlers, filled with the
  // ruler of the list at that position.
  void ProvideData(engine::Object& row, int index) override;

 private:
  int Count() const;
};

}  // namespace ui::Common
