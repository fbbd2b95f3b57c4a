// The hub's objects, built in code: the shared UI layer with Misc, the two dialogue panels, the rulers
// overview and the return button, and the roots of skill effects and soldier pools. All survive scene loads.
#pragma once

#include <functional>

#include "engine/Sprite.h"

namespace ui {

class Misc;

class HubLayout {
 public:
  // The shared UI layer draws over every scene's own canvases (and under the scene fade).
  static constexpr int kSortingOrder = 100;

  // Builds the hub once; with a hub already there, returns it.
  static Misc& Build();

  // A screen of the hub whose code lies above this library (the save and load dialogs call the save
  // service): its builder hangs it on the hub. Builders added before the hub exists run when it is built, in
  // the order added; with a hub already there, the builder also runs at once. Every later hub (after a
  // world was torn down) runs them all again, until ClearSharedScreens.
  using SharedScreen = std::function<void(Misc&)>;
  static void AddSharedScreen(SharedScreen builder);
  static void ClearSharedScreens();

  // Pictures the layout uses, from the assets folder when there ("UI/PanelTexture", "UI/CityMarker",
  // "UI/GuanMarker"), otherwise drawn here: a dark woven texture and two small white markers (a disc for a
  // city, a diamond for a pass) that their images tint.
  static engine::SpriteRef PanelTexture();
  static engine::SpriteRef CityMarker();
  static engine::SpriteRef GuanMarker();
};

}  // namespace ui
