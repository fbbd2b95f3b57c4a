#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Graphics.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) amount = 0;
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  RectTransform* rt = GetObject().GetBehaviour<RectTransform>();
  if (!rt) rt = GetObject().AddBehaviour<RectTransform>();
  rt->SetSize({static_cast<float>(sprite_->width()), static_cast<float>(sprite_->height())});
}

void Image::Draw(const UiFrame& frame) {
  ScreenRect rect = frame.rect();
  if (rect.Empty()) return;
  Color c = drawColor();
  DrawOptions options;
  options.color = c;
  options.flipX = frame.mirroredX();
  options.flipY = frame.mirroredY();

  if (type_ == Type::Filled) {
    if (fillAmount_ <= 0) return;
    ScreenRect part = rect;
    // The fill grows from the rect's left edge as the object sees it (the right one on screen when mirrored).
    if (options.flipX)
      part.x0 = rect.x1 - rect.width() * fillAmount_;
    else
      part.x1 = rect.x0 + rect.width() * fillAmount_;
    if (!sprite_) {
      Graphics::FillRect(part, c);
      return;
    }
    PixelRect src = sprite_->rect();
    int cut = std::max(1, static_cast<int>(std::lround(src.w * fillAmount_)));
    src.w = std::min(src.w, cut);
    if (options.flipX) src.x = sprite_->rect().x;  // the flip mirrors the cut part into place
    Graphics::DrawTexture(*sprite_->texture(), src, part, options);
    return;
  }
  if (!sprite_) {
    Graphics::FillRect(rect, c);
    return;
  }
  if (type_ == Type::Simple || sprite_->width() <= 0 || sprite_->height() <= 0) {
    Graphics::DrawSprite(*sprite_, rect, options);
    return;
  }
  // Tiled, from the bottom-left corner.
  float unit = 100.0f / sprite_->pixelsPerUnit();
  float tw = sprite_->width() * unit * std::abs(frame.scale.x);
  float th = sprite_->height() * unit * std::abs(frame.scale.y);
  tw = std::max(tw, rect.width() / 64.0f);
  th = std::max(th, rect.height() / 64.0f);
  if (!(tw > 0) || !(th > 0)) return;
  const PixelRect full = sprite_->rect();
  for (float y = rect.y0; y < rect.y1; y += th) {
    float h = std::min(th, rect.y1 - y);
    int srcH = std::max(1, static_cast<int>(std::lround(full.h * h / th)));
    for (float x = rect.x0; x < rect.x1; x += tw) {
      float w = std::min(tw, rect.x1 - x);
      int srcW = std::max(1, static_cast<int>(std::lround(full.w * w / tw)));
      // A cut tile keeps its bottom-left part: the rows nearest the bottom of the picture.
      PixelRect src{full.x, full.y + full.h - srcH, srcW, srcH};
      Graphics::DrawTexture(*sprite_->texture(), src, {x, y, x + w, y + h}, options);
    }
  }
}

}  // namespace engine::ui
