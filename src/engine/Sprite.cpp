/*
 * Funnels each way of making a sprite, from image to texture to rectangle, into one constructor
 * that fits the rectangle inside the texture.
 */
#include "engine/Sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit, std::string name)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit), name_(std::move(name)) {
  int tw = texture_ ? texture_->width() : 0;
  int th = texture_ ? texture_->height() : 0;
  // The corner is clamped before the size because the size limits depend on it: on a 100-wide
  // texture, x=80 and w=50 become w=20. A null texture leaves a 0 x 0 rectangle.
  rect_.x = std::clamp(rect_.x, 0, tw);
  rect_.y = std::clamp(rect_.y, 0, th);
  rect_.w = std::clamp(rect_.w, 0, tw - rect_.x);
  rect_.h = std::clamp(rect_.h, 0, th - rect_.y);
  // Written as a negation so that NaN also falls back; worldSize() divides by this.
  if (!(pixelsPerUnit_ > 0)) pixelsPerUnit_ = 100.0f;
}

SpriteRef Sprite::Create(std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit,
                         std::string name) {
  return std::make_shared<const Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, std::move(name));
}

SpriteRef Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name, Vec2 pivot, float pixelsPerUnit) {
  PixelRect whole{0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0};
  return Create(std::move(texture), whole, pivot, pixelsPerUnit, std::move(name));
}

SpriteRef Sprite::FromImage(Image image, std::string name, Vec2 pivot, float pixelsPerUnit) {
  return FromTexture(Texture::FromImage(std::move(image)), std::move(name), pivot, pixelsPerUnit);
}

}  // namespace engine
