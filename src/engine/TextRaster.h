// Lays out and draws text into an image: runs of coloured text and inline pictures, wrapped and aligned.
#pragma once

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"

namespace engine {

// A piece of text in one colour, or (with a sprite) one inline picture.
struct TextRun {
  std::string text;
  Color color = Color::White();
  SpriteRef sprite;
};

enum class TextAlign { Left, Center, Right };

struct TextLayoutOptions {
  int fontSize = 24;
  // Lines break to fit this width (0: only at line breaks in the text).
  float maxWidth = 0;
  // The image is at least this wide, and lines are aligned within its width.
  float minWidth = 0;
  TextAlign align = TextAlign::Left;
  // A factor on the font's line distance.
  float lineSpacing = 1.0f;
};

// Lines break at "\n", after spaces, and between Chinese, Japanese and Korean characters (not before closing
// punctuation such as "，" or "。", nor after opening punctuation such as "（"); a word longer than the line
// breaks between characters. Inline pictures are as tall as the font size, centred in the line, and as wide as
// their aspect gives.
struct TextBlock {
  // The glyphs in their colours on a transparent ground; row 0 is the top line. Pictures are not in it.
  Image image;
  struct Placed {
    SpriteRef sprite;
    float x = 0, y = 0, w = 0, h = 0;  // image pixels from the top-left corner
  };
  std::vector<Placed> sprites;
  int lineCount = 0;
  float lineHeight = 0;
  float width = 0;  // of the block (the image may be capped smaller)
  float height = 0;
  float widestLine = 0;
  // Where the next character would go: x from the left, y the top of the last line.
  Vec2 end;
};

class TextRaster {
 public:
  // The largest image a block draws into; text beyond it is cut.
  static constexpr int kMaxImageSize = 4096;
  // Lays out and draws. Without a font the block is empty.
  static TextBlock Render(const std::vector<TextRun>& runs, const TextLayoutOptions& options);
  // Lays out only: the block's size and line count, with an empty image.
  static TextBlock Measure(const std::vector<TextRun>& runs, const TextLayoutOptions& options);
};

}  // namespace engine
