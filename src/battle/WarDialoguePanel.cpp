/*
 * Shows a general's line as typed text and runs a continuation once the player moves on.
 * SetDialogue resets the state, fills in the names and splits the text into strList; Update then
 * moves one piece per step into log. isLogging tells OnNext what a click means: while true it
 * completes the text, afterwards it ends the line and calls handle_.
 */
#include "battle/WarDialoguePanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "campaign/Controller.h"
#include "engine/Time.h"
#include "ui/assets/Sound.h"
#include "ui/common/DialoguePanel.h"

namespace WarScene {

using campaign::WarSide;

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  // The search resumes after the inserted text; otherwise a replacement that contains `from` would
  // be replaced again without end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void DialoguePanel::SetDialogue(WarSide speakerSide, const data::InfoBean::General& general,
                                const data::InfoBean::General& enemy, std::string msg, Delegate handle) {
  // Drops the listener of the previous line, which would otherwise fire along with the one added
  // below.
  if (auto* b = nextBtn.Get()) b->onClick.RemoveAllListeners();
  HidePaintings();
  if (!IsOpen()) OpenPanel();
  side = speakerSide;
  if (campaign::Controller::Instance().faceNew == 1) {
    auto found =
        std::find_if(painting.begin(), painting.end(), [&](const Painting& p) { return p.name == general.Name; });
    engine::ui::Image* image = (speakerSide == WarSide::Left ? leftPainting : rightPainting).Get();
    // A general without a painting leaves both figures hidden.
    if (found != painting.end() && found->picture && image) {
      image->SetSprite(found->picture);
      image->GetObject().SetActive(true);
    }
  }
  if (auto* p = portrait.Get()) p->SetGeneral(general.Sequence - 1);
  ReplaceAll(msg, "%S1%", general.Name);
  ReplaceAll(msg, "%S2%", enemy.Name);
  ReplaceAll(msg, "%s1%", general.Name);
  ReplaceAll(msg, "%s2%", enemy.Name);
  if (auto* t = nameText.Get()) t->SetText(general.Name);
  if (auto* t = textTmp.Get()) t->SetText("");
  strIdx = 0;
  timeTick = 0;
  log.clear();
  strList = ui::Common::DialoguePanel::SortString(msg);
  isLogging = true;
  handle_ = std::move(handle);
  if (auto* b = nextBtn.Get()) {
    b->SetInteractable(true);
    engine::Handle<DialoguePanel> self(this);
    b->onClick.AddListener([self] {
      if (auto* p = self.Get()) p->OnNext();
    });
  }
}

void DialoguePanel::Update() {
  if (!isLogging) return;
  timeTick += engine::Time::deltaTime();
  if (timeTick <= kTypeStep) return;
  // Reset to zero rather than reduced by the step, so a frame adds at most one piece. At 60 frames
  // a second the timer passes 0.03 on every second frame, and a single 0.1 s frame still adds one
  // piece.
  timeTick = 0;
  if (strIdx < static_cast<int>(strList.size())) log += strList[static_cast<size_t>(strIdx++)];
  if (auto* t = textTmp.Get()) t->SetText(log);
  if (strIdx >= static_cast<int>(strList.size())) isLogging = false;
}

void DialoguePanel::OnNext() {
  if (isLogging) {
    isLogging = false;
    // Rebuilt from the whole list, so the pieces already typed are not doubled.
    log.clear();
    for (const std::string& c : strList) log += c;
    strIdx = static_cast<int>(strList.size());
    if (auto* t = textTmp.Get()) t->SetText(log);
    return;
  }
  if (auto* b = nextBtn.Get()) {
    b->SetInteractable(false);
    b->onClick.RemoveAllListeners();
  }
  ui::Sound::Instance().SetMouseSound();
  HidePaintings();
  // Moved out before the call because the continuation may start the next line through
  // SetDialogue, and clearing handle_ afterwards would wipe the new one. A moved-from
  // std::function has no specified content, hence the explicit nullptr.
  Delegate handle = std::move(handle_);
  handle_ = nullptr;
  if (handle) handle();
}

void DialoguePanel::HidePaintings() {
  if (auto* i = leftPainting.Get()) i->GetObject().SetActive(false);
  if (auto* i = rightPainting.Get()) i->GetObject().SetActive(false);
}

// Closing removes the click listener without running the continuation.
bool DialoguePanel::ClosePanel() {
  if (auto* b = nextBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->SetInteractable(false);
  }
  return PanelBase::ClosePanel();
}

}  // namespace WarScene
