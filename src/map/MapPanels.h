// The map's own panels: the target list of a tap that hits several markers, the main menu, and the seats
// of the panels that later screens fill.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "map/MapControls.h"
#include "ui/base/PanelBase.h"

namespace MapScene {

class MapSceneView;

// The army panel's seat: what it shows (an army, or a boss band) is set before it opens.
class ArmyPanelBase : public ui::PanelBase {
 public:
  int armyId = -1;
  data::InfoBean::Army* army = nullptr;
  int bossId = -1;
  data::Boss* boss = nullptr;

  virtual void SetArmy(int id, data::InfoBean::Army* record) {
    armyId = id;
    army = record;
    bossId = -1;
    boss = nullptr;
  }
  virtual void SetBoss(int id, data::Boss* record) {
    armyId = -1;
    army = nullptr;
    bossId = id;
    boss = record;
  }
};

class TargetPanel;

// One row of the target list: its label, and a click that hands the row's candidate to the panel.
// Its parts are its children "Button" and "Button/Text", found by name, since list rows are copies of one
// template.
class MapTargetScrollItem final : public ui::ScrollItemBase {
 public:
  using DelegateTarget = std::function<void(const TargetData& data)>;

  TargetData targetData;

  void InitTarget(const DelegateTarget& handler);
  void SetItemTarget(const TargetData& target);
  engine::ui::Button* button() const;
  engine::ui::Text* nameTmp() const;
  // The label the row shows for its candidate.
  std::string Label() const;
};

// The candidates of a tap in a recycling list as long as the list, scrolled to the first at every opening.
class TargetListPanel final : public ui::PanelBase, public engine::ui::ListDataSource {
 public:
  engine::Handle<engine::ui::ListView> scrollViewV;
  TargetPanel* targetPanel = nullptr;

  void InitPanel() override;
  void RefreshPanel() override;
  void RefreshScrollView() override;
  void ProvideData(engine::Object& row, int index) override;
  void ScrollToFirst();
  // The row showing candidate `index`, or nullptr while it is scrolled out of view.
  MapTargetScrollItem* ShownRow(int index) const;

 private:
  int Count() const;
};

// The rows of a tap's candidates: the city first, then the armies, then the bands.
class TargetPanel final : public ui::PanelBase {
 public:
  engine::Handle<engine::Object> blankObj;  // covers the map while the list shows
  engine::Handle<TargetListPanel> targetListPanel;
  MapSceneView* sceneView = nullptr;
  std::vector<TargetData> targetData;

  void AddCityTarget(int cityId, data::InfoBean::City* city);
  void AddArmyTarget(int armyId, data::InfoBean::Army* army);
  void AddBossTarget(int bossId, data::Boss* boss);
  void ClearTarget() { targetData.clear(); }
  using PanelBase::OpenPanel;
  void OpenPanel() override;
  bool ClosePanel() override;
  bool IsListOpen() const;
  // A row's choice: the list closes and the city or army panel opens on it, while its record is still on
  // the map.
  void OnSelectTarget(TargetData target);
};

class MenuPanel final : public ui::PanelBase {
 public:
  enum Entry { Items, Rulers, Find, Save, Load, Settings, Quit, kEntries };
  static const std::array<const char*, kEntries> kLabels;

  engine::Handle<engine::Object> menuObj;
  std::array<engine::Handle<engine::ui::Button>, kEntries> menuBtnList;
  engine::Handle<engine::Object> buttonObj;  // the quit confirmation
  engine::Handle<engine::ui::Button> sureBtn, cancelBtn;
  MapSceneView* sceneView = nullptr;

  using PanelBase::OpenPanel;
  void OpenPanel() override;
  void InitPanel() override;
  // Only hides the quit confirmation (false) when it shows; otherwise closes the menu.
  bool ClosePanel() override;
  // The menu box at its home position.
  void SetPos();
  // The menu box with its top-left corner at a screen point (pixels from the bottom left, y up, as touches
  // are), moved in as far as needed to stay whole on screen.
  void SetPos(float x, float y);
  bool IsConfirmShown() const;
  void OnMenu(int entry);
  // Whether an entry's screen is in the game; the others are shown disabled.
  bool EntryAvailable(int entry) const;
  void RefreshButtons();
};

}  // namespace MapScene
