// The skill and stratagem pages of the general detail screen: his eight skill slots and eight stratagem slots
// with their grades, each shown once his level has reached the slot's own unlock level.
#pragma once

#include <vector>

#include "data/records/General.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "ui/base/PanelBase.h"

namespace ui::Common::GeneralInfo {

// A slot is [unlock level, 1-based number]; [-1, -1] is empty. An empty slot, a locked one and one whose
// number is outside its table all show an empty text.
class MagicPanel final : public PanelBase {
 public:
  std::vector<engine::Handle<engine::ui::Text>> magicTmpList;  // eight

  void SetGeneral(const data::InfoBean::General& general);
};

class WisePanel final : public PanelBase {
 public:
  std::vector<engine::Handle<engine::ui::Text>> wIseTmpList;       // eight names
  std::vector<engine::Handle<engine::ui::Text>> wIseLevelTmpList;  // eight grades: "", "初", "中", "高"

  void SetGeneral(const data::InfoBean::General& general);
};

}  // namespace ui::Common::GeneralInfo
