// The battle dialogue: one general speaks a line beside his portrait.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "campaign/War.h"
#include "data/records/General.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"

namespace WarScene {

// Replaces every `from` in `text` by `to`.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to);

// The battle dialogue: one side's general speaks a line, typed one character a step; the advance button first
// completes the line, then runs the continuation.
class DialoguePanel final : public ui::PanelBase {
 public:
  using Delegate = std::function<void()>;
  static constexpr float kTypeStep = 0.03f;

  engine::Handle<engine::ui::Text> nameText;
  engine::Handle<engine::ui::Text> textTmp;
  engine::Handle<engine::ui::Button> nextBtn;
  // The speaker's portrait, and his full-figure painting on his side of the screen (only with the painted
  // portraits switched on, and only for a general the list holds).
  engine::Handle<ui::Loader::FaceLoader> portrait;
  engine::Handle<engine::ui::Image> leftPainting, rightPainting;
  struct Painting {
    std::string name;  // the general's name
    engine::SpriteRef picture;
  };
  std::vector<Painting> painting;
  campaign::WarSide side = campaign::WarSide::None;
  std::string log;
  std::vector<std::string> strList;
  int strIdx = 0;
  bool isLogging = false;
  float timeTick = 0;

  void SetDialogue(campaign::WarSide speakerSide, const data::InfoBean::General& general,
                   const data::InfoBean::General& enemy, std::string msg, Delegate handle);
  // The advance step (the button's click).
  void OnNext();
  bool ClosePanel() override;
  using PanelBase::OpenPanel;
  void HidePaintings();

 protected:
  void Update() override;

 private:
  Delegate handle_;
};

}  // namespace WarScene
