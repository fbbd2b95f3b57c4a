// The strategy-map scene: its controller (opening, the frame step of the shared map rules, pause and
// resume, the camera under the mouse, picking, the back chain, the war encounters, the return from a war
// and the year end) and its view (the panels and whether one blocks the map).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "campaign/MapCamera.h"
#include "campaign/MapRules.h"
#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "map/ArmyPanels.h"
#include "map/MapControls.h"
#include "map/MapPanels.h"
#include "map/MapView.h"
#include "map/Markers.h"
#include "ui/base/SceneBase.h"

namespace MapScene {

class MapSceneController;

class MapSceneView final : public ui::ViewBase {
 public:
  engine::Handle<TimeItem> timeItem;
  engine::Handle<TargetPanel> targetPanel;
  engine::Handle<MenuPanel> menuPanel;
  // Seats of the panels that later screens fill; an empty seat counts as closed and opens nothing.
  engine::Handle<ui::PanelBase> cityPanel, expeditionPanel, conscriptionPanel, appointCityMajorPanel,
      appointCityWisePanel, cityGeneralPanel, autonomyPanel, storePanel, armyGeneralPanel, appointArmyMajorPanel,
      appointArmyWisePanel, enterCityPanel, findPanel, setupPanel;
  engine::Handle<ArmyPanelBase> armyPanel;
  // The destination picker takes the map's taps while it is open.
  engine::Handle<CityPickerBase> selectEndPanel;
  // Whether the commander and strategist pickers are steps of an expedition (back to it, not the army).
  std::function<bool()> appointArmyMajorIsExpedition, appointArmyWiseIsExpedition;
  MapSceneController* sceneCtrl = nullptr;
  int generalType = 0;  // the list the general detail screen goes back to: 0 the city's, 1 the army's

  // The panels open now, in the back chain's terms.
  OpenPanels Open() const;
  // A panel that stops the map is open.
  bool InPanel() const;
};

// The map camera as the rules see it.
class MapCameraAdapter final : public campaign::MapCamera {
 public:
  explicit MapCameraAdapter(engine::Camera* camera) : camera_(camera) {}
  float OrthographicSize() const override { return camera_ ? camera_->orthographicSize() : 0; }
  void SetLocalPosition(engine::Vec3 position) override {
    if (camera_) camera_->GetObject().SetLocalPosition(position);
  }

 private:
  engine::Camera* camera_;
};

class MapSceneController final : public ui::SceneBase, private campaign::MapHost {
 public:
  MapSceneController();

  // The running map scene, from its Awake to its destruction; none otherwise.
  static MapSceneController* Current();

  engine::Handle<engine::Camera> mapCamera;
  engine::Handle<MapSceneView> sceneView;
  engine::Handle<Map2D> map2D;
  engine::Handle<engine::Object> armyRoot;
  bool isPause = false;
  bool IsWar() const { return rules_.IsWar(); }
  campaign::MapRules& Rules() { return rules_; }
  const DragState& Drag() const { return drag_; }
  // Frames in which the map rules were stepped since the scene opened.
  int64_t SteppedFrames() const { return steppedFrames_; }

  // ---- Opening ----
  void OpenScene();
  void RecoverArmy();
  void RecoverBoss();
  ArmyItem* CreateArmyMarker();
  BossItem* CreateBossMarker();

  // ---- The return from a war ----
  void HandleWarOver();
  void SetMsgDialogue(std::vector<std::string> list);
  void CheckBossUp();
  void CheckKingOver();
  // ---- Year end ----
  void TimeOver();

  // ---- Pause ----
  void SetPause();
  void SetResume();
  void SaveMapCamera();
  void CentreCamera(engine::Vec2 pos);

  // ---- Input ----
  void ScaleMap();
  void MoveMap();
  // Picks at the pointer (touch 0); once a frame, never after a drag.
  void OnMapClick();
  void PickAt(engine::Vec2 screen);
  // The first city within reach of a screen point, or -1.
  int GetTouchCityId(engine::Vec2 screen) const;
  void OnReturn();

  // ---- Encounters ----
  // The lines of a war contact, then the war is filled and the battle front opens.
  void RunEncounter(const campaign::MapEncounter& encounter);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // ---- MapHost ----
  bool StandsStill() const override;
  void Encounter(const campaign::MapEncounter& encounter) override;
  void YearEnded(bool withinLimit) override;

  void Speak(const std::string& speaker, const std::string& text, std::function<void()> next);
  void SpeakLines(std::vector<campaign::MapEncounter::Line> lines, size_t at, std::function<void()> done);
  void ReopenPanel(ui::PanelBase* panel);
  void ClosePanelAndResume(ui::PanelBase* panel);

  campaign::MapRules rules_;
  DragState drag_;
  PinchState pinch_;
  bool opened_ = false;
  bool pressedOnMap_ = false;
  int64_t lastPickFrame_ = -1;
  int64_t steppedFrames_ = 0;
  bool inPanel_ = false;
};

// Builds the Map scene: the camera over the map, the world-space canvas with the map picture and the
// markers, and the overlay canvas with the calendar and the panels.
void Build(engine::Scene& scene);

// Before the map opens: the setup read when nothing read it yet. The world comes from a new game or a load.
void EnsureCampaign();

}  // namespace MapScene
