/*
 * Moves the battle camera to the place clicked on the mini-map: the screen point is converted to
 * surface coordinates, then scaled to the field by CameraTarget.
 */
#include "battle/MiniMap.h"

#include "battle/WarScene.h"
#include "engine/ui/RectTransform.h"

namespace WarScene {

engine::Vec2 MiniMap::CameraTarget(engine::Vec2 local, float mapY) {
  // A click at (100, 40) with mapY 20 gives x = 40 + 2 = 42 and z = 10 - 9 = 1.
  float x = local.x * 0.5f * 0.8f;
  if (x != 0) x += 2;
  return {x, (local.y - mapY) * 0.5f - 9};
}

void MiniMap::OnPointerClick(engine::ui::PointerEvent& e) {
  WarSceneController* ctrl = sceneCtrl.Get();
  engine::Object* surface = canvas.Get();
  engine::Camera* camera = warCamera.Get();
  if (!ctrl || !surface || !camera) return;
  auto* rect = surface->GetBehaviour<engine::ui::RectTransform>();
  std::optional<engine::Vec2> local = rect ? rect->ScreenToLocal(e.position) : std::nullopt;
  if (!local) return;
  engine::Vec2 to = CameraTarget(*local, GetObject().localPosition().y);
  // The camera stays where it was put: a general it followed is let go.
  ctrl->isLockLeft = ctrl->isLockRight = false;
  // The click sets x and z; the camera keeps its height.
  ctrl->SetCameraPos({to.x, camera->GetObject().localPosition().y, to.y});
  ctrl->UpdateCameraPoint();
}

}  // namespace WarScene
