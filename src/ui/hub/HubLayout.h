// The hub's objects, built in code: the shared UI layer with Misc, the two dialogue panels, the rulers
// overview and the return button, and the roots of skill effects and soldier pools. All survive scene loads.
#pragma once

#include "engine/Sprite.h"

namespace ui {

class Misc;

class HubLayout {
 public:
  // The shared UI layer draws over every scene's own canvases (and under the scene fade).
  static constexpr int kSortingOrder = 100;

  // Builds the hub once; with a hub already there, returns it.
  static Misc& Build();

  // Pictures the layout uses, from the assets folder when there ("UI/PanelTexture", "UI/CityMarker",
  // "UI/GuanMarker"), otherwise drawn here: a dark woven texture and two small white markers (a disc for a
  // city, a diamond for a pass) that their images tint.
  static engine::SpriteRef PanelTexture();
  static engine::SpriteRef CityMarker();
  static engine::SpriteRef GuanMarker();
};

}  // namespace ui
