// Stand-in of the "War" scene until the real screen replaces it.
#pragma once

#include "ui/scenes/SceneShell.h"

namespace WarScene {

class WarSceneView : public ui::ShellView {};
class WarSceneController : public ui::ShellController {};

}  // namespace WarScene
