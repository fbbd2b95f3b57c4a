// The figures of one ruler in the rulers overview: portrait, cities, generals, population, passes, soldiers
// and money.
#pragma once

#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"

namespace ui::Common {

class KingInfoPanel final : public PanelBase {
 public:
  engine::Handle<Loader::FaceLoader> faceLoader;
  engine::Handle<engine::ui::Text> cityTmp, generalTmp, populationTmp, guanTmp, soldierTmp, moneyTmp;

  // Opens and shows the ruler record of index 0, listed or not.
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  // Ruler idx, as decimal numbers; with no such ruler (none loaded, or an index outside the table) an empty
  // portrait and six empty texts.
  void SetKing(int idx);
};

}  // namespace ui::Common
