// A debug scene of the general detail screen on the first scenario's generals.
#pragma once

#include <string_view>

#include "engine/Scene.h"

namespace gallery {

// Loads the first scenario of the assets folder, builds the common UI hub and opens its general detail screen
// on the first general, browsing every general of the scenario with the previous and next buttons. Escape and
// the return button close one layer (a pop-up, then the screen); the button "查看武将" opens it again.
class DetailGallery {
 public:
  static constexpr std::string_view kSceneName = "DetailGallery";
  // Registers the scene under kSceneName with the world; safe to call again.
  static void Register();
  static void Build(engine::Scene& scene);
};

}  // namespace gallery
