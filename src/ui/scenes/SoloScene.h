// Stand-in of the "Solo" scene until the real screen replaces it.
#pragma once

#include "ui/scenes/SceneShell.h"

namespace SoloScene {

class SoloSceneView : public ui::ShellView {};
class SoloSceneController : public ui::ShellController {};

}  // namespace SoloScene
