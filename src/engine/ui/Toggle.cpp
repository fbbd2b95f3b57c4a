/*
 * Switches toggles on and off by click or by code, shows the state through the mark, and keeps the
 * toggles of a group exclusive. SetIsOn asks the group first, and the group switches the others
 * off through Apply, which does not call back into the group. Toggle and group hold each other by
 * handle, so each handle is checked before use.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/Object.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  // The others go off before this one goes on, so their listeners run while this toggle still has
  // its old state.
  if (on && group_.Get()) group_->NotifyToggleOn(*this);
  Apply(on);
}

void Toggle::Apply(bool on) {
  bool changed = on != isOn_;
  isOn_ = on;
  // Done even when the state is the same, which brings a mark that was changed elsewhere back in
  // line.
  ShowMark();
  if (changed) onValueChanged.Invoke(on);
}

void Toggle::SetGraphic(const Object* mark) {
  if (mark) {
    mark_.Set(GetObject(), mark);
  } else {
    mark_.Clear();
  }
  ShowMark();
}

Object* Toggle::graphic() const { return object() ? mark_.Resolve(GetObject()) : nullptr; }

void Toggle::ShowMark() {
  // A mark that resolves to the toggle's own object is left alone, since switching it off would
  // switch off the toggle itself.
  if (Object* mark = graphic(); mark && mark != object()) mark->SetActive(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = group;
  if (!group) return;
  group->Register(*this);
  // Joining while on makes this toggle the one that stays on, whichever was on before.
  if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(PointerEvent& e) {
  if (e.button != PointerButton::Primary || !isActiveAndEnabled() || !IsInteractable()) return;
  ToggleGroup* group = group_.Get();
  if (isOn_ && group && !group->allowSwitchOff) {
    // The last one on stays on; another on beside it may go off.
    bool another = std::any_of(group->toggles().begin(), group->toggles().end(),
                               [this](const Handle<Toggle>& t) { return t.Get() && t.Get() != this && t->isOn(); });
    if (!another) return;
  }
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() { ShowMark(); }

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (const auto& t : toggles_)
    if (Toggle* toggle = t.Get(); toggle && toggle->isOn()) return toggle;
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
  // A copy: a listener may change the group.
  std::vector<Handle<Toggle>> toggles = toggles_;
  for (const auto& t : toggles)
    if (Toggle* toggle = t.Get(); toggle && toggle != &on) toggle->Apply(false);
}

void ToggleGroup::Register(Toggle& toggle) {
  Handle<Toggle> handle(&toggle);
  // Joining twice keeps one entry, at its first place.
  if (std::find(toggles_.begin(), toggles_.end(), handle) == toggles_.end()) toggles_.push_back(handle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Also sweeps out handles whose toggle is gone.
  std::erase_if(toggles_, [&toggle](const Handle<Toggle>& t) { return !t.Get() || t.Get() == &toggle; });
}

}  // namespace engine::ui
