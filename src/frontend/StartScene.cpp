/*
 * Builds the title scene as an inactive tree, links view, controller and settings dialog through
 * handles, and then activates it. The controller's Start binds the buttons, makes sure the shared
 * hub exists and registers the back handler. New game and continue leave through the scene loader,
 * while settings opens the dialog in place. The hub's return button is shown when that dialog
 * opens and hidden when the back action closes it. The difficulty passes between the stored
 * preference, the campaign controller and the dialog's toggles.
 */
#include "frontend/StartScene.h"

#include <string>

#include "campaign/Controller.h"
#include "campaign/Tournament.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/ads/ADUtilsButton.h"
#include "ui/assets/Sound.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace StartScene {
namespace {

using engine::Color;
using engine::Object;
using engine::ui::Text;
using engine::ui::Widgets;

constexpr Color kGold{1, 0.88f, 0.55f, 1};
constexpr Color kButton{0.45f, 0.25f, 0.2f, 1};

campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }
void Click() { ui::Sound::Instance().SetMouseSound(); }

void ShowReturn(bool on) {
  // The return button belongs to the shared hub, so without a hub or a button this does nothing.
  if (ui::Misc* hub = ui::Misc::Instance())
    if (engine::ui::Button* back = hub->returnBtn.Get()) back->GetObject().SetActive(on);
}

SetupPanel* BuildSetup(Object* parent) {
  Object* panel = MapScene::SetupPanelBase::BuildFrame(parent, "SetupPanel", {620, 470}, "设置");
  auto* setup = panel->AddBehaviour<SetupPanel>();
  // y is the height at which the row after the shared ones goes. The toggles are stored in the
  // order of difficultyStr, which makes the list index the difficulty value.
  float y = MapScene::SetupPanelBase::BuildSharedRows(panel, *setup, 140);
  const auto& names = Ctrl().difficultyStr;
  for (engine::ui::Toggle* t :
       MapScene::SetupPanelBase::BuildToggleRow(panel, "Difficulty", y, "难度", {names[0], names[1], names[2]}, true))
    setup->difficultTogList.emplace_back(t);
  panel->SetActive(false);
  return setup;
}

}  // namespace

// ---- settings

void SetupPanel::OpenPanel() {
  // Set before the base opens the panel, so that SetPanel finds the stored value; a missing key
  // counts as 0, the first toggle.
  Ctrl().difficulty = engine::Preferences::Instance().GetInt("GameDifficulty", 0);
  SetupPanelBase::OpenPanel();
}

void SetupPanel::InitPanel() {
  SetupPanelBase::InitPanel();
  engine::Handle<SetupPanel> self(this);
  for (size_t i = 0; i < difficultTogList.size(); ++i)
    if (engine::ui::Toggle* t = difficultTogList[i].Get()) {
      // Each listener captures its own copy of the index, and does nothing while quiet_ is set.
      int value = static_cast<int>(i);
      t->onValueChanged.AddListener([self, value](bool on) {
        if (SetupPanel* p = self.Get(); p && !p->quiet_) p->OnDifficulty(value, on);
      });
    }
}

void SetupPanel::SetPanel() {
  SetupPanelBase::SetPanel();
  int d = Ctrl().difficulty;
  // A value outside the list, such as 3 with three toggles, leaves the toggles as they are.
  if (d >= 0 && d < static_cast<int>(difficultTogList.size()))
    if (engine::ui::Toggle* t = difficultTogList[static_cast<size_t>(d)].Get()) t->SetIsOn(true);
}

void SetupPanel::OnDifficulty(int value, bool on) {
  // Moving from 0 to 2 can report both 0 off and 2 on; dropping the off report keeps the old value
  // from being stored again.
  if (!on) return;
  Ctrl().difficulty = value;
  Ctrl().SetPlayerPrefInt("GameDifficulty", value);
}

// ---- view and controller

void StartSceneView::Init() {
  // A button whose handle is empty is skipped, and the others are still bound.
  if (engine::ui::Button* b = startBtn.Get())
    b->onClick.AddListener([] {
      Click();
      ui::SceneLoader::LoadScene(ui::SceneType::Time);
    });
  if (engine::ui::Button* b = continueBtn.Get())
    b->onClick.AddListener([] {
      Click();
      ui::SceneLoader::LoadScene(ui::SceneType::Continue);
    });
  engine::Handle<StartSceneView> self(this);
  if (engine::ui::Button* b = setupBtn.Get())
    b->onClick.AddListener([self] {
      ShowReturn(true);
      Click();
      if (StartSceneView* v = self.Get())
        if (SetupPanel* setup = v->setupPanel.Get()) setup->OpenPanel();
    });
  if (engine::ui::Button* b = exitBtn.Get())
    b->onClick.AddListener([self] {
      Click();
      if (StartSceneView* v = self.Get())
        if (StartSceneController* c = v->sceneCtrl.Get()) c->OnAppExit();
    });
}

void StartSceneController::Start() {
  if (StartSceneView* view = sceneView.Get()) view->Init();
  // The hub is built on the first visit of the run and serves every later one.
  if (!ui::Misc::Instance()) ui::HubLayout::Build();
  // Has to follow the hub's creation, since ShowReturn finds the button through the hub. An
  // earlier scene may have left it showing.
  ShowReturn(false);
  engine::Handle<StartSceneController> self(this);
  BindReturnHandler([self] {
    if (StartSceneController* c = self.Get()) c->OnReturn();
  });
  ui::Sound::Instance().SetMusic(Ctrl().startMusic);
  // Whatever tournament an earlier game had going is over.
  campaign::Tournament::Instance().Reset();
}

void StartSceneController::OnReturn() {
  // The hub's block is tested first, so a press it holds back leaves the dialog open.
  if (ui::Misc::BlocksSceneInput()) return;
  StartSceneView* view = sceneView.Get();
  SetupPanel* setup = view ? view->setupPanel.Get() : nullptr;
  if (!setup || !setup->IsOpen()) return;
  setup->ClosePanel();
  ShowReturn(false);
}

void StartSceneController::OnAppExit() {
  if (engine::App* app = engine::App::Current()) app->Quit();
}

void Build(engine::Scene&) {
  Object* root = Object::Create("StartScene");
  // Kept inactive until the handles below are set, because Start goes straight to sceneView and
  // its buttons.
  root->SetActive(false);
  auto* view = root->AddBehaviour<StartSceneView>();
  auto* controller = root->AddBehaviour<StartSceneController>();
  controller->sceneName = "Start";
  controller->sceneView = view;
  view->sceneCtrl = controller;

  engine::ui::Canvas* canvas = Widgets::CreateCanvas("Canvas");
  Object* screen = &canvas->GetObject();
  screen->SetParent(root);
  // The design canvas fitted whole; on a squarish window the title follows the window's width instead.
  screen->AddBehaviour<engine::ui::CanvasScaler>();
  screen->AddBehaviour<ui::IpadAdaptive>();
  Widgets::CreateBackdrop(screen, "Background", {0.09f, 0.07f, 0.06f, 1})->SetRaycastTarget(false);
  if (engine::SpriteRef painting = engine::Assets::FindSprite("Image/TitleBg")) {
    engine::ui::Image* picture = Widgets::CreateImage(screen, "Painting", {}, {1260, 600}, painting);
    picture->GetObject().GetBehaviour<engine::ui::RectTransform>()->StretchToParent();
    // Scenery takes no raycasts, so it cannot swallow a click meant for a button.
    picture->SetRaycastTarget(false);
  } else {
    // Without the title picture: a low sun over two ridges in flat colours.
    Widgets::CreatePanel(screen, "Sky", {0, 120}, {1260, 360}, {0.32f, 0.16f, 0.1f, 1})->SetRaycastTarget(false);
    Widgets::CreatePanel(screen, "Sun", {300, 150}, {140, 140}, {0.85f, 0.45f, 0.2f, 1})->SetRaycastTarget(false);
    Widgets::CreatePanel(screen, "FarRidge", {-200, 10}, {1000, 120}, {0.18f, 0.1f, 0.08f, 1})
        ->SetRaycastTarget(false);
    Widgets::CreatePanel(screen, "NearRidge", {250, -40}, {900, 110}, {0.12f, 0.07f, 0.05f, 1})
        ->SetRaycastTarget(false);
  }
  Text* title = Widgets::CreateText(screen, "Title", {-300, 170}, {520, 120}, "烽烟", 96, kGold);
  title->SetRaycastTarget(false);
  Text* sub = Widgets::CreateText(screen, "Subtitle", {-300, 90}, {520, 40}, "群雄逐鹿，一统天下", 28,
                                  {0.92f, 0.82f, 0.65f, 1});
  sub->SetRaycastTarget(false);

  const char* labels[] = {"新游戏", "继续游戏", "设置", "退出"};
  engine::Handle<engine::ui::Button>* buttons[] = {&view->startBtn, &view->continueBtn, &view->setupBtn,
                                                   &view->exitBtn};
  // Labels and handles share the index i. The centres step down by 62 from -30 to -216, which
  // leaves 10 between buttons 52 high.
  for (int i = 0; i < 4; ++i)
    *buttons[i] = Widgets::CreateButton(screen, std::string("Button") + std::to_string(i),
                                        {0, -30.0f - 62.0f * static_cast<float>(i)}, {260, 52}, labels[i], kButton);
  view->setupPanel = BuildSetup(screen);
  root->SetActive(true);
}

}  // namespace StartScene
