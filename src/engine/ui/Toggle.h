// An on/off switch with a mark that shows its state, and the group that keeps one switch of a set on.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/PartRef.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

// A primary click flips it while it is interactable; code sets it with SetIsOn at any time. The mark (a part
// below the toggle, or none) is switched on exactly while the toggle is on. In a group, switching a toggle on
// switches the group's other toggles off, and a click does not switch off the group's last toggle that is on
// unless the group allows it.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  // Runs with the new state after every change, not when the state stays the same.
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  // The part that shows the state.
  void SetGraphic(const Object* mark);
  Object* graphic() const;
  ToggleGroup* group() const { return group_.Get(); }
  // Joins that group (leaving the one before); nullptr leaves it. Joining while on switches the others off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  // Sets the state without asking the group; shows it and tells the listeners when it changed.
  void Apply(bool on);
  void ShowMark();

  bool isOn_ = false;
  PartRef mark_;
  Handle<ToggleGroup> group_;
};

// The toggles of a group, in the order they joined.
class ToggleGroup : public Behaviour {
 public:
  // Whether a click may switch off the last toggle that is on (false: one always stays on once one is).
  bool allowSwitchOff = false;

  const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }
  bool AnyTogglesOn() const;
  // The first toggle that is on, or nullptr.
  Toggle* ActiveToggle() const;
  // Switches every toggle of the group off but `on`.
  void NotifyToggleOn(Toggle& on);

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
