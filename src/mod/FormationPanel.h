// The formation page: a tap on a grey formation teaches it, a tap on a known one makes it the one in use.
#pragma once

#include "engine/Handle.h"
#include "mod/GeneralPage.h"
#include "ui/common/GeneralInfo/FormationPanel.h"

namespace ModScene {

class GeneralPanel;

class FormationPanel final : public GeneralPage {
 public:
  engine::Handle<ui::Common::GeneralInfo::FormationPanel> display;
  engine::Handle<GeneralPanel> generalPanel;

  void SetGeneral() override;
  void OnFormation(int idx);
};

}  // namespace ModScene
