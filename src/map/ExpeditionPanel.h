// The expedition dialog of one of the player's cities: the city's summary, its generals to choose from with
// ten sortable columns, the money the army carries, Auto, Sure and Cancel, and the question before a city
// is left without generals. Sure leads through the commander and strategist to the new army, which stands
// by the city while the destination picker opens.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/records/Army.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"

namespace MapScene {

class MapSceneView;

namespace CityMenu {

class ExpeditionPanel final : public ui::PanelBase, public engine::ui::ListDataSource {
 public:
  static constexpr int kColumns = 10;
  static const std::array<const char*, kColumns> kColumnLabels;
  // governor, city, defence, money, reservists, soldiers
  static constexpr int kInfoFields = 6;

  engine::Handle<engine::Object> blankObj, infoObj, listObj, carryObj, menuObj, sureObj;
  engine::Handle<ui::Loader::FaceLoader> faceLoader;
  std::array<engine::Handle<engine::ui::Text>, kInfoFields> infoTmp;
  std::array<engine::Handle<engine::ui::Button>, kColumns> sortBtnList;
  engine::Handle<engine::ui::ListView> scrollViewV;
  engine::Handle<engine::ui::Slider> moneySli;
  engine::Handle<engine::ui::Text> moneyTmp, sureTextTmp;
  engine::Handle<engine::ui::Button> clearBtn, allBtn, autoBtn, sureBtn, cancelBtn, sureSureBtn, sureCancelBtn;
  MapSceneView* sceneView = nullptr;

  int cIdx = -1;
  data::InfoBean::City* city = nullptr;
  std::vector<data::InfoBean::General*> generalList;  // display order
  std::vector<int> selectIdx;                         // general indexes in the order selected
  int moneyCarry = 0;
  // The army being formed while its commander and strategist are chosen.
  std::unique_ptr<data::InfoBean::Army> pending;

  using PanelBase::OpenPanel;
  // Opens on city idx.
  void OpenPanel(int idx) override;
  // Shows the dialog again as it was (after backing out of the commander list).
  void OpenPanel() override;
  // Closes only the question when it shows (false); otherwise closes and forgets the selection and money.
  bool ClosePanel() override;
  // Hides the dialog, keeping the selection and money.
  void HidePanel();
  bool IsSureOpen() const;
  int Cap() const;

  void OnSelectGeneral(int idx);
  void OnSortBtn(int idx);
  void OnAutoBtn();
  void OnSureBtn();
  void OnCancelBtn();
  // The question's answers.
  void OnAbandonSure();
  void OnAbandonCancel();
  // The choice of command: one general leads and advises himself; more go through the two lists.
  void SetArmy();
  // Forms the army on the map and opens the destination picker.
  void SetArmy(data::InfoBean::Army& army);

  void ProvideData(engine::Object& row, int index) override;
  void SetInfo();

 private:
  void Present(bool reread);
  void SetGeneralList();
  void SetCarry();
  void RefreshSure();
  void RefreshRows();
};

// Builds the dialog on the overlay canvas and hangs it on the view's seat.
void BuildExpedition(engine::Object* canvas, MapSceneView& view);

}  // namespace CityMenu
}  // namespace MapScene
