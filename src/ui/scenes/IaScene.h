// Stand-in of the "IA" scene until the real screen replaces it.
#pragma once

#include "ui/scenes/SceneShell.h"

namespace IaScene {

class IaSceneView : public ui::ShellView {};
class IaSceneController : public ui::ShellController {};

}  // namespace IaScene
