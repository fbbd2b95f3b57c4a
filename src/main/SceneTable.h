// Which code builds each of the game's scenes.
#pragma once

#include <functional>
#include <vector>

#include "campaign/SceneType.h"
#include "engine/Scene.h"

namespace game {

struct SceneEntry {
  campaign::SceneType type;
  engine::World::SceneBuilder build;
};

// One row per scene, in number order, each naming the builder of its screen.
const std::vector<SceneEntry>& GameSceneTable();

// Registers every row with the running world under the scene's name.
void RegisterGameScenes();

}  // namespace game
