// The portrait dialogue: a ruler's or a general's portrait, a text typed out character by character, and an
// exit button whose second press runs the caller's continuation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"

namespace ui {
using DialogueDelegate = std::function<void()>;
}

namespace ui::Common {

// Three states: closed; typing (the exit button shows the whole text at once); waiting (the exit button runs
// the continuation). The panel never closes itself: after the continuation ran it stays shown with its exit
// disabled until the continuation shows the next text (here or on the other dialogue panel) or closes it.
// Typing adds at most one character a frame, once more than 0.03 s of scaled time has passed since the last.
class DialoguePanel final : public PanelBase {
 public:
  engine::Handle<Loader::FaceLoader> faceLoader;  // the portrait
  engine::Handle<engine::ui::Text> textTmp;
  engine::Handle<engine::ui::Button> exitBtn;
  engine::Handle<engine::ui::Button> jumpBtn;              // optional: a skip button scenes show and bind themselves
  std::vector<engine::Handle<engine::ui::Image>> bgImage;  // take the scene's panel background
  std::string log;                                         // typed so far
  std::vector<std::string> strList;                        // the current text, one string per character
  int strIdx = 0;                                          // the next character to type
  bool isLogging = false;
  float timeTick = 0;

  void SetKingDialogue(int idx, const std::string& msg, DialogueDelegate handle) {
    SetDialogue(true, idx, msg, std::move(handle));
  }
  void SetGeneralDialogue(int idx, const std::string& msg, DialogueDelegate handle) {
    SetDialogue(false, idx, msg, std::move(handle));
  }
  void SetDialogue(bool isKing, int idx, const std::string& msg, DialogueDelegate handle);
  void SetBackground();
  // One string per character (code point) of the text.
  static std::vector<std::string> SortString(const std::string& textStr);
  // Disarms the exit button and slides the panel out.
  bool ClosePanel() override;
  using PanelBase::OpenPanel;

 protected:
  void Update() override;

 private:
  void OnExit(const std::string& msg, const DialogueDelegate& handle);
  void Disarm();
};

}  // namespace ui::Common
