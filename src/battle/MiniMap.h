// The battle's mini-map: the field at a small scale with a marker per general, per soldier and for the camera
// (the controller moves them); a click on it moves the camera there.
#pragma once

#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Vec.h"
#include "engine/ui/PointerEvents.h"

namespace WarScene {

class WarSceneController;

class MiniMap final : public engine::Behaviour, public engine::ui::PointerClickHandler {
 public:
  engine::Handle<WarSceneController> sceneCtrl;
  engine::Handle<engine::Object> canvas;  // the UI surface the mini-map lies on
  engine::Handle<engine::Camera> warCamera;

  // Where the camera goes for a click at (lx, ly) of the surface, with the mini-map's own vertical position on
  // it: x = lx x 0.4, plus 2 unless that is 0, and z = (ly - mapY) x 0.5 - 9.
  static engine::Vec2 CameraTarget(engine::Vec2 local, float mapY);
  // The click's own position (the desktop has no touch to read), converted to the surface.
  void OnPointerClick(engine::ui::PointerEvent& e) override;
};

}  // namespace WarScene
