// The campaign rules' view of the running game: the window and the mouse over the strategy map's host (the
// current scene, the map view and its markers, pause, terrain pictures and the common dialogue).
#pragma once

#include <functional>
#include <string>

#include "map/MapCampaignHost.h"

namespace engine {
class App;
}

namespace game {

class GameHost final : public MapScene::MapCampaignHost {
 public:
  explicit GameHost(engine::App& app) : app_(app) {}

  bool IsDesktop() const override;
  bool SetResolution(int width, int height, bool fullScreen) override;
  engine::Vec2 ScreenSize() const override;
  engine::Vec2 MousePosition() const override;

  campaign::SceneType CurrentScene() const override;

  // The lines go through the hub's dialogue panel when it is there; without the hub the line is skipped and
  // the chain carries on at once.
  void SetKingDialogue(const std::string& text, std::function<void()> next) override;
  void SetGeneralDialogue(const data::InfoBean::General& general, const std::string& text,
                          std::function<void()> next) override;
  void CloseDialogue() override;

 private:
  engine::App& app_;
};

}  // namespace game
