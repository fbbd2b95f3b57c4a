// The formation page of the general detail screen: one label per formation of the table, bright when he knows
// it, with a marker on the one he uses.
#pragma once

#include <vector>

#include "data/records/General.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/base/PanelBase.h"

namespace ui::Common::GeneralInfo {

class FormationPanel final : public PanelBase {
 public:
  static constexpr engine::Color kKnown{1, 1, 1, 1};
  static constexpr engine::Color kUnknown{0.5f, 0.5f, 0.5f, 1};

  std::vector<engine::Handle<engine::ui::Text>> formationTmpList;
  engine::Handle<engine::ui::Image> formationFlagImg;

  // Labels are made as the table needs them, copies of the first one a row below the one before, and those
  // past the end of the table are switched off, so exactly one label stands for each formation. The marker
  // moves to the formation he uses; with none of the table in use it stays where it was.
  void SetGeneral(const data::InfoBean::General& general);

 private:
  void FitLabels(int count);
};

}  // namespace ui::Common::GeneralInfo
