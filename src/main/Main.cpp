// The desktop game: opens the window and runs until the window is closed. Until the title screen exists it
// opens the widget gallery.
#include <exception>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Gallery.h"

int main(int, char**) {
  try {
    engine::AppConfig config;
    config.title = "Game";
    engine::App app(config);
    engine::ui::RegisterGalleryScene();
    engine::World::Instance().LoadScene("Gallery");
    return app.Run();
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return 1;
  }
}
