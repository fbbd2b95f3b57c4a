// The continue screen, opened by the title's continue button: the save slots as rows; a filled slot picked
// and confirmed is loaded and its game opens where it was saved. The back action leaves for the title.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "saves/RecordItem.h"
#include "ui/base/SceneBase.h"

namespace ContinueScene {

class ContinueSceneController;

class ContinueSceneView final : public ui::ViewBase {
 public:
  std::vector<engine::Handle<saves::RecordItem>> recordItemList;
  engine::Handle<engine::Object> buttonObj;  // the confirm group, hidden until a slot is clicked
  engine::Handle<engine::ui::Button> sureBtn, cancelBtn;
  engine::Handle<ContinueSceneController> sceneCtrl;
  int currentIdx = -1;

  // Binds the buttons and fills every row in load mode.
  void Init();
  void OnSelectRecord(int idx);
  // Loads the slot picked; a refused slot keeps the screen and the dialogue says why.
  void OnSureBtn();
  bool ConfirmShown() const;
  void HideConfirm();
};

class ContinueSceneController final : public ui::SceneBase {
 public:
  engine::Handle<ContinueSceneView> sceneView;

  // The confirm group first, else the title; nothing while input is locked or a dialogue shows.
  void OnReturn();

 protected:
  void Start() override;
};

// The scene as the scene table builds it.
void Build(engine::Scene& scene);

}  // namespace ContinueScene
