// The stand-ins of the game's twelve scenes, until each real screen replaces its own.
#pragma once

#include "engine/Scene.h"
#include "ui/hub/SceneLoader.h"

namespace ui {

// The builder of a scene's stand-in: a caption and a button to every scene it opens, with the controller and
// view classes the real screen will have; none for a scene whose real screen has replaced its stand-in.
engine::World::SceneBuilder StandInScene(SceneType type);

// Registers the stand-in of every scene that still has one with the running world (each app registers them anew). The
// game registers its scenes through its root, which uses these builders where no real screen exists yet.
void RegisterGameScenes();

}  // namespace ui
