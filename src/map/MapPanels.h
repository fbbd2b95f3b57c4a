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

// The rows of a tap's candidates: the city first, then the armies, then the bands.
class TargetPanel final : public ui::PanelBase {
 public:
  static constexpr int kRows = 8;

  engine::Handle<engine::Object> blankObj;  // covers the map while the list shows
  engine::Handle<engine::Object> targetListPanel;
  std::vector<engine::Handle<engine::ui::Button>> rows;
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

 private:
  void Fill();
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
  bool IsConfirmShown() const;
  void OnMenu(int entry);
  // Whether an entry's screen is in the game; the others are shown disabled.
  bool EntryAvailable(int entry) const;
  void RefreshButtons();
};

}  // namespace MapScene
