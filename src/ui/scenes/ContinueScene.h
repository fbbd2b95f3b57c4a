// Stand-in of the "Continue" scene until the real screen replaces it.
#pragma once

#include "ui/scenes/SceneShell.h"

namespace ContinueScene {

class ContinueSceneView : public ui::ShellView {};
class ContinueSceneController : public ui::ShellController {};

}  // namespace ContinueScene
