/*
 * Shows a portrait with a text that is typed out over time. SetDialogue resets the typing state
 * and arms the exit button, Update adds the characters, and OnExit either completes the text or
 * hands over to the caller's continuation. isLogging decides between the two, and Disarm ends each
 * round.
 */
#include "ui/common/DialoguePanel.h"

#include "engine/Time.h"
#include "engine/Utf8.h"
#include "ui/assets/Sound.h"
#include "ui/hub/Misc.h"

namespace ui::Common {

std::vector<std::string> DialoguePanel::SortString(const std::string& textStr) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < textStr.size()) {
    size_t start = pos;
    char32_t c = engine::Utf8::Next(textStr, pos);
    // Bytes that are not UTF-8 are shown as the replacement character rather than cut into the text.
    if (c == engine::Utf8::kReplacement && textStr.compare(start, pos - start, "\xEF\xBF\xBD") != 0) {
      out.emplace_back("\xEF\xBF\xBD");
      continue;
    }
    out.push_back(textStr.substr(start, pos - start));
  }
  return out;
}

void DialoguePanel::Disarm() {
  if (engine::ui::Button* exit = exitBtn.Get()) {
    exit->SetInteractable(false);
    exit->onClick.RemoveAllListeners();
  }
}

void DialoguePanel::SetBackground() {
  Misc* misc = Misc::Instance();
  if (!misc) return;
  for (const auto& image : bgImage)
    if (engine::ui::Image* i = image.Get()) misc->SetUiBg(*i);
}

void DialoguePanel::SetDialogue(bool isKing, int idx, const std::string& msg, DialogueDelegate handle) {
  // Hidden for every new text, so a scene that wants the skip button has to show it after this
  // call.
  if (engine::ui::Button* jump = jumpBtn.Get()) jump->GetObject().SetActive(false);
  // Drops the previous text's listener; otherwise one press would run both continuations.
  Disarm();
  SetBackground();
  OpenPanel();
  if (Loader::FaceLoader* face = faceLoader.Get()) {
    if (isKing)
      face->SetKing(idx);
    else
      face->SetGeneral(idx);
  }
  if (engine::ui::Text* text = textTmp.Get()) text->SetText("");
  strIdx = 0;
  timeTick = 0;
  log.clear();
  strList = SortString(msg);
  // An empty text has nothing to type, so the very first press runs the continuation.
  isLogging = !strList.empty();
  if (engine::ui::Button* exit = exitBtn.Get()) {
    exit->SetInteractable(true);
    engine::Handle<DialoguePanel> self(this);
    exit->onClick.AddListener([self, msg, handle = std::move(handle)] {
      if (DialoguePanel* panel = self.Get()) panel->OnExit(msg, handle);
    });
  }
}

void DialoguePanel::OnExit(const std::string& msg, const DialogueDelegate& handle) {
  if (isLogging) {
    if (engine::ui::Text* text = textTmp.Get()) text->SetText(msg);
    isLogging = false;
    return;
  }
  // Disarmed before the continuation runs, since that may call SetDialogue and arm the button
  // again; disarming afterwards would undo it.
  Disarm();
  Sound::Instance().SetMouseSound();
  if (handle) handle();
}

void DialoguePanel::Update() {
  if (!isLogging) return;
  timeTick += engine::Time::deltaTime();
  if (timeTick <= 0.03f) return;
  // Reset to zero, not reduced by 0.03, so time left over is lost: at 0.02 s a frame, a character
  // comes every second frame.
  timeTick = 0;
  if (strIdx < static_cast<int>(strList.size())) log += strList[static_cast<size_t>(strIdx)];
  if (engine::ui::Text* text = textTmp.Get()) text->SetText(log);
  ++strIdx;
  if (strIdx >= static_cast<int>(strList.size())) isLogging = false;
}

bool DialoguePanel::ClosePanel() {
  Disarm();
  return PanelBase::ClosePanel();
}

}  // namespace ui::Common
