// The battle's heads-up display built in code on the design canvas: the two status panels, the clock, the
// mini-map, the command and skill menus. The dialogue panel is built with the scene.
#pragma once

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Vec.h"

namespace WarScene {
class WarSceneController;
class WarSceneView;
}  // namespace WarScene

namespace battle {

// The mini-map's place and scale on the canvas. One field unit is two mini-map units (the markers stand at
// x x 2, z x 2), drawn kMiniMapScale canvas units each; with the centre at x = kMiniMapPos.x a click under a
// marker brings the camera to that marker's x (the click rule's x x 0.4 + 2).
inline constexpr float kMiniMapScale = 1.25f;
inline constexpr engine::Vec2 kMiniMapPos{-5, 270};

// Pictures an artist can drop in (keys under Assets/Arts/Shape/): without them the HUD draws flat colours and
// a generated gauge fill.
inline constexpr const char* kHudPanelPicture = "War/HudPanel";
inline constexpr const char* kHudMenuPicture = "War/HudMenu";
inline constexpr const char* kHudMiniMapPicture = "War/HudMiniMap";
inline constexpr const char* kHudHpPicture = "War/HudHp";
inline constexpr const char* kHudMpPicture = "War/HudMp";
inline constexpr const char* kHudSwordPicture = "War/HudSword";

void BuildHud(engine::Object* canvas, WarScene::WarSceneView& view, WarScene::WarSceneController& ctrl,
              engine::Camera& camera);

// The troop icons of the hub for every troop type that has none yet: the first waiting picture of the
// type's foot soldier.
void FillForceIcons();

}  // namespace battle
