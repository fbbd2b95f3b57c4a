#include "engine/ui/Canvas.h"

#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Canvas::Awake() {
  Graphics::Install();
  EventSystem::Install();
  if (!GetObject().GetBehaviour<RectTransform>()) GetObject().AddBehaviour<RectTransform>();
}

Camera* Canvas::worldCamera() const {
  if (auto* c = dynamic_cast<Camera*>(camera_.Get())) return c;
  return Camera::main();
}

void Canvas::SetWorldCamera(Camera* camera) { camera_ = Handle<Behaviour>(camera); }

}  // namespace engine::ui

namespace engine::ui {

Vec2 Canvas::overlaySize() const {
  if (const CanvasScaler* scaler = GetObject().GetBehaviour<CanvasScaler>()) return scaler->Current().size;
  return {static_cast<float>(Graphics::ScreenWidth()), static_cast<float>(Graphics::ScreenHeight())};
}

}  // namespace engine::ui
