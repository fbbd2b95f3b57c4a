/*
 * Builds the load and save dialogs as inactive objects under the hub and runs the flow they share.
 * A click on a row stores its index in currentIdx and shows the confirm group; the sure button
 * then hands that index to the derived OnSureBtn, which calls Record. Callbacks hold an
 * engine::Handle and look the panel up again when they run, since it may be gone by then. Saving
 * sets Record's recordScene, and OpenSavedScene picks the scene to open from it.
 */
#include "saves/RecordPanels.h"

#include "campaign/Controller.h"
#include "map/MapScene.h"
#include "saves/Record.h"
#include "ui/base/FadeInOut.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace saves::Common {
namespace {

template <class Panel>
Panel* BuildPanel(ui::Misc& hub, const char* name, const char* title) {
  SlotLayout layout;
  engine::Object* object = SlotLayout::Build(&hub.GetObject(), name, title, layout);
  // Under the two dialogue panels, which tell the outcome over the dialog.
  if (ui::Common::DialoguePanel* dialogue = hub.dialoguePanel.Get())
    object->SetSiblingIndex(dialogue->GetObject().siblingIndex());
  object->AddBehaviour<ui::FadeInOut>();
  auto* panel = object->AddBehaviour<Panel>();
  // InitPanel binds whatever these handles hold and silently skips a null button, so they must be
  // filled before it runs.
  panel->recordItemList = layout.rows;
  panel->buttonObj = layout.buttonObj;
  panel->sureBtn = layout.sureBtn;
  panel->cancelBtn = layout.cancelBtn;
  panel->bgImage = {layout.background};
  object->SetActive(false);
  return panel;
}

bool Locked() { return campaign::Controller::Instance().ButtonBan; }

}  // namespace

void OpenSavedScene() {
  switch (Record::Instance().recordScene) {
    case 0: ui::SceneLoader::LoadScene(ui::SceneType::IA); break;
    case 1: ui::SceneLoader::LoadScene(ui::SceneType::Map); break;
    default: break;
  }
}

// ---- both dialogs

void RecordPanel::SetBackground() {
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return;
  for (auto& image : bgImage)
    if (engine::ui::Image* i = image.Get()) hub->SetUiBg(*i);
}

void RecordPanel::OpenPanel() {
  SetBackground();
  PanelBase::OpenPanel();
}

void RecordPanel::InitPanel() {
  engine::Handle<RecordPanel> self(this);
  if (engine::ui::Button* sure = sureBtn.Get())
    sure->onClick.AddListener([self] {
      if (RecordPanel* p = self.Get()) p->OnSureBtn();
    });
  if (engine::ui::Button* cancel = cancelBtn.Get())
    cancel->onClick.AddListener([self] {
      if (RecordPanel* p = self.Get()) p->HideConfirm();
    });
  RefreshPanel();
}

void RecordPanel::RefreshPanel() {
  engine::Handle<RecordPanel> self(this);
  for (size_t i = 0; i < recordItemList.size(); ++i)
    if (RecordItem* row = recordItemList[i].Get()) {
      // Assigned, not added, so a repeated refresh replaces the handler. The listeners in
      // InitPanel are added, which is why RefreshPanel does not bind them.
      row->handle = [self](int idx) {
        if (RecordPanel* p = self.Get()) p->OnSelectRecord(idx);
      };
      row->SetRecord(static_cast<int>(i), IsSave());
    }
}

bool RecordPanel::ConfirmShown() const {
  const engine::Object* group = buttonObj.Get();
  return group && group->activeSelf();
}

void RecordPanel::HideConfirm() {
  if (engine::Object* group = buttonObj.Get()) group->SetActive(false);
}

bool RecordPanel::ClosePanel() {
  if (ConfirmShown()) {
    HideConfirm();
    return false;
  }
  PanelBase::ClosePanel();
  return true;
}

void RecordPanel::OnSelectRecord(int idx) {
  currentIdx = idx;
  if (engine::Object* group = buttonObj.Get()) group->SetActive(true);
}

// ---- load

void LoadPanel::OnSureBtn() {
  // currentIdx is -1 until a row has been clicked; cancelling keeps the last index.
  if (Locked() || currentIdx < 0) return;
  // Must come before the load: with the confirm group still shown, ClosePanel in the callback
  // would hide only the group and leave the dialog open.
  HideConfirm();
  engine::Handle<LoadPanel> self(this);
  // The scene opens even if the panel no longer exists, as only the closing depends on it.
  RecordResult loaded = Record::Instance().LoadRecord(currentIdx, [self] {
    if (LoadPanel* p = self.Get()) p->ClosePanel();
    OpenSavedScene();
  });
  if (!loaded) TellPlayer("读档失败：" + loaded.message);
}

// ---- save

void SavePanel::OnSureBtn() {
  if (Locked() || currentIdx < 0) return;
  HideConfirm();
  Record& record = Record::Instance();
  if (ui::SceneLoader::currentScene == ui::SceneType::IA) {
    // Set before SaveRecord is called, like the camera position below, so that the save can take
    // it in.
    record.recordScene = 0;
  } else if (ui::SceneLoader::currentScene == ui::SceneType::Map) {
    if (MapScene::MapSceneController* map = MapScene::MapSceneController::Current()) map->SaveMapCamera();
    record.recordScene = 1;
  }
  engine::Handle<SavePanel> self(this);
  RecordResult saved = record.SaveRecord(currentIdx, [self] {
    if (SavePanel* p = self.Get()) p->RefreshPanel();
  });
  if (!saved) TellPlayer("存档失败：" + saved.message);
}

void BuildRecordPanels(ui::Misc& hub) {
  hub.loadPanel = BuildPanel<LoadPanel>(hub, "LoadPanel", "读取进度");
  hub.savePanel = BuildPanel<SavePanel>(hub, "SavePanel", "保存进度");
}

}  // namespace saves::Common
