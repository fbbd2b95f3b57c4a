// The rulers overview: the rulers still in play, the figures of the one pointed at, and a mini-map of the
// cities with his own lit.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "ui/base/PanelBase.h"
#include "ui/common/KingInfoPanel.h"
#include "ui/common/KingListPanel.h"
#include "ui/common/SmallMapPanel.h"

namespace ui::Common {

// A container: its own object stays on, and opening shows the backdrop and its three parts. The list is
// rebuilt at every opening, so a ruler who left play since the last one is gone from it.
class KingPanel final : public PanelBase {
 public:
  engine::Handle<engine::Object> blankObj;  // the backdrop
  engine::Handle<KingListPanel> kingListPanel;
  engine::Handle<KingInfoPanel> kingInfoPanel;
  engine::Handle<SmallMapPanel> smallMapPanel;
  std::vector<engine::Handle<engine::ui::Image>> bgImage;
  std::vector<int> kingList;  // 0-based ruler indexes shown in the list

  void OpenPanel() override;
  using PanelBase::OpenPanel;
  bool ClosePanel() override;
  void SetBackground();
  // The info panel and the mini-map show ruler idx (the hover and the click of a row).
  void SetKingInfo(int idx);
  void OnSelectKing(int idx);
};

}  // namespace ui::Common
