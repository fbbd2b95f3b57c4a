// The desktop game: opens the window on the title screen and runs until the window is closed.
#include <exception>

#include "engine/App.h"
#include "engine/Log.h"
#include "ui/hub/SceneLoader.h"
#include "ui/scenes/GameScenes.h"

int main(int, char**) {
  try {
    engine::AppConfig config;
    config.title = "Game";
    engine::App app(config);
    ui::RegisterGameScenes();
    ui::SceneLoader::LoadScene(ui::SceneType::Start);
    return app.Run();
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return 1;
  }
}
