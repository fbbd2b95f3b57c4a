// Draws a sprite at its object's place in the world, seen through the cameras.
#pragma once

#include <optional>

#include "engine/Behaviour.h"
#include "engine/Graphics.h"
#include "engine/Sprite.h"

namespace engine {

class Camera;

// The sprite's pivot sits at the object's world position; its size is the sprite's world size times the
// object's world scale. A negative x (or y) in the world scale mirrors the picture about the pivot, which is
// how figures face left or right. The object's z rotations (summed up the tree) turn it on the screen.
//
// Drawing order: sorting layer, then sorting order (both ascending: later is on top), then back to front by
// the distance from the camera, then hierarchy order.
class SpriteRenderer final : public Behaviour {
 public:
  const SpriteRef& sprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Which cameras see it: layer 0 to 31, matched against Camera::cullingMask.
  int renderLayer() const { return renderLayer_; }
  void SetRenderLayer(int layer) { renderLayer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }

  // Where it lands on the screen through a camera (without rotation), or none without a sprite.
  std::optional<ScreenRect> ScreenRectThrough(const Camera& camera) const;
  // Draws it through a camera now (the render service does this for every visible renderer).
  void DrawThrough(const Camera& camera) const;

 protected:
  void Awake() override;

 private:
  SpriteRef sprite_;
  Color color_ = Color::White();
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  int renderLayer_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
