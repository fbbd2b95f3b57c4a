// The desktop game: opens the window on the title screen and runs until the window is closed.
#include <cstdio>
#include <exception>

#include "app/Paths.h"
#include "engine/Product.h"
#include "main/GameRoot.h"

int main(int, char**) {
  try {
    // The player's data folder holds his saved games and his mods.
    game::GameRoot root(game::RootConfig{.headless = false, .dataFolder = app::Paths::Instance().Base()});
    return root.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", engine::kProductName, e.what());
    return 1;
  }
}
