#include "main/GameHost.h"

#include <utility>

#include "data/Info.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "ui/common/DialoguePanel.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace game {

// The game runs on the desktop; headless the app records the window it would have.
bool GameHost::IsDesktop() const { return true; }

// Windowed: a centred window of that many pixels. Full screen: the desktop's own display mode, unchanged.
// The game draws its design canvas scaled into either.
void GameHost::SetResolution(int width, int height, bool fullScreen) {
  if (fullScreen) {
    app_.SetFullScreen(true);
  } else {
    app_.SetWindowSize(width, height);
  }
}

engine::Vec2 GameHost::ScreenSize() const {
  return {static_cast<float>(app_.PixelWidth()), static_cast<float>(app_.PixelHeight())};
}

engine::Vec2 GameHost::MousePosition() const {
  // The pointer is in design pixels; the rules measure the edges of the real screen.
  engine::Vec2 p = engine::Input::pointerPosition();
  float sx = static_cast<float>(app_.PixelWidth()) / static_cast<float>(engine::kDesignWidth);
  float sy = static_cast<float>(app_.PixelHeight()) / static_cast<float>(engine::kDesignHeight);
  return {p.x * sx, p.y * sy};
}

campaign::SceneType GameHost::CurrentScene() const { return ui::SceneLoader::currentScene; }

void GameHost::SetKingDialogue(const std::string& text, std::function<void()> next) {
  ui::Common::DialoguePanel* panel = ui::Misc::MainDialogue();
  if (!panel) {
    if (next) next();
    return;
  }
  panel->SetKingDialogue(data::Info::Instance().PlayerKing, text, std::move(next));
}

void GameHost::SetGeneralDialogue(const data::InfoBean::General& general, const std::string& text,
                                  std::function<void()> next) {
  ui::Common::DialoguePanel* panel = ui::Misc::MainDialogue();
  if (!panel) {
    if (next) next();
    return;
  }
  panel->SetGeneralDialogue(general.Sequence - 1, text, std::move(next));
}

void GameHost::CloseDialogue() {
  if (ui::Common::DialoguePanel* panel = ui::Misc::MainDialogue()) panel->ClosePanel();
}

}  // namespace game
