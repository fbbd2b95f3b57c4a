/*
 * Builds the continue screen and handles its input. Build wires view, controller and slot layout
 * together under one root; the controller's Start then calls Init, which binds the callbacks. A
 * click on a row stores its index and shows the confirm group, and the sure button loads that
 * index.
 */
#include "frontend/ContinueScene.h"

#include "campaign/Controller.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "saves/Record.h"
#include "saves/RecordPanels.h"
#include "saves/SlotLayout.h"
#include "ui/assets/Sound.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace ContinueScene {

using engine::Object;

void ContinueSceneView::Init() {
  // The callbacks hold a handle instead of this, so one that fires after the view is gone finds
  // null and does nothing.
  engine::Handle<ContinueSceneView> self(this);
  if (engine::ui::Button* sure = sureBtn.Get())
    sure->onClick.AddListener([self] {
      if (ContinueSceneView* v = self.Get()) v->OnSureBtn();
    });
  if (engine::ui::Button* cancel = cancelBtn.Get())
    cancel->onClick.AddListener([self] {
      if (ContinueSceneView* v = self.Get()) v->HideConfirm();
    });
  for (size_t i = 0; i < recordItemList.size(); ++i)
    if (saves::RecordItem* row = recordItemList[i].Get()) {
      row->handle = [self](int idx) {
        if (ContinueSceneView* v = self.Get()) v->OnSelectRecord(idx);
      };
      row->SetRecord(static_cast<int>(i), false);
    }
}

void ContinueSceneView::OnSelectRecord(int idx) {
  currentIdx = idx;
  if (Object* group = buttonObj.Get()) group->SetActive(true);
}

bool ContinueSceneView::ConfirmShown() const {
  const Object* group = buttonObj.Get();
  // Looks at the group's own switch, not its parents'; a missing group counts as hidden.
  return group && group->activeSelf();
}

void ContinueSceneView::HideConfirm() {
  if (Object* group = buttonObj.Get()) group->SetActive(false);
}

void ContinueSceneView::OnSureBtn() {
  // The index is -1 until a row has been clicked, so there is nothing to load before that.
  if (campaign::Controller::Instance().ButtonBan || currentIdx < 0) return;
  // Hidden before the load, so after a refusal the player is back at the rows and has to pick
  // again to see the buttons.
  HideConfirm();
  saves::RecordResult loaded = saves::Record::Instance().LoadRecord(currentIdx, saves::Common::OpenSavedScene);
  if (!loaded) saves::TellPlayer("读档失败：" + loaded.message);
}

void ContinueSceneController::Start() {
  if (ContinueSceneView* view = sceneView.Get()) view->Init();
  engine::Handle<ContinueSceneController> self(this);
  BindReturnHandler([self] {
    if (ContinueSceneController* c = self.Get()) c->OnReturn();
  });
  ui::Sound::Instance().SetMusic(campaign::Controller::Instance().timeMusic);
}

void ContinueSceneController::OnReturn() {
  if (ui::Misc::BlocksSceneInput()) return;
  ContinueSceneView* view = sceneView.Get();
  // Back undoes one step at a time: with the confirm group open it only closes that, and the next
  // back action leaves.
  if (view && view->ConfirmShown()) {
    view->HideConfirm();
    return;
  }
  ui::SceneLoader::LoadScene(ui::SceneType::Start);
}

void Build(engine::Scene&) {
  // Reached from the title, the common hub exists; a scene opened on its own builds it first.
  if (!ui::Misc::Instance()) ui::HubLayout::Build();
  Object* root = Object::Create("ContinueScene");
  // Stays inactive until the end of Build, by which time the handles that Start and Init read are
  // filled.
  root->SetActive(false);
  auto* view = root->AddBehaviour<ContinueSceneView>();
  auto* controller = root->AddBehaviour<ContinueSceneController>();
  controller->sceneName = "Continue";
  controller->sceneView = view;
  view->sceneCtrl = controller;

  engine::ui::Canvas* canvas = engine::ui::Widgets::CreateCanvas("Canvas");
  Object* screen = &canvas->GetObject();
  // CreateCanvas makes a root object; moving it under the scene's root lets the single SetActive
  // call at the end switch everything.
  screen->SetParent(root);
  // Only a coloured backing here, so it gives up the pointer blocking a backdrop normally has.
  engine::ui::Widgets::CreateBackdrop(screen, "Background", {0.09f, 0.07f, 0.06f, 1})->SetRaycastTarget(false);
  saves::SlotLayout layout;
  saves::SlotLayout::Build(screen, "RecordPanel", "继续游戏", layout);
  if (ui::Misc* hub = ui::Misc::Instance())
    if (engine::ui::Image* background = layout.background.Get()) hub->SetUiTexBg(*background);
  view->recordItemList = layout.rows;
  view->buttonObj = layout.buttonObj;
  view->sureBtn = layout.sureBtn;
  view->cancelBtn = layout.cancelBtn;
  root->SetActive(true);
}

}  // namespace ContinueScene
