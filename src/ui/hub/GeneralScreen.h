// What the scenes, the map and the battle front see of the one general detail screen of the hub.
#pragma once

#include "ui/base/PanelBase.h"
#include "ui/base/ScrollItemBase.h"

namespace ui {

// The screen counts as open while its info page is open. It has two layers, the pages and at most one pop-up
// over them; ClosePanel closes the pop-up first and answers false, and only with no pop-up left closes the
// whole screen and answers true. A list screen that browses opens it, then binds its previous and next actions
// with SetButton; each action moves its own list position and calls RefreshPanel(idx).
class GeneralScreen : public PanelBase {
 public:
  using PanelBase::OpenPanel;
  using PanelBase::RefreshPanel;

  // Opens on the general at index idx of the database, over the scene's own background, with both browse
  // buttons hidden.
  void OpenPanel(int idx) override = 0;
  // The same over the textured background (the item screen).
  virtual void OpenTexPanel(int idx) = 0;
  // Shows general idx in the open screen: the pages are refilled, nothing is opened or closed.
  virtual void RefreshPanel(int idx) = 0;
  // Binds the previous and next buttons; a null action hides its button. Neither acts while a pop-up is open.
  virtual void SetButton(ScrollItemBase::Delegate last, ScrollItemBase::Delegate next) = 0;
  virtual bool IsInfoOpen() const = 0;
  bool ClosePanel() override = 0;
};

}  // namespace ui
