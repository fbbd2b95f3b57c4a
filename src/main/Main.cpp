// The desktop game: opens the window and runs the start scene until the window is closed.
#include <exception>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Scene.h"

int main(int, char**) {
  try {
    engine::AppConfig config;
    config.title = "Game";
    engine::App app(config);
    engine::World::Instance().RegisterScene("Start", [](engine::Scene&) {});
    engine::World::Instance().LoadScene("Start");
    return app.Run();
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return 1;
  }
}
