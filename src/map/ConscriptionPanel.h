// The conscription dialog of one of the player's cities: its generals with their troops, the selected
// general's figures beside the city's, the slider and one-man steps of the selected row, the fill commands,
// and the troop-type picker of two pages.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "map/CityRules.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"

namespace MapScene {

class MapSceneView;

namespace CityMenu {

class ConscriptionPanel final : public ui::PanelBase, public engine::ui::ListDataSource {
 public:
  static constexpr int kColumns = 8;
  static const std::array<const char*, kColumns> kColumnLabels;
  // The selected general's index; none while the dialog is closed, and a new map scene starts with none.
  static int selectIdx;

  engine::Handle<engine::Object> blankObj;
  engine::Handle<engine::Object> conscriptionInfoPanel, borderObj, conscriptionChangePanel, conscriptionArmsPanel;
  engine::Handle<ui::Loader::FaceLoader> faceLoader;
  // general name, city, defence, soldiers, knights, money, reservists, the city's troops
  std::array<engine::Handle<engine::ui::Text>, 8> infoTmp;
  std::array<engine::Handle<engine::ui::Button>, kColumns> sortBtnList;
  engine::Handle<engine::ui::ListView> scrollViewV;
  engine::Handle<engine::ui::Button> autoBtn, maxBtn, changeBtn, overBtn, changeOverBtn;
  std::array<engine::Handle<engine::ui::Button>, kArmsButtons> armsBtnList;
  std::array<engine::Handle<engine::ui::Toggle>, 2> selectTogList;
  engine::Handle<engine::Object> togglesObj, armsFlagImg;
  MapSceneView* sceneView = nullptr;

  int cIdx = -1;
  data::InfoBean::City* city = nullptr;
  int listIdx = -1;
  std::vector<data::InfoBean::General*> generalList;
  int page = 0;
  data::InfoBean::General* general = nullptr;  // the general the picker changes
  std::array<ArmsButton, kArmsButtons> arms{};

  using PanelBase::OpenPanel;
  void OpenPanel(int idx) override;
  void InitPanel() override;
  // Closes the troop-type picker first (false), then the dialog (true).
  bool ClosePanel() override;
  bool IsArmsOpen() const;

  void OnSelectGeneral(int row, int generalIndex);
  void OnSortBtn(int idx);
  // The selected row's slider or step buttons: the general moves to a new total.
  void OnNumSlider(float value);
  // The selected row's minus and plus buttons: one man less or more.
  void Step(int men);
  void OnAutoBtn();
  void OnMaxBtn();
  void OnChangeBtn();
  void OnOverBtn();
  void OnPageToggle(int togglePage);
  void OnArmsBtn(int button);

  void SetInfo();
  void ProvideData(engine::Object& row, int index) override;
  data::InfoBean::General* Selected() const;

 private:
  void SetGeneralList();
  void Redraw();
  void RefreshArms();
  void SetArms();
  bool settingPage_ = false;
};

// Builds the dialog on the overlay canvas and hangs it on the view's seat.
void BuildConscription(engine::Object* canvas, MapSceneView& view);

}  // namespace CityMenu
}  // namespace MapScene
