// The root of a UI tree: everything below it is laid out in its rect, drawn after the world and hit by the
// pointer.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vec.h"

namespace engine {
class Camera;
}

namespace engine::ui {

// An overlay canvas covers the screen at the design size (kDesignWidth x kDesignHeight; the app's window transform
// scales it), whatever its object's position or scale; a CanvasScaler on its object can make it follow the window's
// width or height instead. A world-space canvas is a rect in the world, at its object's position and
// scale, seen through its camera (or the view camera); map markers use one. World-space canvases draw after
// the world's sprites, overlay canvases after them, each group by sorting order, then in hierarchy order; the
// objects of one canvas draw parents first, then children in sibling order.
//
// A canvas below another canvas is not a separate canvas: it is laid out as a plain child.
class Canvas final : public Behaviour {
 public:
  enum class RenderMode { Overlay, WorldSpace };

  RenderMode renderMode() const { return mode_; }
  void SetRenderMode(RenderMode mode) { mode_ = mode; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // The camera of a world-space canvas; the view camera when none is set.
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera);
  // An overlay canvas's size in its own units: the design size, or what its CanvasScaler gives.
  Vec2 overlaySize() const;

  // Every canvas that is enabled on an active object now, in no particular order.
  static std::vector<Canvas*> EnabledCanvases();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode mode_ = RenderMode::Overlay;
  int sortingOrder_ = 0;
  Handle<Behaviour> camera_;
};

}  // namespace engine::ui
