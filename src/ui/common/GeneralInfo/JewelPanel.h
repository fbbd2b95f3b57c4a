// The item card of the general detail screen: a pop-up that describes one of the items he wears.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "ui/assets/JewelLoader.h"
#include "ui/base/PanelBase.h"

namespace ui::Common::GeneralInfo {

class JewelPanel final : public PanelBase {
 public:
  engine::Handle<Loader::JewelLoader> jewelLoader;
  engine::Handle<engine::ui::Text> nameTmp, onlyStrTmp, levelTmp, commonTmp, strTmp, intTmp, healthTmp, manaTmp,
      speedTmp, specialTmp, onlyOneTmp, upgradeTmp;

  // Opens the card for the item of that name; a name that is no item opens nothing. Property numbers, general
  // numbers and an upgrade outside their tables are left out ("无" when nothing is left).
  void SetJewel(const std::string& jewelName);
};

}  // namespace ui::Common::GeneralInfo
