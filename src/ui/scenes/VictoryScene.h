// Stand-in of the "Victory" scene until the real screen replaces it.
#pragma once

#include "ui/scenes/SceneShell.h"

namespace VictoryScene {

class VictorySceneView : public ui::ShellView {};
class VictorySceneController : public ui::ShellController {};

}  // namespace VictoryScene
