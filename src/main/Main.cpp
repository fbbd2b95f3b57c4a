// The desktop game: opens the window on the title screen and runs until the window is closed.
#include <cstdio>
#include <exception>

#include "engine/Product.h"
#include "main/GameRoot.h"

int main(int, char**) {
  try {
    game::GameRoot root(game::RootConfig{.headless = false});
    return root.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", engine::kProductName, e.what());
    return 1;
  }
}
