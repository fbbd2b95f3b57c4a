// The general detail screen: six pages side by side (info, equipment, troop types, skills, stratagems,
// formations) and three pop-ups over them (item card, special properties, biography).
#pragma once

#include <vector>

#include "data/records/General.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "ui/common/GeneralInfo/ArmsPanel.h"
#include "ui/common/GeneralInfo/EquipmentPanel.h"
#include "ui/common/GeneralInfo/FormationPanel.h"
#include "ui/common/GeneralInfo/InfoPanel.h"
#include "ui/common/GeneralInfo/JewelPanel.h"
#include "ui/common/GeneralInfo/MagicPanel.h"
#include "ui/common/GeneralInfo/PropertyPopup.h"
#include "ui/hub/GeneralScreen.h"

namespace ui::Common::GeneralInfo {

// The one instance lives on the hub (Misc::generalPanel). Its own object stays on; the screen counts as open
// while the info page is. While a pop-up is open, no button of the pages opens another pop-up, turns a page
// or shows another general (HasPopupOpen).
class GeneralPanel final : public GeneralScreen {
 public:
  engine::Handle<engine::Object> blankObj;  // the backdrop
  engine::Handle<InfoPanel> infoPanel;
  engine::Handle<EquipmentPanel> equipmentPanel;
  engine::Handle<ArmsPanel> armsPanel;
  engine::Handle<MagicPanel> magicPanel;
  engine::Handle<WisePanel> wisePanel;
  engine::Handle<FormationPanel> formationPanel;
  engine::Handle<JewelPanel> jewelPanel;
  engine::Handle<SpecialPanel> specialPanel;
  engine::Handle<BiographyPanel> biographyPanel;
  std::vector<engine::Handle<engine::ui::Image>> bgImage;
  int gIdx = -1;
  data::InfoBean::General general;

  using GeneralScreen::OpenPanel;
  using GeneralScreen::RefreshPanel;
  void OpenPanel(int idx) override;
  void OpenTexPanel(int idx) override;
  void RefreshPanel(int idx) override;
  void SetButton(ScrollItemBase::Delegate last, ScrollItemBase::Delegate next) override;
  bool IsInfoOpen() const override;
  // Closes the special properties, else the biography, else the item card (false), else the screen (true).
  bool ClosePanel() override;

  // Whether the item card, the special properties or the biography is open.
  bool HasPopupOpen() const;
  // Every background image gets the textured background (isTex) or the scene's own.
  void SetBackground(bool isTex);

 private:
  void Open(int idx, bool isTex);
  // Takes general idx and fills the six pages.
  void Fill(int idx);
  std::vector<PanelBase*> Pages() const;
};

}  // namespace ui::Common::GeneralInfo
