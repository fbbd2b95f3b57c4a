// The title screen: new game, continue, settings and quit over the game's title, and the settings dialog
// of the title with the difficulty. The first visit of a run builds the common hub that every later screen
// shares; the back action only ever closes the settings dialog.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "map/SetupPanelBase.h"
#include "ui/base/SceneBase.h"

namespace StartScene {

class SetupPanel final : public MapScene::SetupPanelBase {
 public:
  // Toggle i stands for difficulty i ("普通", "中等", "困难").
  std::vector<engine::Handle<engine::ui::Toggle>> difficultTogList;

  // The difficulty is the player's stored preference, read again at every opening: a saved game loaded
  // earlier in the run set the controller's own without touching it.
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void SetPanel() override;
  void OnDifficulty(int value, bool on);
};

class StartSceneController;

class StartSceneView final : public ui::ViewBase {
 public:
  engine::Handle<engine::ui::Button> startBtn, continueBtn, setupBtn, exitBtn;
  engine::Handle<SetupPanel> setupPanel;
  engine::Handle<StartSceneController> sceneCtrl;

  // Binds the four buttons.
  void Init();
};

class StartSceneController final : public ui::SceneBase {
 public:
  engine::Handle<StartSceneView> sceneView;

  // Closes an open settings dialog and hides the return button; nothing else, ever.
  void OnReturn();
  void OnAppExit();

 protected:
  void Start() override;
};

// The scene as the scene table builds it.
void Build(engine::Scene& scene);

}  // namespace StartScene
