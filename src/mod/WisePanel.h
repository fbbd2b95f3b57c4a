// The stratagem page: eight slots with their grades.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "mod/GeneralPage.h"

namespace ModScene {

class GeneralPanel;

class WisePanel final : public GeneralPage {
 public:
  std::vector<engine::Handle<engine::ui::Text>> wIseTmpList;  // each carries a button
  std::vector<engine::Handle<engine::ui::Text>> wIseLevelTmpList;
  engine::Handle<GeneralPanel> generalPanel;

  void InitPanel() override;
  void SetGeneral() override;
};

}  // namespace ModScene
