// The body type page: a preview of the figure with the general's weapon and horse, stepped through the types.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/base/PanelBase.h"

namespace ModScene {

class GeneralPanel;

class TypePanel final : public ui::PanelBase {
 public:
  static constexpr int kTypes = 15;

  engine::Handle<engine::ui::Button> lastBtn, nextBtn, sureBtn, cancelBtn;
  engine::Handle<engine::ui::Text> typeTmp;
  engine::Handle<GeneralPanel> generalPanel;
  engine::Handle<engine::ui::Image> bodySprite, weaponSprite, horseSprite;
  std::vector<int> typeList;  // 1 to 15
  int typeIdx = 0;

  TypePanel();
  // Starts at the general's type (type 1 for one outside the list).
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void SetGeneral();
  void OnLast();
  void OnNext();
  void OnSure();
  void OnCancel();
  // The body frame number of the preview for type t and the general's weapon.
  static int BodyFrame(int t, const std::string& weapon);
};

}  // namespace ModScene
