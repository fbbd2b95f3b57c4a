// The mod editor's general editing container: the info and equipment pages, and the pop-ups over them (the
// text and number entry, the pick list and the body type page), all working on EditState's current general.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PartRef.h"
#include "engine/ui/Text.h"
#include "mod/ArmsPanel.h"
#include "mod/BiographyPanel.h"
#include "mod/EquipmentPanel.h"
#include "mod/FormationPanel.h"
#include "mod/GeneralPage.h"
#include "mod/InfoPanel.h"
#include "mod/InputPanel.h"
#include "mod/MagicPanel.h"
#include "mod/ModSelectScrollItem.h"
#include "mod/PictureBrowser.h"
#include "mod/PropertyPage.h"
#include "mod/SelectPanel.h"
#include "mod/TypePanel.h"
#include "mod/WisePanel.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"
#include "ui/base/ScrollItemBase.h"
#include "ui/common/GeneralInfo/ArmsPanel.h"
#include "ui/common/GeneralInfo/FormationPanel.h"
#include "ui/common/GeneralInfo/PropertyPopup.h"

namespace ModScene {

class ModSceneView;

class GeneralPanel final : public ui::PanelBase {
 public:
  engine::Handle<engine::Object> blankObj;
  engine::Handle<InfoPanel> infoPanel;
  engine::Handle<EquipmentPanel> equipmentPanel;
  engine::Handle<ArmsPanel> armsPanel;
  engine::Handle<MagicPanel> magicPanel;
  engine::Handle<WisePanel> wisePanel;
  engine::Handle<FormationPanel> formationPanel;
  engine::Handle<SpecialPanel> specialPanel;
  engine::Handle<BiographyPanel> biographyPanel;
  engine::Handle<InputPanel> inputPanel;
  engine::Handle<SelectPanel> selectPanel;
  engine::Handle<TypePanel> typePanel;
  engine::Handle<PictureBrowser> pictureBrowser;  // the face button's picker
  engine::Handle<ModSceneView> sceneView;
  InputType inputType = InputType::Name;
  SelectType selectType = SelectType::Type;
  int magicSort = 0, wiseSort = 0, specialSort = 0;

  // Shows the backdrop and opens the pages, then works out the sure button.
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  // The top pop-up closes first (false); with none open the pages close (true).
  bool ClosePanel() override;
  void CheckSureBtn();
  bool HasPanelOpen() const;
  // Every page filled again from the general.
  void RefreshPages();
  // Opens a pop-up of the given kind; nothing while another is open.
  void OpenInput(InputType type);
  void OpenSelect(SelectType type, int slot = 0);
  void OpenType();
  void OpenSpecial();
  void OpenBiography();
  // The right-hand pages share one place; a tab shows one of them (0 equipment, 1 troop types, 2 skills,
  // 3 stratagems, 4 formations).
  std::vector<engine::Handle<engine::ui::Button>> tabBtnList;
  int tab = 0;
  void ShowTab(int idx);
  ui::PanelBase* TabPage(int idx) const;
  // The sure button: the general is saved; on success the pages close and the list shows again.
  void Save();
};

// Builds the container with its pages and pop-ups, closed, under the scene's canvas.
GeneralPanel* BuildGeneralPanel(engine::Object* parent, ModSceneView& view);

}  // namespace ModScene
