// The special-property pop-up: the rows as the detail screen shows them, and a button per slot that opens the
// pick list over the page.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "mod/GeneralPage.h"
#include "ui/common/GeneralInfo/PropertyPopup.h"

namespace ModScene {

class GeneralPanel;

class SpecialPanel final : public GeneralPage {
 public:
  engine::Handle<ui::Common::GeneralInfo::SpecialPanel> display;
  std::vector<engine::Handle<engine::ui::Button>> selectBtnList;
  engine::Handle<GeneralPanel> generalPanel;

  void InitPanel() override;
  void SetGeneral() override;
  void OnSlot(int slot);
};

}  // namespace ModScene
