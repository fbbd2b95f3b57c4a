// The base of the widgets the player works: interactable or not, and the visual state it shows.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vec.h"
#include "engine/ui/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Listed.h"
#include "engine/ui/PartRef.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// States, first match wins: Disabled (not interactable, or an interaction group above says no), Pressed (a
// primary press on it is held), Selected (the last widget pressed, until another press elsewhere), Highlighted
// (the pointer is over it), Normal.
//
// Every change of state calls DoStateTransition; the default tints the target graphic (the graphic on the
// widget's own object unless another part is named). A subclass restyles by overriding it. The UI pass also
// re-checks the state once a frame, so activation and group changes show.
class Selectable : public Behaviour,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public Listed<Selectable> {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  struct Tints {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // The own flag and every interaction group above.
  bool IsInteractable() const;
  SelectionState currentState() const { return shown_; }
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool IsSelected() const;
  // Makes it the selected widget (a press does this).
  void Select();

  const Tints& tints() const { return tints_; }
  void SetTints(const Tints& tints) { tints_ = tints; }
  // The graphic the default transition tints: a part below the widget, or (unset) the widget's own object.
  void SetTargetGraphic(const Graphic* graphic);
  Graphic* targetGraphic() const;

  // The pointer enters and leaves the widget (whether interactable or not).
  Event<> onPointerEnter;
  Event<> onPointerExit;

  // Works out the state and, when it changed (or was never shown), shows it.
  void RefreshState();
  // Forgets the pointer (the widget was switched off or its press went elsewhere).
  void ResetPointerState();

  void OnPointerEnter(PointerEvent& e) override;
  void OnPointerExit(PointerEvent& e) override;
  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  virtual void DoStateTransition(SelectionState state, bool instant);

 private:
  SelectionState Evaluate() const;

  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
  bool everShown_ = false;
  SelectionState shown_ = SelectionState::Normal;
  Tints tints_;
  PartRef target_;
};

}  // namespace engine::ui
