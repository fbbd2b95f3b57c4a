// The pop-up in which the name or one of the four typed numbers is entered.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "mod/GeneralPage.h"
#include "ui/base/PanelBase.h"

namespace ModScene {

class GeneralPanel;

class InputPanel final : public ui::PanelBase {
 public:
  static constexpr int kNameLimit = 6;    // UTF-16 units
  static constexpr int kNumberLimit = 4;  // characters, a leading minus included
  static constexpr const char* kBadName = "名字不可含有 / \\ : , 或控制字符";
  static constexpr const char* kTakenName = "名字已被使用";

  engine::Handle<engine::ui::InputField> textIpf;
  engine::Handle<engine::ui::Button> sureBtn, cancelBtn;
  engine::Handle<engine::ui::Text> titleTmp;
  engine::Handle<GeneralPanel> generalPanel;

  // Empties the field and sets its kind and limit by the container's input type.
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void OnSure();
  void OnCancel();

  // Why a typed name may not be stored, or "" when it may: a name that cannot name a portrait file, or one
  // that a general of the scenario or of the mod file already has.
  static std::string NameRefusal(const std::string& name);
  // A number as typed; a text that is no integer (a lone minus) gives 0.
  static int ReadNumber(const std::string& text);
  // The pop-up's title for an input type.
  static std::string TitleOf(InputType type);
};

}  // namespace ModScene
