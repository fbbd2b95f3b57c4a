#include "ui/scenes/GameScenes.h"

#include <string>
#include <utility>

#include "engine/Scene.h"

namespace ui {

engine::World::SceneBuilder StandInScene(SceneType type) {
  switch (type) {
    case SceneType::Start:      // the title, of the app library
    case SceneType::Time:       // the new-game screen, of the app library
    case SceneType::Continue:   // the continue screen, of the app library
    case SceneType::IA:         // internal affairs, of the between-battle scenes
    case SceneType::War:        // the battle scene of its own library
    case SceneType::Map:        // the strategy map, of its own library
    case SceneType::ToWar:      // the battle front, of the preparation library
    case SceneType::Prepare:    // the pre-battle screen, of the preparation library
    case SceneType::Surrender:  // the captives, of the between-battle scenes
    case SceneType::Mod:        // the mod editor, of its own library
    case SceneType::Victory:    // the ending, of the between-battle scenes
    case SceneType::Solo:       // the tournament, of the between-battle scenes
    case SceneType::None: break;
  }
  return nullptr;
}

void RegisterGameScenes() {
  for (SceneType type : kAllScenes)
    if (engine::World::SceneBuilder build = StandInScene(type))
      engine::World::Instance().RegisterScene(std::string(SceneName(type)), std::move(build));
}

}  // namespace ui
