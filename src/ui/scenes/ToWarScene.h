// Stand-in of the "ToWar" scene until the real screen replaces it.
#pragma once

#include "ui/scenes/SceneShell.h"

namespace ToWarScene {

class ToWarSceneView : public ui::ShellView {};
class ToWarSceneController : public ui::ShellController {};

}  // namespace ToWarScene
