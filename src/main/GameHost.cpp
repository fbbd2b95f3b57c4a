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
bool GameHost::SetResolution(int width, int height, bool fullScreen) {
  if (fullScreen) return app_.SetFullScreen(true);
  app_.SetWindowSize(width, height);
  return true;
}

engine::Vec2 GameHost::ScreenSize() const {
  return {static_cast<float>(app_.PixelWidth()), static_cast<float>(app_.PixelHeight())};
}

engine::Vec2 GameHost::MousePosition() const {
  // The pointer is in design pixels; the rules measure the edges of the real screen, in its pixels from the
  // bottom-left corner.
  const engine::ScreenFit& fit = app_.Fit();
  engine::Vec2 w = fit.ToWindow(engine::Input::pointerPosition());
  float rx = static_cast<float>(fit.pixelWidth()) / static_cast<float>(fit.windowWidth());
  float ry = static_cast<float>(fit.pixelHeight()) / static_cast<float>(fit.windowHeight());
  return {w.x * rx, (static_cast<float>(fit.windowHeight()) - w.y) * ry};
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
