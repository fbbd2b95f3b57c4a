/*
 * Pairs the game's scene types with the functions that build their screens and hands the pairs to
 * the engine's world, where a scene is then loaded by the name campaign::SceneName gives its type.
 */
#include "main/SceneTable.h"

#include <string>

#include "battle/WarScene.h"
#include "frontend/ContinueScene.h"
#include "frontend/StartScene.h"
#include "frontend/TimeScene.h"
#include "map/MapScene.h"
#include "mod/ModScene.h"
#include "prepare/PrepareScene.h"
#include "prepare/ToWarScene.h"
#include "scenes/IaScene.h"
#include "scenes/SoloScene.h"
#include "scenes/SurrenderScene.h"
#include "scenes/VictoryScene.h"

namespace game {

using campaign::SceneType;

const std::vector<SceneEntry>& GameSceneTable() {
  // Built on the first call and shared by later ones, so the returned reference stays good for the
  // whole run.
  static const std::vector<SceneEntry> table = {
      {SceneType::Start, StartScene::Build},
      {SceneType::Time, TimeScene::Build},
      {SceneType::Continue, ContinueScene::Build},
      {SceneType::IA, IaScene::Build},
      {SceneType::Map, MapScene::Build},
      {SceneType::ToWar, ToWarScene::Build},
      {SceneType::Prepare, PrepareScene::Build},
      {SceneType::War, battle::BuildWarScene},
      {SceneType::Surrender, SurrenderScene::Build},
      {SceneType::Victory, VictoryScene::Build},
      {SceneType::Mod, ModScene::BuildModScene},
      {SceneType::Solo, SoloScene::Build},
  };
  return table;
}

void RegisterGameScenes() {
  // The launcher has no row here; GameRoot::Start registers it apart.
  for (const SceneEntry& entry : GameSceneTable())
    engine::World::Instance().RegisterScene(std::string(campaign::SceneName(entry.type)), entry.build);
}

}  // namespace game
