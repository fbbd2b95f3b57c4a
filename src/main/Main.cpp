// The desktop game: opens the window on the title screen and runs until the window is closed.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <string>

#include "engine/Files.h"
#include "engine/Product.h"
#include "main/GameRoot.h"
#include "saves/Paths.h"

namespace {

// A start-up that fails says why on the console and, for a player who started the game from his desktop,
// in a message box.
void Tell(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", engine::kProductName, message.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, engine::kProductName, message.c_str(), nullptr);
}

}  // namespace

int main(int, char**) {
  try {
    // The player's data folder holds his saved games, his mods, his replacements of data files and his
    // settings.
    std::string base = saves::Paths::Instance().Base();
    if (!base.empty() && !engine::Files::FolderExists(base) && !engine::Files::CreateFolder(base))
      std::fprintf(stderr, "%s: cannot create the data folder %s\n", engine::kProductName, base.c_str());
    game::RootConfig config{.headless = false, .dataFolder = base};
    if (!base.empty()) config.settingsFile = engine::Files::Join(base, "Settings.txt");
    game::GameRoot root(config);
    return root.Run();
  } catch (const std::exception& e) {
    Tell(e.what());
    return 1;
  }
}
