// Stand-in of the "Surrender" scene until the real screen replaces it.
#pragma once

#include "ui/scenes/SceneShell.h"

namespace SurrenderScene {

class SurrenderSceneView : public ui::ShellView {};
class SurrenderSceneController : public ui::ShellController {};

}  // namespace SurrenderScene
