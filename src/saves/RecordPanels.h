// The load and save dialogs of the common hub (Misc loadPanel and savePanel), opened from the internal-affairs
// and strategy-map menus. They call the save service, so they are built here and hung on the hub by the
// builder the composition root registers.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "saves/RecordItem.h"
#include "saves/SlotLayout.h"
#include "ui/base/PanelBase.h"

namespace ui {
class Misc;
}

namespace saves::Common {

// What both dialogs share: the rows, the confirm group for the slot clicked last, the background.
class RecordPanel : public ui::PanelBase {
 public:
  std::vector<engine::Handle<RecordItem>> recordItemList;
  engine::Handle<engine::Object> buttonObj;
  engine::Handle<engine::ui::Button> sureBtn, cancelBtn;
  std::vector<engine::Handle<engine::ui::Image>> bgImage;
  int currentIdx = -1;

  // Every background image takes the current scene's (plain blue in internal affairs, the texture elsewhere).
  void SetBackground();
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  // Binds the confirm and cancel buttons, then fills the rows.
  void InitPanel() override;
  // Every row again, as the slots are now.
  void RefreshPanel() override;
  // With the confirm group shown, hides it only (false); otherwise closes the dialog (true).
  bool ClosePanel() override;
  void OnSelectRecord(int idx);
  virtual void OnSureBtn() = 0;

  bool ConfirmShown() const;

 protected:
  virtual bool IsSave() const = 0;
  void HideConfirm();
};

// Loads the slot picked and opens the scene it was saved in. The dialog closes once the load has succeeded;
// a refused slot leaves it open and the dialogue says why.
class LoadPanel final : public RecordPanel {
 public:
  void OnSureBtn() override;

 protected:
  bool IsSave() const override { return false; }
};

// Writes the running game into the slot picked (the automatic one too) and stays open with the rows showing
// the slots anew. On the map the camera position is stored first, so the loaded game opens the map there.
class SavePanel final : public RecordPanel {
 public:
  void OnSureBtn() override;

 protected:
  bool IsSave() const override { return true; }
};

// The hub's builder of both dialogs: sets the hub's loadPanel and savePanel.
void BuildRecordPanels(ui::Misc& hub);

// Opens the scene a loaded game was saved in: internal affairs (0) or the strategy map (1), none otherwise.
void OpenSavedScene();

}  // namespace saves::Common
