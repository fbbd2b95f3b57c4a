// The army dialogs over the paused map: the army panel (its sheet beside seven commands), the destination
// picker, the army's commander and strategist appointments (also the steps of an expedition), the choice of
// who enters a city, and the general finder. Each panel keeps its state (lists, selection, enabled flags,
// texts); the widgets only show it. A panel that holds an army by its record closes instead of acting once
// that army has left the map.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "map/ArmyRules.h"
#include "map/CityPanels.h"
#include "map/MapPanels.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"
#include "ui/common/SmallMapPanel.h"

namespace MapScene {

class MapSceneView;

// A panel that takes the taps on the map while it is open.
class CityPickerBase : public ui::PanelBase {
 public:
  // cityId: the city under the tap, -1 for none.
  virtual void SetCity(int cityId) = 0;
};

class ArmyInfoPanel final : public ArmyPanelBase {
 public:
  // name, commander, strategist, destination, generals, soldiers, money, terrain
  static constexpr int kFields = 8;
  static const std::array<const char*, kFields> kLabels;
  std::array<engine::Handle<engine::ui::Text>, kFields> fieldTmp;
  engine::Handle<ui::Loader::FaceLoader> faceLoader;
  ArmySheet sheet;

  using PanelBase::OpenPanel;
  void OpenPanel() override;
  void SetInfo();
};

class ArmyMenuPanel final : public ArmyPanelBase {
 public:
  static const std::array<const char*, kArmyCommands> kLabels;
  std::array<engine::Handle<engine::ui::Button>, kArmyCommands> menuBtnList;
  std::array<bool, kArmyCommands> enabled{};
  MapSceneView* sceneView = nullptr;
  int cityId = -1;  // the city the enter command uses; kept between openings

  using PanelBase::OpenPanel;
  void OpenPanel() override;
  void InitPanel() override;
  void CheckBtn();
  void OnMenuBtn(int idx);
};

class ArmyPanel final : public ArmyPanelBase {
 public:
  engine::Handle<engine::Object> blankObj;
  engine::Handle<ArmyMenuPanel> armyMenuPanel;
  engine::Handle<ArmyInfoPanel> armyInfoPanel;
  MapSceneView* sceneView = nullptr;

  using PanelBase::OpenPanel;
  // Opens on the army or band set last; an army that has left the map opens nothing and the map runs on.
  void OpenPanel() override;
  bool ClosePanel() override;
};

// Sends an army to a tapped city: mode 0 a new march from its start city, 1 a new destination.
class SelectEndPanel final : public CityPickerBase {
 public:
  int type = 0;
  data::InfoBean::Army* army = nullptr;
  MapSceneView* sceneView = nullptr;
  engine::Handle<engine::Object> selectEndItem;  // the hint, which jumps away from the pointer

  void SetArmy(int mode, data::InfoBean::Army* record) {
    type = mode;
    army = record;
  }
  using PanelBase::OpenPanel;
  void OpenPanel() override;
  bool ClosePanel() override;
  // A tap away from every city, or on one no road reaches, changes nothing and the picker stays open.
  void SetCity(int cityId) override;

 private:
  void CloseAndResume();
};

namespace CityMenu {
class ExpeditionPanel;
}

// The army's commander or strategist: in army mode among its generals, announced by the ruler; in
// expedition mode among the expedition's selected generals in the city's order, as a step towards the army.
class AppointArmyPanel : public CityMenu::GeneralPickerPanel {
 public:
  int aIdx = -1;
  int cIdx = -1;  // the expedition's city
  data::InfoBean::Army* army = nullptr;
  bool isExpedition = false;
  CityMenu::ExpeditionPanel* expedition = nullptr;  // whose selection the expedition mode reads

  explicit AppointArmyPanel(CityMenu::Post post) : post_(post) {}
  void SetArmy(int idx, data::InfoBean::Army* record);
  void SetExpedition(int cityIdx, data::InfoBean::Army* record);
  using PanelBase::OpenPanel;
  void OpenPanel() override;
  void SetGeneralList();
  void OnSelectGeneral(int idx);
  void ProvideData(engine::Object& row, int index) override;
  // The ruler's words for an appointment in army mode.
  static std::string Announcement(CityMenu::Post post, const std::string& name);

 private:
  CityMenu::Post post_;
};
class AppointArmyMajorPanel final : public AppointArmyPanel {
 public:
  AppointArmyMajorPanel() : AppointArmyPanel(CityMenu::Post::Governor) {}
};
class AppointArmyWisePanel final : public AppointArmyPanel {
 public:
  AppointArmyWisePanel() : AppointArmyPanel(CityMenu::Post::Strategist) {}
};

// Which generals of an army enter the city beside it, when the city has no room for all.
class EnterCityPanel final : public CityMenu::GeneralPickerPanel {
 public:
  engine::Handle<engine::ui::Text> numTmp;
  engine::Handle<engine::ui::Button> overBtn;
  int cityId = -1;
  int armyId = -1;
  data::InfoBean::City* city = nullptr;
  data::InfoBean::Army* army = nullptr;
  int enterCount = 0;          // the city's free places when the dialog was set up
  std::vector<int> selectIdx;  // the chosen general indexes, in the order chosen

  void SetArmy(int c, int a, data::InfoBean::Army* record);
  using PanelBase::OpenPanel;
  void OpenPanel() override;
  void InitPanel() override;
  bool ClosePanel() override;
  void SetGeneralList();
  void OnSelectGeneral(int idx);
  void OnOverBtn();
  void ProvideData(engine::Object& row, int index) override;

 private:
  void Refresh();
};

// The player's generals; the pointer over a row shows where he is, a click goes there.
class FindPanel final : public CityMenu::ListPanelBase {
 public:
  // city, generals, population, defence, reservists, money
  static constexpr int kFields = 6;
  static const std::array<const char*, kFields> kLabels;
  std::array<engine::Handle<engine::ui::Text>, kFields> fieldTmp;
  engine::Handle<engine::Object> titleObj, infoObj, armyObj;
  engine::Handle<ui::Loader::FaceLoader> faceLoader;
  engine::Handle<ui::Common::SmallMapPanel> smallMapPanel;
  std::vector<int> generalList;
  int shownGeneral = -1;

  using PanelBase::OpenPanel;
  void OpenPanel() override;
  bool ClosePanel() override;
  void SetGeneralList();
  void SetGeneralInfo(int idx);
  void OnSelectGeneral(int idx);
  void ProvideData(engine::Object& row, int index) override;
  bool ShowsArmyNote() const;

 protected:
  int RowCount() const override { return static_cast<int>(generalList.size()); }

 private:
  void SetGeneral(int idx);
};

// Builds the army dialogs and the finder on the overlay canvas and hangs them on the view's seats.
void BuildArmyPanels(engine::Object* canvas, MapSceneView& view);

}  // namespace MapScene
