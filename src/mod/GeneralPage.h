// The editing container's shared parts: what the entry and the pick list edit, and the base of the pages that
// show the general being edited.
#pragma once

#include "ui/base/PanelBase.h"

namespace ModScene {

class ModSceneView;
class GeneralPanel;

// What the text and number entry edits.
enum class InputType { Name = 0, Str = 1, Int = 2, Health = 3, Mana = 4 };

// What the pick list offers; for the slot lists the container's slot number says which slot.
enum class SelectType {
  Type = 0,
  Level = 1,
  City = 2,
  Sex = 3,
  PassiveSkill = 4,
  Weapon = 5,
  Horse = 6,
  Thing = 7,
  Magic = 8,
  Wise = 9,
  Special = 10,
};

// A page or pop-up that shows the general being edited: opening it fills it from the general first.
class GeneralPage : public ui::PanelBase {
 public:
  void OpenPanel() override {
    SetGeneral();
    PanelBase::OpenPanel();
  }
  using PanelBase::OpenPanel;
  virtual void SetGeneral() = 0;
};

}  // namespace ModScene
