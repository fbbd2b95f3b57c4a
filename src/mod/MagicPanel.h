// The skill page: eight slots, each a button opening the skill list for that slot; no level test.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "mod/GeneralPage.h"

namespace ModScene {

class GeneralPanel;

class MagicPanel final : public GeneralPage {
 public:
  std::vector<engine::Handle<engine::ui::Text>> magicTmpList;  // each carries a button
  engine::Handle<GeneralPanel> generalPanel;

  void InitPanel() override;
  void SetGeneral() override;
};

}  // namespace ModScene
