// A debug scene of the item screen on the first scenario's first ruler.
#pragma once

#include <string_view>

#include "engine/Scene.h"

namespace gallery {

// Loads the first scenario of the assets folder, gives the first ruler one of every third item, builds the
// common UI hub and opens its item screen. Escape and the return button close one layer (the detail screen's
// pop-up, the detail screen, then the item screen); the button "物品" opens it again.
class MorvuGallery {
 public:
  static constexpr std::string_view kSceneName = "MorvuGallery";
  static void Register();
  static void Build(engine::Scene& scene);
};

}  // namespace gallery
