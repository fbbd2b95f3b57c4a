// A sprite: a named rectangle of a texture with a pivot and a pixels-per-unit scale.
#pragma once

#include <memory>
#include <string>

#include "engine/Texture.h"
#include "engine/Vec.h"

namespace engine {

class Sprite;
// Sprites are shared and never change once made; "no sprite" is a null SpriteRef.
using SpriteRef = std::shared_ptr<const Sprite>;

// A rectangle of texture pixels, counted from the texture's top-left corner.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

class Sprite {
 public:
  // The rectangle is clipped to the texture. The pivot is a fraction of the rectangle from its bottom-left
  // corner ((0.5, 0.5) the centre); pixelsPerUnit says how many of its pixels make one world unit.
  static SpriteRef Create(std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot = {0.5f, 0.5f},
                          float pixelsPerUnit = 100.0f, std::string name = {});
  // The whole texture.
  static SpriteRef FromTexture(std::shared_ptr<Texture> texture, std::string name = {}, Vec2 pivot = {0.5f, 0.5f},
                               float pixelsPerUnit = 100.0f);
  static SpriteRef FromImage(Image image, std::string name = {}, Vec2 pivot = {0.5f, 0.5f},
                             float pixelsPerUnit = 100.0f);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const PixelRect& rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Some rules find sprites by name (a background's name is its ambient sound, paintings are named after
  // generals); pictures loaded by key are named after the last piece of the key.
  const std::string& name() const { return name_; }
  int width() const { return rect_.w; }
  int height() const { return rect_.h; }
  // Size in world units.
  Vec2 worldSize() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }

  Sprite(std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit, std::string name);

 private:
  std::shared_ptr<Texture> texture_;
  PixelRect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
  std::string name_;
};

}  // namespace engine
