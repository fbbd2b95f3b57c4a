#include "frontend/LaunchScene.h"

#include "campaign/Controller.h"
#include "engine/Object.h"
#include "frontend/GameMain.h"
#include "ui/ads/ADUtils.h"
#include "ui/hub/SceneLoader.h"

namespace frontend {

void Launch::Create() {
  campaign::Controller::Instance().LoadSetup();
  CheckSetup();
  SetResolution();
}

void Launch::CheckSetup() {
  // Every missing key is written with its default, then every key is read back.
  campaign::Controller::Instance().LoadPreferences();
}

void Launch::SetResolution() {
  // The desktop window as the player last left it; multi-touch has nothing to do here.
  campaign::Controller::Instance().SetFullScreen();
}

void Launch::Build(engine::Scene&) {
  if (!GameMain::Instance()) GameMain::Create();
  if (!ui::ADUtils::Instance()) ui::ADUtils::Create();
  engine::Object* object = engine::Object::Create("Launch");
  object->AddBehaviour<Launch>();
}

void Launch::Update() {
  if (framesWaited >= kWaitFrames) return;
  if (++framesWaited == kWaitFrames) ui::SceneLoader::LoadScene(ui::SceneType::Start);
}

}  // namespace frontend
