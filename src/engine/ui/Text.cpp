/*
 * Splits the text into coloured runs and pictures, has TextRaster lay them out, and draws the
 * result as one texture plus separate sprites. The setters only store values; Draw asks Laid for
 * the block, and Laid renders again when something it compares has changed. The measuring methods
 * build the same runs and options but measure afresh and leave the cache alone. BlockOrigin places
 * the block for both drawing and the caret, so the two agree.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/Graphics.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteSets.h"

namespace engine::ui {
namespace {

// Relies on Alignment being declared row by row, three to a row: MiddleRight is 5, which gives
// column 2 and row 1. Reordering the enum would break both helpers.
int Column(Text::Alignment a) { return static_cast<int>(a) % 3; }
int Row(Text::Alignment a) { return static_cast<int>(a) / 3; }

}  // namespace

void Text::SetText(std::string text) { text_ = std::move(text); }
void Text::SetFontSize(int size) { fontSize_ = std::clamp(size, 1, 512); }
void Text::SetAlignment(Alignment a) { alignment_ = a; }
void Text::SetWrap(bool on) { wrap_ = on; }
void Text::SetLineSpacing(float factor) {
  // Zero, negative, infinite and NaN factors are ignored and the old spacing stays.
  if (factor > 0 && std::isfinite(factor)) lineSpacing_ = factor;
}
void Text::SetRichText(bool on) { richText_ = on; }

std::vector<TextRun> Text::Runs() const {
  Color base = color();
  base.a = 1;  // the alpha fades the whole text when drawn
  if (!richText_) return {TextRun{text_, base, nullptr}};
  std::vector<TextRun> runs;
  for (const RichSpan& span : RichText::Parse(text_)) {
    if (span.kind == RichSpan::Kind::Text) {
      runs.push_back({span.text, span.color ? *span.color : base, nullptr});
    } else if (SpriteRef sprite = SpriteSets::Find(span.spriteSet, span.spriteIndex)) {
      // A picture that Find returns as null adds no run, so the text closes up around it.
      runs.push_back({std::string(), Color::White(), sprite});
    }
  }
  return runs;
}

TextLayoutOptions Text::Options(float width) const {
  TextLayoutOptions o;
  o.fontSize = fontSize_;
  // With wrapping off the limit is 0 whatever the width; preferredWidth gets the same unlimited
  // lines by passing a width of 0.
  o.maxWidth = wrap_ ? std::max(0.0f, width) : 0;
  o.minWidth = std::max(0.0f, width);
  o.align = Column(alignment_) == 0 ? TextAlign::Left : Column(alignment_) == 1 ? TextAlign::Center : TextAlign::Right;
  o.lineSpacing = lineSpacing_;
  return o;
}

float Text::RectWidth() const {
  const RectTransform* rt = GetObject().GetBehaviour<RectTransform>();
  return rt ? rt->width() : 0;
}

// The returned reference points into cache_, so it holds only until a later call renders again.
const Text::Cache& Text::Laid(float width) const {
  Color rgb = color();
  // Alpha is left out of the comparison because it is applied at drawing time. A text that fades
  // keeps its texture instead of being rendered every frame.
  rgb.a = 1;
  const Cache* c = cache_.get();
  if (c && c->text == text_ && c->fontSize == fontSize_ && c->rgb == rgb && c->width == width &&
      c->alignment == alignment_ && c->wrap == wrap_ && c->lineSpacing == lineSpacing_ && c->richText == richText_)
    return *c;
  auto fresh = std::make_shared<Cache>();
  fresh->text = text_;
  fresh->fontSize = fontSize_;
  fresh->rgb = rgb;
  fresh->width = width;
  fresh->alignment = alignment_;
  fresh->wrap = wrap_;
  fresh->lineSpacing = lineSpacing_;
  fresh->richText = richText_;
  fresh->block = TextRaster::Render(Runs(), Options(width));
  if (!fresh->block.image.Empty()) fresh->texture = Texture::FromImage(std::move(fresh->block.image));
  // The pixels now belong to the texture. The rest of the block stays, since its size and sprite
  // places are needed at each draw.
  fresh->block.image = engine::Image();
  cache_ = std::move(fresh);
  return *cache_;
}

// Local y grows upward, so the top edge is above the pivot. For a 200 by 100 rect with a centred
// pivot and a 60 by 20 block aligned MiddleCenter, x is -100 + 70 = -30 and y is 50 - 40 = 10. A
// block larger than the rect gets a negative margin and sticks out on both sides.
Vec2 Text::BlockOrigin(const Cache& cache, Vec2 size, Vec2 pivot) const {
  float bw = cache.block.width, bh = cache.block.height;
  float left = -pivot.x * size.x;
  float top = (1 - pivot.y) * size.y;
  float x = left;
  if (Column(alignment_) == 1)
    x = left + std::floor((size.x - bw) * 0.5f);
  else if (Column(alignment_) == 2)
    x = left + size.x - bw;
  float y = top;
  if (Row(alignment_) == 1)
    y = top - std::floor((size.y - bh) * 0.5f);
  else if (Row(alignment_) == 2)
    y = -pivot.y * size.y + bh;
  return {x, y};
}

float Text::preferredWidth() const { return TextRaster::Measure(Runs(), Options(0)).widestLine; }

float Text::preferredHeight() const { return TextRaster::Measure(Runs(), Options(RectWidth())).height; }

int Text::lineCount() const { return TextRaster::Measure(Runs(), Options(RectWidth())).lineCount; }

Vec2 Text::EndOfText() const {
  const RectTransform* rt = GetObject().GetBehaviour<RectTransform>();
  Vec2 size = rt ? rt->resolvedSize() : Vec2{};
  Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
  Cache measured;
  measured.block = TextRaster::Measure(Runs(), Options(size.x));
  // With no measured line height, the font size stands in, so the caret still has a height to be
  // centred on.
  if (measured.block.lineHeight <= 0) measured.block.lineHeight = static_cast<float>(fontSize_);
  // An empty text still has the height of one line for placing a caret.
  if (measured.block.height <= 0) measured.block.height = measured.block.lineHeight;
  Vec2 origin = BlockOrigin(measured, size, pivot);
  // The measured end counts downward from the block's top while local y counts upward, hence the
  // subtraction; half a line more reaches the middle of the line.
  return {origin.x + measured.block.end.x, origin.y - measured.block.end.y - measured.block.lineHeight * 0.5f};
}

void Text::Draw(const UiFrame& frame) {
  if (text_.empty()) return;
  const Cache& c = Laid(frame.size.x);
  // Text that is not empty can still yield nothing to draw, such as a lone tag whose picture was
  // not found.
  if (!c.texture && c.block.sprites.empty()) return;
  Vec2 origin = BlockOrigin(c, frame.size, frame.pivot);
  Color tint = this->tint();
  float alpha = color().a * tint.a;
  DrawOptions options;
  // The run colours are already in the texture, so only the tint and the alpha are applied here.
  options.color = {tint.r, tint.g, tint.b, alpha};
  options.flipX = frame.mirroredX();
  options.flipY = frame.mirroredY();
  if (c.texture) {
    // One texture pixel covers one local unit; the frame then scales that to the screen.
    float w = static_cast<float>(c.texture->width()), h = static_cast<float>(c.texture->height());
    ScreenRect dst =
        ScreenRect::FromCorners(frame.LocalToScreen(origin), frame.LocalToScreen({origin.x + w, origin.y - h}));
    Graphics::DrawTexture(*c.texture, {0, 0, c.texture->width(), c.texture->height()}, dst, options);
  }
  DrawOptions pictures = options;
  // Pictures leave out the tint's colour but keep its alpha, so they fade together with the
  // glyphs.
  pictures.color = {1, 1, 1, alpha};
  for (const TextBlock::Placed& p : c.block.sprites) {
    Vec2 a = frame.LocalToScreen({origin.x + p.x, origin.y - p.y});
    Vec2 b = frame.LocalToScreen({origin.x + p.x + p.w, origin.y - p.y - p.h});
    Graphics::DrawSprite(*p.sprite, ScreenRect::FromCorners(a, b), pictures);
  }
}

}  // namespace engine::ui
