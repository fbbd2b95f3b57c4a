// The equipment page of the general detail screen: the weapon, horse and thing he wears as three picture
// buttons with their names; a button opens the item card.
#pragma once

#include "data/records/General.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/assets/JewelLoader.h"
#include "ui/base/PanelBase.h"

namespace ui::Common::GeneralInfo {

class GeneralPanel;

class EquipmentPanel final : public PanelBase {
 public:
  // Each button carries a JewelLoader on its image.
  engine::Handle<engine::ui::Button> weaponBtn;
  engine::Handle<engine::ui::Text> weapnTmp;
  engine::Handle<engine::ui::Button> horseBtn;
  engine::Handle<engine::ui::Text> horseTmp;
  engine::Handle<engine::ui::Button> thingBtn;
  engine::Handle<engine::ui::Text> thingTmp;
  engine::Handle<GeneralPanel> generalPanel;

  // Shows the three items and binds the buttons to them. An empty slot, or a name that is no item, shows no
  // picture and no name, and its button does nothing; no button acts while a pop-up is open.
  void SetGeneral(const data::InfoBean::General& general);
};

}  // namespace ui::Common::GeneralInfo
