// Stand-in of the "Map" scene until the real screen replaces it.
#pragma once

#include "ui/scenes/SceneShell.h"

namespace MapScene {

class MapSceneView : public ui::ShellView {};
class MapSceneController : public ui::ShellController {};

}  // namespace MapScene
