// The base of every dialog and sub-dialog: opening with a first-time set-up and later refreshes, closing that
// reports whether the panel really closes, and the slides of its FadeInOut.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "ui/base/FadeInOut.h"
#include "ui/base/ScrollItemBase.h"

namespace ui {

// Visibility is the object's own switch: IsOpen is true while the object is switched on, also during a
// slide-out until its end.
//
// A panel that takes arguments overrides OpenPanel(int) or OpenPanel(bool), keeps the argument, prepares its
// data and calls PanelBase::OpenPanel(). A subclass that overrides one overload writes
// `using PanelBase::OpenPanel;` so that the others stay callable on it.
//
// List panels are also the data source of a recycling list view (engine::ui::ListDataSource): InitPanel makes
// the list with the current count, RefreshPanel recounts it, refills the shown rows and scrolls to the first
// one, and ProvideData follows the row protocol of ProvideRow.
//
// Container panels (panels that own sub-panels) keep a backdrop object that blocks the screen behind them while
// open; their ClosePanel closes the innermost open layer first and returns false while there was one.
class PanelBase : public engine::Behaviour {
 public:
  // True: the panel is now closing; false: only an inner layer closed and the panel stays open.
  virtual bool ClosePanel();
  virtual void OpenPanel();
  // In the base the argument is ignored and OpenPanel() runs (through its slot).
  virtual void OpenPanel(int idx);
  virtual void OpenPanel(bool isTrue);
  // Work done once, at the first opening.
  virtual void InitPanel() {}
  // Work done at every later opening.
  virtual void RefreshPanel() {}
  // List panels: a new row count and every shown row filled again.
  virtual void RefreshScrollView() {}
  // Closes the panel and drops the answer.
  virtual void Return() { ClosePanel(); }

  // Switches the panel on and starts its slide-in, unless it is already shown or sliding in.
  void Open();
  bool IsOpen() const { return object() && GetObject().activeSelf(); }
  bool FirstOpen() const { return firstOpen; }
  // The slide transition on the panel's object, or nullptr.
  FadeInOut* fadeInOut();

  // The row protocol of list panels: an index outside [0, count) leaves the row alone; a row object gets its
  // handlers bound once, the first time a panel hands it data (bind), and is filled at every call (fill).
  template <class Bind, class Fill>
  static void ProvideRow(engine::Object& row, int index, int count, Bind&& bind, Fill&& fill) {
    if (index < 0 || index >= count) return;
    ScrollItemBase* item = row.GetBehaviour<ScrollItemBase>();
    if (!item) return;
    if (!item->IsInitHandlerCalled) {
      item->IsInitHandlerCalled = true;
      bind(*item);
    }
    fill(*item);
  }

 protected:
  // Looks the slide transition up; a subclass that overrides Awake calls it.
  void Awake() override { fadeInOut(); }

  bool firstOpen = true;

 private:
  engine::Handle<FadeInOut> fade_;
  bool fadeLooked_ = false;
};

}  // namespace ui
