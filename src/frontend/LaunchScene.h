// The first scene of a run: the launcher. Its creation steps read the rule constants from "INI/SETUP"
// (a data::DataError when the file or a value is broken), write every missing setting with its default and
// read the settings into the controller, and size the window; its scene then shows nothing for 30 frames and
// opens the title. The scene also creates the objects that live for the whole run: GameMain and the
// rewarded-video service.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Scene.h"

namespace frontend {

class Launch final : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "Launch";
  static constexpr int kWaitFrames = 30;

  // The creation steps, in order: the rule constants, the settings, the window.
  static void Create();
  static void CheckSetup();
  static void SetResolution();

  // The scene: the launcher with its wait, GameMain and the rewarded-video service.
  static void Build(engine::Scene& scene);

  int framesWaited = 0;

 protected:
  void Update() override;
};

}  // namespace frontend
