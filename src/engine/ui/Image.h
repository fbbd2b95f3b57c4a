// A UI picture: a sprite (or a plain colour without one), drawn whole, tiled, or filled part way.
#pragma once

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Simple stretches the sprite over the rect. Tiled repeats it at its own size (sprite pixels x 100 / pixels per
// unit, in canvas units), cutting the last row and column; at most 64 x 64 tiles are drawn (smaller tiles are
// enlarged to fit). Filled shows the left part of the sprite over the left part of the rect, in proportion to
// the fill amount (the bars of hit points and gauges). Without a sprite the rect is filled with the colour.
class Image : public Graphic {
 public:
  enum class Type { Simple, Tiled, Filled };

  const SpriteRef& sprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  // 0 to 1 (clamped); used by the Filled type.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Sizes the rect to the sprite's pixels.
  void SetNativeSize();

  void Draw(const UiFrame& frame) override;

 private:
  SpriteRef sprite_;
  Type type_ = Type::Simple;
  float fillAmount_ = 1;
};

}  // namespace engine::ui
