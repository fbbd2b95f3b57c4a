/*
 * Turns an object's world position, scale and rotation into a screen rectangle and hands it to
 * Graphics. DrawThrough gets the rectangle from ScreenRectThrough and skips what lies off the
 * screen. Both work out mirroring for themselves and must agree on it.
 */
#include "engine/SpriteRenderer.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Object.h"

namespace engine {

void SpriteRenderer::Awake() { Graphics::Install(); }

std::optional<ScreenRect> SpriteRenderer::ScreenRectThrough(const Camera& camera) const {
  if (!sprite_) return std::nullopt;
  const Object& o = GetObject();
  Vec3 scale = o.lossyScale();
  Vec3 at = camera.WorldToScreen(o.position());
  Vec2 size = sprite_->worldSize();
  float k = camera.pixelsPerUnit();
  float w = size.x * std::abs(scale.x) * k;
  float h = size.y * std::abs(scale.y) * k;
  // A negative scale and a flip cancel each other out.
  bool mirrorX = (scale.x < 0) != flipX_;
  bool mirrorY = (scale.y < 0) != flipY_;
  Vec2 pivot = sprite_->pivot();
  // Mirroring swaps the pivot's side: with pivot 0.25, width 100 and at.x 200, left is 175, or 125
  // when mirrored.
  float left = at.x - (mirrorX ? 1.0f - pivot.x : pivot.x) * w;
  float bottom = at.y - (mirrorY ? 1.0f - pivot.y : pivot.y) * h;
  return ScreenRect{left, bottom, left + w, bottom + h};
}

void SpriteRenderer::DrawThrough(const Camera& camera) const {
  std::optional<ScreenRect> rect = ScreenRectThrough(camera);
  if (!rect || rect->Empty()) return;
  const Object& o = GetObject();
  float angle = 0;
  for (const Object* p = &o; p; p = p->parent()) angle += p->localRotation().z;
  // Off the screen (with room for any rotation) is not drawn.
  float reach = angle != 0 ? std::max(rect->width(), rect->height()) : 0;
  if (rect->x1 + reach < 0 || rect->y1 + reach < 0 || rect->x0 - reach > camera.pixelWidth() ||
      rect->y0 - reach > camera.pixelHeight())
    return;
  Vec3 scale = o.lossyScale();
  Vec3 at = camera.WorldToScreen(o.position());
  DrawOptions options;
  options.color = color_;
  options.flipX = (scale.x < 0) != flipX_;
  options.flipY = (scale.y < 0) != flipY_;
  options.angle = angle;
  // The pivot as a fraction of the screen rectangle, so a mirrored 0.25 arrives as 0.75. The
  // Empty() return above guards these divisions.
  options.pivot = {(at.x - rect->x0) / rect->width(), (at.y - rect->y0) / rect->height()};
  Graphics::DrawSprite(*sprite_, *rect, options);
}

}  // namespace engine
