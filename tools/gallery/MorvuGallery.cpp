/*
 * Gives ruler 0 of the first scenario a sample stock of items and shows it in the item screen.
 * Build loads the data, fills the ruler's Morvus and only then builds the hub and opens the panel,
 * so the screen finds the stock in place. Open also serves the reopen button, while Back serves
 * both the return button and the input listener held by BackAction.
 */
#include "gallery/MorvuGallery.h"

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
#include "ui/common/MorvuPanel.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace gallery {
namespace {

void Open() {
  ui::Misc* misc = ui::Misc::Instance();
  if (misc && misc->morvuPanel) misc->morvuPanel->OpenPanel();
}

// The back action as the map has it: the detail screen first, one layer a press, then the item screen.
void Back() {
  ui::Misc* misc = ui::Misc::Instance();
  if (!misc || ui::Misc::BlocksSceneInput()) return;
  // The detail screen is tested first and ends the press, so the item screen behind it stays open
  // until a later press.
  if (misc->generalPanel && misc->generalPanel->IsInfoOpen()) {
    misc->generalPanel->ClosePanel();
    return;
  }
  // A null panel or one of another type makes the cast null, and the press is ignored.
  auto* items = dynamic_cast<ui::Common::MorvuPanel*>(misc->morvuPanel.Get());
  if (items && items->IsScreenOpen()) items->ClosePanel();
}

class BackAction final : public engine::Behaviour {
 protected:
  void Awake() override { id_ = engine::Input::AddBackListener(Back); }
  void OnDestroy() override { engine::Input::RemoveBackListener(id_); }

 private:
  int id_ = 0;
};

}  // namespace

void MorvuGallery::Register() { engine::World::Instance().RegisterScene(std::string(kSceneName), Build); }

void MorvuGallery::Build(engine::Scene&) {
  engine::Object* cameraObject = engine::Object::Create("GalleryCamera");
  cameraObject->SetTag(engine::Camera::kViewTag);
  cameraObject->AddBehaviour<engine::Camera>()->SetBackgroundColor({0.2f, 0.24f, 0.2f, 1});

  campaign::Controller::Instance().LoadSetup();
  data::Info::Reset();
  data::Info::Instance().CurrentTime = 0;
  data::Info::Instance().GetKingInfo(0);  // the whole first scenario, in a database of its own
  data::Info& info = data::Info::Instance();
  info.GetMorvuInfo(0);
  // Set before PlayerInfo() is asked for, so that the items below go to ruler 0.
  info.PlayerKing = 0;
  data::InfoBean::King& ruler = info.PlayerInfo();
  // Enters the items with 0 first; the next loop then raises every third one.
  for (int i = 0; i < info.MorvuCount(); ++i) ruler.Morvus.TryAdd(i, 0);
  // The value alternates because i steps by 3: item 0 gets 1, item 3 gets 2, item 6 gets 1, item 9
  // gets 2.
  for (int i = 0; i < info.MorvuCount(); i += 3) ruler.Morvus.Set(i, 1 + i % 2);
  ui::SceneLoader::currentScene = ui::SceneType::Map;

  ui::Misc& misc = ui::HubLayout::Build();
  misc.SetReturnBtn(Back);
  engine::Object* canvas = &engine::ui::Widgets::CreateCanvas("GalleryCanvas")->GetObject();
  engine::ui::Button* reopen =
      engine::ui::Widgets::CreateButton(canvas, "OpenButton", {0, 0}, {200, 60}, "物品", {0.45f, 0.3f, 0.18f, 1});
  reopen->onClick.AddListener(Open);
  canvas->AddBehaviour<BackAction>();
  Open();
}

}  // namespace gallery
