// Stand-in of the "Time" scene until the real screen replaces it.
#pragma once

#include "ui/scenes/SceneShell.h"

namespace TimeScene {

class TimeSceneView : public ui::ShellView {};
class TimeSceneController : public ui::ShellController {};

}  // namespace TimeScene
