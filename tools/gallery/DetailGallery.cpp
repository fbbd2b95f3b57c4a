/*
 * Sets up the first scenario's data, builds the UI hub on top of it and lets the user page through
 * the scenario's generals in the detail screen. Build prepares the data before any UI exists, then
 * OpenAt opens the screen and hands it two browse actions. All of them work on one Browse
 * position, so reopening the screen returns to the general last shown. Back is reached both from
 * the return button and from the input listener that BackAction holds.
 */
#include "gallery/DetailGallery.h"

#include <memory>
#include <string>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace gallery {
namespace {

// The position in the scenario's general table, shared by the browse actions and the reopen button.
struct Browse {
  // Zero-based; the browse actions test the bound before they step, so it stays below
  // GeneralCount().
  int at = 0;
};

void OpenAt(const std::shared_ptr<Browse>& browse) {
  ui::Misc* misc = ui::Misc::Instance();
  if (!misc || !misc->generalPanel) return;
  ui::GeneralScreen& screen = *misc->generalPanel;
  const int count = data::Info::Instance().GeneralCount();
  if (count == 0) return;
  screen.OpenPanel(browse->at);
  screen.SetButton(
      [browse] {
        // The hub is looked up again at each press, as the panel may be gone by then. At 3 the
        // decrement comes first and general 2 is shown; at 0 nothing happens.
        ui::Misc* m = ui::Misc::Instance();
        if (m && m->generalPanel && browse->at > 0) m->generalPanel->RefreshPanel(--browse->at);
      },
      [browse] {
        ui::Misc* m = ui::Misc::Instance();
        // With 10 generals, position 8 still moves to 9, but at 9 the test 9 + 1 < 10 fails and
        // the press does nothing.
        if (m && m->generalPanel && browse->at + 1 < data::Info::Instance().GeneralCount())
          m->generalPanel->RefreshPanel(++browse->at);
      });
}

// The back action of a scene that shows the screen: one layer per press.
void Back() {
  ui::Misc* misc = ui::Misc::Instance();
  if (!misc || !misc->generalPanel || ui::Misc::BlocksSceneInput()) return;
  if (misc->generalPanel->IsInfoOpen()) misc->generalPanel->ClosePanel();
}

// Holds the back action while the gallery's scene lives.
class BackAction final : public engine::Behaviour {
 protected:
  void Awake() override { id_ = engine::Input::AddBackListener(Back); }
  // Without this removal the input system would go on calling Back after the scene is gone.
  void OnDestroy() override { engine::Input::RemoveBackListener(id_); }

 private:
  int id_ = 0;
};

}  // namespace

void DetailGallery::Register() { engine::World::Instance().RegisterScene(std::string(kSceneName), Build); }

void DetailGallery::Build(engine::Scene&) {
  engine::Object* cameraObject = engine::Object::Create("GalleryCamera");
  cameraObject->SetTag(engine::Camera::kViewTag);
  cameraObject->AddBehaviour<engine::Camera>()->SetBackgroundColor({0.2f, 0.24f, 0.2f, 1});

  campaign::Controller::Instance().LoadSetup();
  data::Info::Reset();
  data::Info::Instance().CurrentTime = 0;
  data::Info::Instance().GetKingInfo(0);  // the whole first scenario
  data::Info::Instance().GetMorvuInfo(0);
  ui::SceneLoader::currentScene = ui::SceneType::Map;

  ui::Misc& misc = ui::HubLayout::Build();
  // Shared ownership, because the button's listener outlives this function.
  auto browse = std::make_shared<Browse>();
  misc.SetReturnBtn(Back);
  engine::Object* canvas = &engine::ui::Widgets::CreateCanvas("GalleryCanvas")->GetObject();
  engine::ui::Button* reopen =
      engine::ui::Widgets::CreateButton(canvas, "OpenButton", {0, 0}, {200, 60}, "查看武将", {0.45f, 0.3f, 0.18f, 1});
  reopen->onClick.AddListener([browse] { OpenAt(browse); });
  canvas->AddBehaviour<BackAction>();
  OpenAt(browse);
}

}  // namespace gallery
