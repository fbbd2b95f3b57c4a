// The War scene in code: the camera over the field, the background under it, the two general templates, the
// holders of the generals, arrows and avoidance agents, and the HUD.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "battle/BG.h"
#include "battle/GeneralItem.h"
#include "battle/WarHud.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "campaign/War.h"
#include "crowd/CrowdController.h"
#include "crowd/CrowdSimulator.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/ContactShape.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "formations/Formation.h"
#include "ui/anim/MagicAnimator.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/FaceLoader.h"

namespace battle {
namespace {

using engine::Object;
using engine::Vec3;
using engine::ui::Widgets;

// The art is drawn at 64 pixels a world unit.
constexpr float kPixelsPerUnit = 64;
// Where the background layers stand in front of the camera: distance along the view, the centre's height on
// the screen and the picture's height (world units), and the draw order among themselves. The back, middle
// and front layers share the back layer's place (the parallax moves them only in x): their pictures are
// drawn with transparent parts, and the placeholders nest in shrinking bands. The ground lies under the
// generals' feet.
struct LayerPlace {
  const char* name;
  float depth;
  float lift;
  float height;
  int order;
};
constexpr LayerPlace kBack{"Back", 40, 3.2f, 6.2f, 0};
constexpr LayerPlace kMiddle{"Middle", 40, 3.2f, 4.4f, 1};
constexpr LayerPlace kFront{"Front", 40, 3.2f, 2.6f, 2};
constexpr LayerPlace kGround{"Ground", 12, -2.4f, 5.0f, 3};
constexpr int kBackgroundSortingLayer = -1;
// Layer pictures are 640 x 320 pixels at 100 a unit; stretched across the view and the parallax.
constexpr float kLayerWidthScale = 3.4f;
constexpr float kLayerPictureHeight = 3.2f;

engine::SpriteRenderer* MakeLayer(Object* bg, const engine::Camera& camera, const LayerPlace& place) {
  Object* layer = Object::Create(place.name, bg);
  Vec3 f = camera.forward();
  Vec3 u = camera.up();
  layer->SetLocalPosition({0, f.y * place.depth + u.y * place.lift, f.z * place.depth + u.z * place.lift});
  layer->SetLocalScale({kLayerWidthScale, place.height / kLayerPictureHeight, 1});
  auto* r = layer->AddBehaviour<engine::SpriteRenderer>();
  r->SetSortingLayer(kBackgroundSortingLayer);
  r->SetSortingOrder(place.order);
  return r;
}

template <class Animator>
Object* MakeFigureLayer(Object* figure, const char* name, int order) {
  Object* layer = Object::Create(name, figure);
  auto* r = layer->AddBehaviour<engine::SpriteRenderer>();
  r->SetSortingOrder(order);
  layer->AddBehaviour<Animator>();
  return layer;
}

Object* MakeGeneralTemplate(Object* parent, const char* name, const std::string& tag) {
  Object* root = Object::Create(name, parent);
  root->SetActive(false);
  root->SetTag(tag);
  root->AddBehaviour<WarScene::GeneralItem>();
  auto* shape = root->AddBehaviour<engine::ContactShape>();
  shape->SetCapsule(WarScene::GeneralItem::kCapsuleRadius, WarScene::GeneralItem::kCapsuleLength);
  // The upright capsule stands from the ground (his origin) up to its length.
  shape->SetHeight(0, WarScene::GeneralItem::kCapsuleLength);
  root->AddBehaviour<Crowd::CrowdController>()->UseGeneralSettings();
  Object* figure = Object::Create("Figure", root);
  MakeFigureLayer<ui::HorseAnimator>(figure, "Horse", 0);
  MakeFigureLayer<ui::BodyAnimator>(figure, "Body", 1);
  MakeFigureLayer<ui::WeaponAnimator>(figure, "Weapon", 2);
  Object* fire = Object::Create("Fire", root);
  fire->AddBehaviour<engine::SpriteRenderer>()->SetSortingOrder(3);
  fire->AddBehaviour<ui::MagicAnimator>();
  fire->SetActive(false);
  return root;
}

// The full-figure paintings of the two fighting generals, where the art has one (no stand-in).
std::vector<WarScene::DialoguePanel::Painting> LoadPaintings() {
  std::vector<WarScene::DialoguePanel::Painting> list;
  const campaign::War& war = campaign::War::Instance();
  for (const data::InfoBean::General* g : {war.leftGeneral, war.rightGeneral}) {
    if (!g || g->Name.empty()) continue;
    std::string key = ui::Bundle::PictureKey("Painting/" + g->Name);
    if (!engine::Assets::IsSafeKey(key)) continue;
    if (engine::SpriteRef picture = ui::Bundle::Store().LoadPicture(key)) list.push_back({g->Name, picture});
  }
  return list;
}

}  // namespace

void BuildWarScene(engine::Scene&) {
  const campaign::War& war = campaign::War::Instance();
  Object* root = Object::Create("WarScene");
  root->SetActive(false);
  auto* view = root->AddBehaviour<WarScene::WarSceneView>();
  auto* ctrl = root->AddBehaviour<WarScene::WarSceneController>();
  ctrl->sceneName = "War";
  ctrl->sceneView = view;
  view->sceneCtrl = ctrl;
  ctrl->skillCtrl = MakeSkillHost();

  // The camera looks down at the field from behind the near edge.
  Object* cameraObj = Object::Create("WarCamera");
  cameraObj->SetTag(engine::Camera::kViewTag);
  cameraObj->SetLocalPosition(ctrl->defaultCameraPos);
  auto* camera = cameraObj->AddBehaviour<engine::Camera>();
  // Pitched so that the view passes through the field's centre line at the origin.
  camera->SetPitch(std::atan2(ctrl->defaultCameraPos.y, -ctrl->defaultCameraPos.z) * 180.0f / 3.14159265f);
  camera->SetOrthographicSize(camera->pixelHeight() / (2 * kPixelsPerUnit));
  camera->SetBackgroundColor({0.1f, 0.1f, 0.12f, 1});
  ctrl->warCamera = camera;

  // The background travels with the camera; its layers shift a little against it.
  Object* bgObj = Object::Create("BG", cameraObj);
  auto* bg = bgObj->AddBehaviour<WarScene::BG>();
  bg->sceneCtrl = ctrl;
  bg->warCamera = camera;
  bg->bgSprite = MakeLayer(bgObj, *camera, kBack);
  bg->mgSprite = MakeLayer(bgObj, *camera, kMiddle);
  bg->fgSprite = MakeLayer(bgObj, *camera, kFront);
  bg->gdSprite = MakeLayer(bgObj, *camera, kGround);
  ctrl->Bg = bg;

  Object* crowd = Object::Create("Crowd");
  crowd->AddBehaviour<Crowd::CrowdSimulator>();
  ctrl->majorTran = Object::Create("Major");
  ctrl->arrowTran = Object::Create("Arrows");
  ctrl->leftTemplate = MakeGeneralTemplate(root, "LeftGeneralTemplate", war.leftGeneralTag);
  ctrl->rightTemplate = MakeGeneralTemplate(root, "RightGeneralTemplate", war.rightGeneralTag);

  // The HUD: the status panels, mini-map and clock on top, the menus in the middle, the dialogue at the bottom
  // (over the menus).
  engine::ui::Canvas* canvas = Widgets::CreateCanvas("WarCanvas", 10);
  Object* canvasObj = &canvas->GetObject();
  BuildHud(canvasObj, *view, *ctrl, *camera);
  engine::ui::Image* dialogueBack =
      Widgets::CreatePanel(canvasObj, "DialoguePanel", {0, -210}, {1000, 150}, {0.05f, 0.05f, 0.1f, 0.85f});
  auto* dialogue = dialogueBack->GetObject().AddBehaviour<WarScene::DialoguePanel>();
  dialogueBack->GetObject().SetActive(false);
  dialogue->nameText = Widgets::CreateText(&dialogue->GetObject(), "Name", {-380, 45}, {200, 40}, "", 26,
                                           engine::Color::White(), engine::ui::Text::Alignment::MiddleLeft);
  dialogue->textTmp = Widgets::CreateText(&dialogue->GetObject(), "Text", {0, -15}, {960, 90}, "", 24,
                                          engine::Color::White(), engine::ui::Text::Alignment::UpperLeft);
  // The whole panel is the advance button: the texts over it let the pointer through.
  dialogue->nameText->SetRaycastTarget(false);
  dialogue->textTmp->SetRaycastTarget(false);
  dialogue->nextBtn = Widgets::CreateButton(&dialogue->GetObject(), "Next", {0, 0}, {1000, 150}, "", {0, 0, 0, 0});
  dialogue->nextBtn->GetObject().SetSiblingIndex(0);
  engine::ui::Image* face = Widgets::CreateImage(&dialogue->GetObject(), "Portrait", {-565, 0}, {120, 144}, nullptr);
  face->SetRaycastTarget(false);
  dialogue->portrait = face->GetObject().AddBehaviour<ui::Loader::FaceLoader>();
  for (auto [slot, name, x] : {std::tuple{&dialogue->leftPainting, "LeftPainting", -460.0f},
                               std::tuple{&dialogue->rightPainting, "RightPainting", 460.0f}}) {
    engine::ui::Image* image = Widgets::CreateImage(&dialogue->GetObject(), name, {x, 290}, {280, 420}, nullptr);
    image->SetRaycastTarget(false);
    image->GetObject().SetSiblingIndex(0);
    image->GetObject().SetActive(false);
    *slot = image;
  }
  if (campaign::Controller::Instance().faceNew == 1) dialogue->painting = LoadPaintings();
  view->dialoguePanel = dialogue;

  root->SetActive(true);
}

}  // namespace battle
