// The troop-type page: shown as the detail screen shows it; a tap on a grey type teaches it, a tap on a
// learned one makes it the one he leads.
#pragma once

#include "engine/Handle.h"
#include "mod/GeneralPage.h"
#include "ui/common/GeneralInfo/ArmsPanel.h"

namespace ModScene {

class GeneralPanel;

class ArmsPanel final : public GeneralPage {
 public:
  engine::Handle<ui::Common::GeneralInfo::ArmsPanel> display;  // its labels carry the buttons
  engine::Handle<GeneralPanel> generalPanel;

  void InitPanel() override;
  void SetGeneral() override;
  void OnArms(int label);
  void OnChange();
  int page() const;
};

}  // namespace ModScene
