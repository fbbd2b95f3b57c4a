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

// One row per scene, in number order. A scene whose real screen has not been written yet is built by its
// stand-in; when the screen lands, its row names the screen's builder instead and the stand-in goes.
const std::vector<SceneEntry>& GameSceneTable();

// Registers every row with the running world under the scene's name.
void RegisterGameScenes();

}  // namespace game
