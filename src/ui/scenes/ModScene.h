// Stand-in of the "Mod" scene until the real screen replaces it.
#pragma once

#include "ui/scenes/SceneShell.h"

namespace ModScene {

class ModSceneView : public ui::ShellView {};
class ModSceneController : public ui::ShellController {};

}  // namespace ModScene
