// The city panel over the paused map (the summary beside seven commands) and the command dialogs it opens:
// autonomy, the governor and strategist appointments, the city's and an army's generals, and the store.
// Each panel keeps its state (lists, selection, enabled flags, texts); the widgets only show it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "map/CityRules.h"
#include "map/MapPanels.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"

namespace MapScene {

class MapSceneView;

class CityInfoPanel final : public ui::PanelBase {
 public:
  // name, ruler, governor, strategist, generals, defence, soldiers, population, reservists, money, autonomy
  static constexpr int kFields = 11;
  static const std::array<const char*, kFields> kLabels;
  std::array<engine::Handle<engine::ui::Text>, kFields> fieldTmp;
  engine::Handle<ui::Loader::FaceLoader> faceLoader;  // the governor's portrait
  int cIdx = -1;
  data::InfoBean::City* city = nullptr;
  CityMenu::CitySummary summary;

  using PanelBase::OpenPanel;
  void OpenPanel(int idx) override;
  void SetInfo();
};

class CityMenuPanel final : public ui::PanelBase {
 public:
  static const std::array<const char*, CityMenu::kCommands> kLabels;
  std::array<engine::Handle<engine::ui::Button>, CityMenu::kCommands> menuBtnList;
  std::array<bool, CityMenu::kCommands> enabled{};
  MapSceneView* sceneView = nullptr;
  int cIdx = -1;
  data::InfoBean::City* city = nullptr;

  using PanelBase::OpenPanel;
  void OpenPanel(int idx) override;
  void InitPanel() override;
  void CheckBtn();
  void OnMenuBtn(int idx);
};

class CityPanel final : public ui::PanelBase {
 public:
  engine::Handle<engine::Object> blankObj;
  engine::Handle<CityMenuPanel> cityMenuPanel;
  engine::Handle<CityInfoPanel> cityInfoPanel;
  MapSceneView* sceneView = nullptr;
  int cIdx = -1;  // kept after closing, so the panel reopens on the same city
  data::InfoBean::City* city = nullptr;

  void OpenPanel(int idx) override;
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  bool ClosePanel() override;
};

namespace CityMenu {

// A row's texts turn red while the pointer is over it and white when it leaves.
class RowHover final : public engine::Behaviour,
                       public engine::ui::PointerEnterHandler,
                       public engine::ui::PointerExitHandler {
 public:
  void OnPointerEnter(engine::ui::PointerEvent& e) override;
  void OnPointerExit(engine::ui::PointerEvent& e) override;
  void SetColor(engine::Color color);
};

class AutonomyPanel final : public ui::PanelBase {
 public:
  static const std::array<const char*, kAutonomyButtons> kLabels;
  engine::Handle<engine::Object> blankObj;
  std::array<engine::Handle<engine::ui::Button>, kAutonomyButtons> menuBtnList;
  MapSceneView* sceneView = nullptr;
  int cIdx = -1;
  data::InfoBean::City* city = nullptr;
  int marked = -1;  // the button shown in yellow

  using PanelBase::OpenPanel;
  void OpenPanel(int idx) override;
  void InitPanel() override;
  bool ClosePanel() override;
  void SetColor();
  void OnMenuBtn(int idx);
};

// A panel with one recycling list of button rows.
class ListPanelBase : public ui::PanelBase, public engine::ui::ListDataSource {
 public:
  engine::Handle<engine::Object> blankObj;
  engine::Handle<engine::ui::ListView> scrollViewV;
  MapSceneView* sceneView = nullptr;

  int Count() const;
  void RefreshScrollView() override;
  void ScrollToFirst();

 protected:
  virtual int RowCount() const = 0;
  void ShowList();
};

// A list of generals in eight columns, sorted by the column whose button was clicked; closing it hides the
// backdrop. The appointment pickers of cities and armies and the choice of who enters a city are such lists.
class GeneralPickerPanel : public ListPanelBase {
 public:
  static constexpr int kColumns = 8;
  static const std::array<const char*, kColumns> kColumnLabels;
  std::array<engine::Handle<engine::ui::Button>, kColumns> sortBtnList;
  std::vector<data::InfoBean::General*> generalList;

  // Wires the sort buttons.
  void InitPanel() override;
  bool ClosePanel() override;
  void OnSortBtn(int idx);

 protected:
  int RowCount() const override { return static_cast<int>(generalList.size()); }
};

// The governor and strategist pickers: the city's generals with sortable columns.
class AppointCityPanel : public GeneralPickerPanel {
 public:
  int cIdx = -1;
  data::InfoBean::City* city = nullptr;

  explicit AppointCityPanel(Post post) : post_(post) {}
  using PanelBase::OpenPanel;
  void OpenPanel(int idx) override;
  void SetGeneralList();
  void OnSelectGeneral(int idx);
  void ProvideData(engine::Object& row, int index) override;
  // The eight column texts of a row.
  static std::array<std::string, kColumns> RowTexts(const data::InfoBean::General& general);

 private:
  Post post_;
};
class AppointCityMajorPanel final : public AppointCityPanel {
 public:
  AppointCityMajorPanel() : AppointCityPanel(Post::Governor) {}
};
class AppointCityWisePanel final : public AppointCityPanel {
 public:
  AppointCityWisePanel() : AppointCityPanel(Post::Strategist) {}
};

// The names of a city's or an army's generals; a click opens the detail screen, whose previous and next step
// through the same list.
class GeneralListPanel : public ListPanelBase {
 public:
  GeneralBrowser browser;

  void OnSelectGeneral(int idx);
  void OnLast();
  void OnNext();
  void ProvideData(engine::Object& row, int index) override;
  bool ClosePanel() override;

 protected:
  int RowCount() const override { return static_cast<int>(browser.generalList.size()); }
};

class CityGeneralPanel final : public GeneralListPanel {
 public:
  int cIdx = -1;
  using PanelBase::OpenPanel;
  void OpenPanel(int idx) override;
  // Shows the list again as it was.
  void OpenPanel() override;
  void SetGeneralList();
};

class ArmyGeneralPanel final : public GeneralListPanel {
 public:
  int aIdx = -1;
  data::InfoBean::Army* army = nullptr;
  void SetArmy(int idx, data::InfoBean::Army* record) {
    aIdx = idx;
    army = record;
  }
  using PanelBase::OpenPanel;
  // Rebuilds the list from the army at every opening.
  void OpenPanel() override;
  void SetGeneralList();
};

class StorePanel final : public ListPanelBase {
 public:
  static constexpr int kCategoryButtons = 5;  // four item types, then every type
  static const std::array<const char*, kCategoryButtons> kCategoryLabels;
  // The category shown; it survives closing, and a new map scene starts at 0.
  static int type;
  std::array<engine::Handle<engine::ui::Button>, kCategoryButtons> sortBtnList;
  std::vector<int> morvuList;
  int cIdx = -1;

  using PanelBase::OpenPanel;
  void OpenPanel(int idx) override;
  // Shows the list again as it was.
  void OpenPanel() override;
  void InitPanel() override;
  bool ClosePanel() override;
  void SetMorvuList();
  void OnSortBtn(int idx);
  void OnSelectMorvu(int row, int idx, int cityIdx);
  void ProvideData(engine::Object& row, int index) override;

 protected:
  int RowCount() const override { return static_cast<int>(morvuList.size()); }
};

}  // namespace CityMenu

// Builds the city panel and its dialogs on the overlay canvas and hangs them on the view's seats.
void BuildCityPanels(engine::Object* canvas, MapSceneView& view);

}  // namespace MapScene
