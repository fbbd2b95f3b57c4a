// The equipment page: weapon, horse and thing as picture buttons with their names; a tap opens the pick list.
#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "mod/GeneralPage.h"

namespace ModScene {

class GeneralPanel;

class EquipmentPanel final : public GeneralPage {
 public:
  engine::Handle<engine::ui::Button> weaponBtn;
  engine::Handle<engine::ui::Text> weapnTmp;
  engine::Handle<engine::ui::Button> horseBtn;
  engine::Handle<engine::ui::Text> horseTmp;
  engine::Handle<engine::ui::Button> thingBtn;
  engine::Handle<engine::ui::Text> thingTmp;
  engine::Handle<GeneralPanel> generalPanel;

  void InitPanel() override;
  void SetGeneral() override;
};

}  // namespace ModScene
