#include "ui/scenes/GameScenes.h"

#include <string>

#include "engine/Scene.h"
#include "ui/scenes/ContinueScene.h"
#include "ui/scenes/IaScene.h"
#include "ui/scenes/MapScene.h"
#include "ui/scenes/ModScene.h"
#include "ui/scenes/PrepareScene.h"
#include "ui/scenes/SoloScene.h"
#include "ui/scenes/StartScene.h"
#include "ui/scenes/SurrenderScene.h"
#include "ui/scenes/TimeScene.h"
#include "ui/scenes/ToWarScene.h"
#include "ui/scenes/VictoryScene.h"
#include "ui/scenes/WarScene.h"

namespace ui {
namespace {

template <class Controller, class View>
void Register(SceneType type) {
  engine::World::Instance().RegisterScene(std::string(SceneName(type)),
                                          [type](engine::Scene&) { ShellLayout::Build<Controller, View>(type); });
}

}  // namespace

void RegisterGameScenes() {
  Register<StartScene::StartSceneController, StartScene::StartSceneView>(SceneType::Start);
  Register<TimeScene::TimeSceneController, TimeScene::TimeSceneView>(SceneType::Time);
  Register<ContinueScene::ContinueSceneController, ContinueScene::ContinueSceneView>(SceneType::Continue);
  Register<IaScene::IaSceneController, IaScene::IaSceneView>(SceneType::IA);
  Register<MapScene::MapSceneController, MapScene::MapSceneView>(SceneType::Map);
  Register<ToWarScene::ToWarSceneController, ToWarScene::ToWarSceneView>(SceneType::ToWar);
  Register<PrepareScene::PrepareSceneController, PrepareScene::PrepareSceneView>(SceneType::Prepare);
  Register<WarScene::WarSceneController, WarScene::WarSceneView>(SceneType::War);
  Register<SurrenderScene::SurrenderSceneController, SurrenderScene::SurrenderSceneView>(SceneType::Surrender);
  Register<VictoryScene::VictorySceneController, VictoryScene::VictorySceneView>(SceneType::Victory);
  Register<ModScene::ModSceneController, ModScene::ModSceneView>(SceneType::Mod);
  Register<SoloScene::SoloSceneController, SoloScene::SoloSceneView>(SceneType::Solo);
}

}  // namespace ui
