// The new-game screen: the player picks a scenario, then the ruler he will play, and confirms; the confirm
// completes the scenario's world and opens internal affairs. It also leads to the mod editor, and its back
// action walks back to the title.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "ui/base/PanelBase.h"
#include "ui/base/SceneBase.h"
#include "ui/common/KingInfoPanel.h"
#include "ui/common/SmallMapPanel.h"

namespace TimeScene {

class TimeSceneView;

// One button per scenario title of the item file (buttons beyond the titles stay hidden) and the mod
// editor's button.
class TimePanel final : public ui::PanelBase {
 public:
  std::vector<engine::Handle<engine::ui::Button>> timeBtnList;
  engine::Handle<engine::ui::Button> modBtn;
  engine::Handle<TimeSceneView> sceneView;

  void Init();
  // The pick of scenario `id`: its world is loaded with its mod, and the ruler list, card and small map open.
  void OnPick(int id);
  void OnMod();
  using PanelBase::OpenPanel;

  // The caption of a title entry: its second comma-separated field, or the whole text without a comma.
  static std::string TitleOf(const std::string& entry);
};

// The rulers the player may take, in index order: every ruler with a non-zero SELECT but the last record,
// the bandits.
class KingListPanel final : public ui::PanelBase, public engine::ui::ListDataSource {
 public:
  engine::Handle<engine::ui::ListView> scrollViewV;
  engine::Handle<TimeSceneView> sceneView;
  std::vector<int> kingList;
  int kingSelect = -1;  // the ruler last clicked

  void SetKingList();
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void RefreshPanel() override;
  void RefreshScrollView() override;
  void ProvideData(engine::Object& row, int index) override;
};

class TimeSceneController;

class TimeSceneView final : public ui::ViewBase {
 public:
  engine::Handle<TimePanel> timePanel;
  engine::Handle<KingListPanel> kingListPanel;
  engine::Handle<ui::Common::KingInfoPanel> kingInfoPanel;
  engine::Handle<ui::Common::SmallMapPanel> smallMapPanel;
  engine::Handle<engine::Object> buttonObj;  // the confirm group beside the clicked row
  engine::Handle<engine::ui::Button> sureBtn, cancelBtn;
  engine::Handle<TimeSceneController> sceneCtrl;

  void Init();
  void OnSelectKing(int idx, engine::Object& row);
  void SetKingInfo(int idx);
  // The start of the new game with the ruler last clicked, once.
  void OnSure();
  void OnCancel();

  // Tells the player a message on the common dialogue.
  static void Tell(const std::string& message);

 private:
  bool started_ = false;
};

class TimeSceneController final : public ui::SceneBase {
 public:
  engine::Handle<TimeSceneView> sceneView;

  // The confirm group, else the ruler list back to the scenarios, else the title.
  void OnReturn();

 protected:
  void Start() override;
};

// The scene as the scene table builds it.
void Build(engine::Scene& scene);

}  // namespace TimeScene
