// Stand-in of the "Start" scene until the real screen replaces it.
#pragma once

#include "ui/scenes/SceneShell.h"

namespace StartScene {

class StartSceneView : public ui::ShellView {};
class StartSceneController : public ui::ShellController {};

}  // namespace StartScene
