// A UI text: UTF-8, in the game's CJK font, sized, aligned, wrapped, coloured, with colour tags and inline
// pictures (see RichText for the syntax).
#pragma once

#include <memory>
#include <string>

#include "engine/TextRaster.h"
#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// The text is laid out in its rect's width (wrapping at it unless wrapping is off) and placed in the rect by
// the alignment; text longer than the rect overflows it. Untagged text takes the text's colour, tagged text the
// tag's colour (times the text's alpha); inline pictures are drawn untinted, faded with the text. The font size
// is in canvas units. Laying out and drawing the glyphs happens once per change, not every frame.
class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment a);
  bool wrap() const { return wrap_; }
  void SetWrap(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float factor);
  // Tags are read when on (the default); off shows them as typed (input fields).
  bool richText() const { return richText_; }
  void SetRichText(bool on);

  // The size the text needs on one line per line break, and its height when wrapped in the current width.
  float preferredWidth() const;
  float preferredHeight() const;
  int lineCount() const;
  // Where the next character would go, relative to the pivot (the caret of an input field): x at the end of
  // the last line, y at that line's vertical middle.
  Vec2 EndOfText() const;

  void Draw(const UiFrame& frame) override;

 private:
  struct Cache {
    std::string text;
    int fontSize = 0;
    Color rgb;
    float width = -1;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool richText = true;
    TextBlock block;  // image dropped once uploaded
    std::shared_ptr<Texture> texture;
  };
  std::vector<TextRun> Runs() const;
  TextLayoutOptions Options(float width) const;
  float RectWidth() const;
  const Cache& Laid(float width) const;
  // The block's top-left corner relative to the pivot, for a rect of the given size and pivot.
  Vec2 BlockOrigin(const Cache& cache, Vec2 size, Vec2 pivot) const;

  std::string text_;
  int fontSize_ = 24;
  Alignment alignment_ = Alignment::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  bool richText_ = true;
  mutable std::shared_ptr<Cache> cache_;
};

}  // namespace engine::ui
