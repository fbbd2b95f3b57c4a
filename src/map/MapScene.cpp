#include "map/MapScene.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "campaign/RoadGraph.h"
#include "campaign/War.h"
#include "campaign/WarReturn.h"
#include "data/Info.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTree.h"
#include "ui/assets/Sound.h"
#include "ui/common/KingPanel.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace MapScene {
namespace {

campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }
data::Info& World() { return data::Info::Instance(); }
campaign::CampaignHost& Host() { return Ctrl().Host(); }

bool PanelShown(const ui::PanelBase* panel) { return panel && panel->IsOpen(); }

bool InnerPanelShown(const engine::Object& object, bool& hasInner) {
  for (int i = 0; i < object.childCount(); ++i) {
    const engine::Object* child = object.child(i);
    if (const ui::PanelBase* inner = child->GetBehaviour<ui::PanelBase>()) {
      hasInner = true;
      if (inner->IsOpen()) return true;
    }
    if (child->activeSelf() && InnerPanelShown(*child, hasInner)) return true;
  }
  return false;
}

// A shared screen that keeps its container switched on counts as open while one of its own panels shows.
bool ScreenShown(const ui::PanelBase* panel) {
  if (!PanelShown(panel)) return false;
  bool hasInner = false;
  const bool inner = InnerPanelShown(panel->GetObject(), hasInner);
  return inner || !hasInner;
}

}  // namespace

void EnsureCampaign() {
  // The setup gives the map sizes; a map opened straight from start-up may not have read it yet.
  if (Ctrl().MapSizeOf(0).x <= 0) Ctrl().LoadSetup();
}

// ---- MapSceneView ----

OpenPanels MapSceneView::Open() const {
  OpenPanels open;
  ui::Misc* hub = ui::Misc::Instance();
  open.blocked = Ctrl().ButtonBan || ui::Misc::IsDialogueOpen();
  if (hub) {
    const ui::GeneralScreen* general = hub->generalPanel.Get();
    open.generalDetail = general && general->IsOpen() && general->IsInfoOpen();
    open.items = ScreenShown(hub->morvuPanel.Get());
    const ui::Common::KingPanel* kings = hub->kingPanel.Get();
    open.rulers = kings && kings->IsOpen() && PanelShown(kings->kingListPanel.Get());
    open.save = PanelShown(hub->savePanel.Get());
    open.load = PanelShown(hub->loadPanel.Get());
  }
  open.expedition = PanelShown(expeditionPanel.Get());
  open.conscription = PanelShown(conscriptionPanel.Get());
  open.governorPicker = PanelShown(appointCityMajorPanel.Get());
  open.cityStrategistPicker = PanelShown(appointCityWisePanel.Get());
  open.cityGenerals = PanelShown(cityGeneralPanel.Get());
  open.autonomy = PanelShown(autonomyPanel.Get());
  open.store = PanelShown(storePanel.Get());
  open.city = PanelShown(cityPanel.Get());
  open.destinationPicker = PanelShown(selectEndPanel.Get());
  open.armyCommanderPicker = PanelShown(appointArmyMajorPanel.Get());
  open.armyStrategistPicker = PanelShown(appointArmyWisePanel.Get());
  open.armyGenerals = PanelShown(armyGeneralPanel.Get());
  open.enterCity = PanelShown(enterCityPanel.Get());
  open.army = PanelShown(armyPanel.Get());
  const TargetPanel* targets = targetPanel.Get();
  open.targetList = targets && targets->IsListOpen();
  open.find = PanelShown(findPanel.Get());
  open.settings = PanelShown(setupPanel.Get());
  open.menu = PanelShown(menuPanel.Get());
  return open;
}

bool MapSceneView::InPanel() const {
  ui::Misc* hub = ui::Misc::Instance();
  if (hub && PanelShown(hub->dialoguePanel.Get())) return true;
  OpenPanels open = Open();
  return open.generalDetail || open.items || open.rulers || open.save || open.load || open.expedition ||
         open.conscription || open.governorPicker || open.cityStrategistPicker || open.cityGenerals || open.autonomy ||
         open.store || open.city || open.destinationPicker || open.armyCommanderPicker || open.armyStrategistPicker ||
         open.armyGenerals || open.enterCity || open.army || open.targetList || open.find || open.settings || open.menu;
}

// ---- MapSceneController: opening ----

MapSceneController::MapSceneController() : rules_(*this) {}

namespace {
MapSceneController* current = nullptr;  // not owned
}  // namespace

MapSceneController* MapSceneController::Current() { return current; }

void MapSceneController::Awake() { current = this; }

void MapSceneController::OnDestroy() {
  if (current == this) current = nullptr;
  SceneBase::OnDestroy();
}

void MapSceneController::Start() {
  current = this;
  OpenScene();
}

void MapSceneController::OpenScene() {
  EnsureCampaign();
  campaign::Controller& ctrl = Ctrl();
  isPause = false;
  if (Map2D* view = map2D.Get()) view->Init();
  rules_.Open();
  if (MapSceneView* view = sceneView.Get())
    if (TimeItem* time = view->timeItem.Get()) {
      time->Open();
      time->SetTime();
    }
  RecoverArmy();
  RecoverBoss();
  engine::Camera* camera = mapCamera.Get();
  if (camera) camera->SetOrthographicSize(static_cast<float>(ctrl.MapCameraSize));
  MapCameraAdapter adapter(camera);
  if (ctrl.isFirstEnter) {
    ctrl.isFirstEnter = false;
    data::Info& info = World();
    const int king = info.PlayerKing;
    const int* general =
        king >= 0 && king < info.KingCount() ? info.generalIdx.Find(info.GetKingInfo(king).Name) : nullptr;
    const std::string city = general ? info.GetGeneralInfo(*general).City : std::string();
    const int* c = city.empty() ? nullptr : info.cityIdx.Find(city);
    const campaign::RoadGraph& graph = campaign::RoadGraph::Current();
    if (c && graph.HasCity(*c)) {
      engine::Vec2 pos = graph.cityPos[static_cast<size_t>(*c)];
      ctrl.SetMapCameraPos(&adapter, {pos.x, pos.y, 0});
      // The ruler's city panel opens over the paused map; without that panel the map simply runs.
      MapSceneView* view = sceneView.Get();
      if (ui::PanelBase* cityPanel = view ? view->cityPanel.Get() : nullptr) {
        SetPause();
        cityPanel->OpenPanel(*c);
      }
    }
  } else if (camera) {
    camera->GetObject().SetLocalPosition(ctrl.CurrentMapPos);
    ctrl.SetMapCameraPos(&adapter, ctrl.CurrentMapPos);
  }
  BindReturnHandler([this] { OnReturn(); });
  opened_ = true;
  HandleWarOver();
  const int r = ctrl.Random().Range(0, 100);
  ui::Sound::Instance().SetMusic(r >= 67 ? ctrl.mapMusic1 : r >= 34 ? ctrl.mapMusic2 : ctrl.mapMusic3);
}

void MapSceneController::RecoverArmy() {
  for (const std::unique_ptr<data::InfoBean::Army>& army : World().armys) {
    ArmyItem* marker = CreateArmyMarker();
    LinkMarker(*army, marker);
    rules_.RecoverArmy(*army);
    if (marker) marker->Bind(*army);
  }
}

void MapSceneController::RecoverBoss() {
  for (const std::unique_ptr<data::Boss>& boss : World().bosses)
    if (BossItem* marker = CreateBossMarker()) marker->InitBossInfo(*boss, boss->Pos.x, boss->Pos.y);
}

// ---- The return from a war ----

void MapSceneController::HandleWarOver() {
  campaign::War& war = campaign::War::Instance();
  if (!war.isWarOver) return;
  ui::SceneLoader::currentScene = ui::SceneType::Map;
  SetPause();
  war.isWarOver = false;
  std::vector<std::string> messages = campaign::LevelUpMessages(war);
  if (messages.empty()) {
    CheckBossUp();
    return;
  }
  Host().SetKingDialogue("战斗结束",
                         [this, messages = std::move(messages)]() mutable { SetMsgDialogue(std::move(messages)); });
}

void MapSceneController::SetMsgDialogue(std::vector<std::string> list) {
  if (list.empty()) {
    CheckBossUp();
    return;
  }
  std::string first = list.front();
  list.erase(list.begin());
  Host().SetKingDialogue(first, [this, list = std::move(list)]() mutable {
    if (list.empty()) {
      CheckBossUp();
    } else {
      SetMsgDialogue(std::move(list));
    }
  });
}

void MapSceneController::CheckBossUp() {
  const campaign::War& war = campaign::War::Instance();
  if (!campaign::BossBonusDue(war)) {
    CheckKingOver();
    return;
  }
  std::string line = campaign::ApplyBossBonus(war);
  data::Info& info = World();
  if (war.rightMajor < 0 || war.rightMajor >= info.GeneralCount()) {
    Host().SetKingDialogue(line, [this] { CheckKingOver(); });
    return;
  }
  Host().SetGeneralDialogue(info.GetGeneralInfo(war.rightMajor), line, [this] { CheckKingOver(); });
}

void MapSceneController::CheckKingOver() {
  data::Info& info = World();
  switch (campaign::CheckCampaignOutcome(info)) {
    case campaign::CampaignOutcome::GoOn:
      Host().CloseDialogue();
      SetResume();
      return;
    case campaign::CampaignOutcome::Victory:
      Host().SetKingDialogue(info.Message().KingPass, [] {
        Host().CloseDialogue();
        ui::SceneLoader::LoadScene(ui::SceneType::Victory);
      });
      return;
    case campaign::CampaignOutcome::Defeat:
      Host().SetKingDialogue(info.Message().KingOver, [] {
        Host().CloseDialogue();
        ui::SceneLoader::LoadScene(ui::SceneType::Start);
      });
      return;
  }
}

// ---- Year end ----

void MapSceneController::YearEnded(bool withinLimit) {
  if (MapSceneView* view = sceneView.Get())
    if (TimeItem* time = view->timeItem.Get()) time->SetTime();
  if (withinLimit) {
    Host().SetKingDialogue("内政时间到了……", [this] { TimeOver(); });
  } else {
    Host().SetKingDialogue("很遗憾！本次征战未能在期限内统一天下……", [] {
      Host().CloseDialogue();
      ui::SceneLoader::LoadScene(ui::SceneType::Start);
    });
  }
}

void MapSceneController::TimeOver() {
  SaveMapCamera();
  Host().CloseDialogue();
  campaign::MapRules::TimeOver();
  ui::SceneLoader::LoadScene(ui::SceneType::IA);
}

// ---- Pause ----

void MapSceneController::SetPause() {
  isPause = true;
  if (MapSceneView* view = sceneView.Get())
    if (TimeItem* time = view->timeItem.Get()) time->Close();
  if (Map2D* view = map2D.Get())
    for (auto& city : view->cityItemList)
      if (CityItem* item = city.Get())
        if (ui::FrameAnimator* flag = item->flagAnim.Get()) flag->Pause();
  for (const std::unique_ptr<data::InfoBean::Army>& army : World().armys)
    if (ArmyItem* marker = MarkerOf(*army)) marker->Pause();
  for (const std::unique_ptr<data::Boss>& boss : World().bosses)
    if (BossItem* marker = MarkerOf(*boss)) marker->Pause();
}

void MapSceneController::SetResume() {
  isPause = false;
  if (MapSceneView* view = sceneView.Get())
    if (TimeItem* time = view->timeItem.Get()) time->Open();
  if (Map2D* view = map2D.Get())
    for (auto& city : view->cityItemList)
      if (CityItem* item = city.Get())
        if (ui::FrameAnimator* flag = item->flagAnim.Get()) flag->Play();
  for (const std::unique_ptr<data::InfoBean::Army>& army : World().armys)
    if (ArmyItem* marker = MarkerOf(*army)) marker->Resume();
  for (const std::unique_ptr<data::Boss>& boss : World().bosses)
    if (BossItem* marker = MarkerOf(*boss)) marker->Resume();
}

void MapSceneController::SaveMapCamera() {
  if (engine::Camera* camera = mapCamera.Get()) Ctrl().CurrentMapPos = camera->GetObject().localPosition();
}

void MapSceneController::CentreCamera(engine::Vec2 pos) {
  MapCameraAdapter adapter(mapCamera.Get());
  Ctrl().SetMapCameraPos(&adapter, {pos.x, pos.y, 0});
}

// ---- The frame ----

bool MapSceneController::StandsStill() const { return isPause || inPanel_; }

void MapSceneController::Update() {
  if (!opened_) return;
  const MapSceneView* view = sceneView.Get();
  // Asked once a frame: the armies of this frame's step stand still with the panels open at its start (a
  // dialogue that opens during the step comes with a pause).
  const bool inPanel = view && view->InPanel();
  inPanel_ = inPanel;
  rules_.Step(engine::Time::deltaTime(), isPause || inPanel);
  ++steppedFrames_;
  // The destination picker blocks the map but lets it be dragged (not zoomed) and takes its clicks.
  const CityPickerBase* picker = view ? view->selectEndPanel.Get() : nullptr;
  const bool picking = picker && picker->IsOpen() && !ui::Misc::IsDialogueOpen();
  if ((inPanel && !picking) || Ctrl().ButtonBan) {
    pressedOnMap_ = false;
    return;
  }
  if (!picking) ScaleMap();
  MoveMap();
  // A click on the map without a drag picks where it was let go.
  const engine::Touch* touch = engine::Input::touchCount() == 1 ? engine::Input::GetTouch(0) : nullptr;
  if (!touch) return;
  if (touch->pressedThisFrame) {
    engine::Object* hit = engine::ui::EventSystem::Raycast(touch->position);
    pressedOnMap_ = !hit || (armyRoot.Get() && hit->root() == armyRoot->root());
  }
  if (touch->releasedThisFrame) {
    if (pressedOnMap_ && !drag_.IsDragging()) PickAt(touch->position);
    pressedOnMap_ = false;
  }
}

void MapSceneController::ScaleMap() {
  engine::Camera* camera = mapCamera.Get();
  if (!camera) return;
  campaign::Controller& ctrl = Ctrl();
  const float min = ctrl.MinCameraSize, max = ctrl.MaxCameraSize;
  std::optional<float> zoomed;
  if (const float wheel = engine::Input::mouseWheel(); wheel != 0) {
    zoomed = ZoomStep(camera->orthographicSize(), wheel, min, max);
  } else if (engine::Input::touchScreenPresent() && engine::Input::touchCount() >= 2) {
    const engine::Touch* a = engine::Input::GetTouch(0);
    const engine::Touch* b = engine::Input::GetTouch(1);
    const float distance = std::hypot(a->position.x - b->position.x, a->position.y - b->position.y);
    zoomed = pinch_.Step(camera->orthographicSize(), a->pressedThisFrame || b->pressedThisFrame,
                         a->isPressed && b->isPressed, distance, min, max);
  }
  if (!zoomed) return;
  const float size = *zoomed;
  camera->SetOrthographicSize(size);
  MapCameraAdapter adapter(camera);
  ctrl.SetMapCameraPos(&adapter, camera->GetObject().localPosition());
  ctrl.MapCameraSize = static_cast<int>(size);
  ctrl.SetPlayerPrefInt("MapCameraSize", ctrl.MapCameraSize);
}

void MapSceneController::MoveMap() {
  if (engine::Input::touchCount() != 1) return;
  const engine::Touch* touch = engine::Input::GetTouch(0);
  if (!touch) return;
  engine::Camera* camera = mapCamera.Get();
  const bool wasDragging = drag_.IsDragging();
  const engine::Vec2 diff = drag_.Step(touch->pressedThisFrame, touch->isPressed, touch->position);
  if (!camera || !wasDragging || !drag_.IsDragging()) return;
  const float k = 2 * camera->orthographicSize() / camera->pixelHeight();
  const engine::Vec3 p = camera->GetObject().localPosition();
  MapCameraAdapter adapter(camera);
  Ctrl().SetMapCameraPos(&adapter, {p.x + diff.x * k, p.y + diff.y * k, 0});
}

void MapSceneController::OnMapClick() {
  const engine::Touch* touch = engine::Input::GetTouch(0);
  PickAt(touch ? touch->position : engine::Input::pointerPosition());
}

int MapSceneController::GetTouchCityId(engine::Vec2 screen) const {
  const engine::Camera* camera = mapCamera.Get();
  if (!camera) return -1;
  const engine::Vec3 world = camera->ScreenToWorld(screen, 0);
  const std::vector<engine::Vec2>& cities = campaign::RoadGraph::Current().cityPos;
  for (size_t c = 0; c < cities.size(); ++c)
    if (std::hypot(world.x - cities[c].x, world.y - cities[c].y) <= kCityPickRadius) return static_cast<int>(c);
  return -1;
}

void MapSceneController::PickAt(engine::Vec2 screen) {
  if (drag_.IsDragging()) return;  // a pan never picks
  const int64_t frame = engine::Time::frameCount();
  if (frame == lastPickFrame_) return;
  lastPickFrame_ = frame;
  MapSceneView* view = sceneView.Get();
  engine::Camera* camera = mapCamera.Get();
  if (!view || !camera) return;
  if (CityPickerBase* picker = view->selectEndPanel.Get(); picker && picker->IsOpen()) {
    picker->SetCity(GetTouchCityId(screen));
    return;
  }
  if (view->InPanel()) return;
  TargetPanel* panel = view->targetPanel.Get();
  if (!panel) return;
  panel->ClearTarget();
  const engine::Vec3 world = camera->ScreenToWorld(screen, 0);
  std::vector<TargetData> targets = PickTargets({world.x, world.y}, campaign::RoadGraph::Current().cityPos);
  if (targets.empty()) return;
  if (targets.size() > 1) {
    panel->targetData = std::move(targets);
    SetPause();
    panel->OpenPanel();
    return;
  }
  TargetData& target = targets.front();
  ArmyPanelBase* army = view->armyPanel.Get();
  ui::PanelBase* city = view->cityPanel.Get();
  if (target.type == TargetData::City && city) {
    SetPause();
    city->OpenPanel(target.cityId);
  } else if (target.type == TargetData::Army && army) {
    SetPause();
    army->SetArmy(target.armyId, target.army);
    army->OpenPanel();
  } else if (target.type == TargetData::Boss && army) {
    SetPause();
    army->SetBoss(target.bossId, target.boss);
    army->OpenPanel();
  }
  panel->ClearTarget();
}

// ---- The back chain ----

void MapSceneController::ReopenPanel(ui::PanelBase* panel) {
  if (panel) panel->OpenPanel();
}

void MapSceneController::ClosePanelAndResume(ui::PanelBase* panel) {
  if (panel) panel->ClosePanel();
  SetResume();
}

void MapSceneController::OnReturn() {
  MapSceneView* view = sceneView.Get();
  if (!view) return;
  ui::Misc* hub = ui::Misc::Instance();
  switch (BackChain(view->Open())) {
    case BackAction::None: return;
    case BackAction::CloseGeneralDetail: {
      if (!hub->generalPanel->ClosePanel()) return;
      if (ScreenShown(hub->morvuPanel.Get())) return;
      if (view->generalType == 0)
        ReopenPanel(view->cityGeneralPanel.Get());
      else if (view->generalType == 1)
        ReopenPanel(view->armyGeneralPanel.Get());
      return;
    }
    case BackAction::CloseItems: ClosePanelAndResume(hub->morvuPanel.Get()); return;
    case BackAction::CloseRulers: ClosePanelAndResume(hub->kingPanel.Get()); return;
    case BackAction::CloseSave:
      if (hub->savePanel->ClosePanel()) SetResume();
      return;
    case BackAction::CloseLoad:
      if (hub->loadPanel->ClosePanel()) SetResume();
      return;
    case BackAction::CloseExpedition:
      if (view->expeditionPanel->ClosePanel()) ReopenPanel(view->cityPanel.Get());
      return;
    case BackAction::CloseConscription:
      if (view->conscriptionPanel->ClosePanel()) ReopenPanel(view->cityPanel.Get());
      return;
    case BackAction::CloseGovernorPicker:
      view->appointCityMajorPanel->ClosePanel();
      ReopenPanel(view->cityPanel.Get());
      return;
    case BackAction::CloseCityStrategistPicker:
      view->appointCityWisePanel->ClosePanel();
      ReopenPanel(view->cityPanel.Get());
      return;
    case BackAction::CloseCityGenerals:
      view->cityGeneralPanel->ClosePanel();
      ReopenPanel(view->cityPanel.Get());
      return;
    case BackAction::CloseAutonomy: view->autonomyPanel->ClosePanel(); return;
    case BackAction::CloseStore:
      view->storePanel->ClosePanel();
      ReopenPanel(view->cityPanel.Get());
      return;
    case BackAction::CloseCity: ClosePanelAndResume(view->cityPanel.Get()); return;
    case BackAction::CloseDestinationPicker: ClosePanelAndResume(view->selectEndPanel.Get()); return;
    case BackAction::CloseArmyCommanderPicker: {
      const bool expedition = view->appointArmyMajorIsExpedition && view->appointArmyMajorIsExpedition();
      view->appointArmyMajorPanel->ClosePanel();
      ReopenPanel(expedition ? view->expeditionPanel.Get() : view->armyPanel.Get());
      return;
    }
    case BackAction::CloseArmyStrategistPicker: {
      const bool expedition = view->appointArmyWiseIsExpedition && view->appointArmyWiseIsExpedition();
      view->appointArmyWisePanel->ClosePanel();
      ReopenPanel(expedition ? view->appointArmyMajorPanel.Get() : view->armyPanel.Get());
      return;
    }
    case BackAction::CloseArmyGenerals:
      view->armyGeneralPanel->ClosePanel();
      ReopenPanel(view->armyPanel.Get());
      return;
    case BackAction::CloseEnterCity:
      view->enterCityPanel->ClosePanel();
      ReopenPanel(view->armyPanel.Get());
      return;
    case BackAction::CloseArmy: ClosePanelAndResume(view->armyPanel.Get()); return;
    case BackAction::CloseTargetList: ClosePanelAndResume(view->targetPanel.Get()); return;
    case BackAction::CloseFind: ClosePanelAndResume(view->findPanel.Get()); return;
    case BackAction::CloseSettings: ClosePanelAndResume(view->setupPanel.Get()); return;
    case BackAction::CloseMenu:
      if (view->menuPanel->ClosePanel()) SetResume();
      return;
    case BackAction::OpenMenu:
      SetPause();
      if (MenuPanel* menu = view->menuPanel.Get()) {
        menu->SetPos();
        menu->OpenPanel();
      }
      return;
  }
}

// ---- Encounters ----

void MapSceneController::Encounter(const campaign::MapEncounter& encounter) { RunEncounter(encounter); }

void MapSceneController::Speak(const std::string& speaker, const std::string& text, std::function<void()> next) {
  data::Info& info = World();
  if (const int* g = info.generalIdx.Find(speaker); g && *g >= 0 && *g < info.GeneralCount()) {
    Host().SetGeneralDialogue(info.GetGeneralInfo(*g), text, std::move(next));
  } else {
    Host().SetKingDialogue(text, std::move(next));
  }
}

void MapSceneController::SpeakLines(std::vector<campaign::MapEncounter::Line> lines, size_t at,
                                    std::function<void()> done) {
  if (at >= lines.size()) {
    done();
    return;
  }
  const campaign::MapEncounter::Line line = lines[at];
  Speak(line.speaker, line.text, [this, lines = std::move(lines), at, done = std::move(done)]() mutable {
    SpeakLines(std::move(lines), at + 1, std::move(done));
  });
}

void MapSceneController::RunEncounter(const campaign::MapEncounter& encounter) {
  CentreCamera(encounter.camera);
  if (!isPause) SetPause();
  engine::Handle<engine::Behaviour> self = GetHandle();
  SpeakLines(encounter.lines, 0, [this, self, encounter] {
    if (!self.Get()) return;
    SaveMapCamera();
    campaign::MapRules::StartWar(encounter);
    Host().CloseDialogue();
    ui::SceneLoader::LoadScene(ui::SceneType::ToWar);
  });
}

}  // namespace MapScene
