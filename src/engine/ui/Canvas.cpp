/*
 * Keeps the list of enabled canvases that the rest of the UI works from, and sets up what a canvas
 * needs when it wakes. OnEnable and OnDisable maintain the list, while EnabledCanvases also weeds
 * out entries whose canvas is gone. Camera and size are looked up when asked, so they follow later
 * changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// The enabled canvases, by handle: a canvas that goes without its hooks simply drops out.
std::vector<Handle<Behaviour>>& Enabled() {
  static std::vector<Handle<Behaviour>> enabled;
  return enabled;
}

}  // namespace

void Canvas::OnEnable() { Enabled().emplace_back(this); }

void Canvas::OnDisable() {
  std::vector<Handle<Behaviour>>& list = Enabled();
  list.erase(std::remove_if(list.begin(), list.end(), [this](const Handle<Behaviour>& h) { return h.Get() == this; }),
             list.end());
}

std::vector<Canvas*> Canvas::EnabledCanvases() {
  std::vector<Handle<Behaviour>>& list = Enabled();
  std::vector<Canvas*> out;
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i].Get();
    if (!b) continue;
    // Live handles move down over dead ones: with the second of three dead, the third goes to
    // index 1 and kept ends at 2.
    list[kept++] = list[i];
    // The cast holds because only Canvas::OnEnable adds to this list.
    out.push_back(static_cast<Canvas*>(b));
  }
  list.resize(kept);
  return out;
}

void Canvas::Awake() {
  Graphics::Install();
  EventSystem::Install();
  // Layout needs a rect, so an object without one gets it here.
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
