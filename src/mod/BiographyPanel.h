// The biography pop-up: portrait, name and the biography, every change written into the general at once.
#pragma once

#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "mod/GeneralPage.h"

namespace ModScene {

class GeneralPanel;

class BiographyPanel final : public GeneralPage {
 public:
  static constexpr int kLimit = 500;  // UTF-16 units

  engine::Handle<engine::ui::Image> faceImage;
  engine::Handle<engine::ui::Text> nameTmp;
  engine::Handle<engine::ui::InputField> textIpf;
  engine::Handle<GeneralPanel> generalPanel;

  void InitPanel() override;
  void SetGeneral() override;
};

}  // namespace ModScene
