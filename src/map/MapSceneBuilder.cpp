// The Map scene in code: the camera over the map, the world-space canvas with the map picture, the city
// markers and the army and band markers, and the overlay canvas with the calendar and the panels.
#include <string>
#include <utility>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "map/ArmyPanels.h"
#include "map/CityPanels.h"
#include "map/ExpeditionPanel.h"
#include "map/MapArt.h"
#include "map/MapScene.h"
#include "map/SetupPanel.h"
#include "ui/anim/FrameAnimator.h"

namespace MapScene {
namespace {

using engine::Color;
using engine::Object;
using engine::ui::Widgets;

constexpr Color kPanelColor{0.12f, 0.09f, 0.06f, 0.92f};
constexpr Color kButtonColor{0.45f, 0.28f, 0.14f, 1};
constexpr Color kGold{1, 0.86f, 0.55f, 1};

// Playback starts before any frames are set; they are handed over afterwards, as CreateBossMarker
// does. The animator sits on the image's own object, so hiding that object hides the picture too.
ui::FrameAnimator* Animated(engine::ui::Image* image, float rate) {
  auto* anim = image->GetObject().AddBehaviour<ui::FrameAnimator>();
  anim->SetLoop(true);
  anim->SetFramerate(rate);
  anim->Play();
  return anim;
}

// Starts with no sprite and takes no pointer hits, so the bodies, flags and camps made here do not
// block the transparent buttons of their markers.
engine::ui::Image* Picture(Object* parent, const char* name, engine::Vec2 at, engine::Vec2 size) {
  engine::ui::Image* image = Widgets::CreateImage(parent, name, at, size, nullptr);
  image->SetRaycastTarget(false);
  return image;
}

// The bar lets pointer hits through. Its text starts empty, and TimeItem::LateUpdate fills it once
// the date text differs from what was last shown.
void BuildTimeItem(Object* canvas, MapSceneView& view) {
  engine::ui::Image* back = Widgets::CreatePanel(canvas, "TimeItem", {-500, 272}, {250, 40}, kPanelColor);
  back->SetRaycastTarget(false);
  Picture(&back->GetObject(), "Edge", {0, -18}, {250, 3})->SetColor(kGold);
  auto* item = back->GetObject().AddBehaviour<TimeItem>();
  item->timeTmp = Widgets::CreateText(&back->GetObject(), "TimeTmp", {0, 1}, {240, 34}, "", 20, kGold);
  view.timeItem = item;
}

void BuildMenu(Object* canvas, MapSceneView& view) {
  Object* root = &Widgets::CreateRect(canvas, "MenuPanel", {0, 0}, {1260, 600})->GetObject();
  Widgets::CreateBackdrop(root, "Blank", {0, 0, 0, 0.35f});
  auto* menu = root->AddBehaviour<MenuPanel>();
  menu->sceneView = &view;
  engine::ui::Image* box = Widgets::CreatePanel(root, "MenuObj", {0, 0}, {280, 470}, kPanelColor);
  menu->menuObj = &box->GetObject();
  Widgets::CreateText(&box->GetObject(), "Caption", {0, 205}, {260, 40}, "主菜单", 28, kGold);
  for (int i = 0; i < MenuPanel::kEntries; ++i) {
    // Rows step down by 56, so 46-high buttons keep a gap of 10: the first centres are 150, 94 and
    // 38. The box ends at -235, which leaves room for seven rows; the seventh is centred at -186,
    // while an eighth at -242 would fall outside.
    float y = 150 - static_cast<float>(i) * 56;
    menu->menuBtnList[static_cast<size_t>(i)] =
        Widgets::CreateButton(&box->GetObject(), "MenuBtn" + std::to_string(i), {0, y}, {220, 46},
                              MenuPanel::kLabels[static_cast<size_t>(i)], kButtonColor);
  }
  // The question is a sibling of the menu box, not its child, so either can be hidden while the
  // other stays up.
  engine::ui::Image* confirm = Widgets::CreatePanel(root, "ButtonObj", {0, 0}, {380, 170}, {0.2f, 0.1f, 0.06f, 0.97f});
  Widgets::CreateText(&confirm->GetObject(), "Question", {0, 40}, {360, 40}, "不保存，返回标题画面？", 24, kGold);
  menu->sureBtn = Widgets::CreateButton(&confirm->GetObject(), "SureBtn", {-80, -35}, {130, 46}, "确定", kButtonColor);
  menu->cancelBtn =
      Widgets::CreateButton(&confirm->GetObject(), "CancelBtn", {80, -35}, {130, 46}, "取消", kButtonColor);
  // Hidden separately from the root, so that switching the root on shows the menu without the
  // question.
  confirm->GetObject().SetActive(false);
  menu->buttonObj = &confirm->GetObject();
  root->SetActive(false);
  view.menuPanel = menu;
}

void BuildTargets(Object* canvas, MapSceneView& view) {
  Object* root = &Widgets::CreateRect(canvas, "TargetPanel", {0, 0}, {1260, 600})->GetObject();
  auto* panel = root->AddBehaviour<TargetPanel>();
  panel->sceneView = &view;
  engine::ui::Image* blank = Widgets::CreateBackdrop(root, "BlankObj", {0, 0, 0, 0.3f});
  panel->blankObj = &blank->GetObject();
  // Eight rows in view; more candidates scroll.
  constexpr int kRowsInView = 8;
  constexpr float kRowHeight = 38, kSpacing = 6;
  // Eight rows of 38 plus 6 make 352, and the 76 added next gives a box of 428. Centred at -28,
  // the list spans 148 down to -204 between box edges at 214 and -214, which leaves 66 above for
  // the caption and 10 below. Changing the 76 or the -28 shifts those margins.
  const float listHeight = kRowsInView * (kRowHeight + kSpacing);
  const float height = 76 + listHeight;
  engine::ui::Image* box = Widgets::CreatePanel(root, "TargetListPanel", {0, 0}, {300, height}, kPanelColor);
  Object* boxObj = &box->GetObject();
  Widgets::CreateText(boxObj, "Caption", {0, height / 2 - 25}, {280, 36}, "选择目标", 24, kGold);
  auto* listPanel = boxObj->AddBehaviour<TargetListPanel>();
  listPanel->targetPanel = panel;
  engine::ui::ListView* list =
      Widgets::CreateListView(boxObj, "List", {0, -28}, {280, listHeight}, kRowHeight);
  list->SetSpacing(kSpacing);
  // The row template gets its behaviour and its blank button before the list is handed to the
  // panel, so rows made from it have both.
  Object* row = list->rowTemplate();
  row->AddBehaviour<MapTargetScrollItem>();
  Widgets::CreateButton(row, "Button", {0, 0}, {260, kRowHeight}, "", kButtonColor);
  listPanel->scrollViewV = list;
  // Box and root are switched off separately: showing the root alone brings up the backdrop
  // without the list.
  boxObj->SetActive(false);
  panel->targetListPanel = listPanel;
  root->SetActive(false);
  view.targetPanel = panel;
}

}  // namespace

// Returns a bare marker: body and flag have no frames yet and the flag letter is blank, so they
// still have to be filled for a particular army. The result is null when the army holder is gone,
// and callers must check for that.
ArmyItem* MapSceneController::CreateArmyMarker() {
  Object* parent = armyRoot.Get();
  if (!parent) return nullptr;
  Object* root = Object::Create("Army", parent);
  root->AddBehaviour<engine::ui::RectTransform>()->SetSize({40, 40});
  auto* item = root->AddBehaviour<ArmyItem>();
  // The body hangs under its own Figure object, so it can be moved or turned without the flag,
  // which hangs from the marker's root.
  Object* figure = &Widgets::CreateRect(root, "Figure", {0, 8}, {36, 36})->GetObject();
  item->figure = figure;
  item->armyAnimator = Animated(Picture(figure, "Body", {0, 0}, {36, 36}), 8);
  engine::ui::Image* flag = Picture(root, "Flag", {3, 32}, {18, 22});
  item->flagObj = &flag->GetObject();
  item->flagAnimator = Animated(flag, 6);
  item->flagTmp = Widgets::CreateText(&flag->GetObject(), "FlagTmp", {2, 3}, {16, 16}, "", 10);
  // Alpha 0 keeps the button unseen while it takes the taps. It spans -10 to 30 in height,
  // covering the figure (-10 to 26) and the lower part of the flag (21 to 43).
  item->button = Widgets::CreateButton(root, "Button", {0, 10}, {36, 40}, "", {1, 1, 1, 0});
  return item;
}

// Unlike an army's marker, this one has its flag frames and letter on return, because they are the
// same for each band. It too is null when the holder is gone.
BossItem* MapSceneController::CreateBossMarker() {
  Object* parent = armyRoot.Get();
  if (!parent) return nullptr;
  Object* root = Object::Create("Boss", parent);
  root->AddBehaviour<engine::ui::RectTransform>()->SetSize({40, 40});
  auto* item = root->AddBehaviour<BossItem>();
  engine::ui::Image* camp = Picture(root, "Camp", {0, 0}, {30, 18});
  camp->SetColor({0.3f, 0.12f, 0.1f, 0.9f});
  engine::ui::Image* flag = Picture(root, "Flag", {0, 20}, {24, 30});
  item->flagAnimator = Animated(flag, 6);
  // Kept in a local because the first frame is needed twice: front() has to be read before the
  // list is moved into the animator, and it needs a list that is not empty.
  ui::FrameList flagFrames =
      MapArt::FlagFrames({"Troop/FLAGBOSS01", "Troop/FLAGBOSS02", "Troop/FLAGBOSS03", "Troop/FLAGBOSS04"});
  flag->SetSprite(flagFrames.front());  // shown at once, not from the flag's first wave (the map may be paused)
  item->flagAnimator->SetFrames(std::move(flagFrames));
  Widgets::CreateText(&flag->GetObject(), "FlagTmp", {3, 4}, {20, 20}, "贼", 12)
      ->GetObject()
      .SetLocalScale({kFlagLetterScale, kFlagLetterScale, kFlagLetterScale});
  item->button = Widgets::CreateButton(root, "Button", {0, 10}, {36, 40}, "", {1, 1, 1, 0});
  return item;
}

void Build(engine::Scene&) {
  // Has to come first: the camera size and the map size used below are read from the campaign
  // state.
  EnsureCampaign();
  campaign::Controller& ctrl = campaign::Controller::Instance();
  Object* root = Object::Create("MapScene");
  // The controller's object stays inactive until the last step, so it does not run while its
  // camera, map and panels are still unset. The camera and both canvases are separate top-level
  // objects and are not covered by this switch.
  root->SetActive(false);
  auto* view = root->AddBehaviour<MapSceneView>();
  auto* controller = root->AddBehaviour<MapSceneController>();
  controller->sceneName = "Map";
  controller->sceneView = view;
  view->sceneCtrl = controller;

  Object* cameraObj = Object::Create("MapCamera");
  cameraObj->SetTag(engine::Camera::kViewTag);
  cameraObj->SetLocalPosition({0, 0, -10});
  auto* camera = cameraObj->AddBehaviour<engine::Camera>();
  camera->SetOrthographicSize(static_cast<float>(ctrl.MapCameraSize));
  camera->SetBackgroundColor({0.1f, 0.08f, 0.05f, 1});
  controller->mapCamera = camera;

  // The world: the map picture at one pixel a map unit, the cities over it, the armies over them.
  engine::ui::Canvas* world = Widgets::CreateCanvas("MapCanvas");
  world->SetRenderMode(engine::ui::Canvas::RenderMode::WorldSpace);
  world->SetWorldCamera(camera);
  Object* worldObj = &world->GetObject();
  worldObj->SetLocalPosition({0, 0, 10});  // in front of the camera, which stands at z = 0
  // The same size lookup as MapSizeNow in the map view, so the canvas and the picture agree for
  // the current CurrentTime.
  worldObj->GetBehaviour<engine::ui::RectTransform>()->SetSize(ctrl.MapSizeOf(data::Info::Instance().CurrentTime));
  // The 2 by 2 size is a placeholder for this object and its picture; Map2D::Init gives both the
  // real map size.
  Object* mapObj = &Widgets::CreateRect(worldObj, "Map2D", {0, 0}, {2, 2})->GetObject();
  auto* map = mapObj->AddBehaviour<Map2D>();
  map->mapImg = Picture(mapObj, "MapImg", {0, 0}, {2, 2});
  map->cityRoot = &Widgets::CreateRect(worldObj, "Cities", {0, 0}, {2, 2})->GetObject();
  controller->map2D = map;
  controller->armyRoot = &Widgets::CreateRect(worldObj, "Armies", {0, 0}, {2, 2})->GetObject();

  // The screen: the calendar in the top left, the panels over everything.
  engine::ui::Canvas* overlay = Widgets::CreateCanvas("MapUi", 5);
  Object* overlayObj = &overlay->GetObject();
  // The calendar is built first so that the panels made after it lie over it. The builders store
  // their panels in the view, which must be done before the controller starts using it.
  BuildTimeItem(overlayObj, *view);
  BuildTargets(overlayObj, *view);
  BuildCityPanels(overlayObj, *view);
  CityMenu::BuildExpedition(overlayObj, *view);
  BuildArmyPanels(overlayObj, *view);
  BuildMenu(overlayObj, *view);
  view->setupPanel = SetupPanel::Build(overlayObj);
  // Army sprites are filled before the root is switched on, so they are ready when the controller
  // begins to make markers.
  MapArt::FillArmySprites();
  root->SetActive(true);
}

}  // namespace MapScene
