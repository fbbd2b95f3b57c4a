/*
 * Runs the ending as one timed coroutine and hands over to the per-frame update through the state
 * field. Build wires an inactive root and switches it on, Start launches Sequence, and Sequence
 * alone drives music, text and backgrounds while state is -1. Its last act is to set state to 0,
 * from which Update arms the click, takes it once and calls Leave. Leave clears the campaign data
 * before it asks for the title scene.
 */
#include "scenes/VictoryScene.h"

#include "campaign/Controller.h"
#include "campaign/Tournament.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "ui/assets/Sound.h"
#include "ui/base/PlainWidgets.h"
#include "ui/common/DialoguePanel.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace VictoryScene {

std::vector<std::string> VictorySceneController::SortString(const std::string& textStr) {
  // By code points, as the dialogue types; for the game's own texts this is one entry per character.
  return ui::Common::DialoguePanel::SortString(textStr);
}

void VictorySceneController::Start() {
  ui::SceneLoader::currentScene = ui::SceneType::Victory;
  engine::Routines::Start(Sequence(), this);
}

// The view and its widgets are looked up again after each wait, because they may be gone by then.
// A text of 100 characters takes 1 + 100 * 0.15 + 2 + 2 = 20 seconds in all.
engine::Routine VictorySceneController::Sequence() {
  state = -1;
  campaign::Controller& ctrl = campaign::Controller::Instance();
  ui::Sound::Instance().SetMusic(ctrl.endMusic);
  if (VictorySceneView* view = sceneView.Get())
    if (engine::Object* frame = view->endObj.Get()) frame->SetActive(true);
  ShowBackground(0);
  co_await engine::WaitSeconds(kOpeningWait);
  const std::vector<std::string> chars = SortString(data::Info::Instance().Message().Victory);
  const size_t n = chars.size();
  std::string typed;
  for (size_t i = 0; i < n; ++i) {
    // With 7 characters the second background comes with the fourth, at index 3. An empty text
    // never enters the loop, so that background is skipped and the closing steps follow directly.
    if (i == n / 2) ShowBackground(1);
    typed += chars[i];
    if (VictorySceneView* view = sceneView.Get())
      if (engine::ui::Text* text = view->textTmp.Get()) text->SetText(typed);
    co_await engine::WaitSeconds(kCharWait);
  }
  co_await engine::WaitSeconds(kClosingWait);
  ShowBackground(2);
  co_await engine::WaitSeconds(kClosingWait);
  ui::Sound::Instance().SetMusic(ctrl.staffMusic);
  // Set after the last use of ctrl and the music, so a click cannot leave the scene while the
  // sequence still has work to do.
  state = 0;
}

// Does nothing when the view, its image or the sprite index is missing, so the sequence keeps its
// timing without a picture.
void VictorySceneController::ShowBackground(size_t k) {
  VictorySceneView* view = sceneView.Get();
  engine::ui::Image* bg = view ? view->bGImg.Get() : nullptr;
  if (bg && k < bgSprite.size()) bg->SetSprite(bgSprite[k]);
}

void VictorySceneController::Update() {
  // Clicks made while state is -1 are dropped here and not saved up for later.
  if (state == 0) {
    state = 1;  // a click counts from the next frame on
    return;
  }
  if (state != 1 || !engine::Input::GetMouseButtonDown(SDL_BUTTON_LEFT)) return;
  state = 2;  // one click leaves once
  Leave();
}

void VictorySceneController::Leave() {
  ui::Sound::Instance().SetMouseSound();
  // The resets come before LoadScene, so the title scene is requested with the old game already
  // cleared.
  data::Info::Reset();
  // The won game's battle record and tournament go with it, so nothing of it reaches the next game.
  campaign::War::Reset();
  campaign::Tournament::Instance().Reset();
  ui::SceneLoader::LoadScene(ui::SceneType::Start);
}

void Build(engine::Scene&) {
  using engine::ui::Widgets;
  if (!ui::Misc::Instance()) ui::HubLayout::Build();
  engine::Object* root = engine::Object::Create("VictoryScene");
  root->SetActive(false);
  auto* view = root->AddBehaviour<VictorySceneView>();
  auto* controller = root->AddBehaviour<VictorySceneController>();
  controller->sceneName = "Victory";
  controller->sceneView = view;
  // Files are numbered from 1 and the vector from 0, so ShowBackground(2) shows VictoryBg3. The
  // image created below takes front(), which needs this loop to have run.
  for (int k = 1; k <= 3; ++k)
    controller->bgSprite.push_back(engine::Assets::LoadSprite("Image/VictoryBg" + std::to_string(k), 1260, 600));

  engine::ui::Canvas* canvas = Widgets::CreateCanvas("Canvas");
  engine::Object* screen = &canvas->GetObject();
  screen->SetParent(root);
  engine::ui::Image* bg = Widgets::CreateImage(screen, "Background", {}, {1260, 600}, controller->bgSprite.front());
  bg->GetObject().GetBehaviour<engine::ui::RectTransform>()->StretchToParent();
  bg->SetRaycastTarget(false);
  view->bGImg = bg;

  engine::Object* frame = &ui::Plain(screen, "EndObj", {0, -150}, {1100, 220}, {0, 0, 0, 0.6f})->GetObject();
  // Sequence switches the frame on again through endObj when it begins.
  frame->SetActive(false);
  view->endObj = frame;
  engine::ui::Text* text = ui::Label(frame, "Text", {0, 0}, {1040, 190}, "", 26, {1, 0.95f, 0.8f, 1},
                                     engine::ui::Text::Alignment::UpperLeft);
  text->SetWrap(true);
  view->textTmp = text;
  root->SetActive(true);
}

}  // namespace VictoryScene
