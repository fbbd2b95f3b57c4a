// Stand-in of the "Prepare" scene until the real screen replaces it.
#pragma once

#include "ui/scenes/SceneShell.h"

namespace PrepareScene {

class PrepareSceneView : public ui::ShellView {};
class PrepareSceneController : public ui::ShellController {};

}  // namespace PrepareScene
